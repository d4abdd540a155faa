#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <optional>

// A folder of an OpenSSH server on the loopback address, mounted through
// sshfs, as people reach their photos on a NAS or a server. The server is
// the fixture's own: its own configuration, host key and client key in a
// temporary folder, listening on 127.0.0.1 alone, SFTP only, keys only.
// Everything is unmounted and stopped at the end.
//
//     SshfsMount sshfs;
//     if (const auto why = sshfs.mount())
//         QSKIP(qPrintable(*why));
//     // sshfs.mountPoint() is the client's view, sshfs.serverFolder() the
//     // same folder as the server has it: changes made there are "another
//     // program on the server".
class SshfsMount
{
public:
    SshfsMount() = default;
    SshfsMount(const SshfsMount &) = delete;
    SshfsMount &operator=(const SshfsMount &) = delete;
    ~SshfsMount()
    {
        unmount();
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(5000)) {
                m_server.kill();
                m_server.waitForFinished(5000);
            }
        }
    }

    QString mountPoint() const { return m_work.path() + QStringLiteral("/mount"); }
    QString serverFolder() const { return m_work.path() + QStringLiteral("/served"); }
    QString mountFilePath(const QString &name) const { return mountPoint() + u'/' + name; }
    QString serverFilePath(const QString &name) const { return serverFolder() + u'/' + name; }

    // Starts the server and mounts its folder, logged in as the account
    // (root unless told; the account must exist, tests/OrdinaryUser.h makes
    // one). Logged in as another account the mount is a shared folder: the
    // served folder is writable by everyone, and files root makes in it
    // belong to another account, which the server will not hard-link
    // (fs.protected_hardlinks). Extra sshfs options ("dir_cache=no", so
    // that changes on the server show at once) come after the fixture's
    // own. Returns why it could not.
    std::optional<QString> mount(const QString &account = QStringLiteral("root"), const QStringList &options = {})
    {
        if (!QFile::exists(QStringLiteral("/dev/fuse")))
            return QStringLiteral("there is no /dev/fuse, so sshfs cannot mount");
        const QString sshd = QStandardPaths::findExecutable(QStringLiteral("sshd"), {QStringLiteral("/usr/sbin")});
        const QString sshfs = QStandardPaths::findExecutable(QStringLiteral("sshfs"));
        const QString keygen = QStandardPaths::findExecutable(QStringLiteral("ssh-keygen"));
        if (sshd.isEmpty() || sshfs.isEmpty() || keygen.isEmpty())
            return QStringLiteral("sshd, sshfs or ssh-keygen is missing (scripts/install-deps.sh installs them)");
        if (!m_work.isValid())
            return QStringLiteral("no temporary folder");
        const passwd *user = ::getpwnam(account.toLocal8Bit().constData());
        if (user == nullptr)
            return QStringLiteral("there is no account %1 to log in as").arg(account);

        // The server reads the client's key as the account logging in.
        const QByteArray work = QFile::encodeName(m_work.path());
        ::chmod(work.constData(), 0755);
        QDir(m_work.path()).mkdir(QStringLiteral("mount"));
        QDir(m_work.path()).mkdir(QStringLiteral("served"));
        if (user->pw_uid != 0)
            ::chmod(QFile::encodeName(serverFolder()).constData(), 0777);
        // The server's privilege separation wants its empty folder.
        if (::geteuid() == 0 && !QFile::exists(QStringLiteral("/run/sshd")))
            ::mkdir("/run/sshd", 0755);

        for (const char *key : {"host_key", "client_key"}) {
            if (const auto why =
                    runTool(keygen,
                            {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"),
                             QStringLiteral("-N"), QString(), QStringLiteral("-f"), path(QLatin1String(key))}))
                return why;
        }
        QFile::remove(path(QStringLiteral("authorized_keys")));
        if (!QFile::copy(path(QStringLiteral("client_key.pub")), path(QStringLiteral("authorized_keys"))))
            return QStringLiteral("cannot write the authorized keys");
        ::chmod(QFile::encodeName(path(QStringLiteral("authorized_keys"))).constData(), 0644);

        // A free port: the kernel picks one, the server takes it over.
        for (int attempt = 0; attempt < 5; ++attempt) {
            m_port = freePort();
            if (m_port == 0)
                return QStringLiteral("no free port on 127.0.0.1");
            if (const auto why = writeConfig())
                return why;
            m_server.setProcessChannelMode(QProcess::MergedChannels);
            m_server.start(sshd,
                           {QStringLiteral("-D"), QStringLiteral("-e"), QStringLiteral("-f"),
                            path(QStringLiteral("sshd_config"))});
            if (!m_server.waitForStarted(5000))
                return QStringLiteral("sshd did not start: %1").arg(m_server.errorString());
            if (waitForListening())
                break;
            if (m_server.state() == QProcess::Running) {
                m_server.kill();
                m_server.waitForFinished(5000);
            }
            if (attempt == 4)
                return QStringLiteral("sshd did not listen: %1")
                    .arg(QString::fromLocal8Bit(m_server.readAll()).trimmed());
        }

        QStringList sshfsOptions{
            QStringLiteral("IdentityFile=%1").arg(path(QStringLiteral("client_key"))),
            QStringLiteral("StrictHostKeyChecking=no"),
            QStringLiteral("UserKnownHostsFile=/dev/null"),
            QStringLiteral("BatchMode=yes"),
            QStringLiteral("LogLevel=ERROR"),
            QStringLiteral("port=%1").arg(m_port),
            QStringLiteral("allow_other"),
        };
        sshfsOptions << options;
        if (const auto why = runTool(sshfs,
                                     {QStringLiteral("%1@127.0.0.1:%2").arg(account, serverFolder()), mountPoint(),
                                      QStringLiteral("-o"), sshfsOptions.join(u',')}))
            return why;
        m_mounted = true;
        struct statfs fs
        {
        };
        constexpr long fuseMagic = 0x65735546;
        if (::statfs(QFile::encodeName(mountPoint()).constData(), &fs) != 0 || fs.f_type != fuseMagic)
            return QStringLiteral("sshfs did not mount a FUSE file system");
        return std::nullopt;
    }

    void unmount()
    {
        if (!m_mounted)
            return;
        m_mounted = false;
        for (const QString &tool : {QStringLiteral("fusermount3"), QStringLiteral("fusermount")}) {
            const QString found = QStandardPaths::findExecutable(tool);
            if (!found.isEmpty() && !runTool(found, {QStringLiteral("-u"), QStringLiteral("-z"), mountPoint()}))
                return;
        }
        runTool(QStringLiteral("umount"), {QStringLiteral("-l"), mountPoint()});
    }

private:
    QString path(const QString &name) const { return m_work.path() + u'/' + name; }

    std::optional<QString> writeConfig() const
    {
        QFile config(path(QStringLiteral("sshd_config")));
        if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QStringLiteral("cannot write the server's configuration");
        const QString text = QStringLiteral("Port %1\n"
                                            "ListenAddress 127.0.0.1\n"
                                            "HostKey %2\n"
                                            "PidFile %3\n"
                                            "AuthorizedKeysFile %4\n"
                                            "PubkeyAuthentication yes\n"
                                            "PasswordAuthentication no\n"
                                            "KbdInteractiveAuthentication no\n"
                                            "PermitRootLogin prohibit-password\n"
                                            "StrictModes no\n"
                                            "UsePAM yes\n"
                                            "X11Forwarding no\n"
                                            "AllowTcpForwarding no\n"
                                            "PrintMotd no\n"
                                            "LogLevel ERROR\n"
                                            "Subsystem sftp internal-sftp\n")
                                 .arg(m_port)
                                 .arg(path(QStringLiteral("host_key")), path(QStringLiteral("sshd.pid")),
                                      path(QStringLiteral("authorized_keys")));
        config.write(text.toUtf8());
        return std::nullopt;
    }

    static quint16 freePort()
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0)
            return 0;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        quint16 port = 0;
        if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        ::close(fd);
        return port;
    }

    bool waitForListening()
    {
        for (int tries = 0; tries < 100 && m_server.state() == QProcess::Running; ++tries) {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(m_port);
            const bool connected = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
            ::close(fd);
            if (connected)
                return true;
            QThread::msleep(50);
        }
        return false;
    }

    // Runs a tool; returns why it failed, or nothing.
    static std::optional<QString> runTool(const QString &tool, const QStringList &arguments)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(tool, arguments);
        if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            const QString said = QString::fromLocal8Bit(process.readAll()).trimmed();
            return QStringLiteral("%1 %2: %3")
                .arg(tool, arguments.join(u' '), said.isEmpty() ? process.errorString() : said);
        }
        return std::nullopt;
    }

    QTemporaryDir m_work;
    QProcess m_server;
    quint16 m_port = 0;
    bool m_mounted = false;
};

// What a folder holds, and a file's contents, read and written by path:
// on the mount or on the server's side of it.
inline QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

inline QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}
