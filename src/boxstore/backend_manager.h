#pragma once

#include <QString>

#include <memory>

namespace vevuvi::boxstore {

class FileLayer;
class StorageBackendVm;
class VorrelCipher;

// Turns a box name and the home folder into the box's files.
class BackendManagerInterface {
public:
    virtual ~BackendManagerInterface() = default;

    // The locked and opened backend of the box (not yet initialised).
    virtual std::unique_ptr<StorageBackendVm> open(const QString &name, const QString &path, bool crashRecovery,
                                                   std::shared_ptr<VorrelCipher> cipher) = 0;
    // Whether the box file, the compaction file or the lock file of the box exists.
    virtual bool boxExists(const QString &name, const QString &path) = 0;
};

// The backend manager of this platform: files "<path>/<name>.vorrel", ".vorrelc" and ".lock".
class BackendManager : public BackendManagerInterface {
public:
    explicit BackendManager(std::shared_ptr<FileLayer> files = nullptr, QChar separator = u'/');

    // The manager for this platform over the given file layer (POSIX when null).
    static std::shared_ptr<BackendManager> select(std::shared_ptr<FileLayer> files = nullptr);

    std::unique_ptr<StorageBackendVm> open(const QString &name, const QString &path, bool crashRecovery,
                                           std::shared_ptr<VorrelCipher> cipher) override;
    bool boxExists(const QString &name, const QString &path) override;

    // The box file, after settling what an interrupted compaction left: a compaction file
    // beside a box file is deleted, one without a box file becomes the box file, and with
    // neither an empty box file is made.
    QString findVorrelFileAndCleanUp(const QString &name, const QString &path);

    const std::shared_ptr<FileLayer> &files() const noexcept { return _files; }

private:
    QString filePath(const QString &path, const QString &name, const QString &extension) const;

    std::shared_ptr<FileLayer> _files;
    QChar _separator;
};

} // namespace vevuvi::boxstore
