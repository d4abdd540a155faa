/*
 * Turns a journal's records into bytes and back, refusing whatever the encoders here would not
 * have meant. A record is a 12-byte frame (two letters, type, version, payload length, checksum)
 * followed by its payload; journalRecord joins the two, and the encode functions make the payloads
 * with Writer. Reading goes the other way: readJournal walks from frame to frame, has
 * readJournalFrame and payloadMatches check each one, and hands the payload to the decode function
 * of its type, which reads it with Reader. The header comes first because its version, step count
 * and folder count govern how all later records are decoded. Encoder and decoder must agree field
 * by field for every version.
 */
#include "core/JournalFormat.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

using CrcTables = std::array<std::array<std::uint32_t, 256>, 4>;

// Table k gives the sum of a byte followed by k zero bytes.
constexpr CrcTables makeCrcTables()
{
    CrcTables tables{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        // One turn for each bit of the byte, lowest bit first: this is the reflected form of
        // CRC-32, which is why the sum shifts right and the polynomial is written with its bits
        // reversed.
        for (int k = 0; k < 8; ++k)
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        tables[0][n] = c;
    }
    // Each table is made from the one before it by running one more zero byte through table 0, so
    // table 0 must be complete first and k must rise.
    for (std::size_t k = 1; k < tables.size(); ++k) {
        for (std::uint32_t n = 0; n < 256; ++n)
            tables[k][n] = (tables[k - 1][n] >> 8) ^ tables[0][tables[k - 1][n] & 0xFF];
    }
    return tables;
}

// Being constexpr, the tables are worked out while compiling and are ready before any other static
// object could ask for a sum.
constexpr CrcTables kCrcTables = makeCrcTables();
// Limits journal ids as well as item names, since both are checked with isPlainItemName.
constexpr int kMaxNameBytes = 255;
// What tells a file system apart: its type and f_fsid, with room to spare.
constexpr std::uint32_t kMaxFileSystemBytes = 64;
constexpr std::uint32_t kMaxPathBytes = 1u << 16;
// A folder of a header at its shortest: an empty path and file system.
constexpr std::uint64_t kSmallestFolder = 4 + 8 + 8 + 4 + 8;

// Guards the decoders: their version tests are all of the form "at least N", so a number above
// kJournalVersion would otherwise be read as the newest layout.
bool knownVersion(std::uint8_t version)
{
    return version >= kJournalFirstVersion && version <= kJournalVersion;
}

// Collects fields without padding or tags, integers in little-endian order whatever the machine. A
// reader can therefore find a field only by reading all those before it in the same order.
class Writer
{
public:
    void u8(std::uint8_t value) { m_bytes.append(static_cast<char>(value)); }
    void u32(std::uint32_t value)
    {
        const std::uint32_t little = qToLittleEndian(value);
        m_bytes.append(reinterpret_cast<const char *>(&little), sizeof little);
    }
    void u64(std::uint64_t value)
    {
        const std::uint64_t little = qToLittleEndian(value);
        m_bytes.append(reinterpret_cast<const char *>(&little), sizeof little);
    }
    void i64(std::int64_t value) { u64(static_cast<std::uint64_t>(value)); }
    // The length goes in front as 4 bytes, so an empty value still takes 4 and a name of 5 bytes
    // takes 9.
    void bytes(const QByteArray &value)
    {
        u32(static_cast<std::uint32_t>(value.size()));
        m_bytes.append(value);
    }
    void reserve(qsizetype size) { m_bytes.reserve(size); }
    // Moves the buffer out: call it last, once the payload is complete.
    QByteArray take() { return std::move(m_bytes); }

private:
    QByteArray m_bytes;
};

// Reads what Writer wrote; every read past the end fails, and once one
// failed, all the following do.
class Reader
{
public:
    explicit Reader(QByteArrayView bytes)
        : m_bytes(bytes)
    { }

    // Values read after a failure are zeros or empty, so a decoder may read several fields in a
    // row and ask this once, but must ask before it relies on any of them.
    bool ok() const { return m_ok; }
    bool atEnd() const { return m_at == m_bytes.size(); }

    std::uint8_t u8()
    {
        if (!take(1))
            return 0;
        return static_cast<std::uint8_t>(m_bytes[m_at - 1]);
    }
    std::uint32_t u32()
    {
        // Put together byte by byte, lowest first, which matches Writer on any machine. Where the
        // bytes run out midway, the missing ones count as 0 and ok() turns false: with two bytes
        // left the result holds just those two.
        std::uint32_t value = 0;
        for (int shift = 0; shift < 32; shift += 8)
            value |= static_cast<std::uint32_t>(u8()) << shift;
        return value;
    }
    std::uint64_t u64()
    {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 8)
            value |= static_cast<std::uint64_t>(u8()) << shift;
        return value;
    }
    std::int64_t i64() { return static_cast<std::int64_t>(u64()); }
    // A length past the limit fails the reader, as a read past the end does.
    QByteArray bytes(std::uint32_t limit)
    {
        // The length is checked against the limit and then against what is left before anything is
        // copied, so a damaged length cannot cause a huge allocation.
        const std::uint32_t size = u32();
        if (m_ok && size > limit)
            m_ok = false;
        if (!m_ok || !take(size))
            return {};
        return m_bytes.sliced(m_at - size, size).toByteArray();
    }

private:
    bool take(qsizetype count)
    {
        // Compares with the bytes remaining rather than adding count to m_at, so the sum cannot
        // overflow. On failure m_at stays where it was.
        if (!m_ok || m_bytes.size() - m_at < count) {
            m_ok = false;
            return false;
        }
        m_at += count;
        return true;
    }

    QByteArrayView m_bytes;
    qsizetype m_at = 0;
    bool m_ok = true;
};

// Sums bytes 2 to 7 of the frame as they are written, then the payload. With type, version and
// length included, a damaged frame is caught even when its payload is intact. The head must stay
// byte for byte what journalRecord writes, or no record would match.
std::uint32_t frameCrc(JournalRecord type, std::uint8_t version, std::uint32_t length, QByteArrayView payload)
{
    const char head[6] = {static_cast<char>(type),
                          static_cast<char>(version),
                          static_cast<char>(length & 0xFF),
                          static_cast<char>((length >> 8) & 0xFF),
                          static_cast<char>((length >> 16) & 0xFF),
                          static_cast<char>((length >> 24) & 0xFF)};
    return crc32(payload, crc32(QByteArrayView(head, 6)));
}

// Does not check the size: at + 4 must lie within bytes, as readJournalFrame makes sure first. The
// cast to an unsigned byte keeps a value such as 0xFF from being sign-extended over the higher
// bytes where char is signed.
std::uint32_t readU32(QByteArrayView bytes, qsizetype at)
{
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + i])) << (8 * i);
    return value;
}

// A payload read whole: nothing may follow what was decoded.
template <typename T> std::optional<T> whole(const Reader &reader, T value)
{
    // Leftover bytes count as failure just as missing ones do, so a payload laid out for another
    // version is not accepted because its beginning happens to fit.
    if (!reader.ok() || !reader.atEnd())
        return std::nullopt;
    return value;
}

} // namespace

// Passing an earlier result as crc carries the sum on: crc32(b, crc32(a)) equals the sum of a
// followed by b, because the inversion at the end is undone at the start. frameCrc relies on this
// to sum head and payload without joining them.
std::uint32_t crc32(QByteArrayView data, std::uint32_t crc)
{
    // Four bytes a step through four tables (a plan of 10,000 renames is
    // some 700 KB, summed before the pass begins).
    crc = ~crc;
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(data.data());
    qsizetype left = data.size();
    for (; left >= 4; left -= 4, bytes += 4) {
        // The four bytes are combined by shifts, which needs no alignment of the data and gives
        // the same sum on every machine.
        crc ^= static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
            static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
        // The lowest byte came first and has three more after it, hence table 3; the highest came
        // last, hence table 0.
        crc = kCrcTables[3][crc & 0xFF] ^ kCrcTables[2][(crc >> 8) & 0xFF] ^ kCrcTables[1][(crc >> 16) & 0xFF] ^
            kCrcTables[0][crc >> 24];
    }
    // The zero to three bytes left over: 10 bytes take two steps of four and then two single ones.
    for (; left > 0; --left, ++bytes)
        crc = kCrcTables[0][(crc ^ *bytes) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Judges the frame alone. The checksum is only carried along, since it can be tested once the
// payload is there; payloadMatches does that.
std::optional<JournalFrame> readJournalFrame(QByteArrayView bytes)
{
    if (bytes.size() < kJournalFrameSize || bytes[0] != 'Q' || bytes[1] != 'J' ||
        !knownVersion(static_cast<std::uint8_t>(bytes[3])))
        return std::nullopt;
    const auto type = static_cast<std::uint8_t>(bytes[2]);
    // A range test, so the values of JournalRecord must run without a gap from Header to End.
    if (type < static_cast<std::uint8_t>(JournalRecord::Header) || type > static_cast<std::uint8_t>(JournalRecord::End))
        return std::nullopt;
    JournalFrame frame;
    frame.type = static_cast<JournalRecord>(type);
    frame.version = static_cast<std::uint8_t>(bytes[3]);
    frame.length = readU32(bytes, 4);
    frame.crc = readU32(bytes, 8);
    // Refused before the caller asks for the payload, so that a damaged length does not lead to a
    // read of up to 4 GB.
    if (frame.length > kJournalMaxPayload)
        return std::nullopt;
    return frame;
}

bool payloadMatches(const JournalFrame &frame, QByteArrayView payload)
{
    // The size is compared first: the sum is spared for a payload cut short, and the length that
    // goes into it is then the true one.
    return payload.size() == static_cast<qsizetype>(frame.length) &&
        frameCrc(frame.type, frame.version, frame.length, payload) == frame.crc;
}

// The payload must be laid out for the same version and be no longer than kJournalMaxPayload, as
// readJournalFrame refuses a longer one.
QByteArray journalRecord(JournalRecord type, QByteArrayView payload, std::uint8_t version)
{
    const auto length = static_cast<std::uint32_t>(payload.size());
    Writer frame;
    frame.reserve(kJournalFrameSize + payload.size());
    frame.u8('Q');
    frame.u8('J');
    frame.u8(static_cast<std::uint8_t>(type));
    frame.u8(version);
    frame.u32(length);
    frame.u32(frameCrc(type, version, length, payload));
    QByteArray record = frame.take();
    record.append(payload);
    return record;
}

// Accepts a single path component: nothing that could lead to another folder ("/", ".", "..") or
// end early as a C string. Emptiness is tested first, so memchr always gets real data. Since a
// failed Reader returns empty names, this refuses those too.
bool isPlainItemName(QByteArrayView name)
{
    if (name.isEmpty() || name.size() > kMaxNameBytes || name == "." || name == "..")
        return false;
    return std::memchr(name.data(), '/', static_cast<std::size_t>(name.size())) == nullptr &&
        std::memchr(name.data(), '\0', static_cast<std::size_t>(name.size())) == nullptr;
}

int JournalEnd::inEffectCount() const
{
    int count = 0;
    for (const bool renamed : inEffect)
        count += renamed ? 1 : 0;
    return count;
}

// From version 4 on a header lists any number of folders; before that the layout has room for one.
// decodeHeader must follow every change of order made here.
QByteArray encodeHeader(const JournalHeader &header, std::uint8_t version)
{
    Writer out;
    out.u8(static_cast<std::uint8_t>(header.kind));
    out.bytes(header.id);
    out.i64(header.startMs);
    if (version >= 4) {
        out.u32(header.stepCount);
        out.bytes(header.undoes);
        out.u32(static_cast<std::uint32_t>(header.folders.size()));
        for (const JournalFolder &folder : header.folders) {
            out.bytes(folder.path);
            out.u64(folder.identity.device);
            out.u64(folder.identity.inode);
            out.bytes(folder.identity.fileSystem);
            out.i64(folder.identity.bornNs);
        }
        return out.take();
    }
    // Only the first folder fits the older layouts. Without any, an empty one is written, which
    // decodeHeader turns down for its empty path.
    const JournalFolder folder = header.folders.empty() ? JournalFolder{} : header.folders.front();
    out.bytes(folder.path);
    out.u64(folder.identity.device);
    out.u64(folder.identity.inode);
    out.u32(header.stepCount);
    out.bytes(header.undoes);
    // Version 2 added these two at the end of the payload, apart from the rest of the folder, so
    // the fields of version 1 kept their places.
    if (version >= 2) {
        out.bytes(folder.identity.fileSystem);
        out.i64(folder.identity.bornNs);
    }
    return out.take();
}

std::optional<JournalHeader> decodeHeader(QByteArrayView payload, std::uint8_t version)
{
    if (!knownVersion(version))
        return std::nullopt;
    Reader in(payload);
    JournalHeader header;
    header.version = version;
    const std::uint8_t kind = in.u8();
    if (kind != static_cast<std::uint8_t>(JournalKind::Pass) && kind != static_cast<std::uint8_t>(JournalKind::Undo))
        return std::nullopt;
    header.kind = static_cast<JournalKind>(kind);
    header.id = in.bytes(kMaxNameBytes);
    header.startMs = in.i64();
    // Reads one folder in the order of version 4. In older layouts the file system and birth time
    // are not next to the inode, so they are left to the branch below.
    const auto readFolder = [&in, version] {
        JournalFolder folder;
        folder.path = in.bytes(kMaxPathBytes);
        folder.identity.device = in.u64();
        folder.identity.inode = in.u64();
        if (version >= 4) {
            folder.identity.fileSystem = in.bytes(kMaxFileSystemBytes);
            folder.identity.bornNs = in.i64();
        }
        return folder;
    };
    if (version >= 4) {
        header.stepCount = in.u32();
        header.undoes = in.bytes(kMaxNameBytes);
        const std::uint32_t count = in.u32();
        // Each folder takes at least this many bytes: a count beyond that is a lie.
        if (!in.ok() || count == 0 || count > static_cast<std::uint64_t>(payload.size()) / kSmallestFolder)
            return std::nullopt;
        header.folders.reserve(count);
        // Stops at the first failed read instead of filling the vector with empty folders up to
        // count.
        for (std::uint32_t i = 0; i < count && in.ok(); ++i)
            header.folders.push_back(readFolder());
    } else {
        header.folders.push_back(readFolder());
        header.stepCount = in.u32();
        header.undoes = in.bytes(kMaxNameBytes);
        if (version >= 2) {
            header.folders.front().identity.fileSystem = in.bytes(kMaxFileSystemBytes);
            header.folders.front().identity.bornNs = in.i64();
        }
    }
    // A folder is where renames will be made: a whole path, nothing less.
    for (const JournalFolder &folder : header.folders) {
        // An empty path from a failed read is refused here as well.
        if (!folder.path.startsWith('/') || folder.path.contains('\0'))
            return std::nullopt;
    }
    if (!isPlainItemName(header.id))
        return std::nullopt;
    // An undo must name the journal it undoes, and a plain pass must name none; any other
    // combination is refused.
    if (header.kind == JournalKind::Undo ? !isPlainItemName(header.undoes) : !header.undoes.isEmpty())
        return std::nullopt;
    return whole(in, header);
}

QByteArray encodeSteps(const std::vector<JournalStep> &steps, std::uint8_t version)
{
    Writer out;
    qsizetype size = 0;
    // 72 is the fixed part of a version 4 step: 8 for two name lengths, 8 for the inode, 24 for
    // three times, 4 for origin, 16 for two more times, 8 for the size and 4 for the folder. It
    // only sizes the buffer: older versions use less, and companion pairs come on top.
    for (const JournalStep &step : steps)
        size += 72 + step.before.size() + step.after.size();
    out.reserve(size);
    for (const JournalStep &step : steps) {
        out.bytes(step.before);
        out.bytes(step.after);
        out.u64(step.inode);
        out.i64(step.modifiedNs);
        out.i64(step.changedNs);
        out.i64(step.listedNs);
        out.u32(step.origin);
        // Each version appends its fields after those of the one before, so the tests stay
        // cumulative and in this order in both encodeSteps and decodeSteps.
        if (version >= 2) {
            out.i64(step.bornNs);
            out.i64(step.changedAtStartNs);
        }
        if (version >= 3)
            out.i64(step.sizeBytes);
        if (version >= 4)
            out.u32(step.folder);
    }
    std::vector<std::uint32_t> companions;
    // Companions go in a list behind all steps, as pairs of step and main step, in rising order
    // because i rises. Version 1 has no such list, and the links are then not written.
    for (std::size_t i = 0; i < steps.size() && version >= 2; ++i) {
        if (steps[i].companionOf != kNotCompanion)
            companions.push_back(static_cast<std::uint32_t>(i));
    }
    // No companions means no list at all, not a count of 0; decodeSteps tells the two cases apart
    // by whether bytes remain.
    if (!companions.empty()) {
        out.u32(static_cast<std::uint32_t>(companions.size()));
        for (const std::uint32_t step : companions) {
            out.u32(step);
            out.u32(steps[step].companionOf);
        }
    }
    return out.take();
}

std::optional<std::vector<JournalStep>> decodeSteps(QByteArrayView payload, std::uint32_t count,
                                                    std::uint32_t folderCount, std::uint8_t version)
{
    if (!knownVersion(version))
        return std::nullopt;
    Reader in(payload);
    std::vector<JournalStep> steps;
    // Each step takes at least this many bytes: a count beyond that is a lie.
    const std::uint64_t smallestStep = version >= 4 ? 74 : version >= 3 ? 70 : version >= 2 ? 62 : 46;
    // The smallest sizes are the fixed parts of 44, 60, 68 and 72 bytes plus one byte for each of
    // the two names. This is a rough bound for the reserve: with 740 bytes in version 4, a count
    // of 11 still passes and fails in the loop when the bytes run out.
    if (count > static_cast<std::uint64_t>(payload.size()) / smallestStep + 1)
        return std::nullopt;
    steps.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        JournalStep step;
        step.before = in.bytes(kMaxNameBytes);
        step.after = in.bytes(kMaxNameBytes);
        step.inode = in.u64();
        step.modifiedNs = in.i64();
        step.changedNs = in.i64();
        step.listedNs = in.i64();
        step.origin = in.u32();
        if (version >= 2) {
            step.bornNs = in.i64();
            step.changedAtStartNs = in.i64();
        }
        if (version >= 3) {
            step.sizeBytes = in.i64();
            if (step.sizeBytes < -1)
                return std::nullopt;
        }
        if (version >= 4) {
            step.folder = in.u32();
            // Keeps every decoded step's folder a valid index into the header's folders.
            if (step.folder >= folderCount)
                return std::nullopt;
        }
        if (!in.ok() || !isPlainItemName(step.before) || !isPlainItemName(step.after))
            return std::nullopt;
        steps.push_back(std::move(step));
    }
    if (version >= 2 && in.ok() && !in.atEnd()) {
        // The companions, as encodeSteps writes them and in no other form;
        // a plan of the first version knew no groups.
        const std::uint32_t companions = in.u32();
        // Zero is refused since encodeSteps leaves the list out then, and more entries than steps
        // could not all be different.
        if (companions == 0 || companions > count)
            return std::nullopt;
        // Signed and wider than a step number, so that -1 lies below step 0 and the first entry
        // may be step 0. Requiring each number to exceed the last also rules out duplicates.
        std::int64_t previous = -1;
        for (std::uint32_t i = 0; i < companions; ++i) {
            const std::uint32_t step = in.u32();
            const std::uint32_t main = in.u32();
            // Must come before the assignment below, which indexes steps with a number taken from
            // the payload.
            if (!in.ok() || step >= count || step <= previous || main == kNotCompanion)
                return std::nullopt;
            steps[step].companionOf = main;
            previous = step;
        }
    }
    return whole(in, std::move(steps));
}

QByteArray encodeTemporary(std::uint32_t step, const QByteArray &name)
{
    Writer out;
    out.u32(step);
    out.bytes(name);
    return out.take();
}

// Checks the name but not the step number, as the step count is not known here; readJournal
// compares it with the header.
std::optional<std::pair<std::uint32_t, QByteArray>> decodeTemporary(QByteArrayView payload)
{
    Reader in(payload);
    const std::uint32_t step = in.u32();
    QByteArray name = in.bytes(kMaxNameBytes);
    if (!isPlainItemName(name))
        return std::nullopt;
    return whole(in, std::make_pair(step, std::move(name)));
}

QByteArray encodeProgress(std::uint32_t handled)
{
    Writer out;
    out.u32(handled);
    return out.take();
}

std::optional<std::uint32_t> decodeProgress(QByteArrayView payload)
{
    Reader in(payload);
    const std::uint32_t handled = in.u32();
    return whole(in, handled);
}

QByteArray encodeEnd(const JournalEnd &end)
{
    Writer out;
    out.u8(static_cast<std::uint8_t>(end.kind));
    out.u32(end.handled);
    out.u32(static_cast<std::uint32_t>(end.inEffect.size()));
    std::uint8_t bits = 0;
    // One bit a step, the lowest bit of a byte first. For ten steps of which 0 and 9 are in
    // effect, the bytes are 0x01 and 0x02.
    for (std::size_t i = 0; i < end.inEffect.size(); ++i) {
        if (end.inEffect[i])
            bits |= static_cast<std::uint8_t>(1u << (i % 8));
        if (i % 8 == 7) {
            out.u8(bits);
            bits = 0;
        }
    }
    // Writes the last, partly filled byte; with a multiple of 8 steps the loop has already written
    // everything.
    if (end.inEffect.size() % 8 != 0)
        out.u8(bits);
    return out.take();
}

std::optional<JournalEnd> decodeEnd(QByteArrayView payload, std::uint32_t stepCount)
{
    Reader in(payload);
    JournalEnd end;
    const std::uint8_t kind = in.u8();
    if (kind < static_cast<std::uint8_t>(JournalEndKind::Ran) ||
        kind > static_cast<std::uint8_t>(JournalEndKind::LeftAsIs))
        return std::nullopt;
    end.kind = static_cast<JournalEndKind>(kind);
    end.handled = in.u32();
    const std::uint32_t count = in.u32();
    // The count is redundant with the header's and must agree with it, so that each bit belongs to
    // a step of the plan.
    if (!in.ok() || count != stepCount || end.handled > stepCount)
        return std::nullopt;
    end.inEffect.resize(count);
    std::uint8_t bits = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        // A fresh byte is fetched at steps 0, 8, 16 and so on. Should the payload run out, the
        // bits read as zeros and whole() refuses the result at the end.
        if (i % 8 == 0)
            bits = in.u8();
        end.inEffect[i] = (bits & (1u << (i % 8))) != 0;
    }
    // The bits past the last step are written as zeros.
    if (count % 8 != 0 && (bits >> (count % 8)) != 0)
        return std::nullopt;
    return whole(in, std::move(end));
}

// Header and steps are required, and their absence is a problem reported to the caller. Whatever
// follows may break off anywhere: reading then ends quietly with what was whole up to there.
JournalReading readJournal(const JournalBytes &bytes, std::int64_t size, bool withSteps)
{
    JournalReading reading;
    JournalContents &contents = reading.contents;
    std::int64_t at = 0;
    // The record at `at`, or nothing when no whole one stands there.
    const auto nextRecord = [&](bool readPayload) -> std::optional<std::pair<JournalFrame, QByteArray>> {
        // Works with what remains after `at`, so neither a cut frame nor a length reaching past
        // the end is read.
        if (size - at < kJournalFrameSize)
            return std::nullopt;
        const std::optional<JournalFrame> frame = readJournalFrame(bytes(at, kJournalFrameSize));
        if (!frame || size - at - kJournalFrameSize < frame->length)
            return std::nullopt;
        QByteArray payload;
        // Without the payload, the checksum stays untested: the record is stepped over by its
        // length alone.
        if (readPayload) {
            payload = bytes(at + kJournalFrameSize, frame->length);
            if (!payloadMatches(*frame, payload))
                return std::nullopt;
        }
        // Moves on only once the record is accepted, so after a failure `at` still marks the end
        // of the last good one.
        at += kJournalFrameSize + frame->length;
        return std::make_pair(*frame, std::move(payload));
    };

    const auto header = nextRecord(true);
    std::optional<JournalHeader> decoded;
    if (header && header->first.type == JournalRecord::Header)
        decoded = decodeHeader(header->second, header->first.version);
    if (!decoded) {
        // Returns, here and for the problems below, come before wholeSize and tornTail are set;
        // those two mean something only when the reading has no problem.
        reading.problem = JournalProblem::NoHeader;
        return reading;
    }
    contents.header = std::move(*decoded);

    const std::uint8_t version = contents.header.version;
    // With withSteps false the plan's names are neither fetched nor checked, and contents.steps is
    // left as it was; the record must still be of the right type and version.
    const auto steps = nextRecord(withSteps);
    if (!steps || steps->first.type != JournalRecord::Steps || steps->first.version != version) {
        reading.problem = JournalProblem::NoSteps;
        return reading;
    }
    if (withSteps) {
        std::optional<std::vector<JournalStep>> plan =
            decodeSteps(steps->second, contents.header.stepCount,
                        static_cast<std::uint32_t>(contents.header.folders.size()), version);
        if (!plan) {
            reading.problem = JournalProblem::BadNames;
            return reading;
        }
        contents.steps = std::move(*plan);
    }

    // Nothing is read past an End record; bytes after it count as a torn tail.
    while (at < size && !contents.end) {
        const std::int64_t recordStart = at;
        const auto record = nextRecord(true);
        if (!record)
            break;
        const QByteArray &payload = record->second;
        bool decodedRecord = false;
        // A record of another version than its journal's is none of its own.
        switch (record->first.version == version ? record->first.type : JournalRecord::Header) {
        case JournalRecord::Temporary:
            if (const auto temporary = decodeTemporary(payload);
                temporary && temporary->first < contents.header.stepCount) {
                // Every temporary name is kept, in the order written, even when several belong to
                // one step.
                contents.temporaries.push_back(*temporary);
                decodedRecord = true;
            }
            break;
        case JournalRecord::Progress:
            if (const auto handled = decodeProgress(payload); handled && *handled <= contents.header.stepCount) {
                // The highest count wins, so a lower one recorded later does not take progress
                // back.
                contents.progress = std::max(contents.progress, *handled);
                decodedRecord = true;
            }
            break;
        case JournalRecord::End:
            if (auto end = decodeEnd(payload, contents.header.stepCount)) {
                contents.end = std::move(*end);
                decodedRecord = true;
            }
            break;
        // A second header or plan is not accepted, and records of another version are sent here
        // too: decodedRecord stays false and reading ends.
        case JournalRecord::Header:
        case JournalRecord::Steps:
            break;
        }
        // A record whose checksum holds but whose contents make no sense
        // is no more trusted than a torn one: nothing after it is read.
        if (!decodedRecord) {
            // nextRecord has already moved past the record, so step back: wholeSize must end
            // before it.
            at = recordStart;
            break;
        }
    }
    contents.wholeSize = at;
    // For example, with whole records up to byte 500 of 507, wholeSize is 500 and tornTail is
    // true.
    contents.tornTail = at != size;
    return reading;
}

JournalReading readJournal(QByteArrayView bytes, bool withSteps)
{
    return readJournal(
        [bytes](std::int64_t offset, std::int64_t length) {
            // Cuts the request to what is there, since sliced() must not be asked for more than
            // the view holds. A request at or past the end yields an empty array, which the size
            // checks of the other readJournal refuse.
            const std::int64_t available = std::min<std::int64_t>(length, bytes.size() - offset);
            return available > 0 ? bytes.sliced(offset, available).toByteArray() : QByteArray();
        },
        bytes.size(), withSteps);
}
