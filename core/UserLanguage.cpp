/*
 * Picks the language of the program's texts and keeps its translators installed. messagesLocale
 * reads the environment to find a locale; a UserLanguage built from a locale walks its languages
 * and installs up to two translators, which its destructor takes out again. Both translators are
 * members, so the object must outlive every text that needs them.
 */
#include "core/UserLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QProcessEnvironment>

QLocale messagesLocale(const QProcessEnvironment &environment)
{
    for (const QString &variable : {QStringLiteral("LC_ALL"), QStringLiteral("LC_MESSAGES"), QStringLiteral("LANG")}) {
        const QString name = environment.value(variable);
        if (name.isEmpty())
            continue;
        // The encoding is cut off first: "C.UTF-8" gives "C", while "de_DE.UTF-8" gives "de_DE"
        // and ends the search.
        const QString language = name.section(u'.', 0, 0);
        if (language == u"C" || language == u"POSIX")
            return QLocale::c();
        break;
    }
    return QLocale();
}

UserLanguage::UserLanguage(const QLocale &locale)
{
    if (locale.language() == QLocale::C)
        return;
    const QString separator = QStringLiteral("_");
    for (const QString &name : locale.uiLanguages()) {
        const QLocale language(name);
        if (language.language() == QLocale::C || language.language() == QLocale::English)
            return;
        if (!m_quillet.load(language, QStringLiteral("quillet"), separator, QStringLiteral(":/i18n")))
            continue;
        m_quilletInstalled = QCoreApplication::installTranslator(&m_quillet);
        // Qt's texts are tried only once Quillet's own have loaded, so the two never speak
        // different languages.
        if (m_qt.load(language, QStringLiteral("qtbase"), separator,
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            m_qtInstalled = QCoreApplication::installTranslator(&m_qt);
        return;
    }
}

UserLanguage::~UserLanguage()
{
    if (m_qtInstalled)
        QCoreApplication::removeTranslator(&m_qt);
    if (m_quilletInstalled)
        QCoreApplication::removeTranslator(&m_quillet);
}
