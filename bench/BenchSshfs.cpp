// A rename pass of 10,000 files in a folder of a server reached through
// sshfs (a loopback OpenSSH server of the benchmark's own), journal
// included, beside a bare loop of the step such a drive allows (a hard
// link, then the unlink of the old name) over as many files on the same
// mount. Skipped, with the reason, where sshfs cannot run.
#include "BenchTable.h"
#include "Measures.h"

#include "../tests/SshfsMount.h"

#include "shell/FolderModel.h"
#include "ui/FileListView.h"
#include "ui/MainWindow.h"
#include "ui/NameSheet.h"

#include <QStatusBar>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace {

constexpr int kRenames = 10000;

int runsPerSide()
{
    bool ok = false;
    const int runs = qEnvironmentVariableIntValue("QUILLET_BENCH_RUNS", &ok);
    return ok && runs > 0 ? runs : 3;
}

// count files named "p00000.jpg" on in the server's folder.
bool makeFiles(const QString &folder, int count)
{
    const QByteArray base = QFile::encodeName(folder);
    char name[32];
    for (int i = 0; i < count; ++i) {
        std::snprintf(name, sizeof name, "/p%05d.jpg", i);
        const int fd = ::open((base + name).constData(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        ::close(fd);
    }
    return true;
}

} // namespace

void benchSshfs(BenchTable &table)
{
    SshfsMount sshfs;
    if (const std::optional<QString> why = sshfs.mount()) {
        std::printf("rename_sshfs_10k skipped: %s\n", qPrintable(*why));
        return;
    }
    const QString shown = sshfs.mountPoint() + QStringLiteral("/shown");
    const QString twin = sshfs.mountPoint() + QStringLiteral("/twin");
    QDir(sshfs.serverFolder()).mkdir(QStringLiteral("shown"));
    QDir(sshfs.serverFolder()).mkdir(QStringLiteral("twin"));
    if (!makeFiles(sshfs.serverFolder() + QStringLiteral("/shown"), kRenames) ||
        !makeFiles(sshfs.serverFolder() + QStringLiteral("/twin"), kRenames)) {
        std::printf("rename_sshfs_10k skipped: cannot make the files\n");
        return;
    }
    const int runs = runsPerSide();

    MainWindow form(shown);
    auto *list = form.findChild<FileListView *>(QStringLiteral("VEL"));
    auto *sheet = form.findChild<NameSheet *>(QStringLiteral("RichEdit1"));
    if (list->folder()->entryCount() != kRenames) {
        std::printf("rename_sshfs_10k skipped: the window lists %d of %d files\n", list->folder()->entryCount(),
                    kRenames);
        return;
    }
    int round = 0;
    const auto changeLines = [&] {
        QStringList lines = sheet->lines();
        for (int i = 0; i < kRenames; ++i)
            lines[i] = QStringLiteral("r%1_%2").arg(round).arg(i, 5, 10, QLatin1Char('0'));
        sheet->replaceLines(lines);
        ++round;
    };

    // The twin's files, renamed as bare as the drive allows.
    const int dirFd = ::open(QFile::encodeName(twin).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::vector<QByteArray> names;
    for (int i = 0; i < kRenames; ++i)
        names.push_back(QByteArray("p") + QByteArray::number(i).rightJustified(5, '0') + ".jpg");
    int plainRound = 0;
    int plainFailures = 0;
    const auto plainLoop = [&] {
        char target[64];
        for (int i = 0; i < kRenames; ++i) {
            std::snprintf(target, sizeof target, "s%d_%05d.jpg", plainRound, i);
            QByteArray &name = names[static_cast<std::size_t>(i)];
            if (::linkat(dirFd, name.constData(), dirFd, target, 0) != 0 || ::unlinkat(dirFd, name.constData(), 0) != 0)
                ++plainFailures;
            name = target;
        }
        ++plainRound;
    };

    const auto [renameMs, plainMs] = medianPairMs(
        runs, changeLines, [&] { form.renameFiles(); }, {}, plainLoop);
    // Both sides must really rename, or the figures mean nothing.
    const QString status = form.findChild<QStatusBar *>(QStringLiteral("StatusBar1"))->currentMessage();
    if (plainFailures != 0 || status != QStringLiteral("%1 Files Renamed").arg(kRenames))
        std::fprintf(stderr, "rename_sshfs_10k: renames failed (%d plain; pass said \"%s\")\n", plainFailures,
                     qPrintable(status));
    table.add(
        {QStringLiteral("rename_sshfs_10k"), renameMs, QStringLiteral("link + unlink loop on the mount"), plainMs});
    ::close(dirFd);
}
