// The decisions behind the marks and the rename pass: what each line does,
// in pass order, and that deciding a few lines again gives what deciding
// the whole sheet gives.
#include "NameList.h"
#include "core/CompanionGroups.h"
#include "core/EntryLine.h"
#include "core/RenamePlan.h"
#include "core/SheetInput.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

namespace {

// "name" a file, "name/" a folder, "!name" an entry that cannot be renamed;
// "main+companion+companion" a group, "~main+companion" one with a companion
// that cannot be renamed; "2:name" an entry listed in the folder with id 2
// (the others share one folder).
ListedEntries planEntries(const QStringList &descriptions)
{
    std::vector<ListedEntry> entries;
    for (QString text : descriptions) {
        ListedEntry entry;
        if (text.size() > 1 && text[0].isDigit() && text[1] == u':') {
            entry.identity.folder = static_cast<FolderId>(text[0].digitValue());
            text.remove(0, 2);
        }
        entry.renamable = !text.startsWith(u'!');
        if (!entry.renamable)
            text.remove(0, 1);
        entry.companionsRenamable = !text.startsWith(u'~');
        if (!entry.companionsRenamable)
            text.remove(0, 1);
        QStringList names = text.split(u'+');
        text = names.takeFirst();
        entry.companions = std::move(names);
        entry.folder = text.endsWith(u'/');
        if (entry.folder)
            text.chop(1);
        entry.name = text;
        entries.push_back(entry);
    }
    return ListedEntries(std::move(entries));
}

// The returned function keeps a reference to the list and hands out views into its strings. The
// list must outlive the reader, and a view is good until that string is changed. A test that edits
// its list makes a new reader for the next call.
RenamePlan::LineReader reader(const QStringList &lines)
{
    return [&lines](int line) { return QStringView(lines[line]); };
}

// One character per line: '=' keeps its name, 'R' renamed, 'X' refused, 'C' conflict.
QString fates(const RenamePlan &plan)
{
    QString text;
    // The fate's numeric value indexes the literal, which ties it to the order of LineFate: 0
    // keeps, 1 renames, 2 refuses, 3 conflicts. A value added to or moved in that enum needs the
    // same change here, or the expected strings of the rows no longer mean what they say.
    for (int line = 0; line < plan.lineCount(); ++line)
        text += QLatin1Char("=RXC"[static_cast<int>(plan.fate(line))]);
    return text;
}

// Decides a whole sheet from nothing. The folder goes in before the lines, since a line's target
// is built from the entry beside it. The tests of partial updates use the result twice: as the
// plan they start from, and as the reference they compare it with.
RenamePlan planFor(const QStringList &entries, const QStringList &lines, bool hideExt = true,
                   const QStringList &unlisted = {})
{
    RenamePlan plan;
    plan.setFolder(planEntries(entries), unlisted, hideExt);
    plan.setLines(static_cast<int>(lines.size()), reader(lines));
    return plan;
}

} // namespace

class TestRenamePlan : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the entries, the names taken by items outside the list, whether extensions
    // are hidden, and the lines. The expected result has one character per line of the sheet, not
    // per entry, so its length differs from the number of entries where lines are missing or in
    // excess.
    void decides_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("unlisted");
        QTest::addColumn<bool>("hideExt");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("fates");
        QTest::addColumn<QString>("pending");

        const QStringList none;
        QTest::newRow("as loaded") << names({"a.txt", "b.txt"}) << none << true << names({"a", "b"}) << "=="
                                   << "";
        QTest::newRow("one line changed") << names({"a.txt", "b.txt"}) << none << true << names({"x", "b"}) << "R="
                                          << "1 to rename";
        QTest::newRow("case only") << names({"photo.jpg"}) << none << true << names({"Photo"}) << "R"
                                   << "1 to rename";
        QTest::newRow("extension shown, same name") << names({"a.txt"}) << none << false << names({"a.txt"}) << "="
                                                    << "";
        // With the extension hidden, an empty line must not be read as a request for the bare name
        // ".txt". The same rule covers a dot-file, whose line is empty from the start.
        QTest::newRow("emptied file line keeps its entry") << names({"a.txt"}) << none << true << names({""}) << "="
                                                           << "";
        QTest::newRow("emptied line, extension shown") << names({"a.txt"}) << none << false << names({""}) << "="
                                                       << "";
        QTest::newRow("emptied folder line") << names({"f.2020/"}) << none << true << names({""}) << "="
                                             << "";
        QTest::newRow("dot-file loads empty") << names({".profile"}) << none << true << names({""}) << "="
                                              << "";
        // An entry that cannot be renamed has a blank line, and leaving it blank is no error. Text
        // typed there is refused, because it asks for something the pass cannot do.
        QTest::newRow("typed beside an entry that cannot be renamed")
            << names({"!n.txt", "!m.txt"}) << none << true << names({"x", ""}) << "X="
            << "1 refused";
        // Below the last entry even an empty line is refused, unlike an empty line beside an
        // entry, which keeps that entry's name.
        QTest::newRow("lines with no entry") << names({"a.txt"}) << none << true << names({"a", "z", ""}) << "=XX"
                                             << "2 refused";
        QTest::newRow("a slash") << names({"a.txt", "b/"}) << none << true << names({"../x", "c/d"}) << "XX"
                                 << "2 refused";
        // The entry "a" has no extension to add and "b/" is a folder, so the targets are exactly
        // ".." and ".", which name directories. In the next row ".txt" is added to the dot and
        // gives "..txt", an ordinary name.
        QTest::newRow("dots alone") << names({"a", "b/"}) << none << true << names({"..", "."}) << "XX"
                                    << "2 refused";
        QTest::newRow("dot before an extension is a name") << names({"b.txt"}) << none << true << names({"."}) << "R"
                                                           << "1 to rename";
        // The limit applies to the full target, extension included: 252 characters and ".txt" make
        // 256 and are refused, while the 251 of the next row make 255 and pass.
        QTest::newRow("too long") << names({"a.txt"}) << none << true << QStringList{QString(252, u'x')} << "X"
                                  << "1 refused";
        QTest::newRow("longest name") << names({"a.txt"}) << none << true << QStringList{QString(251, u'x')} << "R"
                                      << "1 to rename";
        QTest::newRow("name of an entry that stays")
            << names({"a.txt", "b.txt"}) << none << true << names({"b", "b"}) << "C="
            << "1 conflict";
        QTest::newRow("name of a hidden file") << names({"a.txt"}) << names({".x.txt"}) << true << names({".x"}) << "C"
                                               << "1 conflict";
        QTest::newRow("two lines, one name")
            << names({"a.txt", "b.txt", "c.txt"}) << none << true << names({"x", "x", "c"}) << "CC="
            << "2 conflicts";
        QTest::newRow("swap") << names({"a", "b"}) << none << true << names({"b", "a"}) << "CC"
                              << "2 conflicts";
        QTest::newRow("chain the pass meets too early")
            << names({"x1", "x2"}) << none << true << names({"x2", "x3"}) << "CR"
            << "1 to rename · 1 conflict";
        QTest::newRow("chain in pass order")
            << names({"x1", "x2", "x3"}) << none << true << names({"x0", "x1", "x2"}) << "RRR"
            << "3 to rename";
        QTest::newRow("chain broken by a conflict")
            << names({"x1", "x2", "x3"}) << names({"x0"}) << true << names({"x0", "x1", "x2"}) << "CCC"
            << "3 conflicts";
        // The blank second line keeps IMG_0002.JPG, so the third line meets that name as taken.
        // The fourth stands beside notes.txt and asks for "IMG_0003.txt", which is free because
        // the extension differs, so it is a rename. The fifth has no entry beside it.
        QTest::newRow("stray Enter") << names({"IMG_0001.JPG", "IMG_0002.JPG", "IMG_0003.JPG", "notes.txt"}) << none
                                     << true << names({"IMG_0001", "", "IMG_0002", "IMG_0003", "notes"}) << "==CRX"
                                     << "1 to rename · 1 conflict · 1 refused";
        QTest::newRow("deleted line") << names({"a.txt", "b.txt", "c.txt"}) << none << true << names({"b", "c"}) << "CC"
                                      << "2 conflicts";
    }

    void decides()
    {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, unlisted);
        QFETCH(bool, hideExt);
        QFETCH(QStringList, lines);
        QFETCH(QString, fates);
        QFETCH(QString, pending);
        const RenamePlan plan = planFor(entries, lines, hideExt, unlisted);
        // The fetched column hides the helper of the same name, so the helper is called with "::".
        QCOMPARE(::fates(plan), fates);
        QCOMPARE(pendingText(plan.renameCount(), plan.conflictCount(), plan.refusedCount()), pending);
    }

    // Entries of two folders: a name is taken, asked for or given up within
    // its own folder only.
    void keysNamesByFolder_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("fates");
        QTest::addColumn<int>("holder"); // of line 0's conflict; -1 for none
        QTest::newRow("same target in two folders: no conflict")
            << names({"1:a.txt", "2:b.txt"}) << names({"x", "x"}) << "RR" << -1;
        QTest::newRow("same target in one folder: both stand still")
            << names({"1:a.txt", "1:b.txt"}) << names({"x", "x"}) << "CC" << 1;
        QTest::newRow("target held in the same folder")
            << names({"1:a.txt", "2:b.txt", "1:b.txt"}) << names({"b", "b", "b"}) << "C==" << 2;
        QTest::newRow("target held only in the other folder")
            << names({"1:a.txt", "2:b.txt"}) << names({"b", "b"}) << "R=" << -1;
        QTest::newRow("swap within a folder") << names({"1:a", "1:b"}) << names({"b", "a"}) << "CC" << 1;
        QTest::newRow("a cycle across folders does not exist")
            << names({"1:a", "2:b"}) << names({"b", "a"}) << "RR" << -1;
        QTest::newRow("a chain in pass order within a folder, beside the other")
            << names({"1:a", "2:a", "1:b"}) << names({"c", "b", "a"}) << "RRR" << -1;
        QTest::newRow("a chain the pass meets too early, in one folder")
            << names({"1:a", "2:b", "1:b"}) << names({"b", "c", "c"}) << "CRR" << 2;
        QTest::newRow("a companion's name held in the same folder")
            << names({"1:IMG_1.JPG+IMG_1.xmp", "1:x.xmp"}) << names({"x", "x"}) << "C=" << 1;
        QTest::newRow("a companion's name held in the other folder")
            << names({"1:IMG_1.JPG+IMG_1.xmp", "2:x.xmp"}) << names({"x", "x"}) << "R=" << -1;
    }

    void keysNamesByFolder()
    {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, lines);
        QFETCH(QString, fates);
        QFETCH(int, holder);
        const RenamePlan plan = planFor(entries, lines);
        QCOMPARE(::fates(plan), fates);
        QCOMPARE(plan.decision(0).holder, holder);
        // Decided line by line from an untouched sheet, the same.
        QStringList asLoaded;
        for (const ListedEntry &entry : planEntries(entries))
            asLoaded.append(entry.folder ? entry.name : nameWithoutExtension(entry.name));
        RenamePlan live = planFor(entries, asLoaded);
        for (int line = 0; line < lines.size(); ++line) {
            asLoaded[line] = lines[line];
            live.updateLines(line, 1, reader(asLoaded));
        }
        QCOMPARE(::fates(live), fates);
        // Once renamed, each entry holds its new names in its own folder:
        // the lines decide as they would beside the renamed entries.
        const ListedEntries before = planEntries(entries);
        std::vector<std::pair<int, QString>> renamed;
        QStringList after = entries;
        for (int line = 0; line < plan.lineCount(); ++line) {
            if (plan.fate(line) != LineFate::Rename)
                continue;
            renamed.emplace_back(line, plan.target(line));
            const ListedEntry &entry = before[static_cast<std::size_t>(line)];
            QStringList group{plan.target(line)};
            for (const QString &companion : entry.companions)
                group.append(companionTarget(entry.name, plan.target(line), companion).value_or(companion));
            after[line] = QStringLiteral("%1:").arg(static_cast<int>(entry.identity.folder)) + group.join(u'+');
        }
        live.entriesRenamed(renamed, reader(asLoaded), [&](int entry) {
            return planEntries(after)[static_cast<std::size_t>(entry)].companions.list();
        });
        QCOMPARE(::fates(live), ::fates(planFor(after, lines)));
    }

    void explains_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("text");

        QTest::newRow("rename") << names({"IMG_0003.JPG"}) << names({"IMG_0002"}) << 0 << u"→ IMG_0002.JPG"_qs;
        QTest::newRow("emptied") << names({"a.txt"}) << names({""}) << 0 << "An empty line leaves its entry as it is";
        QTest::newRow("taken") << names({"a.txt", "b.txt"}) << names({"b", "b"}) << 0
                               << u"→ b.txt\nConflict: the name is taken (the entry beside line 2), and a rename never "
                                  "replaces a file"_qs;
        // Both askers lose, so the message names the other line rather than a holder. The row asks
        // about the second line to show that the reference also points upwards.
        QTest::newRow("same as another line")
            << names({"a.txt", "b.txt"}) << names({"x", "x"}) << 1
            << u"→ x.txt\nConflict: line 1 asks for the same name; neither is renamed"_qs;
        QTest::newRow("given up later") << names({"x1", "x2"}) << names({"x2", "x3"}) << 0
                                        << u"→ x2\nConflict: the entry beside line 2 gives this name up only later in "
                                           "the pass; a rename never replaces a file"_qs;
        QTest::newRow("slash") << names({"a.txt"}) << names({"a/b"}) << 0
                               << u"→ a/b.txt\nNot a valid name: a name cannot hold \"/\""_qs;
        QTest::newRow("half of a surrogate pair") << names({"a.txt"}) << QStringList{u"x"_qs + QChar(0xdc28)} << 0
                                                  << u"→ x"_qs + QChar(0xdc28) +
                u".txt\nNot a valid name: a name cannot hold half of a surrogate pair: it would reach the disk as \"?\""_qs;
    }

    void explains()
    {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, lines);
        QFETCH(int, line);
        QFETCH(QString, text);
        QCOMPARE(decisionText(planFor(entries, lines).decision(line)), text);
    }

    // A name that starts with a dot hides the file in the list and in file
    // managers: a line renaming a shown file so is renamed, with a warning.
    void warnsOfHiddenFiles_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("hideExt");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("fates");
        // One character per line: 'h' the file will be hidden, '-' no warning.
        QTest::addColumn<QString>("warnings");
        QTest::newRow("a dot for a title") << names({"a.mp3", "b.mp3"}) << true << names({".", ".."}) << "RR"
                                           << "hh";
        QTest::newRow("extensions shown") << names({"a.txt", "b.txt"}) << false << names({".a.txt", "b.txt"}) << "R="
                                          << "h-";
        QTest::newRow("a folder") << names({"f/"}) << true << names({".f"}) << "R"
                                  << "h";
        QTest::newRow("a group") << names({"IMG_1.JPG+IMG_1.xmp"}) << true << names({".IMG_1"}) << "R"
                                 << "h";
        QTest::newRow("hidden before") << names({".a.txt"}) << false << names({".b.txt"}) << "R"
                                       << "-";
        QTest::newRow("a dot inside") << names({"a.txt"}) << true << names({"a."}) << "R"
                                      << "-";
        // Only a line that will be renamed warns.
        QTest::newRow("conflict") << names({"a.txt", "b.txt"}) << true << names({".x", ".x"}) << "CC"
                                  << "--";
        QTest::newRow("refused") << names({"a", "b"}) << true << names({"..", ".x/y"}) << "XX"
                                 << "--";
    }

    void warnsOfHiddenFiles()
    {
        QFETCH(QStringList, entries);
        QFETCH(bool, hideExt);
        QFETCH(QStringList, lines);
        QFETCH(QString, fates);
        QFETCH(QString, warnings);
        const RenamePlan plan = planFor(entries, lines, hideExt);
        QCOMPARE(::fates(plan), fates);
        QString warned;
        for (int line = 0; line < plan.lineCount(); ++line) {
            const LineDecision decision = plan.decision(line);
            QCOMPARE(decision.warning, plan.warning(line));
            const bool hidden = decision.warning == LineWarning::Hidden;
            warned += hidden ? u'h' : u'-';
            QCOMPARE(decisionText(decision).contains(u"the file will be hidden"_qs), hidden);
        }
        QCOMPARE(warned, warnings);
        if (warnings == u"hh"_qs)
            QCOMPARE(decisionText(plan.decision(0)),
                     u"→ ..mp3\nWill be renamed, and the file will be hidden: its new name starts with a dot"_qs);
    }

    // What the folder's drive takes: a name it would refuse or store under
    // another form is refused before the pass, with the character or the
    // end named; a line whose rename no step on the drive makes without a
    // risk to a racing newcomer is renamed with a warning (the pass asks).
    void driveRules_data()
    {
        QTest::addColumn<int>("names");
        QTest::addColumn<int>("guard");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("fates");
        // One character per line: 'r' the rename risks a racing file, '-' no warning.
        QTest::addColumn<QString>("warnings");
        QTest::addColumn<QString>("firstText"); // line 0's mark; not compared when empty

        const int any = int(DriveNameRule::Any);
        const int windows = int(DriveNameRule::Windows);
        const int ntfs = int(DriveNameRule::NoTrailingDotOrSpace);
        const int always = int(RaceGuard::Always);
        const int filesOnly = int(RaceGuard::FilesOnly);
        const int never = int(RaceGuard::Never);
        QTest::newRow("SMB: ':' refused and named")
            << windows << always << names({"a.txt", "b.txt"}) << names({"a:b", "c"}) << "XR"
            << "--" << u"→ a:b.txt\nNot a name the drive (SMB) keeps: this drive refuses ':' in a name"_qs;
        QTest::newRow("SMB: each refused character")
            << windows << always << names({"1", "2", "3", "4", "5", "6", "7"})
            << names({"a\\b", "a*", "a?b", "\"q\"", "<a", "a>", "a|b"}) << "XXXXXXX"
            << "-------"
            << u"→ a\\b\nNot a name the drive (SMB) keeps: this "
               "drive refuses '\\' in a name"_qs;
        QTest::newRow("SMB: a control character")
            << windows << always << names({"a"}) << QStringList{u"a\tb"_qs} << "X"
            << "-"
            << u"→ a\tb\nNot a name the drive (SMB) keeps: this drive refuses the control character U+0009 in a name"_qs;
        QTest::newRow("SMB: a trailing dot")
            << windows << always << names({"notes"}) << names({"notes."}) << "X"
            << "-"
            << u"→ notes.\nNot a name the drive (SMB) keeps: this drive would not keep the name as it is: it drops a "
               "dot at the end of a name, or Windows cannot open the file"_qs;
        QTest::newRow("SMB: a folder with a trailing space")
            << windows << always << names({"f/"}) << names({"g "}) << "X"
            << "-" << QString();
        QTest::newRow("SMB: a dot inside is fine") << windows << always << names({"a.txt"}) << names({"a.b"}) << "R"
                                                   << "-" << QString();
        QTest::newRow("NTFS: ':' kept, a trailing dot refused")
            << ntfs << always << names({"a", "c"}) << names({"a:b", "c."}) << "RX"
            << "--" << QString();
        QTest::newRow("ext4: every one of these names")
            << any << always << names({"a", "c", "d"}) << names({"a:b", "c.", "d "}) << "RRR"
            << "---" << QString();
        QTest::newRow("links only: a folder risks a racing file")
            << any << filesOnly << names({"f/", "a.txt"}) << names({"g", "b"}) << "RR"
            << "r-"
            << u"→ g\nWill be renamed only if you agree: on this drive (SMB) no step renames it without a risk, and "
               "another program creating the same name at the same moment could lose its file"_qs;
        QTest::newRow("no step: every rename risks it")
            << any << never << names({"f/", "a.txt", "c.txt"}) << names({"g", "b", "c"}) << "RR="
            << "rr-" << QString();
        QTest::newRow("no step: told before hidden") << any << never << names({"a.txt"}) << names({".a"}) << "R"
                                                     << "r" << QString();
        QTest::newRow("no step: a conflict has no warning")
            << any << never << names({"a.txt", "b.txt"}) << names({"x", "x"}) << "CC"
            << "--" << QString();
    }

    void driveRules()
    {
        QFETCH(int, names);
        QFETCH(int, guard);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, lines);
        QFETCH(QString, fates);
        QFETCH(QString, warnings);
        QFETCH(QString, firstText);
        RenamePlan plan;
        plan.setFolder(planEntries(entries), {}, true,
                       DriveRules{u"SMB"_qs, static_cast<DriveNameRule>(names), static_cast<RaceGuard>(guard)});
        plan.setLines(static_cast<int>(lines.size()), reader(lines));
        QCOMPARE(::fates(plan), fates);
        QString warned;
        for (int line = 0; line < plan.lineCount(); ++line)
            warned += plan.warning(line) == LineWarning::MayReplace ? u'r' : u'-';
        QCOMPARE(warned, warnings);
        if (!firstText.isEmpty())
            QCOMPARE(decisionText(plan.decision(0)), firstText);
        // A line decided again alone is decided as in the whole sheet.
        RenamePlan edited;
        edited.setFolder(planEntries(entries), {}, true,
                         DriveRules{u"SMB"_qs, static_cast<DriveNameRule>(names), static_cast<RaceGuard>(guard)});
        const QStringList typed(lines.size(), QString());
        edited.setLines(static_cast<int>(lines.size()), reader(typed));
        edited.updateLines(0, static_cast<int>(lines.size()), reader(lines));
        QCOMPARE(::fates(edited), fates);
        QCOMPARE(edited.firstLineDecidedOtherwise(static_cast<int>(lines.size()), reader(lines)), -1);
    }

    // Where added or removed lines start to shift the rest, when it can be told.
    void shiftStart_data()
    {
        // Starts count from 0 and refer to the sheet as it now is. With "b" removed, the result is
        // 1, the place where "c" now stands. -1 covers two cases: nothing was added or removed, or
        // the place cannot be told.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("start");
        QTest::newRow("as loaded") << names({"a", "b", "c", "d"}) << -1;
        QTest::newRow("line added") << names({"a", "b", "", "c", "d"}) << 2;
        QTest::newRow("line added at the end") << names({"a", "b", "c", "d", "e"}) << 4;
        QTest::newRow("line removed") << names({"a", "c", "d"}) << 1;
        QTest::newRow("rewritten and added: cannot be told") << names({"w", "x", "y", "z", "v"}) << -1;
    }

    void shiftStart()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, start);
        const RenamePlan plan = planFor(names({"a.txt", "b.txt", "c.txt", "d.txt"}), lines);
        // The 4 equals the number of entries, so each row's number of lines is measured against a
        // sheet with one line per entry.
        QCOMPARE(plan.shiftStart(4, reader(lines)), start);
    }

    // Lines decided again one edit at a time end where deciding the whole
    // sheet ends, on names chosen so that duplicates, swaps and chains abound.
    // An edit of several lines (a paste, Replace All) often brings them all
    // to one name, so that a name goes from one asker to three or more in
    // one update, or back.
    void updatesMatchWholeSheet_data()
    {
        QTest::addColumn<int>("mostLines");
        QTest::addColumn<bool>("varyHideExt");
        QTest::addColumn<bool>("twoFolders");
        QTest::newRow("one line per edit") << 1 << false << false;
        QTest::newRow("several lines per edit, often one name") << 4 << true << false;
        // The same names in both folders: each folder's holders and askers
        // are its own.
        QTest::newRow("two folders, the same names in each") << 4 << true << true;
    }

    void updatesMatchWholeSheet()
    {
        QFETCH(int, mostLines);
        QFETCH(bool, varyHideExt);
        QFETCH(bool, twoFolders);
        QRandomGenerator random(mostLines == 1 ? 20261215 : twoFolders ? 20270103 : 20261217);
        const QStringList pool = names({"a", "b", "c", "d", "e", "f", "", "a/b"});
        for (int round = 0; round < 200; ++round) {
            const bool hideExt = !varyHideExt || random.bounded(2) == 0;
            QStringList entries;
            const int count = 1 + static_cast<int>(random.bounded(7));
            for (int entry = 0; entry < count; ++entry) {
                // In two folders, entries 0, 2, 4... in one and 1, 3, 5... in
                // the other, named a, a, b, b, c...
                const QString name =
                    twoFolders ? QStringLiteral("%1:%2").arg(1 + entry % 2).arg(pool[entry / 2]) : pool[entry];
                entries.append(name + (random.bounded(2) ? u"/"_qs : u".t"_qs));
            }
            const QStringList unlisted{QStringLiteral("f.t")};
            QStringList lines;
            for (int line = 0; line < count; ++line)
                lines.append(pool[random.bounded(pool.size())]);
            RenamePlan live = planFor(entries, lines, hideExt, unlisted);
            for (int edit = 0; edit < 20; ++edit) {
                const int line = static_cast<int>(random.bounded(count));
                const int span =
                    mostLines == 1 ? 1 : 1 + static_cast<int>(random.bounded(qMin(mostLines, count - line)));
                const bool oneName = span > 1 && random.bounded(2) == 0;
                const QString name = pool[random.bounded(pool.size())];
                for (int at = line; at < line + span; ++at)
                    lines[at] = oneName || at == line ? name : pool[random.bounded(pool.size())];
                live.updateLines(line, span, reader(lines));
                const RenamePlan whole = planFor(entries, lines, hideExt, unlisted);
                QCOMPARE(fates(live), fates(whole));
                QCOMPARE(live.renameCount(), whole.renameCount());
                QCOMPARE(live.conflictCount(), whole.conflictCount());
                QCOMPARE(live.refusedCount(), whole.refusedCount());
            }
        }
    }

    // One update that changes several lines at once, against the whole
    // sheet decided afresh.
    void severalLinesAtOnce_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("hideExt");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("fates");

        const QStringList xyz = names({"x", "y", "z"});
        QTest::newRow("one asker to three")
            << xyz << false << names({"new", "y", "z"}) << names({"new", "new", "new"}) << "CCC";
        QTest::newRow("three askers to one")
            << xyz << false << names({"new", "new", "new"}) << names({"new", "y", "z"}) << "R==";
        QTest::newRow("two askers to four") << names({"w", "x", "y", "z"}) << false << names({"new", "new", "y", "z"})
                                            << names({"new", "new", "new", "new"}) << "CCCC";
        QTest::newRow("four askers to one, extensions hidden")
            << names({"w.t", "x.t", "y.t", "z.t"}) << true << names({"new", "new", "new", "new"})
            << names({"new", "w", "y", "z"}) << "RR==";
    }

    void severalLinesAtOnce()
    {
        QFETCH(QStringList, entries);
        QFETCH(bool, hideExt);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(QString, fates);
        QStringList lines = before;
        RenamePlan live = planFor(entries, lines, hideExt);
        QCOMPARE(after.first(), before.first()); // line 1 is left as it was
        lines = after;
        live.updateLines(1, static_cast<int>(lines.size()) - 1, reader(lines));
        QCOMPARE(::fates(live), fates);
        QCOMPARE(::fates(live), ::fates(planFor(entries, lines, hideExt)));
        QCOMPARE(live.conflictCount(), static_cast<int>(fates.count(u'C')));
    }

    // After a pass, bringing the renamed entries' names up to date ends
    // where deciding the whole sheet for the folder as it now is ends:
    // whatever failed, whichever lines still ask for names, and whether the
    // index of holders was built. Where files may gain or lose an extension
    // in the pass, their lines ask for other names afterwards.
    void afterPassMatchesWholeSheet_data()
    {
        QTest::addColumn<bool>("extensionsChange");
        QTest::newRow("files keep their extension") << false;
        QTest::newRow("files gain or lose an extension") << true;
    }

    void afterPassMatchesWholeSheet()
    {
        QFETCH(bool, extensionsChange);
        QRandomGenerator random(extensionsChange ? 20261218 : 20261216);
        QRandomGenerator preparing(20270103);
        // With extensions that change, names with a dot come more often.
        const QStringList pool = extensionsChange ? names({"a", "b", "a.t", "a.u", "b.t", "e", "", "x/y"})
                                                  : names({"a", "b", "c", "d", "e", "a.t", "", "x/y"});
        const QStringList extensions = names({".t", "", ".u"});
        // A rename that fails leaves a line asking for a name, for a line
        // whose entry's extension changed to meet.
        const int rounds = extensionsChange ? 1000 : 300;
        const quint32 failOneIn = extensionsChange ? 3 : 8;
        for (int round = 0; round < rounds; ++round) {
            const bool hideExt = random.bounded(2) == 0;
            QStringList entries;
            const int count = 1 + static_cast<int>(random.bounded(7));
            for (int entry = 0; entry < count; ++entry) {
                const QString file =
                    extensionsChange ? extensions[random.bounded(extensions.size())] : QStringLiteral(".t");
                entries.append(QStringLiteral("%1").arg(QChar(u'a' + entry)) +
                               (random.bounded(3) == 0 ? u"/"_qs : file));
            }
            const QStringList unlisted{QStringLiteral("e.t")};
            QStringList lines;
            for (int line = 0; line < count + static_cast<int>(random.bounded(2)); ++line)
                lines.append(pool[random.bounded(pool.size())]);
            RenamePlan live = planFor(entries, lines, hideExt, unlisted);
            // The index of holders prepared in part or whole, or not at all.
            live.prepareHolders(preparing.bounded(static_cast<quint32>(count) + 1));
            if (random.bounded(2) == 0) {
                // An edit first, so that the holders are known or not.
                const int line = static_cast<int>(random.bounded(lines.size()));
                live.updateLines(line, 1, reader(lines));
            }

            // The pass as the disk has it: a target still taken fails, and
            // now and then a rename fails for a reason of the system's, or
            // leaves its item under a temporary name.
            QStringList taken;
            for (const QString &entry : entries)
                taken.append(entry.endsWith(u'/') ? entry.chopped(1) : entry);
            const QStringList hidden = unlisted;
            std::vector<std::pair<int, QString>> renamed;
            for (int line = 0; line < qMin(count, live.lineCount()); ++line) {
                if (live.fate(line) != LineFate::Rename || random.bounded(failOneIn) == 0)
                    continue;
                const QString target = live.target(line);
                const QString temporary = extensionsChange
                    ? QStringLiteral("tmp%1").arg(line) + extensions[random.bounded(extensions.size())]
                    : QStringLiteral("tmp%1.t").arg(line);
                QString now = random.bounded(10) == 0 ? temporary : target;
                if (taken.contains(now) || hidden.contains(now))
                    continue;
                taken[line] = now;
                renamed.emplace_back(line, now);
                entries[line] = entries[line].endsWith(u'/') ? now + u'/' : now;
            }
            live.entriesRenamed(renamed, reader(lines));

            const RenamePlan whole = planFor(entries, lines, hideExt, unlisted);
            QCOMPARE(fates(live), fates(whole));
            QCOMPARE(live.renameCount(), whole.renameCount());
            QCOMPARE(live.conflictCount(), whole.conflictCount());
            QCOMPARE(live.refusedCount(), whole.refusedCount());
            for (int line = 0; line < whole.lineCount(); ++line) {
                QCOMPARE(live.decision(line).reason, whole.decision(line).reason);
                QCOMPARE(live.decision(line).holder, whole.decision(line).holder);
                QCOMPARE(live.decision(line).target, whole.decision(line).target);
            }
        }
    }

    // A file without an extension renamed to a name with one: its line,
    // unchanged, now asks for that name plus the new extension, which
    // another line asks for too.
    void extensionGainedInAPass()
    {
        const QStringList lines = names({"r.txt", "r.txt"});
        QStringList entries = names({"a.txt", "b"});
        RenamePlan live = planFor(entries, lines);
        QCOMPARE(live.target(0), u"r.txt.txt"_qs);
        QCOMPARE(live.target(1), u"r.txt"_qs);
        QCOMPARE(fates(live), u"RR"_qs);
        // The first rename fails; the second is done.
        entries[1] = QStringLiteral("r.txt");
        live.entriesRenamed({{1, QStringLiteral("r.txt")}}, reader(lines));
        QCOMPARE(live.target(1), u"r.txt.txt"_qs);
        QCOMPARE(fates(live), u"CC"_qs);
        QCOMPARE(fates(live), fates(planFor(entries, lines)));
        QCOMPARE(live.decision(0).reason, FateReason::SameAsOtherLine);
    }

    // A pass of many renames builds the index of holders afresh when a line
    // next asks for a name; names given up meanwhile belong to nobody.
    void manyRenamesThenATypedName()
    {
        QStringList entries;
        QStringList lines;
        for (int entry = 0; entry < 1500; ++entry) {
            entries.append(QStringLiteral("p%1.jpg").arg(entry));
            lines.append(QStringLiteral("q%1").arg(entry));
        }
        RenamePlan live = planFor(entries, lines);
        QCOMPARE(live.renameCount(), 1500);
        std::vector<std::pair<int, QString>> renamed;
        for (int entry = 0; entry < 1500; ++entry) {
            renamed.emplace_back(entry, QStringLiteral("q%1.jpg").arg(entry));
            entries[entry] = renamed.back().second;
        }
        live.entriesRenamed(renamed, reader(lines));
        // Each line "qN" now stands beside "qN.jpg", so no line asks for a change.
        QCOMPARE(live.renameCount(), 0);

        lines[0] = QStringLiteral("p1"); // given up: free
        lines[1] = QStringLiteral("q2"); // held by the entry beside line 3
        live.updateLines(0, 2, reader(lines));
        QCOMPARE(fates(live).left(3), u"RC="_qs);
        QCOMPARE(live.decision(1).holder, 2);
        QCOMPARE(fates(live), fates(planFor(entries, lines)));
    }

    // The index of who has which name, prepared a part at a time before any
    // line asks for a name (as a load does while the window is idle), cut
    // short by renames the program made, or built when first asked: the
    // decisions are those of a plan decided afresh. Groups of three names
    // make the index outgrow the room it starts with.
    void preparedHolders_data()
    {
        QTest::addColumn<int>("prepared");
        QTest::newRow("built when first asked") << 0;
        QTest::newRow("one entry prepared") << 1;
        QTest::newRow("a part prepared") << 17;
        QTest::newRow("prepared whole") << 40;
    }

    void preparedHolders()
    {
        QFETCH(int, prepared);
        constexpr int kEntries = 40;
        QStringList entries;
        QStringList lines;
        for (int entry = 0; entry < kEntries; ++entry) {
            entries.append(QStringLiteral("p%1.JPG+p%1.CR2+p%1.JPG.xmp").arg(entry));
            lines.append(QStringLiteral("p%1").arg(entry));
        }
        RenamePlan live;
        live.setFolder(planEntries(entries), {}, true);
        live.setLinesAsLoaded(kEntries);
        if (prepared > 0)
            QCOMPARE(live.prepareHolders(static_cast<std::size_t>(prepared)), prepared >= kEntries);
        // Renames the program made before any line asked for a name (an
        // Undo): entry 30, past the part prepared, and entry 0 within it.
        const auto companionsNow = [](int entry) {
            return QStringList{QStringLiteral("q%1.CR2").arg(entry), QStringLiteral("q%1.JPG.xmp").arg(entry)};
        };
        for (const int entry : {30, 0}) {
            entries[entry] = QStringLiteral("q%1.JPG+q%1.CR2+q%1.JPG.xmp").arg(entry);
            lines[entry] = QStringLiteral("q%1").arg(entry);
            live.entriesRenamed({{entry, QStringLiteral("q%1.JPG").arg(entry)}}, reader(lines), companionsNow);
        }
        live.prepareHolders(5);

        lines[1] = QStringLiteral("p0");  // given up by entry 0: free
        lines[2] = QStringLiteral("q30"); // taken by entry 30 under its new name
        lines[3] = QStringLiteral("p5");  // held by entry 5, which keeps it
        lines[4] = QStringLiteral("p30"); // a companion's old name, given up
        lines[6] = QStringLiteral("q0");  // its companion q0.CR2 is entry 0's
        live.updateLines(1, 6, reader(lines));
        const RenamePlan whole = planFor(entries, lines);
        QCOMPARE(fates(live), fates(whole));
        QCOMPARE(fates(live).left(7), u"=RCCR=C"_qs);
        QCOMPARE(live.decision(2).holder, 30);
        QCOMPARE(live.decision(3).holder, 5);
        QCOMPARE(live.decision(6).holder, 0);
        for (int line = 0; line < kEntries; ++line) {
            QCOMPARE(live.decision(line).reason, whole.decision(line).reason);
            QCOMPARE(live.decision(line).member, whole.decision(line).member);
        }
    }

    // Lines far apart in a long sheet (their targets are kept in separate
    // pieces of lines) ask for each other's names: each line's own target
    // decides, and lines that never asked ask for nothing.
    void targetsFarApart_data()
    {
        QTest::addColumn<QList<int>>("asking");  // the lines typed, in this order
        QTest::addColumn<QList<int>>("askedOf"); // whose name each asks for
        QTest::addColumn<QString>("fates");      // of the lines typed, in that order
        QTest::newRow("a chain down the sheet") << QList<int>{9000, 5000, 100} << QList<int>{-1, 9000, 5000} << "RCC";
        QTest::newRow("a chain up the sheet") << QList<int>{100, 5000, 9000} << QList<int>{-1, 100, 5000} << "RRR";
        QTest::newRow("two far lines, one name") << QList<int>{4095, 4096} << QList<int>{-1, -1} << "CC";
        QTest::newRow("the last line of a piece and the first of the next")
            << QList<int>{4096, 4095} << QList<int>{-1, 4096} << "RC";
    }

    void targetsFarApart()
    {
        QFETCH(QList<int>, asking);
        QFETCH(QList<int>, askedOf);
        QFETCH(QString, fates);
        constexpr int kEntries = 10000;
        QStringList entries;
        QStringList lines;
        for (int entry = 0; entry < kEntries; ++entry) {
            entries.append(QStringLiteral("p%1.jpg").arg(entry));
            lines.append(QStringLiteral("p%1").arg(entry));
        }
        RenamePlan live = planFor(entries, lines);
        for (qsizetype at = 0; at < asking.size(); ++at) {
            const int line = asking[at];
            lines[line] = askedOf[at] < 0 ? QStringLiteral("new") : QStringLiteral("p%1").arg(askedOf[at]);
            live.updateLines(line, 1, reader(lines));
        }
        QString got;
        for (const int line : std::as_const(asking))
            got += QLatin1Char("=RXC"[static_cast<int>(live.fate(line))]);
        QCOMPARE(got, fates);
        QCOMPARE(::fates(live), ::fates(planFor(entries, lines)));
        for (int line = 0; line < kEntries; ++line) {
            if (!asking.contains(line))
                QCOMPARE(live.target(line), QString());
        }
        for (const int line : std::as_const(asking))
            QCOMPARE(live.target(line), lines[line] + QStringLiteral(".jpg"));
    }

    // A line beside a group renames all its files or none: each of their
    // names must be free at the line's turn.
    void groups_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("unlisted");
        QTest::addColumn<bool>("hideExt");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("fates");
        QTest::addColumn<QString>("companionTargets"); // of line 0
        QTest::addColumn<QString>("reason");           // of the first line that is not "=" or "R"

        const QStringList none;
        const QStringList group = names({"IMG_1.JPG+IMG_1.CR2+IMG_1.JPG.xmp+IMG_1.xmp"});
        QTest::newRow("a group renamed") << group << none << true << names({"Rome"}) << "R"
                                         << "Rome.CR2 Rome.JPG.xmp Rome.xmp"
                                         << "";
        QTest::newRow("as loaded") << group << none << true << names({"IMG_1"}) << "="
                                   << ""
                                   << "";
        QTest::newRow("only the main's extension in lower case")
            << group << none << false << names({"IMG_1.jpg"}) << "R"
            << "IMG_1.jpg.xmp"
            << "";
        QTest::newRow("another extension is refused")
            << group << none << false << names({"IMG_1.png"}) << "X"
            << ""
            << "A group keeps the type of its main file: the name must end in .JPG (in either case), as its "
               "companions keep theirs";
        QTest::newRow("a companion that cannot be renamed")
            << names({"~a.JPG+a.xmp"}) << none << true << names({"b"}) << "X"
            << ""
            << "A file of this group cannot be renamed, and a group is renamed whole or not at all";
        QTest::newRow("a companion's name too long")
            << names({"a.JPG+a.JPG.xmp"}) << none << true << QStringList{QString(250, u'x')} << "X"
            << ""
            << u"Too long for a file of its group: "_qs + QString(250, u'x') +
                u".JPG.xmp would be 258 bytes, a name holds at most 255"_qs;
        QTest::newRow("a companion's target is listed")
            << names({"a.JPG+a.CR2", "Rome.CR2"}) << none << true << names({"Rome", "Rome"}) << "C="
            << "Rome.CR2"
            << "Conflict: Rome.CR2, which a file of this group would get, is taken (the entry beside line 2), and a "
               "rename never replaces a file";
        QTest::newRow("a companion's target is unlisted")
            << names({"a.JPG+a.xmp"}) << names({"Rome.xmp"}) << true << names({"Rome"}) << "C"
            << "Rome.xmp"
            << "Conflict: the folder already holds Rome.xmp (not shown in the list), which a file of this group "
               "would get";
        QTest::newRow("a companion's target asked by another line")
            << names({"a.JPG+a.xmp", "b.txt"}) << none << false << names({"Rome.JPG", "Rome.xmp"}) << "CC"
            << "Rome.xmp"
            << "Conflict: line 2 asks for Rome.xmp too, which a file of this group would get; neither is renamed";
        QTest::newRow("two groups to one base name")
            << names({"a.JPG+a.xmp", "b.JPG+b.xmp"}) << none << true << names({"c", "c"}) << "CC"
            << "c.xmp"
            << "Conflict: line 2 asks for the same name; neither is renamed";
        QTest::newRow("a companion's name given up earlier")
            << names({"a.JPG+a.xmp", "b.JPG+b.xmp"}) << none << true << names({"c", "a"}) << "RR"
            << "c.xmp"
            << "";
        QTest::newRow("a companion's name given up later")
            << names({"a.JPG+a.xmp", "b.NEF+b.xmp"}) << none << true << names({"b", "c"}) << "CR"
            << "b.xmp"
            << "Conflict: the entry beside line 2 gives b.xmp up only later in the pass, which a file of this group "
               "would get; a rename never replaces a file";
        QTest::newRow("groups swapped") << names({"a.JPG+a.xmp", "b.JPG+b.xmp"}) << none << true << names({"b", "a"})
                                        << "CC"
                                        << "b.xmp"
                                        << "Conflict: the name is taken (the entry beside line 2), and a rename "
                                           "never replaces a file";
        QTest::newRow("a plain line asks for a companion's name that stays")
            << names({"a.JPG+a.CR2", "x.CR2"}) << none << true << names({"a", "a"}) << "=C"
            << ""
            << "Conflict: the name is taken (the entry beside line 1), and a rename never replaces a file";
        QTest::newRow("a plain line takes a companion's name given up")
            << names({"a.JPG+a.CR2", "x.CR2"}) << none << true << names({"b", "a"}) << "RR"
            << "b.CR2"
            << "";
        QTest::newRow("a companion kept by a case change stays taken")
            << names({"a.JPG+a.CR2", "x.CR2"}) << none << false << names({"a.jpg", "a.CR2"}) << "RC"
            << ""
            << "Conflict: the name is taken (the entry beside line 1), and a rename never replaces a file";
    }

    void groups()
    {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, unlisted);
        QFETCH(bool, hideExt);
        QFETCH(QStringList, lines);
        QFETCH(QString, fates);
        QFETCH(QString, companionTargets);
        QFETCH(QString, reason);
        const RenamePlan plan = planFor(entries, lines, hideExt, unlisted);
        QCOMPARE(::fates(plan), fates);
        QCOMPARE(plan.companionTargets(0).join(u' '), companionTargets);
        const qsizetype first = fates.indexOf(QRegularExpression(QStringLiteral("[CX]")));
        QCOMPARE(first < 0 ? QString() : decisionReason(plan.decision(static_cast<int>(first))), reason);
        // A group counts once.
        QCOMPARE(plan.renameCount(), static_cast<int>(fates.count(u'R')));
    }

    // Groups decided again one edit or one pass at a time end where deciding
    // the whole sheet ends: companions' names asked, given up and taken,
    // passes where a group fails and is put back, or is left split.
    void groupsMatchWholeSheet()
    {
        QRandomGenerator random(20270301);
        QRandomGenerator preparing(20270103);
        const QStringList bases = names({"a", "b", "c", "d", "e"});
        const QStringList pool = names({"a", "b", "c", "d", "e", "f", "", "a.CR2", "b.xmp", "a/b"});
        const QStringList companionExtensions = names({".CR2", ".xmp", ".JPG.xmp"});
        for (int round = 0; round < 400; ++round) {
            const bool hideExt = random.bounded(3) != 0;
            QStringList entries;
            const int count = 1 + static_cast<int>(random.bounded(5));
            for (int entry = 0; entry < count; ++entry) {
                QString text = bases[entry] + (random.bounded(4) == 0 ? u".CR2"_qs : u".JPG"_qs);
                if (!text.endsWith(u".CR2"_qs) && random.bounded(3) != 0) {
                    for (const QString &extension : companionExtensions) {
                        if (random.bounded(2) == 0)
                            text += u'+' + bases[entry] + extension;
                    }
                }
                entries.append(text);
            }
            const QStringList unlisted{QStringLiteral("f.xmp")};
            QStringList lines;
            for (int line = 0; line < count; ++line)
                lines.append(pool[random.bounded(pool.size())]);
            RenamePlan live = planFor(entries, lines, hideExt, unlisted);
            for (int step = 0; step < 6; ++step) {
                // The index of holders prepared a part further now and then.
                if (preparing.bounded(3) == 0)
                    live.prepareHolders(preparing.bounded(static_cast<quint32>(count) + 1));
                if (random.bounded(2) == 0) {
                    const int line = static_cast<int>(random.bounded(count));
                    lines[line] = pool[random.bounded(pool.size())];
                    live.updateLines(line, 1, reader(lines));
                } else {
                    // The pass as the disk has it: a group renamed whole, put
                    // back whole (left out), or left split with its main file
                    // renamed and its companions not.
                    std::vector<std::pair<int, QString>> renamed;
                    QHash<int, QStringList> companionsAfter;
                    for (int line = 0; line < qMin(count, live.lineCount()); ++line) {
                        if (live.fate(line) != LineFate::Rename || random.bounded(6) == 0)
                            continue;
                        QStringList members = entries[line].split(u'+');
                        const QString main = members.takeFirst();
                        const bool split = !members.isEmpty() && random.bounded(6) == 0;
                        QStringList now;
                        for (const QString &companion : std::as_const(members))
                            now.append(split ? companion : *companionTarget(main, live.target(line), companion));
                        renamed.emplace_back(line, live.target(line));
                        companionsAfter.insert(line, now);
                        entries[line] = QStringList(live.target(line)).join(u'+');
                        if (!now.isEmpty())
                            entries[line] += u'+' + now.join(u'+');
                    }
                    live.entriesRenamed(renamed, reader(lines),
                                        [&companionsAfter](int entry) { return companionsAfter.value(entry); });
                }
                const RenamePlan whole = planFor(entries, lines, hideExt, unlisted);
                QCOMPARE(fates(live), fates(whole));
                QCOMPARE(live.renameCount(), whole.renameCount());
                QCOMPARE(live.conflictCount(), whole.conflictCount());
                for (int line = 0; line < whole.lineCount(); ++line) {
                    QCOMPARE(live.decision(line).reason, whole.decision(line).reason);
                    QCOMPARE(live.decision(line).member, whole.decision(line).member);
                    QCOMPARE(live.companionTargets(line), whole.companionTargets(line));
                }
            }
        }
    }

    // A load that shows each entry's own line but where a kept edit stands
    // is decided reading only the edited lines; it must decide what reading
    // every line decides.
    void linesAsLoaded_data()
    {
        // Each edit is "line:text" with the line counted from 0, and it must lie below lineCount,
        // as linesAsLoaded() writes to that index. Nothing after the colon means an emptied line.
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("hideExt");
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<QStringList>("edits"); // "line:text"

        const QStringList mixed =
            names({"a.txt", "b", ".profile", "c.tar.gz", "name.", "dir.d/", "!x.txt", "!y/", "é.JPG"});
        const QStringList files = names({"a.txt", "b.txt", "c.txt", "d/"});
        const QStringList none;
        QTest::newRow("extensions hidden") << mixed << true << 9 << none;
        QTest::newRow("extensions shown") << mixed << false << 9 << none;
        QTest::newRow("partial sheet") << mixed << true << 4 << none;
        QTest::newRow("lines below the last entry") << mixed << true << 11 << none;
        QTest::newRow("empty folder") << QStringList() << true << 0 << none;
        QTest::newRow("edit: renames") << files << true << 4 << names({"0:x"});
        QTest::newRow("edit: takes a name given up earlier") << files << true << 4 << names({"0:x", "1:a"});
        QTest::newRow("edit: takes a name given up later") << files << true << 4 << names({"0:b", "1:x"});
        QTest::newRow("edits: swap") << files << true << 4 << names({"0:b", "1:a"});
        QTest::newRow("edits: one name asked twice") << files << true << 4 << names({"0:z", "2:z"});
        QTest::newRow("edit: emptied line") << files << true << 4 << names({"2:"});
        QTest::newRow("edit: invalid name") << files << false << 4 << names({"3:a/b"});
        QTest::newRow("edit: entry cannot be renamed") << mixed << true << 9 << names({"6:new"});
        QTest::newRow("edit: below the last entry") << files << true << 6 << names({"5:extra"});
    }

    void linesAsLoaded()
    {
        QFETCH(QStringList, entries);
        QFETCH(bool, hideExt);
        QFETCH(int, lineCount);
        QFETCH(QStringList, edits);
        RenamePlan asLoaded;
        asLoaded.setFolder(planEntries(entries), {}, hideExt);

        QStringList lines;
        for (int line = 0; line < lineCount; ++line) {
            if (line >= asLoaded.entryCount()) {
                lines.append(line % 2 == 0 ? QStringLiteral("extra") : QString());
                continue;
            }
            const ListedEntry &entry = asLoaded.entry(line);
            if (!entry.renamable)
                lines.append(QString());
            else
                lines.append(!entry.folder && hideExt ? nameWithoutExtension(entry.name) : entry.name);
        }
        std::vector<int> edited;
        for (const QString &edit : std::as_const(edits)) {
            const int line = edit.section(u':', 0, 0).toInt();
            lines[line] = edit.section(u':', 1);
            edited.push_back(line);
        }
        asLoaded.setLinesAsLoaded(lineCount, edited, reader(lines));
        RenamePlan read;
        read.setFolder(planEntries(entries), {}, hideExt);
        read.setLines(lineCount, reader(lines));

        QCOMPARE(fates(asLoaded), fates(read));
        for (int line = 0; line < lineCount; ++line) {
            QCOMPARE(asLoaded.decision(line).reason, read.decision(line).reason);
            QCOMPARE(asLoaded.decision(line).target, read.decision(line).target);
            QCOMPARE(asLoaded.decision(line).holder, read.decision(line).holder);
        }
        QCOMPARE(asLoaded.renameCount(), read.renameCount());
        QCOMPARE(asLoaded.conflictCount(), read.conflictCount());
        QCOMPARE(asLoaded.refusedCount(), read.refusedCount());
    }

    void plainInput_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plain");
        // CR LF has to become one break; replacing the two characters separately would add an
        // empty line and shift the names below it.
        QTest::newRow("CR LF") << "a\r\nb"
                               << "a\nb";
        QTest::newRow("CR alone") << "a\rb\r"
                                  << "a\nb\n";
        QTest::newRow("separators") << u"a\u2028b\u2029c"_qs << "a\nb\nc";
        QTest::newRow("frame markers dropped") << u"a\ufdd0b\ufdd1"_qs << "ab";
        QTest::newRow("tab stays") << "a\tb"
                                   << "a\tb";
    }

    void plainInput()
    {
        QFETCH(QString, text);
        QFETCH(QString, plain);
        QCOMPARE(plainSheetInput(text), plain);
        // Each break counts as two characters in the sheet's length, though it is one in the text:
        // "a\nb" has 3 characters and a length of 4.
        QCOMPARE(sheetLength(plain), plain.size() + plain.count(u'\n'));
    }
};

// The test class is defined in this source file, so the .moc include that follows has to stay: it
// supplies the definitions that Q_OBJECT declares, and linking fails without them.
QTEST_MAIN(TestRenamePlan)
#include "tst_renameplan.moc"
