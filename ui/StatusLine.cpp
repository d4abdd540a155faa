/*
 * Composes one status bar message from parts kept apart. A change to a part ends in write(), which
 * builds the whole line anew through text() and then shows it or clears the bar. The stale and
 * read-only flags outlive clear() and new texts, as only their setters change them; what is shown
 * decides whether their notice appears.
 */
#include "ui/StatusLine.h"

#include "shell/FolderEntry.h"

#include <QStatusBar>

namespace {

QString joined(const QString &first, const QString &second)
{
    // With one side empty the sum is the other side alone, so no separator dangles.
    if (first.isEmpty() || second.isEmpty())
        return first + second;
    return first + QStringLiteral(" \u00b7 ") + second;
}

} // namespace

StatusLine::StatusLine(QStatusBar *bar, QObject *parent)
    : QObject(parent)
    , m_bar(bar)
{ }

QString StatusLine::changedOutsideNotice()
{
    return tr("The folder has changed outside Quillet; Refresh to show it");
}

void StatusLine::setStale(bool stale)
{
    if (std::exchange(m_stale, stale) != stale)
        write();
}

void StatusLine::setReadOnly(bool readOnly)
{
    if (std::exchange(m_readOnly, readOnly) != readOnly)
        write();
}

void StatusLine::clear()
{
    m_first.clear();
    m_report.clear();
    m_text.clear();
    // Left true, a stale or read-only folder would still put its notice on the emptied line.
    m_textTakesNotice = false;
    write();
}

void StatusLine::show(const QString &text, bool withNotice)
{
    m_first.clear();
    m_report.clear();
    showAfterReport(text, withNotice);
}

void StatusLine::showAfterReport(const QString &text, bool withNotice)
{
    // A report behind a leading notice no longer stands and goes with it; otherwise it stays and
    // the new text follows it.
    if (!m_first.isEmpty())
        m_report.clear();
    m_first.clear();
    m_text = text;
    m_textTakesNotice = withNotice;
    write();
}

void StatusLine::showReport(const QString &report)
{
    m_first.clear();
    m_report = report;
    m_text.clear();
    m_textTakesNotice = false;
    write();
}

QString StatusLine::standingReport() const
{
    return m_first.isEmpty() ? m_report : QString();
}

void StatusLine::putFirst(const QString &notice)
{
    m_first = notice;
    write();
}

QString StatusLine::standingNotice() const
{
    // The list being out of date matters more than the folder's rights.
    if (m_stale)
        return changedOutsideNotice();
    return m_readOnly ? renameBlockReason(RenameBlock::ReadOnlyFolder) : QString();
}

QString StatusLine::text() const
{
    QString body = m_text;
    // A report alone takes only the stale notice, never the read-only one.
    if (m_textTakesNotice)
        body = joined(body, standingNotice());
    else if (!m_report.isEmpty() && m_text.isEmpty() && m_stale)
        body = changedOutsideNotice();
    return joined(m_first, joined(m_report, body));
}

void StatusLine::write()
{
    const QString line = text();
    if (line.isEmpty())
        m_bar->clearMessage();
    else
        m_bar->showMessage(line);
}
