// Renaming on drives whose no-replace rename cannot be trusted: a folder of
// a server reached through sshfs, where a rename is a hard link and an
// unlink, and where a file of another account cannot be linked. Nothing
// another program creates under a target name is ever replaced unless the
// user agreed to the risk for that drive; the marks and a question say so
// before the pass. Each test mounts a loopback OpenSSH server of its own;
// where that cannot run, it is skipped and says why. Samba through GVfs
// needs a desktop session's D-Bus and a Samba server and is not tried.
#include "ModalDialog.h"
#include "OrdinaryUser.h"
#include "SshfsMount.h"
#include "StateHome.h"
#include "WindowDriver.h"

#include "core/RenamePlan.h"
#include "core/RenameReport.h"
#include "shell/DriveTraits.h"
#include "shell/FolderReader.h"
#include "shell/RenameItem.h"
#include "ui/NameSheet.h"
#include "ui/RenameMarks.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>

#include <functional>

namespace {

// Another program on the server: it creates the name the moment after any
// look at it found it free.
std::function<void(const char *name)> afterLook;

int lookThenRace(int dir, const char *name, struct stat *st, int flags)
{
    const int result = ::fstatat(dir, name, st, flags);
    if (result != 0 && errno == ENOENT && afterLook) {
        std::exchange(afterLook, {})(name);
        errno = ENOENT;
    }
    return result;
}

// The mark's text of line, as its tooltip shows it.
QString markOf(const WindowDriver &window, int line)
{
    return window.sheet()->marks()->toolTip(line);
}

} // namespace

class TestRemoteDrive : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        useTemporaryStateHome();
    }

    // sshfs logged in as an ordinary account, in a folder shared with
    // root: the server will not hard-link root's file, the only step
    // that fails on an existing name. The rename is refused with its
    // reason, and a file the server's other program creates under the
    // new name is never replaced; once the user agreed, it is renamed.
    void anotherAccountsFile()
    {
        QString why;
        const std::optional<OrdinaryUser> user = OrdinaryUser::find(&why);
        if (!user)
            QSKIP(qPrintable(why));
        if (!user->switchIds)
            QSKIP("the tests run as an ordinary user, so root's file on the server cannot be made");
        SshfsMount sshfs;
        if (const std::optional<QString> failure = sshfs.mount(QStringLiteral("quillet-test")))
            QSKIP(qPrintable(QStringLiteral("Cannot mount sshfs here, so it is not tried: %1").arg(*failure)));
        QVERIFY(writeFile(sshfs.serverFilePath(QStringLiteral("a.txt")), "mine"));

        FolderContents contents = readFolder(sshfs.mountPoint(), ListingKinds{}, {});
        QCOMPARE(contents.entries.size(), std::size_t{1});
        const QString theirs = sshfs.serverFilePath(QStringLiteral("b.txt"));
        afterLook = [theirs](const char *name) {
            if (QByteArray(name) == "b.txt")
                writeFile(theirs, "theirs");
        };
        FsOps ops = systemFsOps();
        ops.fstatat = lookThenRace;
        RenameOutcome outcome = renameItem(contents.dir.get(), contents.entries.front(), QStringLiteral("b.txt"), ops);
        afterLook = {};
        QVERIFY(!outcome.renamed);
        QCOMPARE(outcome.error,
                 QStringLiteral("Not renamed: on this drive (sshfs) no step renames it without a risk: another "
                                "program creating the same name at the same moment could lose its file. Rename ! "
                                "asks before it takes that risk"));
        QCOMPARE(contentOf(sshfs.serverFilePath(QStringLiteral("a.txt"))), QByteArray("mine"));
        if (QFile::exists(theirs))
            QCOMPARE(contentOf(theirs), QByteArray("theirs"));
        QFile::remove(theirs);
        // The drive is known from now on as one where every rename is asked about.
        QCOMPARE(driveTraitsOf(contents.dir.get()).rules.guard, RaceGuard::Never);

        allowRiskyRenames(driveTraitsOf(contents.dir.get()));
        outcome = renameItem(contents.dir.get(), contents.entries.front(), QStringLiteral("b.txt"));
        QVERIFY2(outcome.renamed, qPrintable(outcome.error));
        QCOMPARE(namesIn(sshfs.serverFolder()), QStringList{QStringLiteral("b.txt")});
        QCOMPARE(contentOf(theirs), QByteArray("mine"));
    }

    // A folder on sshfs has no hard link: its mark says so before the pass,
    // "Rename !" asks, Cancel renames nothing, and the answer "Rename
    // Anyway" holds for the drive for the rest of the session.
    void marksAndQuestion()
    {
        SshfsMount sshfs;
        if (const std::optional<QString> failure = sshfs.mount())
            QSKIP(qPrintable(QStringLiteral("Cannot mount sshfs here, so it is not tried: %1").arg(*failure)));
        QVERIFY(QDir(sshfs.serverFolder()).mkdir(QStringLiteral("photos")));
        QVERIFY(writeFile(sshfs.serverFilePath(QStringLiteral("a.txt")), "a"));

        WindowDriver window(sshfs.mountPoint());
        QCOMPARE(window.listed(), QStringList({QStringLiteral("photos"), QStringLiteral("a.txt")}));
        window.type({QStringLiteral("pictures"), QStringLiteral("b")});
        QTRY_COMPARE(window.sheet()->marks()->plan().renameCount(), 2);
        QCOMPARE(markOf(window, 0),
                 QStringLiteral("→ pictures\nWill be renamed only if you agree: on this drive (sshfs) no step "
                                "renames it without a risk, and another program creating the same name at the "
                                "same moment could lose its file"));
        QCOMPARE(markOf(window, 1), QStringLiteral("→ b.txt"));

        const auto asked = ModalDialog::answerBox(&window.form, QStringLiteral("btnCancel"));
        window.click("btnRename");
        QCOMPARE(*asked,
                 QStringLiteral("On this drive (sshfs), 1 of the items to rename cannot be renamed without a risk: "
                                "should another program create the same name at the same moment, its file could be "
                                "lost.\n\nRename them anyway? The answer holds for this drive until Quillet is "
                                "closed."));
        QCOMPARE(namesIn(sshfs.serverFolder()), QStringList({QStringLiteral("a.txt"), QStringLiteral("photos")}));

        const auto agreed = ModalDialog::answerBox(&window.form, QStringLiteral("btnRenameAnyway"));
        window.click("btnRename");
        QVERIFY(!agreed->isEmpty());
        const RenameReport &report = window.form.lastRenameReport();
        QCOMPARE(report.renamedCount(), 2);
        QCOMPARE(namesIn(sshfs.serverFolder()), QStringList({QStringLiteral("b.txt"), QStringLiteral("pictures")}));

        // Asked once per drive: the next pass runs without a question (one
        // shown would be cancelled, and nothing renamed).
        window.type({QStringLiteral("images"), QStringLiteral("b")});
        ModalDialog::ifShown(&window.form, [](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                box->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
        });
        window.click("btnRename");
        QCOMPARE(namesIn(sshfs.serverFolder()), QStringList({QStringLiteral("b.txt"), QStringLiteral("images")}));
    }

    // A file of another account on sshfs cannot be linked: the marks did
    // not know, the pass refuses that one and says why, and the drive is
    // then one where every rename is asked about, Undo's too.
    void refusedLinkThenAsked()
    {
        QString why;
        const std::optional<OrdinaryUser> user = OrdinaryUser::find(&why);
        if (!user)
            QSKIP(qPrintable(why));
        if (!user->switchIds)
            QSKIP("the tests run as an ordinary user, so root's file on the server cannot be made");
        SshfsMount sshfs;
        if (const std::optional<QString> failure = sshfs.mount(QStringLiteral("quillet-test")))
            QSKIP(qPrintable(QStringLiteral("Cannot mount sshfs here, so it is not tried: %1").arg(*failure)));
        // Written through the mount, the file is the account's own there.
        QVERIFY(writeFile(sshfs.mountFilePath(QStringLiteral("mine.txt")), "mine"));
        QVERIFY(writeFile(sshfs.serverFilePath(QStringLiteral("root.txt")), "root's"));

        WindowDriver window(sshfs.mountPoint());
        QCOMPARE(window.listed(), QStringList({QStringLiteral("mine.txt"), QStringLiteral("root.txt")}));
        window.type({QStringLiteral("mine2"), QStringLiteral("root2")});
        QTRY_COMPARE(window.sheet()->marks()->plan().renameCount(), 2);
        QCOMPARE(markOf(window, 1), QStringLiteral("→ root2.txt"));
        ModalDialog::ifShown(&window.form, [](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                box->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
        });
        window.click("btnRename");
        // The guard against a question runs now, not in the next command's.
        QCoreApplication::processEvents();
        const RenameReport &report = window.form.lastRenameReport();
        QCOMPARE(report.renamedCount(), 1);
        QVERIFY(report.failureAt(1).value_or(QString()).contains(u"no step renames it without a risk"_qs));
        QCOMPARE(namesIn(sshfs.serverFolder()), QStringList({QStringLiteral("mine2.txt"), QStringLiteral("root.txt")}));
        // The line that failed is marked with what the drive now is.
        QVERIFY2(markOf(window, 1).contains(u"Will be renamed only if you agree: on this drive (sshfs)"_qs),
                 qPrintable(markOf(window, 1)));

        const auto refused = ModalDialog::answerBox(&window.form, QStringLiteral("btnCancel"));
        window.click("btnUndoRename");
        QVERIFY2(refused->startsWith(u"On this drive (sshfs), 1 of the items to rename"_qs), qPrintable(*refused));
        QCOMPARE(namesIn(sshfs.serverFolder()), QStringList({QStringLiteral("mine2.txt"), QStringLiteral("root.txt")}));

        const auto agreed = ModalDialog::answerBox(&window.form, QStringLiteral("btnRenameAnyway"));
        window.click("btnUndoRename");
        QVERIFY(!agreed->isEmpty());
        QCOMPARE(namesIn(sshfs.serverFolder()), QStringList({QStringLiteral("mine.txt"), QStringLiteral("root.txt")}));
        QCOMPARE(contentOf(sshfs.serverFilePath(QStringLiteral("mine.txt"))), QByteArray("mine"));
    }

    void gvfsAndSamba()
    {
        QSKIP("Samba through GVfs needs smbd, gvfsd and a D-Bus session of the test's own; they are not set up "
              "here, so the SMB rows of the drive table are tested through stand-ins (tst_renameitem)");
    }
};

QTEST_MAIN(TestRemoteDrive)
#include "tst_remotedrive.moc"
