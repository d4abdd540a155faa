#include "shell/ListedFolder.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <sys/stat.h>

#include <vector>

namespace {

// The readings held, by folder. Readings are made on workers too (the
// checks for outside changes), so the table is locked.
struct HeldFolders
{
    struct Folder
    {
        quint64 device = 0;
        quint64 inode = 0;
        std::vector<std::weak_ptr<ListedFolder>> readings;
    };

    QMutex lock;
    QHash<QPair<quint64, quint64>, FolderId> ids; // the folder's drive and inode -> its id
    QHash<FolderId, Folder> folders;
    quint32 lastId = 0;
};

HeldFolders &heldFolders()
{
    static HeldFolders held;
    return held;
}

} // namespace

ListedFolder::ListedFolder(const QString &path, UniqueFd dir, FolderId id)
    : m_path(path)
    , m_dir(std::move(dir))
    , m_id(id)
{ }

std::shared_ptr<ListedFolder> ListedFolder::hold(const QString &path, UniqueFd dir)
{
    struct stat st
    {
    };
    // A descriptor that tells nothing of its folder is a folder of its own.
    const bool known = dir.isValid() && ::fstat(dir.get(), &st) == 0;
    HeldFolders &held = heldFolders();
    const QMutexLocker locker(&held.lock);
    const QPair<quint64, quint64> key(known ? st.st_dev : 0, known ? st.st_ino : 0);
    FolderId id = known ? held.ids.value(key, FolderId::None) : FolderId::None;
    if (id == FolderId::None) {
        // Ids are not given twice while the program runs.
        if (++held.lastId == 0)
            ++held.lastId;
        id = static_cast<FolderId>(held.lastId);
        if (known)
            held.ids.insert(key, id);
        held.folders.insert(id, {key.first, key.second, {}});
    }
    std::shared_ptr<ListedFolder> folder(new ListedFolder(path, std::move(dir), id));
    held.folders[id].readings.push_back(folder);
    return folder;
}

ListedFolder::~ListedFolder()
{
    HeldFolders &held = heldFolders();
    const QMutexLocker locker(&held.lock);
    const auto folder = held.folders.find(m_id);
    if (folder == held.folders.end())
        return;
    std::erase_if(folder->readings, [](const std::weak_ptr<ListedFolder> &reading) { return reading.expired(); });
    if (!folder->readings.empty())
        return;
    const QPair<quint64, quint64> key(folder->device, folder->inode);
    if (held.ids.value(key) == m_id)
        held.ids.remove(key);
    held.folders.erase(folder);
}

std::shared_ptr<ListedFolder> ListedFolder::find(FolderId id)
{
    if (id == FolderId::None)
        return nullptr;
    HeldFolders &held = heldFolders();
    const QMutexLocker locker(&held.lock);
    const auto folder = held.folders.constFind(id);
    if (folder == held.folders.cend())
        return nullptr;
    for (const std::weak_ptr<ListedFolder> &reading : folder->readings) {
        if (std::shared_ptr<ListedFolder> found = reading.lock())
            return found;
    }
    return nullptr;
}
