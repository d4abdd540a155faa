// Find and replace, and the auto-replace rules of the main window.
#include "ui/MainWindow.h"

#include "core/CaseMode.h"
#include "core/LineModel.h"
#include "core/RuleList.h"
#include "core/SearchReplace.h"
#include "ui/AutoReplaceDialog.h"
#include "ui/BusyCursor.h"
#include "ui/ErrorBox.h"
#include "ui/FindReplaceDialog.h"
#include "ui/NameSheet.h"
#include "ui/RenameMarks.h"
#include "ui/SheetViewHold.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>
#include <optional>

namespace {

// Esc anywhere in the main window, whatever has the focus and whatever
// modifiers are held: the window sees the key before its controls do.
// Other windows (dialogs, menus, popups) keep their own Esc.
class WindowEscapeKey final : public QObject
{
public:
    WindowEscapeKey(QWidget *window, std::function<void()> pressed)
        : QObject(window)
        , m_window(window)
        , m_pressed(std::move(pressed))
    { }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape)
            return false;
        const auto *widget = qobject_cast<QWidget *>(watched);
        if (widget == nullptr || widget->window() != m_window)
            return false;
        m_pressed();
        return true;
    }

private:
    QWidget *m_window;
    std::function<void()> m_pressed;
};

QString tooLongMessage(const QString &what)
{
    return QStringLiteral("%1 would make the name sheet longer than %2 characters, so nothing was replaced")
        .arg(what)
        .arg(kSheetCharLimit);
}

SheetSelection sheetSelectionOf(const NameSheet *editor)
{
    const QTextCursor cursor = editor->textCursor();
    SheetSelection sheet;
    sheet.text = editor->crlfText();
    sheet.selStart = editor->crlfPosition(cursor.selectionStart());
    sheet.selLength = editor->crlfPosition(cursor.selectionEnd()) - sheet.selStart;
    return sheet;
}

// Selects what sheet selects, scrolled into view, the caret at its end.
void showSelection(NameSheet *editor, const SheetSelection &sheet)
{
    QTextCursor cursor(editor->document());
    cursor.setPosition(NameSheet::editorPosition(sheet.text, sheet.selStart));
    if (sheet.selLength > 0)
        cursor.setPosition(NameSheet::editorPosition(sheet.text, sheet.selStart + sheet.selLength),
                           QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
}

void caretToTop(NameSheet *editor)
{
    QTextCursor cursor(editor->document());
    editor->setTextCursor(cursor);
}

// The Replace All pass over the whole sheet: the result is made on the text
// and handed to the editor in one edit, which one undo takes back. A pass
// that would make the sheet too long changes nothing and says why.
std::optional<QString> replaceAllPass(NameSheet *editor, FindReplaceDialog *dialog)
{
    SheetSelection sheet = sheetSelectionOf(editor);
    int searchFound = dialog->searchFound();
    const ReplaceAllResult result =
        replaceAll(sheet, searchFound, dialog->findText(), dialog->replaceText(), dialog->options().find);
    if (result.tooLong)
        return tooLongMessage(QStringLiteral("Replace All"));
    if (result.replaced > 0)
        editor->replaceCrlfText(sheet.text);
    dialog->setSearchFound(searchFound);
    caretToTop(editor);
    return std::nullopt;
}

} // namespace

void MainWindow::buildFindReplace()
{
    m_findReplaceDialog = new FindReplaceDialog(this);
    connect(m_findReplaceDialog, &FindReplaceDialog::find, this, &MainWindow::onFindNext);
    connect(m_findReplaceDialog, &FindReplaceDialog::replace, this, &MainWindow::onReplace);
    // Esc anywhere in the window opens the settings.
    qApp->installEventFilter(new WindowEscapeKey(this, [this] { openSettings(); }));
}

void MainWindow::openFindReplace()
{
    // An open dialog only comes to the front and keeps what it shows.
    if (!m_findReplaceDialog->isVisible()) {
        m_findReplaceDialog->setFindText(m_sheet->selectedCrlfText());
        m_findReplaceDialog->setReplaceText({});
    }
    m_findReplaceDialog->execute();
}

void MainWindow::onFindNext()
{
    SheetSelection sheet = sheetSelectionOf(m_sheet);
    m_findReplaceDialog->setSearchFound(
        searchStep(sheet, m_findReplaceDialog->findText(), m_findReplaceDialog->options().find));
    showSelection(m_sheet, sheet);
}

void MainWindow::onReplace()
{
    const ReplaceOptions &options = m_findReplaceDialog->options();
    if (options.command == ReplaceCommand::Replace) {
        SheetSelection sheet = sheetSelectionOf(m_sheet);
        int searchFound = m_findReplaceDialog->searchFound();
        const QString replaceText = m_findReplaceDialog->replaceText();
        const ReplaceOutcome outcome =
            replaceStep(sheet, searchFound, m_findReplaceDialog->findText(), replaceText, options.find);
        if (outcome == ReplaceOutcome::TooLong) {
            showErrorBox(m_findReplaceDialog, tooLongMessage(QStringLiteral("Replace")));
            return;
        }
        if (outcome == ReplaceOutcome::Replaced)
            m_sheet->textCursor().insertText(replaceText);
        m_findReplaceDialog->setSearchFound(searchFound);
        showSelection(m_sheet, sheet);
    } else if (options.command == ReplaceCommand::ReplaceAll) {
        std::optional<QString> error;
        {
            // The caret goes to the top, the view stays beside the list.
            const SheetViewHold holdView(m_sheet, m_sheetFollows);
            error = replaceAllPass(m_sheet, m_findReplaceDialog);
        }
        if (error)
            showErrorBox(m_findReplaceDialog, *error);
    }
}

void MainWindow::replaceAllText(const QString &findText, const QString &replaceText)
{
    m_findReplaceDialog->setFindText(findText);
    m_findReplaceDialog->setReplaceText(replaceText);
    std::optional<QString> error;
    {
        const SheetViewHold holdView(m_sheet, m_sheetFollows);
        error = replaceAllPass(m_sheet, m_findReplaceDialog);
    }
    if (error)
        showErrorBox(this, *error);
}

void MainWindow::applyAutoReplace()
{
    if (m_autoReplaceDialog == nullptr)
        return;
    const QString replaceList = m_autoReplaceDialog->replaceListText();
    const QList<AutoRule> rules = autoRules(replaceList, m_autoReplaceDialog->withListText());
    // The pass belongs to the load that runs it: a sheet that only the rules
    // changed counts as untouched.
    QTextDocument *document = m_sheet->document();
    const bool wasModified = document->isModified();
    const MarksPause decideOnceAfter(m_sheet->marks());
    bool refused = false;
    {
        const BusyCursor busy(rulePassIsBusy(replaceList));
        if (!rules.isEmpty()) {
            // Every rule is a Replace All through the dialog's texts and
            // options; the rules chain on the text and the editor gets the
            // result once.
            const RulePassResult result = applyRules(m_sheet->crlfText(), rules, m_findReplaceDialog->options().find);
            refused = !result.text;
            if (!refused) {
                m_findReplaceDialog->setFindText(rules.last().find);
                m_findReplaceDialog->setReplaceText(rules.last().replace);
                m_findReplaceDialog->setSearchFound(0);
                if (result.replaced > 0)
                    m_sheet->replaceCrlfText(*result.text);
                caretToTop(m_sheet);
            }
        }
    }
    // Refused as a whole: the sheet stays as loaded, without the case step.
    if (refused) {
        showErrorBox(this, tooLongMessage(QStringLiteral("The auto-replace rules")));
        return;
    }
    applyAutoCase();
    document->setModified(wasModified);
}

void MainWindow::applyAutoCase()
{
    if (m_autoReplaceDialog == nullptr)
        return;
    const CaseMode mode = m_autoReplaceDialog->autoCaseMode();
    if (mode != CaseMode::None)
        changeCase(mode, m_autoReplaceDialog->ignoreExtension());
}

void MainWindow::toggleAuto()
{
    if (!mayReloadSheet())
        return;
    m_state.autoReplace = !m_state.autoReplace;
    syncToggleButtons();
    loadNames(false);
}

void MainWindow::openSettings()
{
    if (m_autoReplaceDialog == nullptr || !mayReloadSheet())
        return;
    const QString selected = m_sheet->selectedCrlfText();
    if (!selected.isEmpty())
        m_autoReplaceDialog->appendReplaceLine(selected);
    m_autoReplaceDialog->setWordAdded(!selected.isEmpty());
    if (m_autoReplaceDialog->exec() != QDialog::Accepted)
        return;
    m_state.autoReplace = true;
    syncToggleButtons();
    loadNames(false);
}
