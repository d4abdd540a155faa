#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

// A temporary folder with real files, made and read back by their bytes.
class FolderFixture
{
public:
    FolderFixture() = default;
    FolderFixture(const FolderFixture &) = delete;
    FolderFixture &operator=(const FolderFixture &) = delete;
    // Names that are not valid UTF-8 are beyond QTemporaryDir's clean-up.
    ~FolderFixture()
    {
        // unlink does not remove folders; those are left to m_dir, whose own destructor runs after
        // this body.
        for (const QByteArray &name : rawNames())
            ::unlink((rawPath() + '/' + name).constData());
    }

    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    QByteArray rawPath() const { return QFile::encodeName(m_dir.path()); }

    // These give whether the item was made.
    bool makeFile(const QByteArray &name, const QByteArray &content = {}) const
    {
        const int fd = ::open((rawPath() + '/' + name).constData(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        if (fd < 0)
            return false;
        bool written = true;
        if (!content.isEmpty() && ::write(fd, content.constData(), static_cast<size_t>(content.size())) < 0) {
            ::perror("write");
            written = false;
        }
        ::close(fd);
        return written;
    }
    bool makeFile(const QString &name, const QByteArray &content = {}) const
    {
        return makeFile(name.toUtf8(), content);
    }
    // Empty files of these names, made in the folder by its descriptor (tens
    // of thousands take a moment). Gives whether all were made.
    bool makeEmptyFiles(const QStringList &names) const
    {
        const int dirFd = ::open(rawPath().constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd < 0)
            return false;
        bool made = true;
        for (const QString &name : names) {
            const int fd = ::openat(dirFd, name.toUtf8().constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
            made = fd >= 0 && made;
            if (fd >= 0)
                ::close(fd);
        }
        ::close(dirFd);
        return made;
    }
    // Makes the folders on the way too.
    bool makeFolder(const QString &name) const { return QDir(path()).mkpath(name); }
    // "name" a file that holds its own name, "name/" a folder; names may
    // lead into folders made before them ("sub/", "sub/a.txt").
    bool makeEntries(const QStringList &entries) const
    {
        bool made = true;
        for (const QString &entry : entries)
            made = (entry.endsWith(u'/') ? makeFolder(entry.chopped(1)) : makeFile(entry, entry.toUtf8())) && made;
        return made;
    }
    void makeLink(const QString &name, const QString &target) const
    {
        if (::symlink(target.toUtf8().constData(), (rawPath() + '/' + name.toUtf8()).constData()) != 0)
            ::perror("symlink");
    }

    QByteArray content(const QString &name) const
    {
        QFile file(QDir(path()).filePath(name));
        // An empty file gives empty bytes, so the marker tells it from one that cannot be opened.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Every name in the folder, by its bytes, sorted.
    std::vector<QByteArray> rawNames() const
    {
        std::vector<QByteArray> names;
        if (DIR *dir = ::opendir(rawPath().constData())) {
            while (const dirent *entry = ::readdir(dir)) {
                const QByteArray name(entry->d_name);
                if (name != "." && name != "..")
                    names.push_back(name);
            }
            ::closedir(dir);
        }
        // readdir promises no order; sorting by bytes puts "B" before "a".
        std::sort(names.begin(), names.end());
        return names;
    }

    // Every name as text, sorted; for folders of valid UTF-8 names.
    QStringList names() const
    {
        QStringList list;
        for (const QByteArray &raw : rawNames())
            list.append(QString::fromUtf8(raw));
        return list;
    }

private:
    QTemporaryDir m_dir;
};

// Names for count numbers from first on, each put for the "%1" of pattern
// with zeros up to digits: numbered(3) is "m000.txt", "m001.txt", "m002.txt".
inline QStringList numbered(int count, const QString &pattern = QStringLiteral("m%1.txt"), int digits = 3,
                            int first = 0)
{
    QStringList names;
    names.reserve(count);
    for (int i = first; i < first + count; ++i)
        names.append(pattern.arg(i, digits, 10, QLatin1Char('0')));
    return names;
}
