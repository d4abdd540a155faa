/*
 * Offers the folders below the file system's root as an item model that is read lazily and kept
 * current through inotify. readNode lists a folder when fetchMore or a path lookup first needs it,
 * and tries to watch it from then on. Kernel events run from onWatchEvents through takeEvent,
 * which inserts or removes single rows; a lost event or a change of the hidden setting makes
 * rereadAll compare the folders already read with the disk. Model indexes carry Node pointers, the
 * root being the invalid index, so rows may change only between the model's begin and end calls.
 */
#include "shell/FolderTreeModel.h"

#include "core/NaturalCompare.h"
#include "shell/ItemRoles.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>

#include <dirent.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

// What a row shows and is sorted by. The key is made once from the name by naturalSortKey, so that
// comparisons need not build it again.
struct FolderTreeModel::Subfolder
{
    QString name;
    QString key;
    bool isLink = false;
};

// Each node is owned by its parent through a unique_ptr, so its address holds when the vector of
// children grows or shifts. The pointers in model indexes and in m_watched rely on that.
struct FolderTreeModel::Node
{
    Subfolder folder;
    Node *parent = nullptr;
    // Equals the node's place in its parent's children. indexOf builds an index from it without a
    // search, so an insertion or removal must renumber all the rows behind it.
    int row = 0;
    std::vector<std::unique_ptr<Node>> children;
    bool read = false;
    // How many children are links: their removal comes without IN_ISDIR.
    int links = 0;
    // The inotify descriptor, -1 while the folder is not watched. A folder and the links to it can
    // share one number.
    int watch = -1;
};

namespace {

// IN_ONLYDIR makes adding a watch fail where the path is no longer a folder. Links are followed,
// so a link's row is watched at its target.
constexpr std::uint32_t kFolderEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ONLYDIR;
constexpr int kQuietMs = 250;

// Where the keys compare equal the names decide, so that two different names never tie and a new
// row has one definite place.
bool before(const QString &keyA, const QString &nameA, const QString &keyB, const QString &nameB)
{
    const int order = naturalCompare(keyA, keyB);
    return order != 0 ? order < 0 : nameA < nameB;
}

} // namespace

FolderTreeModel::FolderTreeModel(QObject *parent)
    : QAbstractItemModel(parent)
    , m_root(std::make_unique<Node>())
    , m_watch(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    m_root->folder.name = QDir::rootPath();
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(kQuietMs);
    // Without inotify the tree still reads folders on demand; it only hears of no changes.
    if (m_watch.isValid()) {
        m_notifier = new QSocketNotifier(m_watch.get(), QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &FolderTreeModel::onWatchEvents);
        // The notifier is enabled before the read, since onWatchEvents turns it off again if it
        // found events. The other way round, the next pause would be cut short.
        connect(&m_quiet, &QTimer::timeout, this, [this] {
            m_notifier->setEnabled(true);
            onWatchEvents();
        });
    }
}

// Defined here because destroying m_root needs the complete Node, which is declared in this file
// only.
FolderTreeModel::~FolderTreeModel() = default;

FolderTreeModel::Node *FolderTreeModel::nodeOf(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<Node *>(index.internalPointer()) : m_root.get();
}

QModelIndex FolderTreeModel::indexOf(Node *node) const
{
    return node == m_root.get() ? QModelIndex() : createIndex(node->row, 0, node);
}

QString FolderTreeModel::pathOf(const Node *node) const
{
    if (node == m_root.get())
        return QDir::rootPath();
    // Built from the node upwards: for "share" below "usr", first "share", then "usr/share", and
    // the leading slash last.
    QString path = node->folder.name;
    for (const Node *up = node->parent; up != m_root.get(); up = up->parent)
        path = up->folder.name + u'/' + path;
    return u'/' + path;
}

// Walks down one name at a time, reading folders on the way, so it may insert rows and touch the
// disk. "/usr/lib/../share" is looked up as "usr", then "share". The result is invalid for the
// root itself as well as for a relative path or a name without a row, such as a hidden folder
// while those are not shown.
QModelIndex FolderTreeModel::index(const QString &path)
{
    Node *node = m_root.get();
    const QStringList parts = QDir::cleanPath(path).split(u'/', Qt::SkipEmptyParts);
    if (!QDir::isAbsolutePath(path))
        return {};
    for (const QString &part : parts) {
        if (!node->read)
            readNode(node);
        const auto found =
            std::find_if(node->children.begin(), node->children.end(),
                         [&part](const std::unique_ptr<Node> &child) { return child->folder.name == part; });
        if (found == node->children.end())
            return {};
        node = found->get();
    }
    return indexOf(node);
}

QString FolderTreeModel::filePath(const QModelIndex &index) const
{
    return pathOf(nodeOf(index));
}

void FolderTreeModel::setShowHidden(bool show)
{
    if (show == m_showHidden)
        return;
    m_showHidden = show;
    rereadAll(m_root.get());
}

void FolderTreeModel::rereadAll(Node *node)
{
    if (!node->read)
        return;
    // The node comes first, so that only children still there are descended into. Those just added
    // are unread and return at once.
    readNode(node);
    for (const std::unique_ptr<Node> &child : node->children)
        rereadAll(child.get());
}

QModelIndex FolderTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    const Node *node = nodeOf(parent);
    if (column != 0 || row < 0 || row >= int(node->children.size()))
        return {};
    return createIndex(row, 0, node->children[std::size_t(row)].get());
}

QModelIndex FolderTreeModel::parent(const QModelIndex &child) const
{
    return child.isValid() ? indexOf(nodeOf(child)->parent) : QModelIndex();
}

int FolderTreeModel::rowCount(const QModelIndex &parent) const
{
    return parent.column() > 0 ? 0 : int(nodeOf(parent)->children.size());
}

int FolderTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant FolderTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return nodeOf(index)->folder.name;
    case IsFolderRole:
        return true;
    default:
        return {};
    }
}

bool FolderTreeModel::hasChildren(const QModelIndex &parent) const
{
    // A folder not read yet may hold folders: the view offers to open it.
    const Node *node = nodeOf(parent);
    return parent.column() <= 0 && (!node->read || !node->children.empty());
}

bool FolderTreeModel::canFetchMore(const QModelIndex &parent) const
{
    return !nodeOf(parent)->read;
}

void FolderTreeModel::fetchMore(const QModelIndex &parent)
{
    Node *node = nodeOf(parent);
    if (!node->read)
        readNode(node);
}

namespace {

// The subfolders of a folder, in the tree's order: its entries' types from
// readdir, a look only at those it does not give and at links.
std::vector<QString> subfolderNames(const QString &path, bool showHidden, std::vector<bool> &isLink)
{
    // Names stand as readdir gives them, with the flag for each at the same index in isLink;
    // readNode does the sorting.
    std::vector<QString> names;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return names;
    // From here on the stream owns fd, and closedir closes it. Only where fdopendir fails must it
    // be closed by hand.
    DIR *dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return names;
    }
    while (const dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        if (name[0] == '.' && (!showHidden || name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        unsigned char type = entry->d_type;
        if (type == DT_UNKNOWN) {
            struct stat st
            {
            };
            if (::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISLNK(st.st_mode) ? DT_LNK : DT_REG;
        }
        bool link = false;
        if (type == DT_LNK) {
            struct stat st
            {
            };
            // Here fstatat follows the link: one to a folder becomes a row, while one to a file or
            // to nothing is skipped.
            link = ::fstatat(fd, name, &st, 0) == 0 && S_ISDIR(st.st_mode);
            if (!link)
                continue;
        } else if (type != DT_DIR) {
            continue;
        }
        names.push_back(QFile::decodeName(name));
        isLink.push_back(link);
    }
    ::closedir(dir);
    return names;
}

} // namespace

void FolderTreeModel::readNode(Node *node)
{
    std::vector<bool> links;
    const std::vector<QString> names = subfolderNames(pathOf(node), m_showHidden, links);
    // Set before rows are announced, so that a view asking canFetchMore in response does not start
    // a second read. A folder that could not be opened also counts as read, with no rows.
    node->read = true;
    watchNode(node);
    QHash<QString, bool> found;
    found.reserve(qsizetype(names.size()));
    for (std::size_t k = 0; k < names.size(); ++k)
        found.insert(names[k], links[k]);
    // Goes from the last row to the first, so a removal does not shift the rows still to be
    // checked. Names that keep their row leave found, and what remains there is new. A folder
    // replaced by a link of the same name loses its row and stays in found, so it gets a fresh
    // one.
    for (int row = int(node->children.size()) - 1; row >= 0; --row) {
        const Subfolder &child = node->children[std::size_t(row)]->folder;
        if (!found.contains(child.name) || found.value(child.name) != child.isLink)
            removeChild(node, row);
        else
            found.remove(child.name);
    }
    if (node->children.empty()) {
        // A folder read for the first time, or with none of its rows left,
        // gets its rows in one insertion.
        std::vector<Subfolder> folders;
        folders.reserve(names.size());
        for (std::size_t k = 0; k < names.size(); ++k)
            folders.push_back({names[k], naturalSortKey(names[k]), links[k]});
        std::sort(folders.begin(), folders.end(),
                  [](const Subfolder &a, const Subfolder &b) { return before(a.key, a.name, b.key, b.name); });
        if (folders.empty())
            return;
        // The range is inclusive: three folders are announced as rows 0 to 2. An empty list has no
        // valid range, hence the return above.
        beginInsertRows(indexOf(node), 0, int(folders.size()) - 1);
        for (Subfolder &folder : folders) {
            auto child = std::make_unique<Node>();
            child->folder = std::move(folder);
            child->parent = node;
            child->row = int(node->children.size());
            node->links += child->folder.isLink ? 1 : 0;
            node->children.push_back(std::move(child));
        }
        endInsertRows();
        return;
    }
    for (auto it = found.cbegin(); it != found.cend(); ++it)
        insertChild(node, {it.key(), naturalSortKey(it.key()), it.value()});
}

void FolderTreeModel::insertChild(Node *node, Subfolder folder)
{
    auto &children = node->children;
    // Finds the first child not ordered before the new folder, which needs the children sorted by
    // the same rule as in readNode.
    const auto at = std::lower_bound(children.begin(), children.end(), folder,
                                     [](const std::unique_ptr<Node> &child, const Subfolder &value) {
                                         return before(child->folder.key, child->folder.name, value.key, value.name);
                                     });
    const int row = int(at - children.begin());
    beginInsertRows(indexOf(node), row, row);
    auto child = std::make_unique<Node>();
    child->folder = std::move(folder);
    child->parent = node;
    node->links += child->folder.isLink ? 1 : 0;
    children.insert(children.begin() + row, std::move(child));
    for (std::size_t k = std::size_t(row); k < children.size(); ++k)
        children[k]->row = int(k);
    endInsertRows();
}

void FolderTreeModel::removeChild(Node *node, int row)
{
    auto &children = node->children;
    beginRemoveRows(indexOf(node), row, row);
    // Keeps the removed subtree alive until the function returns, as its watches are still to be
    // dropped. With row 1 of four removed, the old rows 2 and 3 become 1 and 2.
    const std::unique_ptr<Node> gone = std::move(children[std::size_t(row)]);
    children.erase(children.begin() + row);
    for (std::size_t k = std::size_t(row); k < children.size(); ++k)
        children[k]->row = int(k);
    node->links -= gone->folder.isLink ? 1 : 0;
    forgetWatches(gone.get());
    endRemoveRows();
}

// Must run before a subtree is destroyed, or m_watched would keep pointers to dead nodes. The
// kernel's watch is given up only with the last node that uses it, since another row may show the
// same folder.
void FolderTreeModel::forgetWatches(Node *node)
{
    for (const std::unique_ptr<Node> &child : node->children)
        forgetWatches(child.get());
    if (node->watch < 0)
        return;
    m_watched.remove(node->watch, node);
    if (!m_watched.contains(node->watch))
        ::inotify_rm_watch(m_watch.get(), node->watch);
    node->watch = -1;
}

void FolderTreeModel::watchNode(Node *node)
{
    // A folder read again keeps its watch; adding it twice would enter the node in m_watched
    // twice.
    if (!m_watch.isValid() || node->watch >= 0)
        return;
    const int watch = ::inotify_add_watch(m_watch.get(), QFile::encodeName(pathOf(node)).constData(), kFolderEvents);
    if (watch < 0)
        return;
    node->watch = watch;
    m_watched.insert(watch, node);
}

void FolderTreeModel::onWatchEvents()
{
    // Aligned because the events are read in place through a cast pointer. The descriptor does not
    // block, so read fails once the queue is empty and ends the loop.
    alignas(inotify_event) char buffer[16 * 1024];
    bool any = false;
    for (;;) {
        const ssize_t size = ::read(m_watch.get(), buffer, sizeof buffer);
        if (size <= 0)
            break;
        any = true;
        for (ssize_t at = 0; at < size;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            at += ssize_t(sizeof(inotify_event) + event->len);
            takeEvent(event->wd, event->mask, event->len > 0 ? QFile::decodeName(event->name) : QString());
        }
    }
    // Quiet for a while: what comes meanwhile waits in the kernel and is
    // read in one go.
    if (any && m_notifier != nullptr) {
        m_notifier->setEnabled(false);
        m_quiet.start();
    }
}

void FolderTreeModel::takeEvent(int watch, std::uint32_t mask, const QString &name)
{
    if ((mask & IN_Q_OVERFLOW) != 0) {
        // Events were lost: every folder read is read again.
        rereadAll(m_root.get());
        return;
    }
    // inotify gives one descriptor per folder, however many paths lead to it, so a change may
    // concern the rows of the folder and of links to it.
    const QList<Node *> nodes = m_watched.values(watch);
    if ((mask & IN_IGNORED) != 0) {
        // The folder is gone or its file system unmounted; its own row
        // goes with its parent's event.
        for (Node *node : nodes)
            node->watch = -1;
        m_watched.remove(watch);
        return;
    }
    const bool isFolder = (mask & IN_ISDIR) != 0;
    const bool made = (mask & (IN_CREATE | IN_MOVED_TO)) != 0;
    if (name.isEmpty() || (!m_showHidden && name.startsWith(u'.')))
        return;
    for (Node *node : nodes) {
        // A file made or removed changes nothing; a link removed may have
        // been a row.
        if (!isFolder && (made || node->links == 0))
            continue;
        const auto found =
            std::find_if(node->children.begin(), node->children.end(),
                         [&name](const std::unique_ptr<Node> &child) { return child->folder.name == name; });
        const int row = found == node->children.end() ? -1 : int(found - node->children.begin());
        // Checking for the row first makes an event harmless when a reread has already brought in
        // its change. A non-folder event removes a row only if that row is a link, so a file's
        // removal cannot take a real folder of that name with it.
        if (made && row < 0)
            insertChild(node, {name, naturalSortKey(name), false});
        else if (!made && row >= 0 && (isFolder || (*found)->folder.isLink))
            removeChild(node, row);
    }
}
