#include "ui/RenameProgress.h"

#include <QApplication>
#include <QProgressDialog>

namespace {

// Five times a second: each look repaints the dialog (some 5 ms under X),
// and Cancel is heard within a fifth of a second.
constexpr qint64 kLookEveryMs = 200;

} // namespace

RenameProgress::RenameProgress(QWidget *window, int pairs, int showAfterMs, QString label)
    : m_window(window)
    , m_pairs(pairs)
    , m_label(label.isEmpty() ? QCoreApplication::translate("RenameProgress", "Renaming files…") : std::move(label))
    , m_nextLookMs(showAfterMs)
{
    m_clock.start();
}

RenameProgress::~RenameProgress() = default;

bool RenameProgress::carryOn(int handled)
{
    // The clock is read every 64 pairs: most pairs ask for nothing and take
    // no time, and a rename takes tens of microseconds.
    if (handled % 64 != 0 || handled == 0)
        return true;
    const qint64 elapsed = m_clock.elapsed();
    if (elapsed < m_nextLookMs)
        return true;
    m_nextLookMs = elapsed + kLookEveryMs;
    if (!m_dialog) {
        m_dialog = std::make_unique<QProgressDialog>(m_label, QCoreApplication::translate("RenameProgress", "Cancel"),
                                                     0, m_pairs, m_window);
        m_dialog->setObjectName(QStringLiteral("RenameProgress"));
        m_dialog->setWindowTitle(QStringLiteral("Quillet"));
        m_dialog->setWindowModality(Qt::WindowModal);
        m_dialog->setMinimumDuration(0);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        // The pass still works, but Cancel can be clicked.
        if (QApplication::overrideCursor() != nullptr)
            QApplication::changeOverrideCursor(Qt::BusyCursor);
        m_dialog->show();
    }
    m_dialog->setValue(handled);
    // The events that came meanwhile, a click on Cancel among them.
    QCoreApplication::processEvents();
    return !m_dialog->wasCanceled();
}
