#pragma once

#include <QElapsedTimer>
#include <QString>

#include <memory>

class QProgressDialog;
class QWidget;

// The progress of a rename pass, or of its undo. Once it has run for
// showAfterMs, a dialog over the window shows how far it got (saying label,
// or "Renaming files…" when it is empty), with Cancel; Cancel stops it after
// the rename under way. Cheap to ask between renames: the dialog is brought
// up to date a few times a second only. While the dialog is up, the events that come meanwhile are delivered:
// the caller keeps them from changing what it works on.
class RenameProgress
{
public:
    RenameProgress(QWidget *window, int pairs, int showAfterMs, QString label = {});
    ~RenameProgress();
    RenameProgress(const RenameProgress &) = delete;
    RenameProgress &operator=(const RenameProgress &) = delete;

    // Called before each pair with the number of pairs handled so far;
    // false once the user has cancelled.
    bool carryOn(int handled);

private:
    QWidget *m_window;
    int m_pairs;
    QString m_label;
    qint64 m_nextLookMs;
    QElapsedTimer m_clock;
    std::unique_ptr<QProgressDialog> m_dialog;
};
