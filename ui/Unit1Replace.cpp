// Find and replace, and the auto-replace rules of the main window.
#include "ui/Unit1.h"

#include "core/CaseMode.h"
#include "core/LineModel.h"
#include "core/QuilletError.h"
#include "core/RuleList.h"
#include "core/SearchReplace.h"
#include "ui/EditorText.h"
#include "ui/ErrorBox.h"
#include "ui/ReplaceDialog.h"
#include "ui/Unit2.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>

namespace {

// Esc anywhere in the main window, whatever has the focus and whatever
// modifiers are held: the window sees the key before its controls do.
// Other windows (dialogs, menus, popups) keep their own Esc.
class WindowEscapeKey final : public QObject
{
public:
    WindowEscapeKey(QWidget *window, std::function<void()> pressed)
        : QObject(window), m_window(window), m_pressed(std::move(pressed))
    {
    }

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

SheetSelection SheetSelectionOf(const QPlainTextEdit *editor)
{
    const QTextCursor cursor = editor->textCursor();
    SheetSelection sheet;
    sheet.text = EditorText(editor);
    sheet.SelStart = TextPositionOf(editor, cursor.selectionStart());
    sheet.SelLength = TextPositionOf(editor, cursor.selectionEnd()) - sheet.SelStart;
    return sheet;
}

// Selects what sheet selects, scrolled into view, the caret at its end.
void ShowSelection(QPlainTextEdit *editor, const SheetSelection &sheet)
{
    QTextCursor cursor(editor->document());
    cursor.setPosition(EditorPositionOf(sheet.text, sheet.SelStart));
    if (sheet.SelLength > 0)
        cursor.setPosition(EditorPositionOf(sheet.text, sheet.SelStart + sheet.SelLength), QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
}

void CaretToTop(QPlainTextEdit *editor)
{
    QTextCursor cursor(editor->document());
    editor->setTextCursor(cursor);
}

// The Replace All pass over the whole sheet: the result is made on the text
// and handed to the editor in one edit, which one undo takes back.
void ReplaceAllPass(QPlainTextEdit *editor, TReplaceDialog *dialog)
{
    SheetSelection sheet = SheetSelectionOf(editor);
    int searchFound = dialog->SearchFound();
    const ReplaceAllResult result =
        ReplaceAll(sheet, searchFound, dialog->FindText(), dialog->ReplaceText(), dialog->Options().find);
    if (result.tooLong)
        throw QuilletError(tooLongMessage(QStringLiteral("Replace All")));
    if (result.replaced > 0)
        ReplaceEditorText(editor, sheet.text);
    dialog->setSearchFound(searchFound);
    CaretToTop(editor);
}

// Restores the cursor shown before, whatever happens in between.
class BusyCursor
{
public:
    explicit BusyCursor(bool busy) : m_busy(busy)
    {
        if (m_busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyCursor()
    {
        if (m_busy)
            QApplication::restoreOverrideCursor();
    }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

private:
    bool m_busy;
};

} // namespace

void TForm1::createReplaceTools()
{
    ReplaceDialog1 = new TReplaceDialog(this);
    connect(ReplaceDialog1, &TReplaceDialog::find, this,
            [this] { RunCommand(ReplaceDialog1, [this] { ReplaceDialog1Find(); }); });
    connect(ReplaceDialog1, &TReplaceDialog::replace, this,
            [this] { RunCommand(ReplaceDialog1, [this] { ReplaceDialog1Replace(); }); });
    qApp->installEventFilter(
        new WindowEscapeKey(this, [this] { RunCommand(this, [this] { FormKeyDown(Qt::Key_Escape); }); }));
}

void TForm1::FormKeyDown(int key)
{
    if (key == Qt::Key_Escape)
        btnSettingsClick();
}

void TForm1::btnReplaceClick()
{
    // An open dialog only comes to the front and keeps what it shows.
    if (!ReplaceDialog1->isVisible()) {
        ReplaceDialog1->setFindText(SelectedEditorText(RichEdit1));
        ReplaceDialog1->setReplaceText({});
    }
    ReplaceDialog1->Execute();
}

void TForm1::ReplaceDialog1Find()
{
    SheetSelection sheet = SheetSelectionOf(RichEdit1);
    ReplaceDialog1->setSearchFound(SearchStep(sheet, ReplaceDialog1->FindText(), ReplaceDialog1->Options().find));
    ShowSelection(RichEdit1, sheet);
}

void TForm1::ReplaceDialog1Replace()
{
    const ReplaceOptions &options = ReplaceDialog1->Options();
    if (options.command == ReplaceCommand::Replace) {
        SheetSelection sheet = SheetSelectionOf(RichEdit1);
        int searchFound = ReplaceDialog1->SearchFound();
        const QString replaceText = ReplaceDialog1->ReplaceText();
        const ReplaceOutcome outcome =
            ReplaceStep(sheet, searchFound, ReplaceDialog1->FindText(), replaceText, options.find);
        if (outcome == ReplaceOutcome::TooLong)
            throw QuilletError(tooLongMessage(QStringLiteral("Replace")));
        if (outcome == ReplaceOutcome::Replaced)
            RichEdit1->textCursor().insertText(replaceText);
        ReplaceDialog1->setSearchFound(searchFound);
        ShowSelection(RichEdit1, sheet);
    } else if (options.command == ReplaceCommand::ReplaceAll) {
        ReplaceAllPass(RichEdit1, ReplaceDialog1);
    }
}

void TForm1::ReplaceAllText(const QString &FindText, const QString &ReplaceText)
{
    ReplaceDialog1->setFindText(FindText);
    ReplaceDialog1->setReplaceText(ReplaceText);
    ReplaceAllPass(RichEdit1, ReplaceDialog1);
}

void TForm1::ApplyAutoReplace()
{
    if (m_form2 == nullptr)
        return;
    const QString replaceList = m_form2->ReplaceListText();
    const QList<AutoRule> rules = AutoRules(replaceList, m_form2->WithListText());
    // The pass belongs to the load that runs it: a sheet that only the rules
    // changed counts as untouched.
    QTextDocument *document = RichEdit1->document();
    const bool wasModified = document->isModified();
    bool refused = false;
    {
        const BusyCursor busy(RulePassIsBusy(replaceList));
        if (!rules.isEmpty()) {
            // Every rule is a Replace All through the dialog's texts and
            // options; the rules chain on the text and the editor gets the
            // result once.
            const RulePassResult result = ApplyRules(EditorText(RichEdit1), rules, ReplaceDialog1->Options().find);
            refused = !result.text;
            if (!refused) {
                ReplaceDialog1->setFindText(rules.last().find);
                ReplaceDialog1->setReplaceText(rules.last().replace);
                ReplaceDialog1->setSearchFound(0);
                if (result.replaced > 0)
                    ReplaceEditorText(RichEdit1, *result.text);
                CaretToTop(RichEdit1);
            }
        }
        if (RulePassIsBusy(replaceList))
            RichEdit1->setVisible(true);
    }
    // Refused as a whole: the sheet stays as loaded, without the case step.
    if (refused) {
        ShowErrorBox(this, tooLongMessage(QStringLiteral("The auto-replace rules")));
        return;
    }
    ApplyAutoCase();
    document->setModified(wasModified);
}

void TForm1::ApplyAutoCase()
{
    if (m_form2 == nullptr)
        return;
    const int mode = m_form2->AutoCaseMode();
    if (mode != cmNone)
        ChangeCase(RichEdit1, m_form2->IgnoreExtension(), mode);
}

void TForm1::btnAutoRepClick()
{
    m_state.AutoReplace = !m_state.AutoReplace;
    syncToggleButtons();
    LoadNames(false);
}

void TForm1::btnSettingsClick()
{
    if (m_form2 == nullptr)
        return;
    const QString selected = SelectedEditorText(RichEdit1);
    if (!selected.isEmpty())
        m_form2->AppendReplaceLine(selected);
    m_form2->AddedWord(!selected.isEmpty());
    if (m_form2->exec() != TForm2::OK)
        return;
    m_state.AutoReplace = true;
    syncToggleButtons();
    LoadNames(false);
}
