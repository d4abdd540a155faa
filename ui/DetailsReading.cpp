#include "ui/DetailsReading.h"

#include "shell/FileFactsCache.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFuture>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>
#include <memory>

namespace {

constexpr int kShowAfterMs = 500;
constexpr int kLookEveryMs = 100;
constexpr int kLookForEndMs = 5;
constexpr int kFilesPerPart = 64;

// Shared with the worker, which may outlive the caller's frame by the file
// it is reading when the user cancels.
struct ReadState
{
    std::atomic<bool> cancelled{false};
    std::atomic<int> done{0};
};

} // namespace

bool readDetailsInBackground(QWidget *window, const QString &folder,
                             std::vector<std::pair<QByteArray, FileStamp>> files,
                             const std::shared_ptr<FileFactsCache> &facts)
{
    if (files.empty())
        return true;
    const int total = static_cast<int>(files.size());
    auto state = std::make_shared<ReadState>();
    // The files in a few parts read side by side: opening and parsing a
    // photo waits on the disk and the library more than on the processor.
    const int parts = std::clamp(total / kFilesPerPart, 1, std::max(1, QThread::idealThreadCount()));
    std::vector<QFuture<void>> reads;
    for (int part = 0; part < parts; ++part) {
        const auto from = files.begin() + qsizetype(total) * part / parts;
        const auto to = files.begin() + qsizetype(total) * (part + 1) / parts;
        reads.push_back(QtConcurrent::run([folder, partFiles = std::vector(from, to), state, facts] {
            facts->read(folder, partFiles, &state->cancelled, &state->done);
        }));
    }
    const auto allRead = [&reads] {
        return std::all_of(reads.begin(), reads.end(), [](const QFuture<void> &read) { return read.isFinished(); });
    };
    QEventLoop loop;
    QTimer doneTimer;
    QObject::connect(&doneTimer, &QTimer::timeout, &loop, [&] {
        if (allRead())
            loop.quit();
    });
    doneTimer.start(kLookForEndMs);

    // Half a second without the user's input: a short read shows nothing.
    QTimer showTimer;
    showTimer.setSingleShot(true);
    QObject::connect(&showTimer, &QTimer::timeout, &loop, &QEventLoop::quit);
    showTimer.start(kShowAfterMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);

    bool cancelled = false;
    if (!allRead()) {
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
        if (!allRead() && !cancelled)
            loop.exec();
        lookTimer.stop();
        progress.hide();
    }
    // The workers stop after the file each is reading once cancelled; what
    // each read is in the cache.
    for (QFuture<void> &read : reads)
        read.waitForFinished();
    return !cancelled;
}
