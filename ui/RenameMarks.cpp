#include "ui/RenameMarks.h"

#include "ui/LineTextEdit.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

namespace {

// An edit of at least this many lines decides the whole sheet again.
constexpr int kWholeSheetEdit = 2000;
// Entries indexed in one step while idle: about half a millisecond each,
// the first a little more (it takes the index's room).
constexpr std::size_t kHoldersPerStep = 16384;

} // namespace

MarksPause::MarksPause(RenameMarks *marks)
    : m_marks(marks)
{
    m_marks->pause();
}

MarksPause::~MarksPause()
{
    m_marks->resume();
}

RenameMarks::RenameMarks(LineTextEdit *sheet)
    : QObject(sheet)
    , m_sheet(sheet)
    , m_prepareTimer(new QTimer(this))
{
    connect(sheet->document(), &QTextDocument::contentsChange, this, &RenameMarks::onContentsChange);
    m_prepareTimer->setSingleShot(true);
    m_prepareTimer->setInterval(0);
    connect(m_prepareTimer, &QTimer::timeout, this, &RenameMarks::prepareHoldersStep);
}

void RenameMarks::setFolder(ListedEntries entries, const QStringList &unlistedNames, bool hideExt, int loadedLineCount,
                            const std::vector<int> *linesNotAsLoaded, const QStringList *sheetLines,
                            const DriveRules &drive)
{
    m_plan.setFolder(std::move(entries), unlistedNames, hideExt, drive);
    prepareHolders();
    m_loadedLineCount = loadedLineCount;
    // Decided as the sheet stands now; an edit made later in a pause
    // decides the whole sheet when the pause ends.
    if (linesNotAsLoaded != nullptr && m_sheet->lineCount() == loadedLineCount) {
        m_stale = false;
        m_wholeSheetRead = false;
        QString text;
        // A line looked up in the document costs about a microsecond.
        const RenamePlan::LineReader lineAt = sheetLines != nullptr && sheetLines->size() == loadedLineCount
            ? RenamePlan::LineReader([sheetLines](int line) { return QStringView(sheetLines->at(line)); })
            : this->sheetLines(&text);
        m_plan.setLinesAsLoaded(loadedLineCount, *linesNotAsLoaded, lineAt);
        m_shiftStart = -1;
        emit changed();
        return;
    }
    if (m_pauses > 0)
        m_stale = true;
    else
        decideAll();
}

void RenameMarks::entriesRenamed(const std::vector<std::pair<int, QString>> &renamed,
                                 const RenamePlan::CompanionNames &companionsNow)
{
    m_wholeSheetRead = false;
    QString text;
    m_plan.entriesRenamed(renamed, sheetLines(&text), companionsNow);
    prepareHolders();
    if (m_plan.lineCount() != m_loadedLineCount)
        findShift();
    if (m_pauses > 0)
        m_stale = true;
    else
        emit changed();
}

void RenameMarks::setFailure(int line, const QString &reason)
{
    m_failures.insert(line, reason);
    emit changed();
}

void RenameMarks::setFailures(const std::vector<RenameReport::Failure> &failures)
{
    m_failures.clear();
    for (const RenameReport::Failure &failure : failures)
        m_failures.insert(failure.line, failure.reason);
    emit changed();
}

void RenameMarks::clearFailures()
{
    if (m_failures.isEmpty())
        return;
    m_failures.clear();
    emit changed();
}

void RenameMarks::pause()
{
    ++m_pauses;
}

void RenameMarks::resume()
{
    if (--m_pauses == 0 && m_stale)
        decideAll();
}

void RenameMarks::onContentsChange(int position, int /*removed*/, int added)
{
    if (m_pauses > 0) {
        m_stale = true;
        return;
    }
    const QTextDocument *document = m_sheet->document();
    // The counts may reach past the end: a paste over the whole sheet is
    // told as removing and adding one character more than there is.
    const QTextBlock firstBlock = document->findBlock(position);
    const QTextBlock lastBlock = document->findBlock(position + added);
    const int first = firstBlock.isValid() ? firstBlock.blockNumber() : document->blockCount() - 1;
    const int last = lastBlock.isValid() ? lastBlock.blockNumber() : document->blockCount() - 1;
    // Lines added or removed move every pairing below them; an edit of many
    // lines at once (a tool over the whole sheet) is read fastest in one go.
    if (m_sheet->lineCount() != m_plan.lineCount() || last - first >= kWholeSheetEdit) {
        decideAll();
        return;
    }
    m_wholeSheetRead = false;
    QString text;
    m_plan.updateLines(first, last - first + 1, sheetLines(&text));
    const int difference = qAbs(m_plan.lineCount() - m_loadedLineCount);
    if (difference != 0 && (m_shiftStart < 0 || first <= m_shiftStart + difference))
        findShift();
    emit changed();
}

void RenameMarks::prepareHolders()
{
    if (!m_prepareTimer->isActive())
        m_prepareTimer->start();
}

void RenameMarks::prepareHoldersStep()
{
    if (!m_plan.prepareHolders(kHoldersPerStep))
        m_prepareTimer->start();
}

void RenameMarks::decideAll()
{
    m_stale = false;
    m_wholeSheetRead = true;
    const SheetSnapshot lines(m_sheet);
    m_plan.setLines(lines.count(), [&lines](int line) { return lines.at(line); });
    m_shiftStart = m_plan.shiftStart(m_loadedLineCount, [&lines](int line) { return lines.at(line); });
    emit changed();
}

RenamePlan::LineReader RenameMarks::sheetLines(QString *text) const
{
    return [document = m_sheet->document(), text](int line) {
        *text = document->findBlockByNumber(line).text();
        return QStringView(*text);
    };
}

void RenameMarks::findShift()
{
    QString text;
    m_shiftStart = m_plan.shiftStart(m_loadedLineCount, sheetLines(&text));
}

bool RenameMarks::isMarked(int line) const
{
    if (line < 0 || line >= m_plan.lineCount())
        return m_failures.contains(line);
    return m_plan.fate(line) != LineFate::Unchanged || line == m_shiftStart || m_failures.contains(line);
}

QString RenameMarks::toolTip(int line) const
{
    QStringList parts;
    const auto failed = m_failures.constFind(line);
    if (failed != m_failures.cend())
        parts.append(tr("Rename failed: ") + failed.value());
    if (line == m_shiftStart) {
        parts.append(m_plan.lineCount() > m_loadedLineCount
                         ? tr("A line was added here: from here down every line stands beside another entry")
                         : tr("A line was removed here: from here down every line stands beside another entry"));
    }
    if (line >= 0 && line < m_plan.lineCount()) {
        const LineDecision decision = m_plan.decision(line);
        // A line the pass did not try failed for the reason its mark gives:
        // said once.
        const bool told = failed != m_failures.cend() && failed.value() == decisionReason(decision);
        if (told && !decision.target.isEmpty())
            parts.append(QStringLiteral("→ ") + decision.target);
        else if (!told && (decision.fate != LineFate::Unchanged || decision.reason == FateReason::EmptyLine))
            parts.append(decisionText(decision));
    }
    return parts.join(u'\n');
}
