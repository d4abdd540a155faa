/*
 * Gives a test a real directory that lasts as long as the fixture object. Items are made directly
 * on disk and no list of them is kept: rawNames reads the directory again at each call, and both
 * names and the destructor build on it. Failed writes and links are only printed to stderr, so a
 * test notices them by what it reads back.
 */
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
    QByteArray rawPath() const { return QFile::encodeName(m_dir.path()); }

    void makeFile(const QByteArray &name, const QByteArray &content = {}) const
    {
        // O_TRUNC makes a second call for the same name start afresh: "ab", then no content,
        // leaves an empty file.
        const int fd = ::open((rawPath() + '/' + name).constData(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        if (fd >= 0) {
            if (!content.isEmpty() && ::write(fd, content.constData(), static_cast<size_t>(content.size())) < 0)
                ::perror("write");
            ::close(fd);
        }
    }
    void makeFile(const QString &name, const QByteArray &content = {}) const { makeFile(name.toUtf8(), content); }
    void makeFolder(const QString &name) const { QDir(path()).mkdir(name); }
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
