#pragma once

#include "core/RenamePlan.h"
#include "core/RenameReport.h"

#include <QHash>
#include <QObject>
#include <QString>

class LineTextEdit;
class QTimer;
class RenameMarks;

// Holds the marks still while a whole sheet is rewritten (a load, the rule
// pass): the sheet is decided once, when the last hold ends.
class MarksPause
{
public:
    explicit MarksPause(RenameMarks *marks);
    ~MarksPause();
    MarksPause(const MarksPause &) = delete;
    MarksPause &operator=(const MarksPause &) = delete;

private:
    RenameMarks *m_marks;
};

// The fate of every line of a sheet, kept up to date while the user types:
// an edit within lines decides only those lines (and the lines their names
// touch) again; an edit that adds or removes lines decides the whole sheet,
// since every line below it now faces another entry. Also keeps the
// failures of the last rename pass until the next load.
class RenameMarks final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RenameMarks)

public:
    explicit RenameMarks(LineTextEdit *sheet);

    // The folder the sheet was loaded for, with loadedLineCount lines.
    // Decides every line again; failures stay. Given linesNotAsLoaded
    // (ascending), the sheet now holds each entry's own line as the load
    // gives it except on those lines, and only they are read: from
    // sheetLines where given (the very lines the sheet was loaded with).
    // drive: what the folder's drive takes (names, a rename without risk).
    void setFolder(ListedEntries entries, const QStringList &unlistedNames, bool hideExt, int loadedLineCount,
                   const std::vector<int> *linesNotAsLoaded = nullptr, const QStringList *sheetLines = nullptr,
                   const DriveRules &drive = {});
    int loadedLineCount() const { return m_loadedLineCount; }
    // A rename pass gave these entries new names (entry, its whole new name).
    void entriesRenamed(const std::vector<std::pair<int, QString>> &renamed,
                        const RenamePlan::CompanionNames &companionsNow = {});

    void setFailure(int line, const QString &reason);
    // The failures of a pass, in place of those before.
    void setFailures(const std::vector<RenameReport::Failure> &failures);
    void clearFailures();
    QString failure(int line) const { return m_failures.value(line); }

    // While paused (a load replacing the whole sheet and running its rules),
    // edits are only noted; the sheet is decided once when the last pause ends.
    void pause();
    void resume();

    // Every line decided afresh from the sheet as it stands.
    void decideAll();
    // Whether the plan was last decided by reading the whole sheet, and no
    // edit has been told since: then it stands for the text as it is.
    bool decidedFromWholeSheet() const { return m_wholeSheetRead && m_pauses == 0 && !m_stale; }

    const RenamePlan &plan() const { return m_plan; }
    // The first line that faces another entry since lines were added or
    // removed; -1 when none is known.
    int shiftStart() const { return m_shiftStart; }
    // The text of a line's mark; empty when it has none.
    QString toolTip(int line) const;
    // Whether line has a mark to show.
    bool isMarked(int line) const;

signals:
    void changed();

private:
    void onContentsChange(int position, int removed, int added);
    // The plan's index of who has which name is built a step at a time
    // while the window is idle, before any line asks for a name.
    void prepareHolders();
    void prepareHoldersStep();
    void findShift();
    // Reads the sheet's lines one at a time, each into *text.
    RenamePlan::LineReader sheetLines(QString *text) const;

    LineTextEdit *m_sheet;
    QTimer *m_prepareTimer;
    RenamePlan m_plan;
    QHash<int, QString> m_failures;
    int m_loadedLineCount = 0;
    int m_shiftStart = -1;
    int m_pauses = 0;
    bool m_stale = false;
    bool m_wholeSheetRead = false;
};
