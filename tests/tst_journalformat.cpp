// The journal's records as bytes, and the history read from journals: a
// torn or damaged record is never read as a record, a name that could lead
// out of its folder makes the whole plan unreadable, and the history keeps
// what its undos left and stays bounded.
#include "core/JournalFormat.h"
#include "core/PassHistory.h"

#include <QTest>

namespace {

// Builds a header that passes every check of the reader: an absolute folder path, a plain id, and
// a step count equal to the size of steps(). Tests that need a bad header change one field of this
// one, so that field alone explains the refusal.
JournalHeader header(JournalKind kind = JournalKind::Pass, const QByteArray &id = "p1", const QByteArray &undoes = {})
{
    JournalHeader header;
    header.kind = kind;
    header.id = id;
    header.startMs = 1700000000000;
    header.folders = {{"/home/me/photos", {2049, 123456, {}, 0}}};
    // Must stay equal to the number of steps in steps(): a plan of another length is refused as
    // BadNames, which would hide what a test means to show.
    header.stepCount = 3;
    header.undoes = undoes;
    return header;
}

// The order matters: c.jpg can take the name a.jpg because the step before has moved a.jpg to
// b.jpg, and the last step changes only the case of a letter. The size is not set here, so it
// reads back as -1. The inodes 11, 12 and 13 let a test tell which step it got.
std::vector<JournalStep> steps()
{
    return {{"a.jpg", "b.jpg", 11, 0, 0, 5, 0}, {"c.jpg", "a.jpg", 12, 0, 0, 5, 1}, {"d.jpg", "D.jpg", 13, 0, 0, 5, 2}};
}

// inEffect holds one flag per step of the plan, in plan order, while handled counts how many steps
// were tried. The two are separate: an undo can have handled two steps with only the first in
// effect.
JournalEnd end(JournalEndKind kind, std::uint32_t handled, std::vector<bool> inEffect)
{
    return {kind, handled, std::move(inEffect)};
}

// A whole journal: header, plan, a temporary name, progress, end.
QByteArray wholeJournal()
{
    QByteArray bytes = journalRecord(JournalRecord::Header, encodeHeader(header()));
    bytes += journalRecord(JournalRecord::Steps, encodeSteps(steps()));
    bytes += journalRecord(JournalRecord::Temporary, encodeTemporary(2, "quillet-renaming-7-0.jpg"));
    bytes += journalRecord(JournalRecord::Progress, encodeProgress(2));
    // Three flags for three steps: the number must match the header's step count, or the End is
    // refused on reading. The middle step counts as tried but not in effect.
    bytes += journalRecord(JournalRecord::End, encodeEnd(end(JournalEndKind::Ran, 3, {true, false, true})));
    return bytes;
}

// Builds what the history functions work on, without any bytes. The id goes into the digest and
// its header alike, undoes carries the id of the pass an undo belongs to, and a journalEnd of
// nullopt stands for a journal that was interrupted.
JournalDigest digest(const QByteArray &id, std::int64_t startMs, std::optional<JournalEnd> journalEnd,
                     JournalKind kind = JournalKind::Pass, const QByteArray &undoes = {})
{
    JournalDigest digest;
    digest.id = id;
    digest.header = header(kind, id, undoes);
    digest.header.startMs = startMs;
    digest.end = std::move(journalEnd);
    return digest;
}

// Takes the step count from the plan before the plan is moved away; after the move its size could
// no longer be relied on.
JournalContents contents(std::vector<JournalStep> plan, std::optional<JournalEnd> journalEnd)
{
    JournalContents contents;
    contents.header.stepCount = static_cast<std::uint32_t>(plan.size());
    contents.steps = std::move(plan);
    contents.end = std::move(journalEnd);
    return contents;
}

// Turns a plan into "before->after" strings, so that a failed comparison prints the names, and
// order and length are compared along with them.
QByteArrayList names(const std::vector<JournalStep> &plan)
{
    QByteArrayList list;
    for (const JournalStep &step : plan)
        list.append(step.before + "->" + step.after);
    return list;
}

// The product 86,400,000 still fits an int, but 400 days of it do not fit 32 bits. The 64-bit type
// makes the later multiplications by days come out right.
constexpr std::int64_t kDayMs = 24 * 3600 * 1000;

} // namespace

// Each private slot is a test of its own that builds its journals afresh, so they share no state
// and can run in any order. A slot ending in _data fills the table of rows for the slot of the
// same name, which then runs once per row.
class TestJournalFormat : public QObject
{
    Q_OBJECT

private slots:
    // The first value is the well-known check value of CRC-32 for these nine digits, so a change
    // of polynomial, start value or final inversion shows here. Journals already on disk depend on
    // it.
    void checksumIsZlibs()
    {
        QCOMPARE(crc32("123456789"), 0xCBF43926u);
        // The second argument carries the checksum of the bytes before, so a record can be summed
        // in pieces: "12345" and then "6789" must give the same as all nine digits at once.
        QCOMPARE(crc32("6789", crc32("12345")), 0xCBF43926u);
    }

    void wholeJournalReadsBack()
    {
        const JournalReading reading = readJournal(wholeJournal());
        QCOMPARE(reading.problem, JournalProblem::None);
        const JournalContents &read = reading.contents;
        QCOMPARE(read.header.folders.size(), std::size_t(1));
        QCOMPARE(read.header.folders[0].path, QByteArray("/home/me/photos"));
        QCOMPARE(read.header.folders[0].identity.inode, std::uint64_t(123456));
        QCOMPARE(names(read.steps), (QByteArrayList{"a.jpg->b.jpg", "c.jpg->a.jpg", "d.jpg->D.jpg"}));
        QCOMPARE(read.steps[1].inode, std::uint64_t(12));
        QCOMPARE(read.temporaries.size(), std::size_t(1));
        QCOMPARE(read.temporaries[0].second, QByteArray("quillet-renaming-7-0.jpg"));
        QCOMPARE(read.progress, 2u);
        QVERIFY(read.end);
        QCOMPARE(read.end->inEffect, (std::vector<bool>{true, false, true}));
        QVERIFY(!read.tornTail);
        // wholeSize is where the last good record ends, which is the full length when nothing is
        // torn.
        QCOMPARE(read.wholeSize, std::int64_t(wholeJournal().size()));
    }

    // What a crash or a power loss leaves at the end of the file is not
    // read, and what came before it is.
    void tornTail_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("hasEnd");
        QTest::addColumn<bool>("hasTemporary");

        const QByteArray whole = wholeJournal();
        // Size of the End record with its frame, measured on the same End that wholeJournal()
        // writes. The cuts below go wrong if the two ever differ in size.
        const qsizetype endSize =
            journalRecord(JournalRecord::End, encodeEnd(end(JournalEndKind::Ran, 3, {true, false, true}))).size();
        const QByteArray withoutEnd = whole.chopped(endSize);
        QTest::newRow("end cut short") << whole.chopped(1) << false << true;
        // Removes the payload alone. The frame stands in front of it, so what remains announces an
        // End whose bytes never came.
        QTest::newRow("only the end's frame") << whole.chopped(endSize - kJournalFrameSize) << false << true;
        QByteArray flipped = whole;
        // The last byte holds the steps' flags, lowest bit first: true, false, true is 0x05, and
        // the change makes it 0x04. That would still be a well-formed End saying that the first
        // step is not in effect, so the checksum has to catch it.
        flipped[flipped.size() - 1] = static_cast<char>(flipped[flipped.size() - 1] ^ 0x01);
        QTest::newRow("end's last byte changed") << flipped << false << true;
        // Zeros can follow the data when a file grew on disk before its contents were written.
        // They must end the reading even though the CRC-32 of no bytes is itself 0.
        QTest::newRow("zeros after the plan's records") << withoutEnd + QByteArray(4096, '\0') << false << true;
        // The stale bytes start with a Header record whose checksum holds, and left() takes the
        // whole journal if it is shorter than 700 bytes. A reader that went on past that second
        // header could find an old End and report it as this journal's.
        QTest::newRow("old blocks after the records") << withoutEnd + whole.left(700) << false << true;
        // Goes back from the name to the start of its record: 8 payload bytes stand before the
        // name, and the frame before those.
        const qsizetype temporaryAt = withoutEnd.indexOf("quillet-renaming-") - 8 - kJournalFrameSize;
        // The payload is 8 bytes and a name of 24, with the frame on top, so 20 bytes are too few
        // for the record. Progress and End go with it.
        QTest::newRow("torn inside the temporary name") << whole.left(temporaryAt + 20) << false << false;
    }

    void tornTail()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, hasEnd);
        QFETCH(bool, hasTemporary);
        const JournalReading reading = readJournal(bytes);
        QCOMPARE(reading.problem, JournalProblem::None);
        QCOMPARE(reading.contents.steps.size(), std::size_t(3));
        QCOMPARE(bool(reading.contents.end), hasEnd);
        QCOMPARE(reading.contents.temporaries.empty(), !hasTemporary);
        // The damage is reported through tornTail and not as a problem: the journal stays usable
        // up to wholeSize, and only the bytes after that are left out.
        QVERIFY(reading.contents.tornTail);
        QVERIFY(reading.contents.wholeSize < bytes.size());
    }

    // Without a whole header and plan nothing of the journal is known.
    void unreadable_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("problem");

        const QByteArray head = journalRecord(JournalRecord::Header, encodeHeader(header()));
        // Encodes whatever plan it is given with a correct checksum behind a good header, so a
        // refusal comes from the plan's contents and not from damage.
        const auto plan = [&head](std::vector<JournalStep> planned) {
            return head + journalRecord(JournalRecord::Steps, encodeSteps(planned));
        };
        const auto withName = [&](const QByteArray &name) {
            std::vector<JournalStep> planned = steps();
            // Puts the bad name into the middle step and into its new name, so checking the first
            // step alone would not be enough.
            planned[1].after = name;
            return plan(planned);
        };
        QTest::newRow("empty file") << QByteArray() << int(JournalProblem::NoHeader);
        QTest::newRow("header torn") << head.chopped(3) << int(JournalProblem::NoHeader);
        QTest::newRow("plan missing") << head << int(JournalProblem::NoSteps);
        QTest::newRow("plan torn") << plan(steps()).chopped(1) << int(JournalProblem::NoSteps);
        // Both records are whole, but the header has to be the first record; the reader does not
        // search for it further on.
        QTest::newRow("plan first") << journalRecord(JournalRecord::Steps, encodeSteps(steps())) + head
                                    << int(JournalProblem::NoHeader);
        QTest::newRow("a name with a slash") << withName("../../etc/passwd") << int(JournalProblem::BadNames);
        QTest::newRow("the parent") << withName("..") << int(JournalProblem::BadNames);
        QTest::newRow("an empty name") << withName("") << int(JournalProblem::BadNames);
        // The length is given because a QByteArray made from a plain C string stops at the NUL.
        // Without it the name would be "a", which is a good name.
        QTest::newRow("a NUL") << withName(QByteArray("a\0b", 3)) << int(JournalProblem::BadNames);
        // The names here are good; it is the count that fails, one step where the header says
        // three. It shares the BadNames answer with the name checks.
        QTest::newRow("fewer steps than the header says")
            << head + journalRecord(JournalRecord::Steps, encodeSteps({steps()[0]})) << int(JournalProblem::BadNames);
        JournalHeader relative = header();
        relative.folders[0].path = "photos";
        QTest::newRow("a folder that is no whole path")
            << journalRecord(JournalRecord::Header, encodeHeader(relative)) +
                journalRecord(JournalRecord::Steps, encodeSteps(steps()))
            << int(JournalProblem::NoHeader);
        JournalHeader secondRelative = header();
        // The first folder stays good, so this row fails if only the first path is checked.
        secondRelative.folders.push_back({"../elsewhere", {2049, 7, {}, 0}});
        QTest::newRow("a second folder that is no whole path")
            << journalRecord(JournalRecord::Header, encodeHeader(secondRelative)) +
                journalRecord(JournalRecord::Steps, encodeSteps(steps()))
            << int(JournalProblem::NoHeader);
        JournalHeader noFolder = header();
        noFolder.folders.clear();
        QTest::newRow("no folder at all") << journalRecord(JournalRecord::Header, encodeHeader(noFolder)) +
                journalRecord(JournalRecord::Steps, encodeSteps(steps()))
                                          << int(JournalProblem::NoHeader);
        std::vector<JournalStep> strayFolder = steps();
        // The header lists one folder, so 0 is the one valid index and 1 is just past the end. It
        // has to be refused on reading, before anything uses it to look up a folder.
        strayFolder[2].folder = 1;
        QTest::newRow("a step in a folder the header does not list")
            << plan(strayFolder) << int(JournalProblem::BadNames);
        JournalHeader strayId = header();
        // An id with a slash in it makes the whole header unreadable, so no code further on gets
        // to see it.
        strayId.id = "../p1";
        QTest::newRow("an id that is a path") << journalRecord(JournalRecord::Header, encodeHeader(strayId)) +
                journalRecord(JournalRecord::Steps, encodeSteps(steps()))
                                              << int(JournalProblem::NoHeader);
    }

    void unreadable()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, problem);
        QCOMPARE(int(readJournal(bytes).problem), problem);
    }

    // A record with a good checksum but no sense (a temporary name with a
    // slash) ends the reading as a torn one does.
    void senselessRecordEndsTheReading()
    {
        QByteArray bytes = journalRecord(JournalRecord::Header, encodeHeader(header()));
        bytes += journalRecord(JournalRecord::Steps, encodeSteps(steps()));
        bytes += journalRecord(JournalRecord::Temporary, encodeTemporary(0, "x/y"));
        // This End is good in itself and would be accepted right after the plan. It must not be
        // read here, because the reader stops at the first record it refuses instead of skipping
        // it.
        bytes += journalRecord(JournalRecord::End, encodeEnd(end(JournalEndKind::Ran, 3, {true, true, true})));
        const JournalReading reading = readJournal(bytes);
        QCOMPARE(reading.problem, JournalProblem::None);
        QVERIFY(reading.contents.temporaries.empty());
        QVERIFY(!reading.contents.end);
        QVERIFY(reading.contents.tornTail);
    }

    // Listing reads no plan, so a damaged plan only shows when acted on.
    void listingStepsOverThePlan()
    {
        QByteArray bytes = wholeJournal();
        // The header does not contain these letters, so the first match lies in the plan. With 'x'
        // the name becomes "x.jpg", still a legal name, and only the plan's checksum shows the
        // damage.
        const qsizetype planAt = bytes.indexOf("c.jpg");
        bytes[planAt] = 'x';
        QCOMPARE(readJournal(bytes, false).problem, JournalProblem::None);
        // The plan is passed over, yet the records behind it are read, so a listing can tell a
        // finished pass from an interrupted one. The third call reads the same bytes with the plan
        // and refuses them.
        QVERIFY(readJournal(bytes, false).contents.end);
        QCOMPARE(readJournal(bytes, true).problem, JournalProblem::NoSteps);
    }

    void endBitsRoundTrip()
    {
        // With 21 flags the bits fill two bytes and five bits of a third, and setting every third
        // one gives each byte another pattern. A mistake at a byte border or in the last, partly
        // used byte would show.
        std::vector<bool> inEffect(21);
        for (std::size_t i = 0; i < inEffect.size(); i += 3)
            inEffect[i] = true;
        const auto decoded = decodeEnd(encodeEnd(end(JournalEndKind::LeftAsIs, 17, inEffect)), 21);
        QVERIFY(decoded);
        QCOMPARE(decoded->inEffect, inEffect);
        QCOMPARE(decoded->kind, JournalEndKind::LeftAsIs);
        // Two flags and three flags both fit one byte, so the length of the bits cannot tell them
        // apart; the End must still be refused when its number of steps is not the expected one.
        QVERIFY(!decodeEnd(encodeEnd(end(JournalEndKind::Ran, 3, {true, false})), 3));
    }

    // A crafted payload whose checksum holds is refused where it holds
    // anything the encoder never writes, so that what is read is what a
    // pass wrote: bits set past the last step of an End, a length past its
    // field's limit with nothing after it.
    void craftedPayloadRefused_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<int>("record");
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("stepCount");

        // One step in effect is 0x01. The 0x09 written over it adds bit 3, although the plan has
        // only bit 0 to offer.
        QByteArray strayBit = encodeEnd(end(JournalEndKind::Ran, 1, {true}));
        strayBit[strayBit.size() - 1] = char(0x09); // the step's bit and one past it
        QTest::newRow("end: a bit past the last step")
            << strayBit << int(JournalRecord::End) << int(kJournalVersion) << 1;
        QByteArray strayHigh = encodeEnd(end(JournalEndKind::Finished, 3, {false, true, false}));
        // The middle flag of three is 0x02, and 0x82 adds the top bit, the furthest from the
        // steps' own bits. Checking just the bit after the last step would miss it.
        strayHigh[strayHigh.size() - 1] = char(0x82);
        QTest::newRow("end: the last bit of the byte")
            << strayHigh << int(JournalRecord::End) << int(kJournalVersion) << 3;

        // A header whose undoes field says 300 bytes: past a name's limit.
        const auto longUndoes = [](QByteArray payload, qsizetype lengthAt) {
            // Writes the length lowest byte first: 300 is 1 * 256 + 44, so the bytes are 44 and 1.
            // The two higher bytes of the field are zero already. The payload comes in by value,
            // so the caller's copy is unchanged and can serve for the next row.
            payload[lengthAt] = char(300 & 0xFF);
            payload[lengthAt + 1] = char(300 >> 8);
            return payload;
        };
        // Its undoes, file system and birth time take the last 16 bytes: a length of 4 for the
        // empty undoes, a length of 4 for the empty file system, and 8 for the time. Cutting off
        // 12 leaves the undoes length last, hence size - 16 in both rows.
        const QByteArray third = encodeHeader(header(), 3);
        // The third version's header ends with the file system (a length
        // and its bytes) and the folder's birth time; the first version's
        // with undoes.
        QTest::newRow("header (first version): undoes longer than its limit, nothing after it")
            << longUndoes(third.chopped(12), third.size() - 16) << int(JournalRecord::Header) << 1 << 3;
        QTest::newRow("header (third version): undoes longer than its limit, the fields after it")
            << longUndoes(third, third.size() - 16) << int(JournalRecord::Header) << 3 << 3;
        // Today's has its kind, id, start and step count before undoes, the
        // folders after it.
        QTest::newRow("header: undoes longer than its limit, the folders after it")
            << longUndoes(encodeHeader(header()), 1 + 4 + header().id.size() + 8 + 4) << int(JournalRecord::Header)
            << int(kJournalVersion) << 3;
        JournalHeader longFileSystem = header();
        longFileSystem.folders[0].identity.fileSystem = QByteArray(65, 'f');
        QTest::newRow("header: a file system past its limit")
            << encodeHeader(longFileSystem) << int(JournalRecord::Header) << int(kJournalVersion) << 3;
        QTest::newRow("header (third version): a file system past its limit")
            << encodeHeader(longFileSystem, 3) << int(JournalRecord::Header) << 3 << 3;
        // A count of folders more than the payload could hold.
        QByteArray manyFolders = encodeHeader(header());
        // The count of folders and the length of the first path, 4 bytes each, stand right before
        // the path.
        const qsizetype countAt = manyFolders.indexOf("/home/me/photos") - 8;
        // Sets the third byte of a count stored lowest byte first, so 1 folder becomes 65536 + 1 =
        // 65537. The count has to be held against the bytes that are there before it is believed.
        manyFolders[countAt + 2] = char(1);
        QTest::newRow("header: more folders than its bytes hold")
            << manyFolders << int(JournalRecord::Header) << int(kJournalVersion) << 3;
    }

    void craftedPayloadRefused()
    {
        QFETCH(QByteArray, payload);
        QFETCH(int, record);
        QFETCH(int, version);
        QFETCH(int, stepCount);
        const auto type = static_cast<JournalRecord>(record);
        const auto journalVersion = static_cast<std::uint8_t>(version);
        QByteArray head = journalRecord(JournalRecord::Header, encodeHeader(header()));
        // A bad header is tried twice, by the decoder alone and inside a journal whose frames and
        // checksums are right. The plan is written in the same version as the header, so the
        // header's contents are the one reason left to refuse it.
        if (type == JournalRecord::Header) {
            QVERIFY(!decodeHeader(payload, journalVersion));
            head = journalRecord(JournalRecord::Header, payload, journalVersion);
            QCOMPARE(
                readJournal(head +
                            journalRecord(JournalRecord::Steps, encodeSteps(steps(), journalVersion), journalVersion))
                    .problem,
                JournalProblem::NoHeader);
            return;
        }
        QVERIFY(!decodeEnd(payload, std::uint32_t(stepCount)));
        JournalHeader counted = header();
        // Header and plan are brought to the row's step count together. If they disagreed, the
        // journal would fail as BadNames and the End would never be looked at.
        counted.stepCount = std::uint32_t(stepCount);
        std::vector<JournalStep> planned = steps();
        planned.resize(std::size_t(stepCount));
        const QByteArray journal = journalRecord(JournalRecord::Header, encodeHeader(counted)) +
            journalRecord(JournalRecord::Steps, encodeSteps(planned)) + journalRecord(type, payload);
        const JournalReading reading = readJournal(journal);
        // Header and plan are still good, so the journal as a whole is readable; the crafted End
        // is dropped like a torn one.
        QCOMPARE(reading.problem, JournalProblem::None);
        QVERIFY(!reading.contents.end);
        QVERIFY(reading.contents.tornTail);
    }

    // What tells the folder's drive and each item apart is read back; a
    // journal of the first version, which notes none of it, is still read
    // (and says so), and a record of another version than its header's is
    // not one of its records.
    void identityAndVersions()
    {
        JournalHeader noted = header();
        noted.folders[0].identity.fileSystem = "ef53:0123456789abcdef";
        noted.folders[0].identity.bornNs = 1690000000123456789;
        std::vector<JournalStep> planned = steps();
        planned[1].bornNs = 1690000000987654321;
        // Nanosecond times of this size lie far beyond 2^53, where a double no longer holds each
        // whole number. The final 1 would be lost if the value passed through one.
        planned[1].changedAtStartNs = 1700000000000000001;
        // More than 2^32, so a size cut to 32 bits on the way would not come back equal.
        planned[1].sizeBytes = 5000000000;
        // An empty file has the size 0, which must stay distinct from -1, the value read back for
        // the first step, whose size was never set.
        planned[2].sizeBytes = 0;
        const QByteArray today = journalRecord(JournalRecord::Header, encodeHeader(noted)) +
            journalRecord(JournalRecord::Steps, encodeSteps(planned));
        const JournalReading read = readJournal(today);
        QCOMPARE(read.problem, JournalProblem::None);
        QCOMPARE(read.contents.header.version, kJournalVersion);
        QCOMPARE(read.contents.header.folders, noted.folders);
        QCOMPARE(read.contents.steps[1].bornNs, planned[1].bornNs);
        QCOMPARE(read.contents.steps[1].changedAtStartNs, planned[1].changedAtStartNs);
        QCOMPARE(read.contents.steps[0].sizeBytes, std::int64_t(-1));
        QCOMPARE(read.contents.steps[1].sizeBytes, planned[1].sizeBytes);
        QCOMPARE(read.contents.steps[2].sizeBytes, std::int64_t(0));

        // The third version's layout: without the steps' folders, which it
        // knew not; the second's: without the sizes either.
        QByteArray thirdSteps;
        QByteArray secondSteps;
        for (const JournalStep &step : planned) {
            // Each version put its new fields at the end of a step, so an older layout is today's
            // with the tail cut off: 4 bytes for the folder, or 12 with the 8 of the size. The cut
            // is made step by step, since the fields follow each step and not the whole plan. No
            // count precedes the steps, so the pieces simply join.
            thirdSteps += encodeSteps({step}).chopped(4);
            secondSteps += encodeSteps({step}).chopped(12);
        }
        QCOMPARE(encodeSteps(planned, 3), thirdSteps);
        QCOMPARE(encodeSteps(planned, 2), secondSteps);
        // The expected bytes are cut by hand instead of taken from the versioned encoder, and the
        // encoder is compared with them above. A slip made alike in encoder and decoder therefore
        // does not cancel out.
        const JournalReading third = readJournal(journalRecord(JournalRecord::Header, encodeHeader(noted, 3), 3) +
                                                 journalRecord(JournalRecord::Steps, thirdSteps, 3));
        QCOMPARE(third.problem, JournalProblem::None);
        QCOMPARE(third.contents.header.version, std::uint8_t(3));
        QCOMPARE(third.contents.header.folders, noted.folders);
        QCOMPARE(third.contents.steps[1].sizeBytes, planned[1].sizeBytes);
        // Older plans name no folder, so their steps read back as folder 0, the one folder such a
        // header lists.
        QCOMPARE(third.contents.steps[2].folder, 0u);
        // The second version's header has the third's layout, so it is encoded as 3 and framed as
        // 2; only the steps differ.
        const JournalReading second = readJournal(journalRecord(JournalRecord::Header, encodeHeader(noted, 3), 2) +
                                                  journalRecord(JournalRecord::Steps, secondSteps, 2));
        QCOMPARE(second.problem, JournalProblem::None);
        QCOMPARE(second.contents.header.version, std::uint8_t(2));
        QCOMPARE(second.contents.header.folders, noted.folders);
        QCOMPARE(names(second.contents.steps), names(planned));
        QCOMPARE(second.contents.steps[1].bornNs, planned[1].bornNs);
        QCOMPARE(second.contents.steps[1].changedAtStartNs, planned[1].changedAtStartNs);
        QCOMPARE(second.contents.steps[1].sizeBytes, std::int64_t(-1));

        // The first version's layout: without those fields.
        QByteArray oldSteps;
        for (const JournalStep &step : steps())
            oldSteps += encodeSteps({step}).chopped(28);
        QCOMPARE(encodeSteps(steps(), 1), oldSteps);
        // The first version's header lacks the empty file system's length, 4 bytes, and the birth
        // time, 8 bytes.
        QCOMPARE(encodeHeader(header(), 1), encodeHeader(header(), 3).chopped(12));
        const QByteArray old = journalRecord(JournalRecord::Header, encodeHeader(header(), 3).chopped(12), 1) +
            journalRecord(JournalRecord::Steps, oldSteps, 1);
        const QByteArray oldEnd = encodeEnd(end(JournalEndKind::Ran, 3, {true, true, false}));
        const JournalReading oldRead = readJournal(old + journalRecord(JournalRecord::End, oldEnd, 1));
        QCOMPARE(oldRead.problem, JournalProblem::None);
        QCOMPARE(oldRead.contents.header.version, std::uint8_t(1));
        QCOMPARE(oldRead.contents.header.folders, header().folders);
        QVERIFY(oldRead.contents.header.folders[0].identity.fileSystem.isEmpty());
        QCOMPARE(names(oldRead.contents.steps), names(steps()));
        QCOMPARE(oldRead.contents.steps[2].inode, std::uint64_t(13));
        QVERIFY(oldRead.contents.end);

        // The same End payload as above, but framed with today's version by default. It is left
        // out for its version alone, as the reading just before accepted the very same bytes.
        const JournalReading mixed = readJournal(old + journalRecord(JournalRecord::End, oldEnd));
        QCOMPARE(mixed.problem, JournalProblem::None);
        QVERIFY(!mixed.contents.end);
        QVERIFY(mixed.contents.tornTail);
        // When the plan is of another version than the header, it counts as missing and not as a
        // torn tail, since nothing can be done without a plan.
        QCOMPARE(readJournal(journalRecord(JournalRecord::Header, encodeHeader(header(), 1), 1) +
                             journalRecord(JournalRecord::Steps, encodeSteps(steps())))
                     .problem,
                 JournalProblem::NoSteps);
        // A version to come is no journal this program can read.
        QCOMPARE(readJournal(journalRecord(JournalRecord::Header, encodeHeader(header()), kJournalVersion + 1) +
                             journalRecord(JournalRecord::Steps, encodeSteps(steps()), kJournalVersion + 1))
                     .problem,
                 JournalProblem::NoHeader);
    }

    // A pass in several folders lists them in its header, each with what
    // tells it apart, and each step names its own; companions keep their
    // marks beside.
    void stepsNameTheirFolders()
    {
        JournalHeader twoFolders = header();
        twoFolders.folders.push_back({"/media/stick/DCIM", {2065, 99, "4d44:00000000deadbeef", 1690000000000000007}});
        std::vector<JournalStep> planned = steps();
        // Two steps move to the second folder and the first stays in folder 0, so a reader that
        // gave all steps the same folder would fail.
        planned[1].folder = 1;
        planned[2].folder = 1;
        planned[2].companionOf = 1;
        const QByteArray bytes = journalRecord(JournalRecord::Header, encodeHeader(twoFolders)) +
            journalRecord(JournalRecord::Steps, encodeSteps(planned));
        const JournalReading read = readJournal(bytes);
        QCOMPARE(read.problem, JournalProblem::None);
        QCOMPARE(read.contents.header.folders, twoFolders.folders);
        QCOMPARE(read.contents.steps.size(), std::size_t(3));
        for (std::size_t i = 0; i < planned.size(); ++i) {
            QCOMPARE(read.contents.steps[i].folder, planned[i].folder);
            QCOMPARE(read.contents.steps[i].companionOf, planned[i].companionOf);
        }
        // The folders come from the header, so a listing knows them without reading the plan.
        QCOMPARE(readJournal(bytes, false).contents.header.folders, twoFolders.folders);
        // The same steps under a header of one folder name a folder it has not.
        QCOMPARE(readJournal(journalRecord(JournalRecord::Header, encodeHeader(header())) +
                             journalRecord(JournalRecord::Steps, encodeSteps(planned)))
                     .problem,
                 JournalProblem::BadNames);
    }

    // Undo that ran takes every step it tried out of the history; one
    // finished after a crash only the steps it renamed back.
    void standingStepsAfterUndos_data()
    {
        QTest::addColumn<int>("undoEnd");
        QTest::addColumn<int>("handled");
        QTest::addColumn<QByteArrayList>("standing");

        // Both undo steps were tried, so both of their passes' steps leave the history, the failed
        // one too: of three steps the first remains.
        QTest::newRow("undo ran over two, one failed")
            << int(JournalEndKind::Ran) << 2 << QByteArrayList{"a.jpg->b.jpg"};
        // With one step handled, only the first undo step counts, D.jpg back to d.jpg. The other
        // was never tried, so its step still stands.
        QTest::newRow("undo cancelled after one")
            << int(JournalEndKind::Ran) << 1 << QByteArrayList{"a.jpg->b.jpg", "c.jpg->a.jpg"};
        // The numbers are those of the first row, and only the kind of end differs. Here the flags
        // decide: the failed step c.jpg->a.jpg is still in effect and stays.
        QTest::newRow("undo finished after a crash, one failed")
            << int(JournalEndKind::Finished) << 2 << QByteArrayList{"a.jpg->b.jpg", "c.jpg->a.jpg"};
    }

    void standingStepsAfterUndos()
    {
        QFETCH(int, undoEnd);
        QFETCH(int, handled);
        QFETCH(QByteArrayList, standing);
        // The pass: three steps, all in effect. Its undo renames the last
        // two back, newest first; the second of them failed.
        const JournalContents pass = contents(steps(), end(JournalEndKind::Ran, 3, {true, true, true}));
        // Each step back swaps the two names of a step of the pass and keeps its inode. The list
        // runs from the last step to the first, as a.jpg must be free of its later user before the
        // first file could return to it.
        std::vector<JournalStep> back = {{"D.jpg", "d.jpg", 13, 0, 0, 5, 2}, {"a.jpg", "c.jpg", 12, 0, 0, 5, 1}};
        const JournalContents undo = contents(
            back, end(static_cast<JournalEndKind>(undoEnd), static_cast<std::uint32_t>(handled), {true, false}));
        QCOMPARE(names(standingSteps(pass, {undo})), standing);
        QCOMPARE(names(standingSteps(pass, {})), names(steps()));
        // A pass without an end does not say which of its steps took effect, so none is counted as
        // standing.
        QVERIFY(standingSteps(contents(steps(), std::nullopt), {}).empty());
    }

    void passStandingsFollowTheirUndos()
    {
        // The digests are not in order of time, and the undos stand apart from their passes. The
        // result must be sorted by start, newest first, and each undo matched through its undoes
        // id.
        std::vector<JournalDigest> digests = {
            digest("old", 1000, end(JournalEndKind::Ran, 3, {true, true, false})),
            digest("undo-old", 1500, end(JournalEndKind::Ran, 1, {true, false, false}), JournalKind::Undo, "old"),
            digest("new", 2000, end(JournalEndKind::Ran, 3, {true, true, true})),
            digest("stopped", 3000, std::nullopt),
            digest("undo-new", 2500, std::nullopt, JournalKind::Undo, "new"),
        };
        // A digest with a problem text has no usable header. It gives no standing, and neither do
        // the two undos, which leaves three for five readable digests.
        digests.push_back(JournalDigest{"broken", {}, {}, 0, false, 0, QStringLiteral("damaged")});
        const std::vector<PassStanding> standings = passStandings(digests);
        QCOMPARE(standings.size(), std::size_t(3));
        // A standing refers to its digest by index, so it holds only as long as the vector is not
        // reordered or cut.
        QCOMPARE(digests[standings[0].digest].id, QByteArray("stopped"));
        QCOMPARE(standings[0].state, PassState::Interrupted);
        QCOMPARE(standings[1].state, PassState::UndoInterrupted);
        QCOMPARE(digests[standings[2].digest].id, QByteArray("old"));
        QCOMPARE(standings[2].state, PassState::PartlyUndone);
        // Two of the three steps took effect, and the undo that ran handled one of them, so 2 - 1
        // = 1 still stands.
        QCOMPARE(standings[2].renamed, 2);
        QCOMPARE(standings[2].standing, 1);
    }

    void laterPassesThatTouchTheNames_data()
    {
        QTest::addColumn<QByteArrayList>("later");
        QTest::addColumn<bool>("untouched");

        QTest::newRow("nothing later") << QByteArrayList{} << true;
        QTest::newRow("other names") << QByteArrayList{"x.jpg", "y.jpg"} << true;
        // The pass below made c.jpg into b.jpg. A later step from b.jpg means the file is no
        // longer under the name the pass gave it.
        QTest::newRow("renamed its new name on") << QByteArrayList{"b.jpg", "e.jpg"} << false;
        // Here the later step ends at c.jpg, so the old name is taken and the file could not go
        // back to it.
        QTest::newRow("took its old name") << QByteArrayList{"q.jpg", "c.jpg"} << false;
    }

    void laterPassesThatTouchTheNames()
    {
        QFETCH(QByteArrayList, later);
        QFETCH(bool, untouched);
        std::vector<std::vector<JournalStep>> laterSteps;
        // An empty row means no later pass at all, not a later pass with an empty step.
        if (!later.isEmpty())
            laterSteps.push_back({{later[0], later[1], 20, 0, 0, 0, 0}});
        const std::vector<JournalStep> pass = {{"c.jpg", "b.jpg", 12, 0, 0, 0, 0}};
        QCOMPARE(namesUntouchedLater(pass, laterSteps), untouched);
    }

    // The history keeps the newest passes of the last days, and the
    // journals that still wait for a decision.
    void historyStaysBounded()
    {
        // Far enough from zero that a start 300 days earlier is still a positive time.
        const std::int64_t now = 400 * kDayMs;
        std::vector<JournalDigest> digests;
        for (int i = 0; i < 205; ++i)
            digests.push_back(digest("p" + QByteArray::number(1000 + i), now - (205 - i) * 1000,
                                     end(JournalEndKind::Ran, 3, {true, true, true})));
        // This undo is newer than all the passes, yet it must go, because its pass is among the
        // five dropped. An undo lives as long as the pass it undoes.
        digests.push_back(digest("undo-p1000", now - 100, end(JournalEndKind::Ran, 1, {true, false, false}),
                                 JournalKind::Undo, "p1000"));
        digests.push_back(digest("undo-p1204", now - 50, end(JournalEndKind::Ran, 1, {true, false, false}),
                                 JournalKind::Undo, "p1204"));
        digests.push_back(digest("old", now - 91 * kDayMs, end(JournalEndKind::Ran, 3, {true, true, true})));
        digests.push_back(digest("old-stopped", now - 300 * kDayMs, std::nullopt));
        digests.push_back(digest("undo-gone", now - 10, end(JournalEndKind::Ran, 1, {true, false, false}),
                                 JournalKind::Undo, "no-such-pass"));
        // A broken journal has no start time in its header, so its age comes from the time in the
        // digest itself: 100 days is too old, one day is not.
        JournalDigest brokenOld{"broken-old", {}, {}, 0, false, now - 100 * kDayMs, QStringLiteral("damaged")};
        JournalDigest brokenNew{"broken-new", {}, {}, 0, false, now - kDayMs, QStringLiteral("damaged")};
        digests.push_back(brokenOld);
        digests.push_back(brokenNew);

        const std::vector<QByteArray> removed = journalsToRemove(digests, now);
        const QSet<QByteArray> gone(removed.begin(), removed.end());
        for (int i = 0; i < 5; ++i)
            QVERIFY2(gone.contains("p" + QByteArray::number(1000 + i)), "an old pass beyond the newest 200 stays");
        // The 200th pass counted back from p1204, since 1204 - 1005 + 1 = 200. It would be dropped
        // if the undos took places of their own among the 200.
        QVERIFY(!gone.contains("p1005"));
        QVERIFY(!gone.contains("p1204"));
        QVERIFY(gone.contains("undo-p1000"));
        QVERIFY(!gone.contains("undo-p1204"));
        QVERIFY(gone.contains("old"));
        // At 300 days it is the oldest journal here, but it has no end, and neither age nor number
        // may remove a journal that still waits for a decision.
        QVERIFY(!gone.contains("old-stopped"));
        QVERIFY(gone.contains("undo-gone"));
        QVERIFY(gone.contains("broken-old"));
        QVERIFY(!gone.contains("broken-new"));
        // Five old passes, undo-p1000, old, undo-gone and broken-old make 9, so nothing beyond
        // those named above was removed.
        QCOMPARE(gone.size(), 9);
    }
};

// Runs the tests without an application object, as none of them needs an event loop. The include
// after it brings in the meta-object code that Q_OBJECT needs when the class is declared in a
// source file.
QTEST_APPLESS_MAIN(TestJournalFormat)
#include "tst_journalformat.moc"
