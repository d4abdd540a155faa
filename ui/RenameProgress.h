#pragma once

#include <QElapsedTimer>

#include <memory>

class QProgressDialog;
class QWidget;

// The progress of a rename pass. Once the pass has run for showAfterMs, a
// dialog over the window shows how far it got, with Cancel; Cancel stops the
// pass after the rename under way. Cheap to ask between renames: the dialog
// is brought up to date a few times a second only.
class RenameProgress
{
public:
    RenameProgress(QWidget *window, int pairs, int showAfterMs);
    ~RenameProgress();
    RenameProgress(const RenameProgress &) = delete;
    RenameProgress &operator=(const RenameProgress &) = delete;

    // Called before each pair with the number of pairs handled so far;
    // false once the user has cancelled.
    bool carryOn(int handled);

private:
    QWidget *m_window;
    int m_pairs;
    qint64 m_nextLookMs;
    QElapsedTimer m_clock;
    std::unique_ptr<QProgressDialog> m_dialog;
};
