#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The records of a rename journal, as bytes. A journal is a file of records
// appended one after another; each is framed and carries a checksum, so that
// a record torn by a crash or a power loss (a short write, a tail of zeros
// or of old blocks) is known and nothing is read from it.
//
// A frame is 12 bytes, little-endian: 'Q' 'J', the record's type, the
// format's version, the payload's length (32 bits) and the CRC-32 of the
// type, the version, the length and the payload; then the payload.
//
// Version 2 notes what tells the folder's file system and each item apart
// from a copy on another drive mounted in the same place; version 1 did not.
// Version 3 notes each item's size, where the identity came from a look at
// it (a drive without inode numbers to go by); version 2 did not. Version 4
// lists the pass's folders in its header, and each step names its folder
// by its place in that list; versions 1 to 3 knew one folder, and read so.
// Journals of older versions are still read (one of version 1 can be listed
// and told about), and every record of a journal is of its header's version.

// CRC-32 as zlib and Ethernet compute it; crc continues an earlier sum.
std::uint32_t crc32(QByteArrayView data, std::uint32_t crc = 0);

enum class JournalRecord : std::uint8_t {
    Header = 1,    // what the journal is about; always the first record
    Steps = 2,     // the plan: every rename to be tried, in order; always the second
    Temporary = 3, // a step's item is about to go through a temporary name
    Progress = 4,  // how many steps have been handled so far
    End = 5,       // the journal is complete
};

constexpr int kJournalFrameSize = 12;
constexpr std::uint8_t kJournalVersion = 4;
constexpr std::uint8_t kJournalFirstVersion = 1;
// No record is longer: a length beyond it is a torn or foreign frame.
constexpr std::uint32_t kJournalMaxPayload = 256u << 20;

struct JournalFrame
{
    JournalRecord type = JournalRecord::Header;
    std::uint8_t version = kJournalVersion;
    std::uint32_t length = 0; // of the payload
    std::uint32_t crc = 0;
};

// The frame at the start of bytes, when they hold a whole one of this
// format (the payload may still be missing).
std::optional<JournalFrame> readJournalFrame(QByteArrayView bytes);
// Whether the payload is the frame's own.
bool payloadMatches(const JournalFrame &frame, QByteArrayView payload);
// A whole record: frame and payload.
QByteArray journalRecord(JournalRecord type, QByteArrayView payload, std::uint8_t version = kJournalVersion);

enum class JournalKind : std::uint8_t {
    Pass = 1, // a rename pass
    Undo = 2, // renaming a pass (or the part of it left) back
};

// Who a folder is, beyond its path: its device and inode, which another
// drive mounted in its place may share (a loop device, numbers handed out
// alike), what tells its file system apart (its type and f_fsid; empty
// where statfs gives none) and its birth time (0 where none is kept).
struct FolderIdentity
{
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    QByteArray fileSystem;
    std::int64_t bornNs = 0;
    bool operator==(const FolderIdentity &) const = default;
};

// A folder a journal's steps rename in: its path and who it was as the
// journal was written. Journals of the first version noted only its device
// and inode.
struct JournalFolder
{
    QByteArray path;
    FolderIdentity identity;
    bool operator==(const JournalFolder &) const = default;
};

struct JournalHeader
{
    JournalKind kind = JournalKind::Pass;
    QByteArray id;            // the journal's own name, without its folder or suffix
    std::int64_t startMs = 0; // when it began, milliseconds since 1970 (UTC)
    // The folders renamed in, each a whole path; never empty once read. A
    // journal of version 1 to 3 has one.
    std::vector<JournalFolder> folders;
    std::uint32_t stepCount = 0;
    QByteArray undoes; // Undo: the id of the pass renamed back; else empty
    // The version it was read in; what the program writes is of today's.
    std::uint8_t version = kJournalVersion;
};

constexpr std::uint32_t kNotCompanion = 0xFFFFFFFFu;

// One rename of the plan: the item known by its identity goes from before
// to after, both names within its folder.
struct JournalStep
{
    QByteArray before;
    QByteArray after;
    std::uint64_t inode = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;
    std::int64_t listedNs = 0;
    // Undo: the step of the pass this renames back; a pass: the step's own number.
    std::uint32_t origin = 0;
    // Since version 2, as statx gave them when the journal was written:
    // the item's birth time (0 where the file system keeps none) and its
    // status change time (0 where it could not be looked at).
    std::int64_t bornNs = 0;
    std::int64_t changedAtStartNs = 0;
    // Since version 3: the size known with the identity; -1 where none is
    // (older journals, identities from the listing).
    std::int64_t sizeBytes = -1;
    // A companion renamed with its group's main file: the origin of the
    // main file's step; kNotCompanion for every other step. The steps of
    // one group are renamed all or none, also when a pass is recovered.
    // Set by name: the fields above are filled in order.
    std::uint32_t companionOf = kNotCompanion;
    // The step's folder: its place in the header's folders (since version
    // 4; before, every step is in the one folder).
    std::uint32_t folder = 0;
};

// The group a step belongs to: the origin of its group's main file, or its
// own where it is none's companion. Steps of one group share it.
inline std::uint32_t stepGroup(std::uint32_t origin, std::uint32_t companionOf)
{
    return companionOf == kNotCompanion ? origin : companionOf;
}

enum class JournalEndKind : std::uint8_t {
    Ran = 1,        // the pass or the undo ran to its end, or was cancelled part way
    Finished = 2,   // an interrupted one was finished afterwards
    RolledBack = 3, // an interrupted one was undone afterwards
    LeftAsIs = 4,   // an interrupted one was left as it stopped
};

struct JournalEnd
{
    JournalEndKind kind = JournalEndKind::Ran;
    std::uint32_t handled = 0; // the steps tried, from the first on
    // Per step, whether its item is now under the step's new name (the
    // rename took effect and stays).
    std::vector<bool> inEffect;
    int inEffectCount() const;
};

// The header and the plan are read in the version of their frame, and
// written in today's (an older version only where a test makes a journal
// of it; what it did not know is left out, and a header of versions 1 to 3
// names its first folder alone). A payload is read whole or not at all: a
// length past its field's limit, a byte left over or a bit set where none
// is written refuses it, as does a header without a folder.
QByteArray encodeHeader(const JournalHeader &header, std::uint8_t version = kJournalVersion);
std::optional<JournalHeader> decodeHeader(QByteArrayView payload, std::uint8_t version = kJournalVersion);
// The steps, each after the other (since version 4 each with its folder);
// where some are companions, a list of them follows (their count, then
// each one's step and companionOf, in ascending order of step), so that a
// plan without groups is written as before groups were known, and is read
// so.
QByteArray encodeSteps(const std::vector<JournalStep> &steps, std::uint8_t version = kJournalVersion);
// Gives nothing when a name is not a plain name of a folder's item (empty,
// "." or "..", holding '/' or NUL, longer than 255 bytes), or a step names
// a folder past the header's folderCount: a journal is outside input, and
// no name in it may lead out of its folder.
std::optional<std::vector<JournalStep>> decodeSteps(QByteArrayView payload, std::uint32_t count,
                                                    std::uint32_t folderCount = 1,
                                                    std::uint8_t version = kJournalVersion);
QByteArray encodeTemporary(std::uint32_t step, const QByteArray &name);
// The step and the temporary name; nothing for a name that is not plain.
std::optional<std::pair<std::uint32_t, QByteArray>> decodeTemporary(QByteArrayView payload);
QByteArray encodeProgress(std::uint32_t handled);
std::optional<std::uint32_t> decodeProgress(QByteArrayView payload);
QByteArray encodeEnd(const JournalEnd &end);
std::optional<JournalEnd> decodeEnd(QByteArrayView payload, std::uint32_t stepCount);

// Whether name can stand for an item of a folder and for nothing else.
bool isPlainItemName(QByteArrayView name);

// A whole journal read from its bytes.
struct JournalContents
{
    JournalHeader header;
    std::vector<JournalStep> steps;
    // Temporary names in the order they were noted (a step may have more
    // than one: a name found taken was given up for the next).
    std::vector<std::pair<std::uint32_t, QByteArray>> temporaries;
    std::uint32_t progress = 0; // the highest count of handled steps noted
    std::optional<JournalEnd> end;
    // Where the last whole record ends; bytes after it (a torn record) are
    // left unread, and cut off before anything is appended.
    std::int64_t wholeSize = 0;
    bool tornTail = false;
};

enum class JournalProblem {
    None,
    NoHeader, // the first record is missing, torn or of another kind
    NoSteps,  // the plan is missing or torn
    BadNames, // a name in the plan leads out of its folder, or is no name, or a step names no folder of it
};

struct JournalReading
{
    JournalContents contents;
    JournalProblem problem = JournalProblem::None;
};

// Gives up to length bytes of the journal from offset on (fewer at its end).
using JournalBytes = std::function<QByteArray(std::int64_t offset, std::int64_t length)>;

// Reads a journal of size bytes. The header and the plan must be whole;
// the records after them are read up to the first that is not (a torn
// tail). With withSteps false the plan is stepped over, neither read nor
// checked: enough to list the journal, never to act on it.
JournalReading readJournal(const JournalBytes &bytes, std::int64_t size, bool withSteps = true);
JournalReading readJournal(QByteArrayView bytes, bool withSteps = true);
