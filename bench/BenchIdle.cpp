// An idle window whose folder stands inside a busy one (a /tmp where other
// programs work, a Downloads folder being written): the processor time the
// window takes while another process makes and removes files beside the
// folder shown.
#include "BenchTable.h"
#include "EventLoopProbe.h"
#include "Measures.h"

#include "ui/MainWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>

extern char **environ;
#include <vector>

namespace {

constexpr int kShownFiles = 10000;
constexpr int kIdleMs = 5000;
// 100 files a second made, each removed 10 files later.
constexpr int kEveryMs = 10;
constexpr int kAlive = 10;

double processorMs()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &time) { return double(time.tv_sec) * 1000 + double(time.tv_usec) / 1000; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Another process (this program again, started without a copy of this
// one's memory) that makes and removes files in folder until it is killed.
pid_t startBusyNeighbour(const QString &folder)
{
    const QByteArray self = QFile::encodeName(QCoreApplication::applicationFilePath());
    const QByteArray where = QFile::encodeName(folder);
    char *const arguments[] = {const_cast<char *>(self.constData()), const_cast<char *>(kBusyNeighbourFlag),
                               const_cast<char *>(where.constData()), nullptr};
    pid_t child = -1;
    if (::posix_spawn(&child, self.constData(), nullptr, nullptr, arguments, environ) != 0)
        std::fprintf(stderr, "idle_busy_parent: cannot start the busy neighbour\n");
    return child;
}

// The processor time of this process while the event loop runs idle.
double idleProcessorMs()
{
    QEventLoop loop;
    QTimer::singleShot(kIdleMs, &loop, &QEventLoop::quit);
    const double before = processorMs();
    loop.exec();
    return processorMs() - before;
}

// The median of three idle stretches.
double medianIdleMs()
{
    std::vector<double> times;
    for (int run = 0; run < 3; ++run)
        times.push_back(idleProcessorMs());
    return median(times);
}

} // namespace

void runBusyNeighbour(const char *folder)
{
    std::vector<QByteArray> names;
    for (int k = 0; k < 1000; ++k)
        names.push_back(QByteArray(folder) + "/busy" + QByteArray::number(k) + ".tmp");
    timespec next{};
    ::clock_gettime(CLOCK_MONOTONIC, &next);
    for (std::size_t k = 0;; ++k) {
        const int fd = ::open(names[k % names.size()].constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        if (fd >= 0)
            ::close(fd);
        if (k >= kAlive)
            ::unlink(names[(k - kAlive) % names.size()].constData());
        next.tv_nsec += kEveryMs * 1000000L;
        if (next.tv_nsec >= 1000000000L) {
            next.tv_nsec -= 1000000000L;
            ++next.tv_sec;
        }
        ::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
    }
}

void benchIdle(BenchTable &table)
{
    // Beside the benchmark program rather than in /tmp: on a shared machine
    // other programs make and remove folders in /tmp all the time, and the
    // tree shows /tmp's folders on the way to the one shown.
    QTemporaryDir parent(QCoreApplication::applicationDirPath() + QStringLiteral("/idle-XXXXXX"));
    const QString shown = parent.filePath(QStringLiteral("shown"));
    QDir().mkpath(shown);
    makeBenchFolder(shown, kShownFiles);
    for (int k = 0; k < 50; ++k)
        QDir(parent.path()).mkpath(QStringLiteral("folder%1").arg(k));

    MainWindow form(shown);
    showAndWait(form);
    // The checks that follow the start are over.
    QTest::qWait(1500);
    waitForIdle();

    const double quiet = medianIdleMs();
    const pid_t neighbour = startBusyNeighbour(parent.path());
    QTest::qWait(500);
    const double busy = medianIdleMs();
    if (neighbour > 0) {
        ::kill(neighbour, SIGKILL);
        ::waitpid(neighbour, nullptr, 0);
    }
    std::printf("idle_quiet %.1f ms of processor time in %d ms (median of 3)\n", quiet, kIdleMs);
    table.add({QStringLiteral("idle_busy_parent"), busy, QStringLiteral("goal: 20 ms"), 20});
}
