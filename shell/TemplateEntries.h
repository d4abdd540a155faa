#pragma once

#include "core/NameTemplate.h"
#include "shell/FileDetails.h"

#include <QString>

#include <vector>

class FileFactsCache;
class FolderModel;

// What a name template reads of the entries beside lines first .. first +
// count - 1 of the sheet: line i stands beside entry i, and the lines past
// the last entry get none (the result is shorter). With withFileFacts each
// item's modification time and size are read from the disk (a link's are
// those of what it points to, as a file manager shows them); an item whose
// facts cannot be read, or whose name another item has taken since the
// listing, is marked unread, never given a made-up value.
//
// With facts, each file's own details are taken from that cache by the
// file's stamp as it stands now; a file whose stamp is not in it (not read,
// or changed since) is marked unread. A folder and a file that can hold no
// details the reader knows (mayHoldDetails) have empty details.
std::vector<LineEntry> templateEntries(const FolderModel &folder, int first, int count, bool withFileFacts,
                                       const FileFactsCache *facts = nullptr);

// The files beside lines first .. first + count - 1 whose details are not
// in the cache yet, by their names' bytes with their stamps, for
// FileFactsCache::read.
std::vector<std::pair<QByteArray, FileStamp>> detailsToRead(const FolderModel &folder, int first, int count,
                                                            const FileFactsCache &facts);

// The name of the folder at path as {folder} gives it: its last part; empty
// for "/".
QString templateFolderName(const QString &path);
