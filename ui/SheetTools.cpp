#include "ui/SheetTools.h"

#include "core/CaseConversion.h"
#include "core/FindPattern.h"
#include "core/LineModel.h"
#include "core/NameTemplate.h"
#include "core/Numbering.h"
#include "core/ParseInteger.h"
#include "core/RuleList.h"
#include "core/SearchReplace.h"
#include "shell/FolderModel.h"
#include "shell/TemplateEntries.h"
#include "ui/AutoReplaceDialog.h"
#include "ui/BusyCursor.h"
#include "ui/DetailsReading.h"
#include "ui/FindReplaceDialog.h"
#include "ui/NameSheet.h"
#include "ui/NameTemplateDialog.h"
#include "ui/NumberingDialog.h"
#include "ui/RenameMarks.h"
#include "ui/SheetViewHold.h"

#include <QCoreApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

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

// A press of the dialog's buttons: a pattern's search stops once it has
// taken its time, so that the window never hangs on it.
SearchRun searchRun()
{
    SearchRun run;
    run.deadline = QDeadlineTimer(kPatternSearchMs);
    return run;
}

void caretToTop(NameSheet *editor)
{
    QTextCursor cursor(editor->document());
    editor->setTextCursor(cursor);
}

// The Replace All pass over the whole sheet: the result is made on the text
// and handed to the editor in one edit, which one undo takes back. A pass
// whose pattern fails changes nothing and says why.
Done replaceAllPass(NameSheet *editor, FindReplaceDialog *dialog)
{
    SheetSelection sheet = sheetSelectionOf(editor);
    int searchFound = dialog->searchFound();
    SearchRun run = searchRun();
    const Result<qsizetype> replaced =
        replaceAll(sheet, searchFound, dialog->findText(), dialog->replaceText(), dialog->options().find, &run);
    if (!replaced)
        return failure(replaced.error());
    if (*replaced > 0)
        editor->replaceCrlfText(sheet.text);
    dialog->setSearchFound(searchFound);
    caretToTop(editor);
    return {};
}

} // namespace

SheetTools::SheetTools(NameSheet *sheet, bool &sheetFollows, QWidget *window)
    : QObject(window)
    , m_sheet(sheet)
    , m_sheetFollows(sheetFollows)
    , m_window(window)
    , m_findReplaceDialog(new FindReplaceDialog(window))
{ }

void SheetTools::setDialogs(AutoReplaceDialog *autoReplaceDialog, NumberingDialog *numberingDialog)
{
    m_autoReplaceDialog = autoReplaceDialog;
    m_numberingDialog = numberingDialog;
    if (m_autoReplaceDialog != nullptr)
        m_autoReplaceDialog->setFindReplaceDialog(m_findReplaceDialog);
}

void SheetTools::changeCase(CaseMode mode, bool ignoreExtension)
{
    NameSheet *editor = m_sheet;
    // The conversion is one edit, made in one go on the shown editor: a
    // focus it holds stays with it, so the next Ctrl+Z undoes the tool. The
    // editor's view stays where it is whatever the caret does, and the list
    // takes no part in the editor's passing moves: every line goes on facing
    // its entry.
    const SheetViewHold holdView(editor, m_sheetFollows);
    QTextCursor cursor = editor->textCursor();
    if (cursor.hasSelection()) {
        // The selection is one text: the flag plays no part, a line break
        // starts a word as a space does, and a sentence starts only at its
        // first character.
        const QString text = editor->selectionText();
        const QString converted = convertCase(text, mode);
        if (converted != text) {
            cursor.beginEditBlock();
            cursor.insertText(converted);
            cursor.endEditBlock();
        } else {
            cursor.setPosition(cursor.selectionEnd());
        }
        editor->setTextCursor(cursor);
        return;
    }

    // Every line by itself, converted in one text and written as one edit.
    const int lineCount = editor->lineCount();
    const QString text = editor->firstLinesText(lineCount);
    editor->replaceFirstLines(lineCount, text,
                              convertTextLines(text, QChar::ParagraphSeparator, mode, ignoreExtension));
}

Done SheetTools::numberFilenames()
{
    if (m_numberingDialog == nullptr)
        return {};
    const QTextCursor cursor = m_sheet->textCursor();
    if (cursor.hasSelection())
        m_numberingDialog->setFileName(filenameFromSelection(cursor.selectedText()));
    if (m_numberingDialog->exec() != QDialog::Accepted)
        return {};
    const std::optional<int> start = parseInteger(m_numberingDialog->startText());
    if (!start)
        return failure(notAnIntegerMessage(m_numberingDialog->startText()));
    return numberSheet(*start, m_numberingDialog->numberBefore(), m_numberingDialog->fileName(),
                       m_numberingDialog->padName());
}

Done SheetTools::numberSheet(int start, bool before, const QString &name, bool pad)
{
    const int lineCount = m_sheet->lineCount();
    // Nothing of a line's text survives numbering: only their number counts,
    // so the lines are not read.
    const Result<QStringList> numbered = numberLines(QStringList(lineCount), start, before, name, pad);
    if (!numbered)
        return failure(numbered.error());
    const SheetViewHold holdView(m_sheet, m_sheetFollows);
    m_sheet->replaceFirstLines(lineCount, m_sheet->firstLinesText(lineCount),
                               numbered->join(QChar::ParagraphSeparator));
    return {};
}

LineSpan SheetTools::coveredLines() const
{
    const QTextCursor cursor = m_sheet->textCursor();
    const QTextBlock end = m_sheet->document()->findBlock(cursor.selectionEnd());
    return ::coveredLines(m_sheet->lineCount(), cursor.hasSelection(),
                          m_sheet->document()->findBlock(cursor.selectionStart()).blockNumber(), end.blockNumber(),
                          cursor.selectionEnd() - end.position());
}

TemplateInput SheetTools::templateInput(const FolderModel &folder, const LineSpan &span, bool hideExtension,
                                        bool withFileFacts, bool withDetails) const
{
    TemplateInput input;
    input.separator = QChar::ParagraphSeparator;
    input.text = m_sheet->linesText(span.first, span.count);
    input.entries = templateEntries(folder, span.first, span.count, withFileFacts,
                                    withDetails ? folder.factsCache().get() : nullptr);
    input.run.folderName = templateFolderName(folder.rootFolder());
    input.run.hideExtension = hideExtension;
    return input;
}

Result<QString> SheetTools::formatNames(const FolderModel &folder, bool hideExtension)
{
    if (m_templateDialog == nullptr)
        m_templateDialog = new NameTemplateDialog(m_window);
    const LineSpan span = coveredLines();
    const LineSpan shown{span.first, std::min(span.count, NameTemplateDialog::kPreviewLines)};
    // The few previewed files' details are read at once, so that the
    // preview shows what the fields give.
    FileFactsCache &facts = *folder.factsCache();
    facts.read(folder.rootFolder(), detailsToRead(folder, shown.first, shown.count, facts));
    NameTemplateDialog::Preview preview;
    preview.input = templateInput(folder, shown, hideExtension, true, true);
    preview.coveredCount = span.count;
    preview.selection = m_sheet->textCursor().hasSelection();
    m_templateDialog->setPreview(std::move(preview));
    if (m_templateDialog->exec() != QDialog::Accepted)
        return QString();
    return formatLines(m_templateDialog->acceptedTemplate(), m_templateDialog->counter(), folder, span, hideExtension);
}

Result<QString> SheetTools::formatLines(const NameTemplate &nameTemplate, const TemplateCounter &counter,
                                        const FolderModel &folder, const LineSpan &coveredSpan, bool hideExtension)
{
    LineSpan span = coveredSpan;
    if (span.count == 0)
        return QString();
    if (nameTemplate.needsDetails()) {
        if (!readDetailsInBackground(m_window, folder.rootFolder(),
                                     detailsToRead(folder, span.first, span.count, *folder.factsCache()),
                                     folder.factsCache()))
            return failure(tr("Nothing was formatted: reading the files' details was cancelled"));
        // The window's events went on meanwhile: an outside change may have
        // shortened the untouched sheet. The lines and the entries are read
        // as they stand now.
        span.count = std::min(span.count, m_sheet->lineCount() - span.first);
        if (span.count <= 0)
            return QString();
    }
    // Reading the disk for every line takes a while on a large sheet.
    const BusyCursor busy((nameTemplate.needsFileFacts() || nameTemplate.needsDetails()) && span.count > 1000);
    TemplateInput input =
        templateInput(folder, span, hideExtension, nameTemplate.needsFileFacts(), nameTemplate.needsDetails());
    input.run.counter = counter;
    const TemplateOutcome outcome =
        applyNameTemplate(nameTemplate, input.text, input.separator, input.entries, input.run);
    const SheetViewHold holdView(m_sheet, m_sheetFollows);
    m_sheet->replaceLineRange(span.first, span.count, input.text, outcome.text);
    return templateOutcomeText(outcome);
}

void SheetTools::findNextOrAsk()
{
    if (m_findReplaceDialog->findText().isEmpty())
        openFindReplace();
    else
        m_findReplaceDialog->findNext();
}

void SheetTools::openFindReplace()
{
    // An open dialog only comes to the front and keeps what it shows.
    if (!m_findReplaceDialog->isVisible()) {
        m_findReplaceDialog->setFindText(m_sheet->selectedCrlfText());
        m_findReplaceDialog->setReplaceText({});
    }
    m_findReplaceDialog->execute();
}

Done SheetTools::findNext()
{
    SheetSelection sheet = sheetSelectionOf(m_sheet);
    SearchRun run = searchRun();
    const Result<int> found =
        searchStep(sheet, m_findReplaceDialog->findText(), m_findReplaceDialog->options().find, &run);
    // A search that failed found nothing.
    m_findReplaceDialog->setSearchFound(found ? *found : 0);
    if (!found)
        return failure(found.error());
    showSelection(m_sheet, sheet);
    return {};
}

Done SheetTools::replace()
{
    const ReplaceOptions &options = m_findReplaceDialog->options();
    if (options.command == ReplaceCommand::Replace) {
        SheetSelection sheet = sheetSelectionOf(m_sheet);
        int searchFound = m_findReplaceDialog->searchFound();
        SearchRun run = searchRun();
        const Result<ReplaceOutcome> outcome = replaceStep(sheet, searchFound, m_findReplaceDialog->findText(),
                                                           m_findReplaceDialog->replaceText(), options.find, &run);
        if (!outcome)
            return failure(outcome.error());
        if (*outcome == ReplaceOutcome::Replaced)
            m_sheet->textCursor().insertText(run.inserted);
        m_findReplaceDialog->setSearchFound(searchFound);
        showSelection(m_sheet, sheet);
    } else if (options.command == ReplaceCommand::ReplaceAll) {
        // The caret goes to the top, the view stays beside the list.
        const SheetViewHold holdView(m_sheet, m_sheetFollows);
        return replaceAllPass(m_sheet, m_findReplaceDialog);
    }
    return {};
}

Done SheetTools::replaceAllText(const QString &findText, const QString &replaceText)
{
    m_findReplaceDialog->setFindText(findText);
    m_findReplaceDialog->setReplaceText(replaceText);
    const SheetViewHold holdView(m_sheet, m_sheetFollows);
    return replaceAllPass(m_sheet, m_findReplaceDialog);
}

Done SheetTools::applyAutoReplace()
{
    if (m_autoReplaceDialog == nullptr)
        return {};
    const QString replaceList = m_autoReplaceDialog->replaceListText();
    const QList<AutoRule> rules = autoRules(replaceList, m_autoReplaceDialog->withListText());
    // The pass belongs to the load that runs it: a sheet that only the rules
    // changed counts as untouched.
    QTextDocument *document = m_sheet->document();
    const bool wasModified = document->isModified();
    const MarksPause decideOnceAfter(m_sheet->marks());
    if (!rules.isEmpty()) {
        const BusyCursor busy(rulePassIsBusy(replaceList));
        // Every rule is a Replace All through the dialog's texts and
        // options; the rules chain on the text and the editor gets the
        // result once.
        const Result<RulePass> pass = applyRules(m_sheet->crlfText(), rules, m_findReplaceDialog->options().find,
                                                 QDeadlineTimer(kPatternSearchMs));
        // Refused as a whole: the sheet stays as loaded, without the case step.
        if (!pass)
            return failure(pass.error());
        m_findReplaceDialog->setFindText(rules.last().find);
        m_findReplaceDialog->setReplaceText(rules.last().replace);
        m_findReplaceDialog->setSearchFound(0);
        if (pass->replaced > 0)
            m_sheet->replaceCrlfText(pass->text);
        caretToTop(m_sheet);
    }
    applyAutoCase();
    document->setModified(wasModified);
    return {};
}

void SheetTools::applyAutoCase()
{
    if (m_autoReplaceDialog == nullptr)
        return;
    const CaseMode mode = m_autoReplaceDialog->autoCaseMode();
    if (mode != CaseMode::None)
        changeCase(mode, m_autoReplaceDialog->ignoreExtension());
}
