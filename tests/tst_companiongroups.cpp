// Which files go together as one group, which file leads it, and the names
// its companions get when the main file is renamed.
#include "NameList.h"
#include "core/CompanionGroups.h"

#include <QTest>

namespace {

// "main[companion,companion]" for every group, "; " between groups, in
// list order; "name/" in the input is a folder.
QString groupsOf(const QStringList &entries)
{
    QStringList names;
    // Kept beside the names, with the same index, because the trailing slash that marks a folder
    // is cut off before the name goes into the list.
    std::vector<bool> folder;
    for (QString entry : entries) {
        // The slash is looked up before it is chopped: "k.JPG/" becomes the name "k.JPG" with the
        // folder flag set.
        folder.push_back(entry.endsWith(u'/'));
        if (folder.back())
            entry.chop(1);
        names.append(entry);
    }
    // The grouping sees only a count and two callbacks by index: the name, and whether the entry
    // is a file. The views point into names, so that list must stay unchanged during the call. For
    // the first row below, mainOf holds 1 at indexes 0 and 2, the raw and the sidecar of entry 1.
    const CompanionGrouping grouping = groupCompanions(
        static_cast<int>(names.size()), [&names](int i) { return QStringView(names[i]); },
        [&folder](int i) { return !folder[static_cast<std::size_t>(i)]; });
    QStringList groups;
    for (int main = 0; main < names.size(); ++main) {
        QStringList companions;
        for (int file = 0; file < names.size(); ++file) {
            // Each entry of mainOf is the index of the file it follows, or negative for a file
            // that follows none. Scanning all files for each main gives companions in list order,
            // wherever the main stands among them.
            if (grouping.mainOf[static_cast<std::size_t>(file)] == main)
                companions.append(names[file]);
        }
        // A main without companions prints nothing, so an empty expected text means that no group
        // was found at all.
        if (!companions.isEmpty())
            groups.append(names[main] + u'[' + companions.join(u',') + u']');
    }
    int companionCount = 0;
    for (const int main : grouping.mainOf)
        companionCount += main >= 0 ? 1 : 0;
    // A wrong total is returned as a text that matches no expected row, so the comparison in
    // groups() fails and shows both numbers.
    if (companionCount != grouping.companionCount)
        return QStringLiteral("companionCount %1, counted %2").arg(grouping.companionCount).arg(companionCount);
    return groups.join(QStringLiteral("; "));
}

} // namespace

// Qt Test runs each slot once per row of the slot with the same name plus "_data"; renaming one of
// a pair without the other separates the rows from their test.
class TestCompanionGroups : public QObject
{
    Q_OBJECT

private slots:
    void groups_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("groups");
        QTest::newRow("raw and sidecar beside a jpeg")
            << names({"IMG_0001.CR2", "IMG_0001.JPG", "IMG_0001.xmp", "IMG_0002.JPG"})
            << "IMG_0001.JPG[IMG_0001.CR2,IMG_0001.xmp]";
        QTest::newRow("extensions in any case")
            << names({"img.Cr2", "img.jpeg", "img.XMP", "img.Aae"}) << "img.jpeg[img.Cr2,img.XMP,img.Aae]";
        QTest::newRow("heic with its edits") << names({"IMG_5.AAE", "IMG_5.HEIC"}) << "IMG_5.HEIC[IMG_5.AAE]";
        // Groups have one level: a.CR2.xmp names the raw file, but follows a.JPG like the raw
        // itself.
        QTest::newRow("NAME.EXT.xmp of the main and of the raw")
            << names({"a.CR2", "a.CR2.xmp", "a.JPG", "a.JPG.xmp"}) << "a.JPG[a.CR2,a.CR2.xmp,a.JPG.xmp]";
        QTest::newRow("NAME.EXT.xmp in another case") << names({"a.JPG", "a.jpg.XMP"}) << "a.JPG[a.jpg.XMP]";
        // a.png and a.txt are not in the list, so their sidecars do not fall back to a.JPG, though
        // the part before the first dot is the same.
        QTest::newRow("NAME.EXT.xmp of no member stays") << names({"a.JPG", "a.png.xmp", "a.txt.xmp"}) << "";
        QTest::newRow("a sidecar without a main file stays") << names({"b.txt", "b.xmp", "c.srt", "d.JPG"}) << "";
        // Without a picture or video the raw file takes the lead, which it gives up in the first
        // row, where a JPG stands beside it.
        QTest::newRow("a raw file alone leads its sidecars")
            << names({"c.NEF", "c.NEF.xmp", "c.xmp"}) << "c.NEF[c.NEF.xmp,c.xmp]";
        QTest::newRow("a raw file alone is no group") << names({"c.NEF", "d.ARW"}) << "";
        // With two raws nothing says which one leads, so d.xmp is left alone too. The next row
        // adds d.JPG, which settles it.
        QTest::newRow("two raws without a picture: no group") << names({"d.CR2", "d.DNG", "d.xmp"}) << "";
        QTest::newRow("two raws beside a picture both join")
            << names({"d.CR2", "d.DNG", "d.JPG"}) << "d.JPG[d.CR2,d.DNG]";
        // An unclear lead dissolves the whole group: neither the raw nor the sidecar is given to
        // one of the two pictures.
        QTest::newRow("two possible mains: no group") << names({"e.CR2", "e.HEIC", "e.JPG", "e.xmp"}) << "";
        QTest::newRow("the same picture in two cases: no group") << names({"e.JPG", "e.jpg", "e.xmp"}) << "";
        QTest::newRow("picture and video of one name: no group") << names({"h.AAE", "h.JPG", "h.MOV"}) << "";
        // f.en.srt is missing from the result: its base is "f.en", not "f".
        QTest::newRow("a video with its subtitles")
            << names({"f.THM", "f.ass", "f.en.srt", "f.mp4", "f.srt", "f.sub", "f.vtt"})
            << "f.mp4[f.THM,f.ass,f.srt,f.sub,f.vtt]";
        QTest::newRow("a raw beside a video stays") << names({"g.CR2", "g.MOV"}) << "";
        // Only extensions ignore case. Here three spellings of the base make three separate names,
        // each with a single file.
        QTest::newRow("base names compare exactly") << names({"IMG_1.JPG", "img_1.CR2", "Img_1.xmp"}) << "";
        // The folder k.JPG cannot lead k.xmp, and the folder m.xmp cannot follow m.JPG. The
        // indexes still count folders: m.JPG is entry 2 and its raw entry 4.
        QTest::newRow("folders take no part")
            << names({"k.JPG/", "k.xmp", "m.JPG", "m.xmp/", "m.CR2"}) << "m.JPG[m.CR2]";
        // Were an empty base allowed, .JPG would take .xmp as its companion.
        QTest::newRow("a dot name is no base") << names({".JPG", ".xmp", "..xmp"}) << "";
        QTest::newRow("groups side by side") << names({"p1.CR2", "p1.JPG", "p2.CR2", "p2.JPG", "p2.xmp", "p3.txt"})
                                             << "p1.JPG[p1.CR2]; p2.JPG[p2.CR2,p2.xmp]";
        QTest::newRow("other extensions are no companions") << names({"q.JPG", "q.txt", "q.png", "q"}) << "";
    }

    void groups()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, groups);
        // Both sides are one text, so the order of groups and of companions is checked as well.
        QCOMPARE(groupsOf(entries), groups);
    }

    // The one list of RAW formats, which the date-taken reader asks too.
    void rawFileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("raw");
        QTest::newRow("canon") << QStringLiteral("IMG_1.CR2") << true;
        QTest::newRow("small letters") << QStringLiteral("dsc.nef") << true;
        QTest::newRow("picture") << QStringLiteral("IMG_1.JPG") << false;
        // The last extension decides, so a sidecar is not taken for the raw file it belongs to.
        QTest::newRow("sidecar of a raw") << QStringLiteral("IMG_1.CR2.xmp") << false;
        // The whole name is "cr2": without a dot it is a base, not an extension.
        QTest::newRow("no extension") << QStringLiteral("cr2") << false;
        QTest::newRow("dot name") << QStringLiteral(".cr2") << false;
    }

    void rawFileNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, raw);
        QCOMPARE(isRawFileName(name), raw);
    }

    void companionTargets_data()
    {
        QTest::addColumn<QString>("main");
        QTest::addColumn<QString>("mainTarget");
        QTest::addColumn<QString>("companion");
        QTest::addColumn<QString>("target"); // "-": refused
        // The base IMG_0001 is replaced by Rome_01 and the rest of the companion's name, ".CR2",
        // is kept as it was.
        QTest::newRow("raw keeps its extension") << "IMG_0001.JPG"
                                                 << "Rome_01.JPG"
                                                 << "IMG_0001.CR2"
                                                 << "Rome_01.CR2";
        QTest::newRow("sidecar keeps its case") << "IMG_0001.JPG"
                                                << "Rome_01.JPG"
                                                << "IMG_0001.xmp"
                                                << "Rome_01.xmp";
        QTest::newRow("sidecar of the main") << "IMG_0001.JPG"
                                             << "Rome_01.JPG"
                                             << "IMG_0001.JPG.xmp"
                                             << "Rome_01.JPG.xmp";
        QTest::newRow("sidecar of the raw") << "IMG_0001.JPG"
                                            << "Rome_01.JPG"
                                            << "IMG_0001.CR2.xmp"
                                            << "Rome_01.CR2.xmp";
        // The new base runs to the last dot of the target: "b.c", not "b".
        QTest::newRow("a base with dots") << "a.JPG"
                                          << "b.c.JPG"
                                          << "a.CR2"
                                          << "b.c.CR2";
        // The companion starts with the main's full name, so it takes the full new name,
        // "Rome.jpg", and adds ".xmp".
        QTest::newRow("the main's extension in lower case: its sidecar follows") << "IMG.JPG"
                                                                                 << "Rome.jpg"
                                                                                 << "IMG.JPG.xmp"
                                                                                 << "Rome.jpg.xmp";
        QTest::newRow("the main's extension in lower case: the raw keeps its own") << "IMG.JPG"
                                                                                   << "Rome.jpg"
                                                                                   << "IMG.CR2"
                                                                                   << "Rome.CR2";
        // "IMG.jpg" is not the main's exact name "IMG.JPG", so only the base is replaced and
        // ".jpg.xmp" stays.
        QTest::newRow("a sidecar in its own case keeps it") << "IMG.JPG"
                                                            << "Rome.JPG"
                                                            << "IMG.jpg.xmp"
                                                            << "Rome.jpg.xmp";
        // The main's extension may change its case, as above, but not become another one; then
        // there is no target for the companion.
        QTest::newRow("another extension is refused") << "IMG.JPG"
                                                      << "IMG.png"
                                                      << "IMG.CR2"
                                                      << "-";
        QTest::newRow("no extension is refused") << "IMG.JPG"
                                                 << "Rome"
                                                 << "IMG.CR2"
                                                 << "-";
    }

    void companionTargets()
    {
        QFETCH(QString, main);
        QFETCH(QString, mainTarget);
        QFETCH(QString, companion);
        QFETCH(QString, target);
        // A refusal comes back as an empty optional; "-" stands in for it so that refused and
        // accepted rows share one column.
        QCOMPARE(companionTarget(main, mainTarget, companion).value_or(QStringLiteral("-")), target);
    }

    void summary()
    {
        QCOMPARE(companionSummary(QStringLiteral("IMG_0001.JPG"),
                                  {QStringLiteral("IMG_0001.CR2"), QStringLiteral("IMG_0001.xmp")}),
                 QStringLiteral("+ CR2, xmp"));
        // The base reaches to the main's last dot, "a.b", so what is left of the sidecar's name is
        // "JPG.xmp" and not "b.JPG.xmp".
        QCOMPARE(companionSummary(QStringLiteral("a.b.JPG"), {QStringLiteral("a.b.JPG.xmp")}),
                 QStringLiteral("+ JPG.xmp"));
    }
};

// The class with Q_OBJECT stands in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TestCompanionGroups)
#include "tst_companiongroups.moc"
