/*
 * Finds the details module relative to the running program, loads it with dlopen and hands out its
 * table of readers. detailsReaders ties the steps together: it asks for the path, loads once and
 * keeps the outcome, so callers share one table. A table is accepted only when its version agrees
 * and both readers are present.
 */
#include "shell/DetailsLoader.h"

#include "shell/DetailsModule.h"

#include <QCoreApplication>
#include <QFile>
#include <QtDebug>

#include <dlfcn.h>
#include <unistd.h>

#include <array>

QByteArray detailsModulePath()
{
    // The program's own file, not what its command line calls it.
    std::array<char, 4096> self{};
    // readlink adds no terminating zero, so the length it returns bounds the path.
    const ssize_t length = ::readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (length <= 0)
        return {};
    QByteArray folder(self.data(), length);
    // Keeps the slash: "/usr/bin/quillet" becomes "/usr/bin/", to which "../" and the module's
    // folder are added.
    folder.truncate(folder.lastIndexOf('/') + 1);
    return folder + "../" QUILLET_MODULE_DIR "/libquillet_details.so";
}

Result<const DetailsReaders *> loadDetailsReaders(const QByteArray &path)
{
    const auto reason = [](const QString &why) {
        return failure(QCoreApplication::translate("DetailsLoader", "The files' details cannot be read: %1").arg(why));
    };
    if (path.isEmpty())
        return reason(QCoreApplication::translate("DetailsLoader", "the program's own folder is unknown"));
    // Kept loaded for the rest of the run: its readers are handed out.
    void *module = ::dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr)
        return reason(QString::fromLocal8Bit(::dlerror()));
    using Entry = const DetailsReaders *(*)();
    const auto entry = reinterpret_cast<Entry>(::dlsym(module, kDetailsReadersSymbol));
    const DetailsReaders *readers = entry != nullptr ? entry() : nullptr;
    // The version is compared before the reader pointers are looked at, since a table of another
    // version may be laid out differently.
    if (readers == nullptr || readers->version != kDetailsReadersVersion || readers->readImage == nullptr ||
        readers->readAudio == nullptr) {
        ::dlclose(module);
        return reason(QCoreApplication::translate("DetailsLoader", "%1 belongs to another version of the program")
                          .arg(QFile::decodeName(path)));
    }
    return readers;
}

const DetailsReaders *detailsReaders()
{
    // A static local is initialized once even when several threads arrive together; the others
    // wait. A failure is kept too, as null, so loading is not tried again during the run.
    static const DetailsReaders *const readers = [] {
        const Result<const DetailsReaders *> loaded = loadDetailsReaders(detailsModulePath());
        if (!loaded) {
            qWarning().noquote() << loaded.error();
            return static_cast<const DetailsReaders *>(nullptr);
        }
        return *loaded;
    }();
    return readers;
}
