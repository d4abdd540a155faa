#include "ui/DetailsReading.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <memory>

namespace {

constexpr int kShowAfterMs = 500;
constexpr int kLookEveryMs = 100;

// Shared with the worker, which may outlive the caller's frame by the file
// it is reading when the user cancels.
struct ReadState
{
    std::atomic<bool> cancelled{false};
    std::atomic<int> done{0};
};

using DetailsRead = std::vector<std::pair<FileStamp, FileDetails>>;

} // namespace

bool readDetailsInBackground(QWidget *window, const QString &folder,
                             std::vector<std::pair<QByteArray, FileStamp>> files, DetailsTable *table)
{
    if (files.empty())
        return true;
    const int total = static_cast<int>(files.size());
    auto state = std::make_shared<ReadState>();
    QFutureWatcher<DetailsRead> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run([folder, files = std::move(files), state] {
        return readFilesDetails(folder, files, &state->cancelled, &state->done);
    }));

    // Half a second without the user's input: a short read shows nothing.
    QTimer showTimer;
    showTimer.setSingleShot(true);
    QObject::connect(&showTimer, &QTimer::timeout, &loop, &QEventLoop::quit);
    showTimer.start(kShowAfterMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);

    bool cancelled = false;
    if (!watcher.isFinished()) {
        QProgressDialog progress(QCoreApplication::translate("DetailsReading", "Reading the files' details…"),
                                 QCoreApplication::translate("DetailsReading", "Cancel"), 0, total, window);
        progress.setObjectName(QStringLiteral("DetailsProgress"));
        progress.setWindowTitle(QCoreApplication::translate("DetailsReading", "Format Names"));
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(0);
        progress.setAutoReset(false);
        progress.setAutoClose(false);
        if (auto *cancel = progress.findChild<QPushButton *>())
            cancel->setObjectName(QStringLiteral("btnCancel"));
        QObject::connect(&progress, &QProgressDialog::canceled, &loop, [&] {
            cancelled = true;
            state->cancelled = true;
            loop.quit();
        });
        QTimer lookTimer;
        QObject::connect(&lookTimer, &QTimer::timeout, &progress,
                         [&] { progress.setValue(std::min(state->done.load(), total - 1)); });
        lookTimer.start(kLookEveryMs);
        progress.setValue(std::min(state->done.load(), total - 1));
        progress.show();
        if (!watcher.isFinished() && !cancelled)
            loop.exec();
        lookTimer.stop();
        progress.hide();
    }
    // The worker stops after the file it is reading once cancelled.
    watcher.waitForFinished();
    for (auto &[stamp, details] : watcher.future().takeResult())
        table->insert(stamp, std::move(details));
    return !cancelled;
}
