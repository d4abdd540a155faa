#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Which names a drive stores exactly as they are asked for.
enum class DriveNameRule : quint8 {
    Any,                  // every name the kernel takes (ext4, xfs, a Linux server through sshfs)
    NoTrailingDotOrSpace, // NTFS: a name ending in a dot or a space is one Windows cannot open
    Windows,              // SMB, FAT, exFAT: \ : * ? " < > | and control characters are refused,
                          // and a trailing dot or space is dropped (or the name stored under an 8.3 form)
};

// Whether a rename on the drive can be made so that it never replaces an
// item another program creates under the new name at that very moment.
enum class RaceGuard : quint8 {
    Always,    // the no-replace rename does it for every item
    FilesOnly, // a hard link, then the unlink of the old name: files, not folders
    Never,     // no step does it: every rename there takes the risk
};

// What the rename pass knows of the drive a folder is on.
struct DriveRules
{
    QString kind; // how the user knows the drive: "sshfs", "SMB (GVfs)"; empty for a plain local drive
    DriveNameRule names = DriveNameRule::Any;
    RaceGuard guard = RaceGuard::Always;

    friend bool operator==(const DriveRules &, const DriveRules &) = default;
};

// Why the drive would refuse the name, or store it under another form:
// "this drive refuses ':' in a name"; nothing when it stores the name as it is.
// Only the first fault is named, reading from the left.
std::optional<QString> driveNameProblem(QStringView name, DriveNameRule rule);

// Whether renaming an item of the kind on the drive risks replacing a
// file another program creates under the same name at the same moment.
inline bool renameRisksRace(const DriveRules &drive, bool folder)
{
    return drive.guard == RaceGuard::Never || (drive.guard == RaceGuard::FilesOnly && folder);
}
