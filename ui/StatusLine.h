#pragma once

#include <QObject>
#include <QString>

class QStatusBar;

// What the status line says, kept as values and written to the status bar
// whenever it changes, never read back from it. It holds, in the order
// shown: a notice put first (a folder that could not be opened), the
// report of the last rename pass or undo, which stands until the next
// command, a passing text, and the standing notice of what stays true of
// the list (it left out an outside change; the folder is read-only).
class StatusLine final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StatusLine)

public:
    explicit StatusLine(QStatusBar *bar, QObject *parent = nullptr);

    // The list left out an outside change, until the folder is read again.
    void setStale(bool stale);
    bool isStale() const { return m_stale; }
    // The folder shown is one where no name can be changed.
    void setReadOnly(bool readOnly);

    // Nothing but the standing notice's absence: the line is empty.
    void clear();
    // A passing text in place of everything before it, the standing
    // notice after it unless withNotice is false.
    void show(const QString &text, bool withNotice = true);
    // A text after the report that stands, if any, in place of the rest.
    void showAfterReport(const QString &text, bool withNotice = true);
    // A pass's or an undo's report: it stands until the next command, with
    // only the notice that the list left something out after it.
    void showReport(const QString &report);
    // The report that still stands at the front, if any.
    QString standingReport() const;
    // Puts a notice in front of whatever is shown.
    void putFirst(const QString &notice);

    // The passing text alone, and whether nothing else is shown before it.
    const QString &passingText() const { return m_text; }
    bool showsOnlyPassingText() const { return m_first.isEmpty() && m_report.isEmpty(); }

    // The line as it reads.
    QString text() const;

    // The notice that the list left out an outside change.
    static QString changedOutsideNotice();

private:
    void write();
    QString standingNotice() const;

    QStatusBar *m_bar;
    QString m_first;
    QString m_report;
    QString m_text;
    bool m_textTakesNotice = false;
    bool m_stale = false;
    bool m_readOnly = false;
};
