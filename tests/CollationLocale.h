#pragma once

#include <QByteArray>
#include <QtGlobal>

// The locale that orders text, set for as long as it lives: LC_COLLATE, with
// LC_ALL unset so that it cannot override it; both as they were afterwards.
class CollationLocale
{
public:
    explicit CollationLocale(const QByteArray &locale)
        : m_all(qgetenv("LC_ALL"))
        , m_hadAll(qEnvironmentVariableIsSet("LC_ALL"))
        , m_collate(qgetenv("LC_COLLATE"))
        , m_hadCollate(qEnvironmentVariableIsSet("LC_COLLATE"))
    {
        qunsetenv("LC_ALL");
        qputenv("LC_COLLATE", locale);
    }
    ~CollationLocale()
    {
        restore("LC_ALL", m_hadAll, m_all);
        restore("LC_COLLATE", m_hadCollate, m_collate);
    }
    CollationLocale(const CollationLocale &) = delete;
    CollationLocale &operator=(const CollationLocale &) = delete;

private:
    static void restore(const char *name, bool had, const QByteArray &value)
    {
        if (had)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    QByteArray m_all;
    bool m_hadAll;
    QByteArray m_collate;
    bool m_hadCollate;
};
