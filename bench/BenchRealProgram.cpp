// The real program measured from outside, as a user's system sees it: the
// quillet of this build started on a folder of 100,000 files (alone in its
// parent), shown, left until it is idle, and its peak resident memory read
// from the system (VmHWM) before it is ended. Not wait4's ru_maxrss, which
// /usr/bin/time reads: Linux counts in it the forked copy of the benchmark
// before the program replaced it, which here is larger than an empty
// folder's program. The same on an empty folder gives what the program's
// own start takes, and the resident memory of the idle program is told
// apart by kind from /proc/PID/smaps.
#include "BenchTable.h"
#include "EventLoopProbe.h"
#include "Measures.h"

#include "ui/MainWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <vector>

namespace {

constexpr int kEntries = 100000;
// Idle: no processor time used over this long.
constexpr int kIdleMs = 1500;
constexpr int kPollMs = 100;
constexpr int kLongestWaitMs = 60000;

// The processor time the process has used so far, in clock ticks; -1 when
// it is gone.
long long cpuTicks(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // The fields after the name, which may hold spaces, in brackets.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    // utime and stime are the 14th and 15th fields, the 12th and 13th here.
    return fields.size() > 13 ? fields[11].toLongLong() + fields[12].toLongLong() : -1;
}

// A line of /proc/PID/status in KiB ("VmHWM").
double statusKiB(pid_t pid, const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toDouble();
    }
    return 0;
}

// The idle program's resident memory by kind, in MiB: its code and data
// (shared libraries), fonts and other mapped files, and memory of its own
// (heap and anonymous maps: the window's data, X buffers, decoded images).
std::map<QString, double> residentByKind(pid_t pid)
{
    std::map<QString, double> kinds;
    QFile smaps(QStringLiteral("/proc/%1/smaps").arg(pid));
    if (!smaps.open(QIODevice::ReadOnly))
        return kinds;
    QString kind;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        if (line.startsWith("Rss:")) {
            kinds[kind] += line.mid(4).trimmed().split(' ').first().toDouble() / 1024.0;
            continue;
        }
        const QList<QByteArray> fields = line.simplified().split(' ');
        // A mapping's header: address range, permissions, offset, device,
        // inode and its path, if any; every other line is "Field: value".
        if (fields.size() < 5 || fields[0].endsWith(':'))
            continue;
        const QString path = fields.size() > 5 ? QString::fromUtf8(fields[5]) : QString();
        if (path.isEmpty() || path == u"[heap]" || path.startsWith(u"[anon"))
            kind = QStringLiteral("own (heap and anonymous)");
        else if (path.contains(u".so"))
            kind = QStringLiteral("shared libraries");
        else if (path.contains(u"font", Qt::CaseInsensitive))
            kind = QStringLiteral("fonts");
        else if (path.startsWith(u'['))
            kind = QStringLiteral("stack and kernel");
        else if (path.startsWith(u"/dev/") || path.startsWith(u"/memfd") || path.startsWith(u"/SYSV"))
            kind = QStringLiteral("shared with the X server");
        else
            kind = QStringLiteral("other files");
    }
    return kinds;
}

struct RealRun
{
    double idleHwmMiB = 0; // VmHWM once idle, before it ended
    double idleRssMiB = 0; // VmRSS once idle
    double secondsToIdle = 0;
    std::map<QString, double> kinds;
    bool ok = false;
};

// Starts program on folder, waits until it is idle, ends it.
RealRun runProgram(const QString &program, const QString &folder, const QString &home)
{
    RealRun run;
    const QByteArray programPath = QFile::encodeName(program);
    const QByteArray folderPath = QFile::encodeName(folder);
    // The program's settings, journals and caches in folders of the
    // benchmark's own, never the user's. The environment is made before
    // the fork: the child of a process with threads may only exec.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        environment.insert(QLatin1String(name), home + u'/' + QLatin1String(name));
    std::vector<QByteArray> variables;
    for (const QString &variable : environment.toStringList())
        variables.push_back(variable.toLocal8Bit());
    std::vector<char *> envp;
    for (QByteArray &variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    QByteArray programArgument = programPath;
    QByteArray folderArgument = folderPath;
    char *argv[] = {programArgument.data(), folderArgument.data(), nullptr};
    QElapsedTimer clock;
    clock.start();
    const pid_t pid = ::fork();
    if (pid < 0)
        return run;
    if (pid == 0) {
        ::execve(programPath.constData(), argv, envp.data());
        ::_exit(127);
    }
    long long ticks = -1;
    qint64 stillSince = 0;
    while (clock.elapsed() < kLongestWaitMs) {
        QThread::msleep(kPollMs);
        const long long now = cpuTicks(pid);
        if (now < 0)
            break;
        if (now != ticks) {
            ticks = now;
            stillSince = clock.elapsed();
        } else if (clock.elapsed() - stillSince >= kIdleMs) {
            run.secondsToIdle = static_cast<double>(stillSince) / 1000.0;
            run.idleHwmMiB = statusKiB(pid, "VmHWM") / 1024.0;
            run.idleRssMiB = statusKiB(pid, "VmRSS") / 1024.0;
            run.kinds = residentByKind(pid);
            run.ok = true;
            break;
        }
    }
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return run;
}

void report(const char *row, const RealRun &run)
{
    std::printf("%s %.1f\n", row, run.idleHwmMiB);
    std::printf("  %s: idle after %.1f s, VmRSS %.1f MiB, of which", row, run.secondsToIdle, run.idleRssMiB);
    for (const auto &[kind, mib] : run.kinds)
        std::printf(" %s %.1f;", qPrintable(kind), mib);
    std::printf("\n");
}

// The same window in this process, step by step: where the figure of
// peak_rss_mib_with_100k_loaded is read (the window made, not yet shown),
// then shown and idle, then once the workers the load started are done.
void inProcessSteps(const QString &folder)
{
    const pid_t self = ::getpid();
    const double before = statusKiB(self, "VmRSS") / 1024.0;
    MainWindow form(folder);
    const double made = statusKiB(self, "VmHWM") / 1024.0;
    showAndWait(form);
    const double shown = statusKiB(self, "VmHWM") / 1024.0;
    QTest::qWait(kIdleMs);
    QThreadPool::globalInstance()->waitForDone();
    waitForIdle();
    const double idle = statusKiB(self, "VmHWM") / 1024.0;
    std::printf("  in this process: %.1f MiB before the window, peak %.1f made on 100,000 entries, %.1f shown, "
                "%.1f idle (VmRSS %.1f), of which",
                before, made, shown, idle, statusKiB(self, "VmRSS") / 1024.0);
    for (const auto &[kind, mib] : residentByKind(self))
        std::printf(" %s %.1f;", qPrintable(kind), mib);
    std::printf("\n");
}

} // namespace

void benchRealProgram(BenchTable & /*table*/)
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../app/quillet");
    if (!QFileInfo(program).isExecutable()) {
        std::fprintf(stderr, "peak_rss_mib_real_100k: no program at %s\n", qPrintable(program));
        return;
    }
    // Each folder alone in its parent, which the folder tree shows.
    QTemporaryDir root;
    QTemporaryDir home;
    const QString big = root.path() + QStringLiteral("/big/files");
    const QString empty = root.path() + QStringLiteral("/empty/files");
    QDir().mkpath(big);
    QDir().mkpath(empty);
    makeBenchFolder(big, kEntries);

    const RealRun loaded = runProgram(program, big, home.path());
    const RealRun bare = runProgram(program, empty, home.path());
    if (!loaded.ok || !bare.ok)
        std::fprintf(stderr, "peak_rss_mib_real_100k: the program did not come to rest\n");
    report("peak_rss_mib_real_100k", loaded);
    report("peak_rss_mib_real_empty", bare);
    // Run first in a benchmark of its own (the group alone), the steps show
    // where the program's figure parts from the in-process one.
    if (QCoreApplication::arguments().mid(1) == QStringList{QStringLiteral("real")})
        inProcessSteps(big);
}
