#pragma once

#include "core/DriveNames.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>

// What a rename can trust of the drive a folder is on. Every kind of drive
// is one row of the table in DriveTraits.cpp (docs/behaviour.md tells why
// each row says what it says); a FUSE drive is known by its subtype.
struct DriveTraits
{
    // How the drive takes renameat2(RENAME_NOREPLACE).
    enum class NoReplace : std::uint8_t {
        Honoured,    // atomically: it fails on an existing target
        Refused,     // it is refused (EINVAL): the flag is not even tried
        NotHonoured, // it is accepted, but the drive checks and then renames: never used
        Unknown,     // a drive not in the table: tried; refused, the link step is taken
    };

    DriveRules rules;
    NoReplace noReplace = NoReplace::Unknown;
    bool hardLinks = true; // a hard link can be made there (as far as the table knows)
    bool remote = false;   // a server decides what happens there
    // Its inode numbers tell nothing: a renamed item gets another. A drive
    // not in the table keeps being asked for the same number, which fails safe.
    bool renumbers = false;
    // The mount this was read from, for what is remembered of it in the
    // session; a later mount that reuses its device number has another.
    std::uint64_t mountKey = 0;
};

// The row for a drive of this statfs type (f_type) and, for FUSE, the
// subtype its mount gives ("sshfs", "gvfsd-fuse"; empty where it gives none).
DriveTraits driveTraitsFor(long fileSystemType, QByteArrayView fuseSubtype);

// The traits of the drive the folder dirFd is on, asked afresh each time
// (from any thread): by its statfs type, and for FUSE by the mount table.
DriveTraits driveTraitsOf(int dirFd);
DriveTraits driveTraitsOfFolder(const QString &folder);

// Told when an item of the drive had no step that renames it without the
// risk (its hard link was refused, or it is a folder and the drive refused
// the no-replace rename): from then on every rename there is asked about.
void noteNoGuardedStep(const DriveTraits &drive);

// Whether the user agreed, in this session, that on the drive of dirFd a
// rename may take a step that could replace an item another program
// creates under the new name at the same moment (where no other step exists).
bool riskyRenamesAllowed(int dirFd);
bool riskyRenamesAllowed(const DriveTraits &drive);
void allowRiskyRenames(const DriveTraits &drive);
