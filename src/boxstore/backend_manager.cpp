/*
 * Maps a box name and folder to its files and hands out a backend that is already locked and
 * opened. open() makes the folder, takes the lock, settles the leftovers of a compaction and then
 * opens the box file, in that order.
 */
#include "boxstore/backend_manager.h"

#include "boxstore/file_layer.h"
#include "boxstore/storage_backend_vm.h"
#include "boxstore/vorrel_cipher.h"
#include "boxstore/vorrel_error.h"

#include <QDebug>

#include <fcntl.h>

using namespace Qt::StringLiterals;

namespace vevuvi::boxstore {

BackendManager::BackendManager(std::shared_ptr<FileLayer> files, QChar separator)
    : _files(files ? std::move(files) : FileLayer::posix()), _separator(separator)
{
}

std::shared_ptr<BackendManager> BackendManager::select(std::shared_ptr<FileLayer> files)
{
    return std::make_shared<BackendManager>(std::move(files), u'/');
}

QString BackendManager::filePath(const QString &path, const QString &name, const QString &extension) const
{
    return path + _separator + name + extension;
}

std::unique_ptr<StorageBackendVm> BackendManager::open(const QString &name, const QString &path, bool crashRecovery,
                                                       std::shared_ptr<VorrelCipher> cipher)
{
    if (path.isEmpty())
        throw VorrelError(u"You need to initialize Vorrel or provide a path to store the box."_s);
    // One trailing separator is dropped, so "/data/" and "/data" name the same files; the size
    // check keeps the root "/" from becoming empty.
    QString home = path;
    if (home.size() > 1 && home.endsWith(_separator))
        home.chop(1);
    _files->createDirectories(home);

    auto backend = std::make_unique<StorageBackendVm>(
        filePath(home, name, u".vorrel"_s), filePath(home, name, u".lock"_s), crashRecovery, std::move(cipher), _files);
    // Nobody else may be tidying up or reading the box while this does.
    backend->lock();
    findVorrelFileAndCleanUp(name, home);
    // Opened after the clean-up, which may have just renamed the compaction file into place or
    // created the box file.
    backend->open();
    return backend;
}

bool BackendManager::boxExists(const QString &name, const QString &path)
{
    QString home = path;
    if (home.size() > 1 && home.endsWith(_separator))
        home.chop(1);
    // A compaction file alone counts, since open() would restore the box from it.
    return _files->exists(filePath(home, name, u".vorrel"_s)) || _files->exists(filePath(home, name, u".vorrelc"_s))
           || _files->exists(filePath(home, name, u".lock"_s));
}

QString BackendManager::findVorrelFileAndCleanUp(const QString &name, const QString &path)
{
    const QString boxFile = filePath(path, name, u".vorrel"_s);
    const QString compactionFile = filePath(path, name, u".vorrelc"_s);
    if (_files->exists(boxFile)) {
        // The compaction did not reach its rename: the box file is whole.
        if (_files->exists(compactionFile)) {
            _files->remove(compactionFile);
            _files->syncDirectory(path);
        }
        return boxFile;
    }
    if (_files->exists(compactionFile)) {
        qDebug("Restoring compacted file.");
        _files->rename(compactionFile, boxFile);
        // The directory is synced after the rename, because the new name is an entry of the
        // directory and not part of the file's own data.
        _files->syncDirectory(path);
        return boxFile;
    }
    // O_EXCL makes creation fail if the file has appeared since the check above, instead of
    // opening it as a new box. Mode 0600 gives access to the owner alone.
    FileHandle created = _files->open(boxFile, O_WRONLY | O_CREAT | O_EXCL, 0600);
    _files->close(created);
    _files->syncDirectory(path);
    return boxFile;
}

} // namespace vevuvi::boxstore
