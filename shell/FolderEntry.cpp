/*
 * Holds one listed item compactly: names and identity sit in the entry, while rarer details and
 * sort facts live in heap blocks made on first need. setIdentity() splits an identity between the
 * entry and its block, and identity() joins the two again. setStamp() and setTaken() fill one
 * shared facts block in either order, each leaving the other's fields alone. Copies duplicate both
 * blocks, so no two entries share them.
 */
#include "shell/FolderEntry.h"

#include <QCoreApplication>

FolderEntry::FolderEntry(QByteArray rawName, QString name, bool folder, RenameBlock block, EntryIdentity identity,
                         FolderId listedIn)
    : m_rawName(std::move(rawName))
    , m_name(std::move(name))
    , m_folder(folder)
    , m_block(block)
    , m_folderId(listedIn)
{
    setIdentity(identity);
}

FolderEntry::~FolderEntry() = default;

FolderEntry::FolderEntry(const FolderEntry &other)
    : EntryQuestions(other)
    , m_rawName(other.m_rawName)
    , m_name(other.m_name)
    , m_inode(other.m_inode)
    , m_listedNs(other.m_listedNs)
    , m_identityDetails(other.m_identityDetails ? std::make_unique<IdentityDetails>(*other.m_identityDetails) : nullptr)
    , m_facts(other.m_facts ? std::make_unique<Facts>(*other.m_facts) : nullptr)
    , m_folder(other.m_folder)
    , m_block(other.m_block)
    , m_folderId(other.m_folderId)
{ }

FolderEntry &FolderEntry::operator=(const FolderEntry &other)
{
    // The full copy is made first and then moved in, so an allocation that throws leaves this
    // entry as it was.
    if (this != &other)
        *this = FolderEntry(other);
    return *this;
}

EntryIdentity FolderEntry::identity() const
{
    EntryIdentity identity{.inode = m_inode, .listedNs = m_listedNs};
    // Without a block the defaults of EntryIdentity stand, so they must equal those of
    // IdentityDetails or identity() would not return what was set.
    if (m_identityDetails) {
        identity.modifiedNs = m_identityDetails->modifiedNs;
        identity.changedNs = m_identityDetails->changedNs;
        identity.bornNs = m_identityDetails->bornNs;
        identity.sizeBytes = m_identityDetails->sizeBytes;
        identity.renumbered = m_identityDetails->renumbered;
    }
    return identity;
}

void FolderEntry::setIdentity(const EntryIdentity &identity)
{
    m_inode = identity.inode;
    m_listedNs = identity.listedNs;
    // Filled by position: the first four members share one type, so a changed order would compile
    // and mix them up.
    const IdentityDetails details{identity.modifiedNs, identity.changedNs, identity.bornNs, identity.sizeBytes,
                                  identity.renumbered};
    // An unknown size is -1, not 0: an empty file with all times 0 still gets a block.
    if (details == IdentityDetails{})
        m_identityDetails.reset();
    else if (m_identityDetails)
        *m_identityDetails = details;
    else
        m_identityDetails = std::make_unique<IdentityDetails>(details);
}

FolderEntry::Facts &FolderEntry::facts()
{
    if (!m_facts)
        m_facts = std::make_unique<Facts>();
    return *m_facts;
}

std::optional<FileStamp> FolderEntry::stamp() const
{
    // setTaken() alone also creates the block, so its presence does not prove that a stamp was
    // read.
    if (!m_facts || !m_facts->stamped)
        return std::nullopt;
    return FileStamp{m_facts->device, m_facts->inode, m_facts->sort.modifiedNs, m_facts->sort.sizeBytes};
}

void FolderEntry::setStamp(const FileStamp &stamp)
{
    Facts &read = facts();
    read.device = stamp.device;
    read.inode = stamp.inode;
    read.sort.modifiedNs = stamp.modifiedNs;
    read.sort.sizeBytes = stamp.sizeBytes;
    read.stamped = true;
}

void FolderEntry::setTaken(std::optional<qint64> takenMs, bool known)
{
    Facts &read = facts();
    read.sort.takenMs = takenMs;
    read.takenKnown = known;
}

QString FolderEntry::nameExtension() const
{
    return ::nameExtension(m_name);
}

void FolderEntry::setName(const QString &name)
{
    m_name = name;
    // Replaces the stored bytes too; where they are not the UTF-8 of the text, the overload below
    // is needed.
    m_rawName = name.toUtf8();
}

void FolderEntry::setName(const QString &name, const QByteArray &rawName)
{
    m_name = name;
    m_rawName = rawName;
}

QString renameBlockReason(RenameBlock block)
{
    switch (block) {
    case RenameBlock::None:
        // Leaves the switch for the empty string below: no block, no reason.
        break;
    case RenameBlock::ReadOnlyFolder:
        return QCoreApplication::translate("FolderEntry", "This folder is read-only: names cannot be changed here");
    case RenameBlock::NotOwner:
        return QCoreApplication::translate("FolderEntry",
                                           "In this shared folder only the owner of an item may rename it");
    case RenameBlock::NameNotText:
        return QCoreApplication::translate(
            "FolderEntry", "This name cannot stand as one line of the sheet (not UTF-8, or it holds a line break)");
    }
    return {};
}
