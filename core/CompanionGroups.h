#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>
#include <vector>

// Files that belong together and are renamed as one: a main file and its
// companions, all sharing the main file's base name (its name cut before
// the last "."). Extensions are compared without regard to letter case;
// base names exactly, as the file system does.
//
// The main file of a base name:
//  - the one JPEG or HEIC picture (jpg, jpeg, heic, heif) or video (mp4,
//    mov, mkv, ...) of that base name;
//  - where there is none, the one RAW file (cr2, nef, arw, dng, ...).
// Two possible mains (IMG_1.JPG and IMG_1.HEIC, a picture and a video, two
// RAW files without a picture) make no group: nobody can tell which one the
// others belong to, and every file stays on its own.
//
// Its companions: the sidecars of the base name (xmp, aae, thm, srt, sub,
// ass, vtt), the RAW files beside a picture main (not beside a video), and
// NAME.EXT.xmp, the sidecar of a member NAME.EXT (IMG_1.JPG.xmp,
// IMG_1.CR2.xmp). A sidecar or RAW file without a main file stays on its own.
// Folders, and names that cannot stand as text (canGroup false), never take
// part.
struct CompanionGrouping
{
    // For every file given: the index of its main file when it is a
    // companion; -1 when it stands on its own or is a main file.
    std::vector<int> mainOf;
    int companionCount = 0;

    bool hasGroups() const { return companionCount > 0; }
};

// Whether the name ends in the extension of a camera's RAW format (cr2, nef,
// arw, dng, ...), in either case: the one list the program knows them by.
bool isRawFileName(QStringView name);

// nameAt(i): every entry of the listing, in list order, as views that stay
// valid through the call; canGroupAt(i) false for a folder or an entry whose
// name cannot be renamed as text.
CompanionGrouping groupCompanions(int count, const std::function<QStringView(int)> &nameAt,
                                  const std::function<bool(int)> &canGroupAt);

// The name a companion gets when its main file mainName is renamed to
// mainTarget: the new base name with the companion's own extension
// (IMG_1.CR2 beside IMG_1.JPG -> Rome.JPG gives Rome.CR2). The sidecar of
// the main file itself follows a change of letter case of the main's
// extension (IMG_1.JPG.xmp, IMG_1.JPG -> Rome.jpg: Rome.jpg.xmp). Nothing
// when mainTarget changes the main file's extension other than in letter
// case: a group keeps its type (keepsGroupExtension).
std::optional<QString> companionTarget(const QString &mainName, const QString &mainTarget,
                                       const QString &companionName);

// Whether mainTarget keeps the main file's extension (letter case aside),
// as every rename of a group must.
bool keepsGroupExtension(const QString &mainName, const QString &mainTarget);

// What the list shows beside a main file: "+ CR2, xmp" (each companion's
// name after the base name, without its first dot).
QString companionSummary(const QString &mainName, const QStringList &companions);
