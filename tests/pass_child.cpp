// A rename pass run by a child process that a test kills in the middle.
//
//   pass_child <folder> <stop after> <case step> [groups]
//
// Renames every file of folder ("f00000.txt" ...) through RenameSession,
// with the journals where XDG_STATE_HOME says: each to "g00000.txt" and so
// on, except the file of line <case step>, which only changes the case of
// its first letter. That change goes through a temporary name, as it does
// on a file system that ignores case (stood in for here). Once <stop after>
// renames are done, the child writes "stopped" to its standard output and
// waits to be killed: between two renames, or, when the next line is the
// case step, with that file under its temporary name. On a drive that
// takes no rename flags, a rename by hard link counts once its old name is
// gone. With "groups", the
// folder's companions are grouped with their photos and renamed with them
// ("p00000.jpg" and "p00000.xmp" to "g00000.jpg" and "g00000.xmp"); a stop
// after an odd count falls inside a group.
#include "PassPlan.h"

#include "shell/FolderModel.h"
#include "shell/JournalStore.h"
#include "shell/PassJournal.h"
#include "shell/RenameSession.h"

#include <QApplication>

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int g_stopAfter = 0;
int g_renames = 0;
char g_lastFrom[256] = {};

void stopHere()
{
    std::fputs("stopped\n", stdout);
    std::fflush(stdout);
    for (;;)
        ::pause();
}

bool isTemporary(const char *name)
{
    return std::strncmp(name, "quillet-renaming-", 17) == 0;
}

// A file system that ignores case, for names that differ in case alone.
int caseBlindRenameat2(int oldDir, const char *oldName, int newDir, const char *newName, unsigned flags)
{
    std::snprintf(g_lastFrom, sizeof g_lastFrom, "%s", oldName);
    if (::strcasecmp(oldName, newName) == 0 && std::strcmp(oldName, newName) != 0) {
        errno = EEXIST;
        return -1;
    }
    // The step to the temporary name is no rename of the pass yet.
    if (!isTemporary(oldName) && !isTemporary(newName) && g_renames == g_stopAfter)
        stopHere();
    const int result = ::renameat2(oldDir, oldName, newDir, newName, flags);
    if (result == 0 && isTemporary(newName) && g_renames == g_stopAfter)
        stopHere();
    if (result == 0 && !isTemporary(newName))
        ++g_renames;
    return result;
}

// Where the drive takes no rename flags, a rename is a hard link and the
// unlink of the old name: it is done once the old name is gone.
int countedLinkat(int oldDir, const char *oldName, int newDir, const char *newName, int flags)
{
    std::snprintf(g_lastFrom, sizeof g_lastFrom, "%s", oldName);
    if (!isTemporary(oldName) && !isTemporary(newName) && g_renames == g_stopAfter)
        stopHere();
    return ::linkat(oldDir, oldName, newDir, newName, flags);
}

int countedUnlinkat(int dir, const char *name, int flags)
{
    const int result = ::unlinkat(dir, name, flags);
    if (result == 0 && !isTemporary(name) && std::strcmp(name, g_lastFrom) == 0)
        ++g_renames;
    return result;
}

int caseBlindStatx(int dir, const char *name, int flags, unsigned mask, struct statx *st)
{
    const int result = ::statx(dir, name, flags, mask, st);
    if (result != 0 && errno == ENOENT && ::strcasecmp(name, g_lastFrom) == 0)
        return ::statx(dir, g_lastFrom, flags, mask, st);
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc != 4 && argc != 5)
        return 2;
    const bool groups = argc == 5 && std::strcmp(argv[4], "groups") == 0;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    g_stopAfter = std::atoi(argv[2]);
    const int caseStep = std::atoi(argv[3]);

    FsOps ops = systemFsOps();
    ops.renameat2 = caseBlindRenameat2;
    ops.statx = caseBlindStatx;
    ops.linkat = countedLinkat;
    ops.unlinkat = countedUnlinkat;
    FolderModel model;
    model.setGroupCompanions(groups);
    if (!model.setRootFolder(folder).isEmpty())
        return 3;
    JournalStore journals(defaultJournalFolder());
    RenameSession session(&model);
    session.setFsOps(&ops);
    session.setJournals(&journals);

    QStringList lines;
    for (int entry = 0; entry < model.entryCount(); ++entry) {
        const QString name = model.entryAt(entry)->name().chopped(4);
        lines.append(entry == caseStep ? name.left(1).toUpper() + name.mid(1) : u'g' + name.mid(1));
    }
    session.renamePass(planFor(model, lines), true);
    // Reached only when stop after is beyond the pass.
    std::fputs("done\n", stdout);
    return 0;
}
