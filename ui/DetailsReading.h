#pragma once

#include "shell/FileDetails.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

class FileFactsCache;
class QWidget;

// Reads the details of files of folder on worker threads into the cache,
// while the window's events go on. Once the reading has taken half a
// second, a dialog over window (DetailsProgress) shows how far it got, with
// Cancel; before that the user's input waits. False when the user
// cancelled: what was read by then is kept in the cache, and the caller
// changes nothing.
bool readDetailsInBackground(QWidget *window, const QString &folder,
                             std::vector<std::pair<QByteArray, FileStamp>> files,
                             const std::shared_ptr<FileFactsCache> &facts);
