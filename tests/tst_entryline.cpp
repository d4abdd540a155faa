// The pure decisions of loading and renaming: which line an entry gets,
// which name a line asks for, the list's order and which names are accepted.
#include "core/EntryLine.h"
#include "core/ErrorText.h"
#include "core/LineModel.h"
#include "core/NaturalCompare.h"
#include "core/RenameTarget.h"
#include "core/SheetLine.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

namespace {

// Answers like an entry, and records which questions were put to it.
class FakeEntry final : public EntryQuestions
{
public:
    FakeEntry(bool renamable, bool folder, QString name)
        : m_renamable(renamable)
        , m_folder(folder)
        , m_name(std::move(name))
    { }

    bool isRenamable() const override
    {
        // Each answer appends its own letter, so m_asked spells the calls in order: "rfs" means
        // isRenamable, then isFolder, then fileSystemName. A question put twice would show as a
        // doubled letter.
        m_asked += u'r';
        return m_renamable;
    }
    bool isFolder() const override
    {
        m_asked += u'f';
        return m_folder;
    }
    QString fileSystemName() const override
    {
        m_asked += u's';
        return m_name;
    }
    QString editingName() const override
    {
        m_asked += u'e';
        return m_name;
    }

    // Mutable because the four questions are const, yet have to leave their trace here. The test
    // reads it directly after the call.
    mutable QString m_asked;

private:
    bool m_renamable;
    bool m_folder;
    QString m_name;
};

} // namespace

// QtTest runs each private slot as a test, and a slot ending in _data fills the table for the slot
// it is named after. Several slots bear the name of the free function they test, so calls to that
// function need the leading ::, or the name would resolve to the slot itself.
class TestEntryLine : public QObject
{
    Q_OBJECT

private slots:
    // The last column pins the questions as well as the answer: a row fails when the line is right
    // but was reached by asking more, less or in another order.
    void entryLine_data()
    {
        QTest::addColumn<bool>("renamable");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<bool>("hideExt");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("asked");

        // An entry that cannot be renamed is settled by the first question. The true in hideExt
        // and the name "a.txt" are there to show that neither has any influence. The plain
        // literals reach the QString columns as UTF-8.
        QTest::newRow("not renamable: empty, nothing else asked") << false << false << true << "a.txt"
                                                                  << ""
                                                                  << "r";
        // Only the part from the last dot goes: "report.final.pdf" loses ".pdf" and keeps the
        // inner dot.
        QTest::newRow("file, hidden extension") << true << false << true << "report.final.pdf"
                                                << "report.final"
                                                << "rfs";
        // The file system name is asked for even when it turns out to have nothing to cut, since
        // the choice of question depends on folder and hideExt, not on the name.
        QTest::newRow("file without dot stays whole") << true << false << true << "README"
                                                      << "README"
                                                      << "rfs";
        // A name whose only dot leads it has no extension, as file managers see it.
        QTest::newRow("dot-file stays whole") << true << false << true << ".config_test"
                                              << ".config_test"
                                              << "rfs";
        // The leading dot does not count, but the second one does: ".config.bak" splits into
        // ".config" and ".bak".
        QTest::newRow("dot-file with an extension") << true << false << true << ".config.bak"
                                                    << ".config"
                                                    << "rfs";
        // The last dot is at index 1, not at the start, so it does begin an extension: ".x" goes
        // and the line is a single ".".
        QTest::newRow("leading dots: the last is the extension") << true << false << true << "..x"
                                                                 << "."
                                                                 << "rfs";
        // Here the extension is the dot alone. It must be reported as "." and not as empty, or the
        // dot would be lost when the name is put together again.
        QTest::newRow("trailing dot is cut") << true << false << true << "name."
                                             << "name"
                                             << "rfs";
        // With extensions shown the line comes from editingName, not from fileSystemName, hence
        // the "e" where the rows above have an "s".
        QTest::newRow("file, extension shown") << true << false << false << "a.txt"
                                               << "a.txt"
                                               << "rfe";
        // A folder has no extension to hide, so ".2020" survives although hideExt is true, and the
        // line is the editing name.
        QTest::newRow("folder keeps its dot") << true << true << true << "photos.2020"
                                              << "photos.2020"
                                              << "rfe";
        // Letters outside ASCII and the space pass through untouched; only ".jpg" is cut.
        QTest::newRow("greek and japanese unchanged")
            << true << false << true << QString::fromUtf8("Αθήνα 東京.jpg") << QString::fromUtf8("Αθήνα 東京") << "rfs";
    }

    void entryLine()
    {
        QFETCH(bool, renamable);
        QFETCH(bool, folder);
        QFETCH(bool, hideExt);
        QFETCH(QString, name);
        QFETCH(QString, line);
        QFETCH(QString, asked);
        // The fake gives the same name to both name questions, so the line alone could not tell
        // which one was used. Only the record compared below does.
        FakeEntry entry(renamable, folder, name);
        QCOMPARE(::entryLine(&entry, hideExt), line);
        QCOMPARE(entry.m_asked, asked);
    }

    // Without an entry there is nobody to ask, and the line is empty. QCOMPARE holds a null and an
    // empty QString equal, so either one passes.
    void entryLineWithoutItem() { QCOMPARE(::entryLine(nullptr, true), QString()); }

    // A line left as loaded, with the extension put back, gives the name again.
    void extensionRoundTrip_data()
    {
        QTest::addColumn<QString>("name");
        // Each name doubles as its row's title. The list gathers the shapes where the split is
        // delicate: several dots, none, a leading one, a trailing one, and names made of dots
        // alone.
        for (const char *name :
             {"a.txt", "archive.tar.gz", "README", ".profile", ".config.bak", "name.", "..x", "..", "."})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void extensionRoundTrip()
    {
        QFETCH(QString, name);
        // The false and true stand for a file with its extension hidden. "archive.tar.gz" splits
        // into "archive.tar" and ".gz" and is joined again. This holds only while
        // nameWithoutExtension and nameExtension cut at the same dot, so a change to one needs the
        // same change in the other.
        QCOMPARE(::renameTarget(nameWithoutExtension(name), false, true, nameExtension(name)), name);
    }

    void renameTarget_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<bool>("hideExt");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("target");

        // The extension column carries its own dot, so the target is a plain joining: "b" and
        // ".txt" give "b.txt".
        QTest::newRow("file, hidden: extension back") << "b" << false << true << ".txt"
                                                      << "b.txt";
        // No look is taken at whether the line already ends in the extension. While it is hidden,
        // whatever is typed counts as the part before it.
        QTest::newRow("file, hidden: typed extension doubles") << "b.txt" << false << true << ".txt"
                                                               << "b.txt.txt";
        // The counterpart of loading "backup.tar.gz" with the extension hidden: only ".gz" was
        // taken off, so only ".gz" returns.
        QTest::newRow("file, hidden: last extension only") << "backup.tar" << false << true << ".gz"
                                                           << "backup.tar.gz";
        // An emptied line still has a target, the bare extension, so the result cannot be tested
        // for emptiness to find out whether the line was emptied.
        QTest::newRow("file, hidden: emptied line") << "" << false << true << ".txt"
                                                    << ".txt";
        // nameExtension finds nothing in ".config_test", because its only dot leads it. Nothing is
        // added, and the new name keeps no trace of the old one.
        QTest::newRow("dot-file, hidden: the line is the name")
            << "renamed" << false << true << nameExtension(u".config_test"_qs) << "renamed";
        // An extension is passed in but must be ignored, because the user saw it in the line and
        // may have removed it on purpose.
        QTest::newRow("file, shown: line itself") << "b" << false << false << ".txt"
                                                  << "b";
        // The folder flag wins over hideExt. Were ".2020" added, the folder would become "photos
        // 2021.2020".
        QTest::newRow("folder never gets one") << "photos 2021" << true << true << ".2020"
                                               << "photos 2021";
    }

    void renameTarget()
    {
        QFETCH(QString, line);
        QFETCH(bool, folder);
        QFETCH(bool, hideExt);
        QFETCH(QString, extension);
        QFETCH(QString, target);
        QCOMPARE(::renameTarget(line, folder, hideExt, extension), target);
    }

    // The shortcut of the rename pass against the target it stands for.
    void lineKeepsName_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<bool>("hideExt");
        QTest::addColumn<QString>("name");
        // Names and lines are crossed in full with the four flag settings: 8 names, 14 lines and 4
        // settings make 448 rows. Most pairs do not match, which matters as much here as the ones
        // that do.
        const char *names[] = {"a.txt", "a", "archive.tar.gz", ".profile", ".config.bak", "name.", "a.b", "..x"};
        const char *lines[] = {"a",     "a.txt", "A",        "",        "archive.tar", "archive", "name",
                               "name.", "a.b",   ".profile", ".config", "b",           ".",       "..x"};
        for (const char *name : names) {
            for (const char *line : lines) {
                // Bit 0 is the folder flag and bit 1 is hideExt, so 2 is a file with its extension
                // hidden and 3 a folder under the same setting.
                for (int flags = 0; flags < 4; ++flags) {
                    QTest::addRow("%s <- '%s' %d", name, line, flags)
                        << QString::fromLatin1(line) << bool(flags & 1) << bool(flags & 2) << QString::fromLatin1(name);
                }
            }
        }
    }

    void lineKeepsName()
    {
        QFETCH(QString, line);
        QFETCH(bool, folder);
        QFETCH(bool, hideExt);
        QFETCH(QString, name);
        // The expected value is computed, not listed. For "a.txt" and the line "a", a file with
        // hidden extension has the target "a.txt", so the shortcut must say true; with the
        // extension shown the target is "a" and it must say false. The line "A" against the name
        // "a" is a change too, as == minds case. Any new rule in renameTarget has to reach
        // lineKeepsName as well.
        QCOMPARE(::lineKeepsName(line, folder, hideExt, name),
                 ::renameTarget(line, folder, hideExt, nameExtension(name)) == name);
    }

    void statusTexts()
    {
        // The word stays "Files" for every count, one included, and zero has its own wording
        // instead of a digit.
        QCOMPARE(renameStatusText(0), QStringLiteral("No Files Renamed"));
        QCOMPARE(renameStatusText(1), QStringLiteral("1 Files Renamed"));
        QCOMPARE(renameStatusText(12), QStringLiteral("12 Files Renamed"));
    }

    void errorBoxText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // The rows fix a rule on the last character: a stop is added when that character has a
        // code above that of '.', which is 0x2E. The letter 'e' has, so it gets one.
        QTest::newRow("letter gets a stop") << "'x' is not a valid integer value"
                                            << "'x' is not a valid integer value.";
        QTest::newRow("stop stays single") << "Done."
                                           << "Done.";
        // '!' is 0x21, below 0x2E, so the text is left as it is.
        QTest::newRow("sorts before '.'") << "Why!"
                                          << "Why!";
        // '7' is 0x37, above 0x2E, so a digit is treated like a letter.
        QTest::newRow("digit sorts after '.'") << "Code 7"
                                               << "Code 7.";
        // An empty message has no last character to look at and must come back empty, not as a
        // lone stop.
        QTest::newRow("empty") << ""
                               << "";
    }

    void errorBoxText()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(::errorBoxText(message), shown);
    }

    void naturalOrder()
    {
        // The list mixes what plain comparison gets wrong: "10" before "9", runs with leading
        // zeros, both cases of a letter, and a run of nines too large for a signed 64-bit integer,
        // which therefore cannot be compared by converting it to one.
        QStringList names{QStringLiteral("b10"), QStringLiteral("B9"),
                          QStringLiteral("a"),   QStringLiteral("b09x"),
                          QStringLiteral("b9"),  QStringLiteral("b007"),
                          QStringLiteral("b7"),  QStringLiteral("10"),
                          QStringLiteral("9"),   QStringLiteral("b99999999999999999999")};
        // Names that naturalCompare holds equal are ordered by their plain text, which keeps the
        // result the same whatever order they came in. The comparison yields false for two equal
        // names, as std::sort demands.
        std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
            const int order = naturalCompare(naturalSortKey(a), naturalSortKey(b));
            return order != 0 ? order < 0 : a < b;
        });
        // "b7" before "b007" must come from naturalCompare itself, since plain text would put the
        // '0' first. "b09x" stands between "b9" and "b10" because its run counts as 9 and more
        // text follows it.
        const QStringList expected{QStringLiteral("9"),    QStringLiteral("10"),
                                   QStringLiteral("a"),    QStringLiteral("b7"),
                                   QStringLiteral("b007"), QStringLiteral("B9"),
                                   QStringLiteral("b9"),   QStringLiteral("b09x"),
                                   QStringLiteral("b10"),  QStringLiteral("b99999999999999999999")};
        QCOMPARE(names, expected);
    }

    // The load sorts by order keys; an order that differs from
    // naturalCompare would put entries in another order than a row the
    // list takes in later.
    void orderKeysFollowNaturalOrder()
    {
        // Split at '|'; the first name is empty.
        QStringList names =
            QStringLiteral("|a|A|a0|a00|a0b|a1|a01|a001b|a1b|a10|a9|a/|a:|a.|a 1|a  1|a-1|1|01|001|0|00|"
                           "x1y2|x01y2|x1y02|x01y02|x1y2z|b99999999999999999999|"
                           "b100000000000000000000|IMG_0001.JPG|img_1.jpg|.hidden|~|Z9|z|\u00c91|"
                           "\u00e901|stra\u00dfe|STRASSE|\u01c5|\ufb00|a\u00e91|a\U0001F600|"
                           "a\uffff|a\u0080|a\u07ff|a\ue000|a\u0663|\u0130x|\u212a1")
                .split(u'|');
        // Runs longer than a length byte holds.
        names << QStringLiteral("n") + QString(300, u'7') << QStringLiteral("n") + QString(299, u'9')
              << QStringLiteral("n0") + QString(300, u'7') << QStringLiteral("n") + QString(254, u'1')
              << QStringLiteral("n") + QString(255, u'1') << QStringLiteral("n") + QString(256, u'1');
        // Short texts over an alphabet of digits, letters in both cases, a
        // dot and non-ASCII letters: every way runs and letters can meet.
        const QString alphabet = QStringLiteral("0019aAbZ.\u00e9\u00c9");
        // The fixed seed gives the same names on every run, so a failing pair can be reproduced.
        QRandomGenerator random(20240601);
        for (int i = 0; i < 400; ++i) {
            QString name;
            // bounded(7) yields 0 to 6, so empty names and repeated ones turn up as well. Two
            // equal names have to get equal keys.
            const int length = random.bounded(7);
            for (int c = 0; c < length; ++c)
                name += alphabet[random.bounded(alphabet.size())];
            names.append(name);
        }
        // keys[i] belongs to names[i]; the loops below rely on the two lists running in step.
        QList<QByteArray> keys;
        for (const QString &name : std::as_const(names)) {
            QByteArray key;
            // The function appends to the array it is given, so each name starts with a fresh one.
            // A shared array would put the earlier names' keys in front.
            appendNaturalOrderKey(name, key);
            keys.append(key);
        }
        // Only the sign of naturalCompare carries meaning, so it is reduced to -1, 0 or 1 before
        // it is set against the key order.
        const auto sign = [](int value) { return (value > 0) - (value < 0); };
        // Both loops run over the full list, so each pair is met in both directions and each name
        // also meets itself. The 400 random names alone make 160,000 pairs.
        for (qsizetype a = 0; a < names.size(); ++a) {
            for (qsizetype b = 0; b < names.size(); ++b) {
                const int expected = sign(naturalCompare(naturalSortKey(names[a]), naturalSortKey(names[b])));
                // The keys are compared as plain bytes, with a key that is the beginning of
                // another coming first. When neither is smaller they are equal, and then
                // naturalCompare has to say 0 too.
                const int byKey = keys[a] < keys[b] ? -1 : (keys[b] < keys[a] ? 1 : 0);
                if (byKey != expected)
                    QFAIL(qPrintable(QStringLiteral("\"%1\" against \"%2\": %3 by key, %4 by naturalCompare")
                                         .arg(names[a], names[b])
                                         .arg(byKey)
                                         .arg(expected)));
            }
        }
    }

    void acceptableNewName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain") << "holiday 01.jpg" << true;
        // The refusals start with names that cannot belong to a new file: nothing at all, and then
        // "." and "..", which stand for directories.
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dot dot") << ".." << false;
        // The slash is the reason for refusal here, not the dots: with it the name would be a path
        // into another folder.
        QTest::newRow("slash moves elsewhere") << "../escape" << false;
        // The NUL is put in as a QChar, because inside a plain literal it would end the text after
        // "a" and the row would test an acceptable name.
        QTest::newRow("nul") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << false;
        QTest::newRow("newline") << "a\nb" << false;
        // U+2028 breaks a line just as "\n" does, though it is no ASCII control character, so a
        // check for those alone would let it pass.
        QTest::newRow("line separator") << QStringLiteral("a") + QChar(0x2028) + QStringLiteral("b") << false;
        // The limit is 255 bytes of UTF-8, inclusive. An "x" is one byte, so here bytes and
        // characters agree.
        QTest::newRow("255 bytes") << QString(255, u'x') << true;
        QTest::newRow("256 bytes") << QString(256, u'x') << false;
        // U+00E9 takes two bytes in UTF-8, so these 128 characters come to 256 bytes. Counting
        // characters would accept the name.
        QTest::newRow("128 two-byte letters") << QString(128, QChar(0xe9)) << false;
        // A leading dot is fine as long as something follows it that makes the name more than "."
        // or "..".
        QTest::newRow("dot-file") << ".hidden" << true;
        // A lone surrogate would reach the disk as "?", a name the sheet never showed.
        QTest::newRow("pair of surrogates") << QString::fromUtf8("\xf0\x9f\x93\xb7 photo") << true;
        // A low surrogate needs a high one right before it; here an "a" stands there.
        QTest::newRow("lone low surrogate") << QStringLiteral("a") + QChar(0xdc28) + QStringLiteral("b") << false;
        // The text ends where the low half should follow, so the check must not read past the last
        // character.
        QTest::newRow("lone high surrogate at the end") << QStringLiteral("a") + QChar(0xd83d) << false;
        // One of each kind is present, but in the wrong order. Counting halves would not notice
        // it.
        QTest::newRow("surrogates reversed") << QString(QChar(0xdcf7)) + QChar(0xd83d) << false;
    }

    void acceptableNewName()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        // The two functions are checked against each other below: a name is acceptable exactly
        // when newNameProblem returns nothing, so a rule added to one must show in the other.
        QCOMPARE(isAcceptableNewName(name), accepted);
        // A refused name always comes with its reason.
        const std::optional<QString> problem = newNameProblem(name);
        QCOMPARE(!problem, accepted);
        if (problem)
            QVERIFY(!problem->isEmpty());
    }

    void decodeFileName_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<bool>("valid");
        QTest::newRow("ascii") << QByteArray("a.txt") << true;
        // The bytes C3 A9 are the UTF-8 form of U+00E9.
        QTest::newRow("utf-8") << QByteArray("caf\xc3\xa9") << true;
        // In UTF-8 the byte E9 opens a sequence of three bytes, and here nothing follows it. File
        // names on Linux are bytes and may hold such a thing.
        QTest::newRow("latin-1 byte") << QByteArray("caf\xe9") << false;
        // C0 AF is an overlong spelling of '/'. A lenient decoder would produce a slash that the
        // raw name does not contain.
        QTest::newRow("overlong slash") << QByteArray("a\xc0\xafz") << false;
        // ED A0 80 would decode to U+D800, half of a pair, which UTF-8 does not permit on its own.
        QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << false;
        // A decoder that takes these three bytes for a byte order mark would drop them, and the
        // text would name another file.
        QTest::newRow("leading U+FEFF is part of the name") << QByteArray("\xef\xbb\xbfnotes.txt") << true;
        // Dropping the mark here would leave no text at all, which the check for an empty text
        // below would catch as well.
        QTest::newRow("U+FEFF alone") << QByteArray("\xef\xbb\xbf") << true;
    }

    void decodeFileName()
    {
        QFETCH(QByteArray, raw);
        QFETCH(bool, valid);
        QString text;
        QCOMPARE(::decodeFileName(raw, &text), valid);
        // The text is filled in for refused bytes too, so a caller has something to show. Only a
        // valid name promises that encoding the text gives back the same bytes.
        QVERIFY(!text.isEmpty());
        if (valid)
            QCOMPARE(text.toUtf8(), raw);
    }

    // The line model against a plain split of the same text.
    void lineModel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        // An empty text has no lines, not one empty line.
        QTest::newRow("empty") << "" << 0;
        // A final break ends the last line and does not begin another. With or without it, "a" and
        // "b" count as two.
        QTest::newRow("loaded sheet") << "a\r\nb\r\n" << 2;
        QTest::newRow("no final break") << "a\r\nb" << 2;
        QTest::newRow("empty lines count") << "\r\n\r\n" << 2;
        // The first break ends "a", the second ends an empty line, which still counts.
        QTest::newRow("one empty last line") << "a\r\n\r\n" << 2;
    }

    void lineModel()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        QCOMPARE(sheetLineCount(text), count);
        // The plain split leaves one empty piece behind a final break, and a single empty piece
        // for an empty text. Just one is removed: "\r\n\r\n" splits into three empty pieces and
        // keeps two, as the count expects.
        QStringList split = text.split(QStringLiteral("\r\n"));
        if (!split.isEmpty() && split.last().isEmpty())
            split.removeLast();
        QCOMPARE(sheetLines(text), split);
        // Writing the lines out and reading them again must give the same list. The lists are
        // compared, not the texts, because a text without a final break need not come back in the
        // same form.
        QCOMPARE(sheetLines(sheetText(split)), split);
    }

    // The sheet's size rule bounds a line, never the sheet: an edit may take
    // a line up to the bound, and a line past it may shrink or keep its
    // length, never grow.
    void roomForLine_data()
    {
        QTest::addColumn<qsizetype>("before");
        QTest::addColumn<qsizetype>("after");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("within the bound") << qsizetype(5) << qsizetype(8) << true;
        // The limit itself is still allowed; the next row is refused by a single character more.
        QTest::newRow("up to exactly the bound") << qsizetype(5) << kSheetLineLimit << true;
        QTest::newRow("one past the bound") << qsizetype(5) << kSheetLineLimit + 1 << false;
        // Both lengths are over the limit, so only the comparison with the earlier length can
        // allow this edit.
        QTest::newRow("a line past the bound shrinks, still past it")
            << kSheetLineLimit + 9 << kSheetLineLimit + 4 << true;
        QTest::newRow("a line past the bound keeps its length") << kSheetLineLimit + 9 << kSheetLineLimit + 9 << true;
        // One character more than before is enough for a refusal once the line is over the limit.
        QTest::newRow("a line past the bound grows") << kSheetLineLimit + 9 << kSheetLineLimit + 10 << false;
    }

    void roomForLine()
    {
        QFETCH(qsizetype, before);
        QFETCH(qsizetype, after);
        QFETCH(bool, allowed);
        // The new length comes first and the old one second, the reverse of the table's columns.
        // Both have the same type, so a swap would compile without a word.
        const Done room = ::roomForLine(after, before);
        QCOMPARE(room.ok(), allowed);
        // The message gives the length the line would have had, with digits grouped as in English
        // whatever the machine's locale, as in "65,537".
        if (!allowed)
            QCOMPARE(room.error(),
                     QStringLiteral("A line of the sheet holds at most 65,536 characters, and this would "
                                    "make one %1 long; nothing was inserted")
                         .arg(QLocale(QLocale::English).toString(after)));
    }
};

// The guiless main creates a QCoreApplication, so no display is needed. The moc file has to be
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestEntryLine)
#include "tst_entryline.moc"
