#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <memory>

struct UCollator;

// How names are ordered in one locale, as the desktop's file managers order
// them: by the locale's collation (ICU), runs of digits by their value ("b9"
// before "b10"), letter case set aside ("a" and "A" alike), accents not
// ("e" before "é"). The C and POSIX locales, C.UTF-8 among them, have no
// collation: there names keep the natural order by character code that
// NaturalCompare.h describes, the order of every locale before this one.
//
// A copy has a collator of its own, so that each thread can have one.
class NameCollation
{
public:
    // The order by character code.
    NameCollation();
    // The order of a locale as the environment names it ("de_DE.UTF-8",
    // "sv_SE", "en_GB.utf8@euro"): its codeset and modifier are set aside.
    // A language ICU does not know orders as ICU's root collation does.
    explicit NameCollation(QStringView localeName);
    NameCollation(const NameCollation &other);
    NameCollation &operator=(const NameCollation &other);
    NameCollation(NameCollation &&other) noexcept;
    NameCollation &operator=(NameCollation &&other) noexcept;
    ~NameCollation();

    // Whether names are ordered by character code (no locale's collation).
    bool byCharacterCode() const { return m_collator == nullptr; }
    // The ICU locale the order follows; empty by character code.
    QString locale() const { return m_locale; }

    // Appends the order key of a name to keys: bytes that compare (memcmp,
    // a key that is a prefix of another first) as this order compares the
    // names. Names the collation holds equal (letter case, canonically
    // equivalent forms, a number's zero padding) get equal keys, but for
    // their zero padding: the shorter run of ASCII digits first ("7" before
    // "07"), as by character code. By character code it is
    // appendNaturalOrderKey's key. Names hold no U+0000.
    void appendOrderKey(QStringView name, QByteArray &keys) const;
    // <0, 0 or >0 as the order keys of a and b compare.
    int compare(QStringView a, QStringView b) const;

private:
    struct Close
    {
        void operator()(UCollator *collator) const;
    };
    std::unique_ptr<UCollator, Close> m_collator;
    QString m_locale;
};

// The locale that orders text for the user, as POSIX chooses it: LC_ALL,
// else LC_COLLATE, else LANG, the first that is set and not empty.
QString collationLocaleName(QStringView lcAll, QStringView lcCollate, QStringView lang);

// The order of the user's locale, from this process's environment.
NameCollation userNameCollation();
