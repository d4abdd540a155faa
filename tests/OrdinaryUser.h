#pragma once

#include <QProcess>
#include <QString>

#include <pwd.h>
#include <sys/types.h>
#include <unistd.h>

#include <optional>

// An ordinary user for the parts of a test where permissions count: the
// tests run as root, who may write anywhere. Made with useradd when missing.
struct OrdinaryUser
{
    uid_t uid = 0;
    gid_t gid = 0;
    bool switchIds = false; // false when the tests already run as an ordinary user

    // The user, or nothing with the reason in *why.
    static std::optional<OrdinaryUser> find(QString *why)
    {
        if (::geteuid() != 0)
            return OrdinaryUser{::geteuid(), ::getegid(), false};
        const char *name = "quillet-test";
        if (::getpwnam(name) == nullptr) {
            QProcess::execute(QStringLiteral("useradd"),
                              {QStringLiteral("--system"), QStringLiteral("--no-create-home"),
                               QStringLiteral("--shell"), QStringLiteral("/usr/sbin/nologin"), QLatin1String(name)});
        }
        const passwd *user = ::getpwnam(name);
        if (user == nullptr) {
            *why = QStringLiteral("no ordinary user to run this as (useradd %1 failed)").arg(QLatin1String(name));
            return std::nullopt;
        }
        return OrdinaryUser{user->pw_uid, user->pw_gid, true};
    }
};

// Acts as the user (effective ids) while it lives; root again afterwards.
class ActingAs
{
public:
    explicit ActingAs(const OrdinaryUser &user)
        : m_switched(user.switchIds)
    {
        if (m_switched && (::setegid(user.gid) != 0 || ::seteuid(user.uid) != 0))
            qFatal("cannot act as uid %u", unsigned(user.uid));
    }
    ~ActingAs()
    {
        if (m_switched && (::seteuid(0) != 0 || ::setegid(0) != 0))
            qFatal("cannot become root again");
    }
    ActingAs(const ActingAs &) = delete;
    ActingAs &operator=(const ActingAs &) = delete;

private:
    bool m_switched = false;
};
