#pragma once

#include <QLocale>
#include <QTranslator>

class QProcessEnvironment;

// The locale whose language the texts are to speak: the system's (QLocale(),
// which heeds LANGUAGE, the user's list of languages, as gettext does), but
// the C locale when the first of LC_ALL, LC_MESSAGES and LANG that is set
// names it ("C", "C.UTF-8", "POSIX"), whatever LANGUAGE says.
QLocale messagesLocale(const QProcessEnvironment &environment);

// The translations for the user's language, installed into the running
// application for as long as this lives: Quillet's own (built into the
// program) and Qt's (qtbase, from the system's Qt translations, where they
// are installed), so that the standard buttons and menus speak it too.
// The locale's languages are taken in their order of preference: the first
// that Quillet has a translation for is the one, unless an English one (or
// the C locale) comes before it. English is what the sources write, so then
// nothing is installed and every text stays as is.
class UserLanguage
{
public:
    explicit UserLanguage(const QLocale &locale);
    ~UserLanguage();
    UserLanguage(const UserLanguage &) = delete;
    UserLanguage &operator=(const UserLanguage &) = delete;

    bool translatesQuillet() const { return m_quilletInstalled; }
    bool translatesQt() const { return m_qtInstalled; }

private:
    QTranslator m_quillet;
    QTranslator m_qt;
    bool m_quilletInstalled = false;
    bool m_qtInstalled = false;
};
