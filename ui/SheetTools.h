#pragma once

#include "core/CaseMode.h"
#include "core/Result.h"

#include <QObject>
#include <QString>

class AutoReplaceDialog;
class FindReplaceDialog;
class FolderModel;
class NameSheet;
class NameTemplateDialog;
class NumberingDialog;
class QWidget;
struct LineSpan;
struct NameTemplate;
struct TemplateCounter;
struct TemplateInput;

// The tools that rewrite the name sheet: the case conversions, numbering,
// the name template, find and replace, and the auto-replace rules. Each works on the sheet's
// text through a core function and hands the result to the editor as one
// edit that one undo takes back, its view left beside the list. A tool that
// fails changes nothing and returns why; the window shows it.
class SheetTools final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SheetTools)

public:
    // sheetFollows is the window's flag that keeps the list from following
    // the editor's passing moves while a tool writes.
    SheetTools(NameSheet *sheet, bool &sheetFollows, QWidget *window);

    // The dialogs are made after the window and live as long as it does.
    void setDialogs(AutoReplaceDialog *autoReplaceDialog, NumberingDialog *numberingDialog);
    FindReplaceDialog *findReplaceDialog() const { return m_findReplaceDialog; }

    // Converts the selection as one text, or every line by itself when
    // nothing is selected.
    void changeCase(CaseMode mode, bool ignoreExtension);
    // Asks for the numbering and numbers every line; a start that is no
    // number changes nothing.
    Done numberFilenames();
    // Numbers every line of the sheet as one edit. A run that cannot be
    // numbered whole leaves every line as it was.
    Done numberSheet(int start, bool before, const QString &name, bool pad);

    // Asks for a name template and applies it to the lines of the
    // selection, or to every line; folder holds the entries beside them,
    // hideExtension says whether their lines show files' extensions. Gives
    // what the status line should say of lines left as they were (empty:
    // nothing, as after Cancel).
    Result<QString> formatNames(const FolderModel &folder, bool hideExtension);
    // The template applied to the lines of span as one edit. A run the
    // sheet has no room for changes nothing and fails; otherwise gives what
    // formatNames gives. A template with the files' own details reads those
    // not read yet first (readDetailsInBackground); a read the user
    // cancelled changes nothing and says so.
    Result<QString> formatLines(const NameTemplate &nameTemplate, const TemplateCounter &counter,
                                const FolderModel &folder, const LineSpan &span, bool hideExtension);
    // The lines of span as the sheet holds them and what the template
    // knows of each: the one reading behind the dialog's preview and OK.
    // With withDetails the details are taken from those read so far, in
    // the folder's cache of the files' facts (FolderModel::factsCache),
    // which the order by date taken shares.
    TemplateInput templateInput(const FolderModel &folder, const LineSpan &span, bool hideExtension, bool withFileFacts,
                                bool withDetails) const;
    // The lines of the selection, or every line.
    LineSpan coveredLines() const;

    // Opens find and replace with the selection to find; an open dialog
    // only comes to the front.
    void openFindReplace();
    // F3: the next match of the dialog's text; with nothing to look for, the
    // dialog.
    void findNextOrAsk();
    // What the find dialog's buttons run (FindReplaceDialog::find and
    // replace): the next match, Replace or Replace All, with the dialog's
    // texts and options. A pattern that fails, or a replacement the sheet
    // has no room for, changes nothing.
    Done findNext();
    Done replace();
    // Replace All over the whole sheet with the find dialog's options.
    Done replaceAllText(const QString &findText, const QString &replaceText);
    // The auto-replace rules, then the auto case, on the loaded sheet: a
    // sheet that only they changed counts as untouched. Rules refused as a
    // whole leave the sheet as loaded, without the case step.
    Done applyAutoReplace();
    void applyAutoCase();

private:
    NameSheet *m_sheet;
    bool &m_sheetFollows;
    QWidget *m_window;
    FindReplaceDialog *m_findReplaceDialog = nullptr;
    AutoReplaceDialog *m_autoReplaceDialog = nullptr;
    NumberingDialog *m_numberingDialog = nullptr;
    NameTemplateDialog *m_templateDialog = nullptr;
};
