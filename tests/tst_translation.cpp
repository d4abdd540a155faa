/*
 * Checks the texts a user sees in each language, at run time and in the translation sources. The
 * run-time tests build a UserLanguage from a locale and then ask for a text, so the language has
 * to be in place before the text is made. One table of samples serves English and German alike,
 * crossed with a list of locales. Choosing the locale from environment variables is tested apart
 * from that. The last test needs no language: it reads the .ts files as XML and compares each
 * translation with its source.
 */
#include "core/EditMemory.h"
#include "core/RenamePlan.h"
#include "core/RenameReport.h"
#include "core/RenameTarget.h"
#include "core/SheetLine.h"
#include "core/UserLanguage.h"
#include "ui/NumberingDialog.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

#include <functional>

using Text = std::function<QString()>;
// QFETCH and addColumn pass values through QVariant, so this function type has to be known to Qt's
// meta-type system before it can be a column.
Q_DECLARE_METATYPE(Text)

namespace {

// A few texts of each kind: a count built by hand ("1 Files Renamed" is the
// program's own English), a count the translation picks the form of, a
// status line put together from parts, an error from core, and a dialog.
struct Sample
{
    const char *name;
    // A function rather than a finished string: the table is built before any row's language is
    // set, so the text must be made only when the test calls it.
    Text text;
    QString english;
    QString german;
};

const QList<Sample> &samples()
{
    static const QList<Sample> list = {
        {"rename report",
         [] {
             // Three successes and one failure give "3 Files Renamed · 1 failed", so both halves
             // of the status line and the plural are covered.
             RenameReport report;
             for (int i = 0; i < 3; ++i)
                 report.addRenamed();
             report.addFailure(4, QStringLiteral("Permission denied"));
             return report.statusText();
         },
         QStringLiteral("3 Files Renamed · 1 failed (hover the marked lines)"),
         QStringLiteral("3 Dateien umbenannt · 1 fehlgeschlagen (Maus über die markierten Zeilen halten)")},
        {"one file renamed", [] { return renameStatusText(1); }, QStringLiteral("1 Files Renamed"),
         QStringLiteral("1 Datei umbenannt")},
        {"pending", [] { return pendingText(2, 1, 3); }, QStringLiteral("2 to rename · 1 conflict · 3 refused"),
         QStringLiteral("2 umzubenennen · 1 Konflikt · 3 abgelehnt")},
        {"unapplied edits", [] { return unappliedEditsText(3); }, QStringLiteral("3 edited names are not applied yet."),
         QStringLiteral("3 bearbeitete Namen sind noch nicht angewendet.")},
        {"name error", [] { return newNameProblem(u"a/b").value_or(QString()); },
         QStringLiteral("A name cannot hold \"/\""), QStringLiteral("Ein Name kann kein „/“ enthalten")},
        {"dialog title", [] { return NumberingDialog().windowTitle(); }, QStringLiteral("Number Filenames"),
         QStringLiteral("Dateinamen nummerieren")},
    };
    return list;
}

// The placeholders a text holds ("%1", "%n"): a translation must keep every one.
QSet<QString> placeholders(const QString &text)
{
    // "%1 of %n" yields the set {"%1", "%n"}. As a set it ignores order and repeats, so a
    // translation may move its placeholders to suit its grammar.
    static const QRegularExpression marker(QStringLiteral("%(\\d+|n)"));
    QSet<QString> found;
    for (const QRegularExpressionMatch &match : marker.globalMatch(text))
        found.insert(match.captured());
    return found;
}

// Whether the text names a key with "&" ("&Find Next"; "&&" is a plain "&").
bool hasMnemonic(const QString &text)
{
    // The "&" must follow the start or another character, and must stand before something other
    // than "&" or a space. "&Find Next" matches at its start; in "A && B" the first "&" is
    // followed by "&" and the second preceded by one, so neither counts.
    static const QRegularExpression mnemonic(QStringLiteral("(^|[^&])&[^&\\s]"));
    return text.contains(mnemonic);
}

struct Message
{
    QString context;
    QString source;
    QString type;
    QStringList forms;
};

// Returns an empty list when the file cannot be opened, which the caller treats as a failure
// rather than as nothing to check.
QList<Message> readMessages(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<Message> messages;
    QString context;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"name") {
            // A context's name comes ahead of its messages, so it is held here and copied into
            // each message until the next name replaces it.
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            // The entry is added as soon as the element opens; the source and translation that
            // follow fill in the last one.
            messages.append({context, {}, {}, {}});
        } else if (xml.name() == u"source" && !messages.isEmpty()) {
            messages.back().source = xml.readElementText();
        } else if (xml.name() == u"translation" && !messages.isEmpty()) {
            Message &message = messages.back();
            // Stays empty when the attribute is absent, which is how a finished translation is
            // told from one marked otherwise.
            message.type = xml.attributes().value(QStringLiteral("type")).toString();
            QString text;
            // Walked by hand because readElementText() by default raises an error on child
            // elements, and a counted message holds numerusform children. Reading a child's text
            // also consumes its end tag, so the loop stops only at the translation's own end.
            while (xml.readNext() != QXmlStreamReader::EndElement || xml.name() != u"translation") {
                if (xml.isCharacters())
                    text += xml.text();
                else if (xml.isStartElement() && xml.name() == u"numerusform")
                    message.forms.append(xml.readElementText());
            }
            // An uncounted message gets exactly one form, even an empty one, so that an empty
            // translation is still seen by the check on forms.
            if (message.forms.isEmpty())
                message.forms.append(text);
        }
    }
    return messages;
}

} // namespace

class TestTranslation : public QObject
{
    Q_OBJECT

private slots:
    void texts_data();
    void texts();
    void cLocale_data();
    void cLocale();
    void qtTexts();
    void everyMessageTranslated();
};

void TestTranslation::texts_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<Text>("text");
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("expected");
    const QList<std::pair<const char *, bool>> locales = {
        {"C", false}, {"en_US", false}, {"en_GB", false}, {"de_DE", true}, {"de_AT", true}};
    // Five locales times six samples make 30 rows, with names such as "de_AT: pending". The
    // regional variants share the expected texts of their language.
    for (const auto &[locale, german] : locales) {
        for (const Sample &sample : samples()) {
            QTest::addRow("%s: %s", locale, sample.name)
                << QString::fromLatin1(locale) << sample.text << german << (german ? sample.german : sample.english);
        }
    }
}

// Under C and English locales every text is the program's own English, byte
// for byte; German locales find the German translation built into the program.
void TestTranslation::texts()
{
    QFETCH(QString, locale);
    QFETCH(Text, text);
    QFETCH(bool, german);
    QFETCH(QString, expected);

    // Must come before text() and stay alive past it. The braces matter too: with round brackets
    // the line would declare a function taking a QLocale named locale.
    const UserLanguage language{QLocale(locale)};
    QCOMPARE(language.translatesQuillet(), german);
    QCOMPARE(text(), expected);
}

void TestTranslation::cLocale_data()
{
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<bool>("c");
    QTest::newRow("LANG=C") << QStringList{QStringLiteral("LANG=C")} << true;
    QTest::newRow("LANG=C.UTF-8 beside LANGUAGE=de")
        << QStringList{QStringLiteral("LANG=C.UTF-8"), QStringLiteral("LANGUAGE=de")} << true;
    // The rows pin the precedence: LC_ALL beats LC_MESSAGES, which beats LANG. Here POSIX counts
    // as C and wins although LANG asks for German.
    QTest::newRow("LC_MESSAGES=POSIX over LANG=de_DE")
        << QStringList{QStringLiteral("LC_MESSAGES=POSIX"), QStringLiteral("LANG=de_DE.UTF-8")} << true;
    QTest::newRow("LC_ALL=C over LC_MESSAGES=de_DE")
        << QStringList{QStringLiteral("LC_ALL=C.utf8"), QStringLiteral("LC_MESSAGES=de_DE.UTF-8")} << true;
    QTest::newRow("LC_ALL=de_DE over LANG=C")
        << QStringList{QStringLiteral("LC_ALL=de_DE.UTF-8"), QStringLiteral("LANG=C")} << false;
    QTest::newRow("LANG=de_DE") << QStringList{QStringLiteral("LANG=de_DE.UTF-8")} << false;
    QTest::newRow("nothing set") << QStringList{} << false;
}

// The C locale keeps the English texts even where LANGUAGE asks for German,
// which Qt's own system locale would otherwise follow.
void TestTranslation::cLocale()
{
    QFETCH(QStringList, variables);
    QFETCH(bool, c);

    // Starts empty, so the variables of the machine running the test have no influence.
    QProcessEnvironment environment;
    // Splits at the first "=": "LANG=C.UTF-8" becomes the name "LANG" and the value "C.UTF-8". Any
    // later "=" would stay in the value.
    for (const QString &variable : std::as_const(variables))
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    const QLocale locale = messagesLocale(environment);
    QCOMPARE(locale == QLocale::c(), c);
    if (c)
        QVERIFY(!UserLanguage(locale).translatesQuillet());
}

// Qt's own texts (the standard buttons) speak German beside Quillet's, where
// the system has Qt's translations.
void TestTranslation::qtTexts()
{
    const UserLanguage language{QLocale(QStringLiteral("de_DE"))};
    if (!language.translatesQt())
        QSKIP("Qt's German translations are not installed");
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
}

// A text left untranslated shows in English amid German; a lost placeholder
// or key shows a wrong count or leaves a control without its Alt key.
void TestTranslation::everyMessageTranslated()
{
    // The macro has to expand to a string literal, since QStringLiteral works on nothing else.
    const QDir folder(QStringLiteral(QUILLET_TRANSLATIONS_DIR));
    const QStringList files = folder.entryList({QStringLiteral("*.ts")}, QDir::Files);
    // Without this a wrong folder would give no files, and the loop below would pass having
    // checked nothing.
    QVERIFY2(files.contains(QStringLiteral("quillet_de.ts")), QUILLET_TRANSLATIONS_DIR);
    // Faults are gathered and reported together at the end, so one run lists every text that needs
    // work.
    QStringList faults;
    for (const QString &file : files) {
        const QList<Message> messages = readMessages(folder.filePath(file));
        QVERIFY2(!messages.isEmpty(), qPrintable(file));
        for (const Message &message : messages) {
            const QString where = file + u' ' + message.context + QStringLiteral(": ") + message.source;
            // Any type mark is a fault in itself, so the forms of such a message are not looked
            // at.
            if (!message.type.isEmpty()) {
                faults.append(where + QStringLiteral(" (") + message.type + u')');
                continue;
            }
            // Each plural form is held against the source on its own: for a source with "%n", both
            // the singular and the plural form must contain "%n". Only the first fault of a form
            // is listed.
            for (const QString &form : message.forms) {
                if (form.isEmpty())
                    faults.append(where + QStringLiteral(" (empty)"));
                else if (placeholders(form) != placeholders(message.source))
                    faults.append(where + QStringLiteral(" (placeholders: ") + form + u')');
                else if (hasMnemonic(form) != hasMnemonic(message.source))
                    faults.append(where + QStringLiteral(" (key: ") + form + u')');
            }
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

// One sample constructs a dialog, so the tests need a full application object and not just a core
// one.
QTEST_MAIN(TestTranslation)
#include "tst_translation.moc"
