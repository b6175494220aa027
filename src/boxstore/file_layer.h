#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi::boxstore {

// An open file: its descriptor and the path it was opened under (for error messages).
struct FileHandle {
    int fd = -1;
    QString path;

    bool isOpen() const noexcept { return fd >= 0; }
};

// Which file a descriptor or a path refers to.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;

    friend bool operator==(const FileIdentity &, const FileIdentity &) = default;
};

// The file operations of the box store. Every failure throws FileSystemError with the
// system's error code. The store takes the layer as a parameter so that tests can put a
// layer in its place that fails on purpose.
class FileLayer {
public:
    virtual ~FileLayer();

    // The process-wide POSIX layer.
    static std::shared_ptr<FileLayer> posix();

    // open(2) with the given flags (O_CLOEXEC is added); new files get the given mode.
    virtual FileHandle open(const QString &path, int flags, int mode = 0600) = 0;
    // Closes the handle and marks it closed; a closed handle is left alone.
    virtual void close(FileHandle &file) = 0;
    virtual qint64 size(const FileHandle &file) = 0;
    virtual FileIdentity identity(const FileHandle &file) = 0;
    // The identity of the file at path, or nothing when there is none.
    virtual std::optional<FileIdentity> identity(const QString &path) = 0;

    // Reads up to length bytes at offset; fewer only at the end of the file.
    virtual qint64 read(const FileHandle &file, char *data, qint64 length, qint64 offset) = 0;
    // Writes all length bytes at offset (short writes are continued).
    virtual void write(const FileHandle &file, const char *data, qint64 length, qint64 offset) = 0;
    // Makes the file's written data durable (fdatasync).
    virtual void sync(const FileHandle &file) = 0;
    virtual void truncate(const FileHandle &file, qint64 length) = 0;
    // Takes an exclusive lock on the whole file without waiting; fails when another
    // open file description holds it.
    virtual void lockExclusive(const FileHandle &file) = 0;

    // Renames, replacing an existing target.
    virtual void rename(const QString &from, const QString &to) = 0;
    // Deletes a file; a missing file is not an error.
    virtual void remove(const QString &path) = 0;
    virtual bool exists(const QString &path) = 0;
    // Creates the folder and any missing parents, each with mode 0700.
    virtual void createDirectories(const QString &path) = 0;
    // Makes the folder's entries (creations, renames, deletions) durable.
    virtual void syncDirectory(const QString &path) = 0;

    // Creates (or empties) the file at path with mode 0600, writes data and syncs it.
    void writeNewFile(const QString &path, const QByteArray &data);
};

// FileLayer over the POSIX calls (pread, pwrite, fdatasync, ftruncate, flock, rename).
class PosixFileLayer : public FileLayer {
public:
    FileHandle open(const QString &path, int flags, int mode = 0600) override;
    void close(FileHandle &file) override;
    qint64 size(const FileHandle &file) override;
    FileIdentity identity(const FileHandle &file) override;
    std::optional<FileIdentity> identity(const QString &path) override;
    qint64 read(const FileHandle &file, char *data, qint64 length, qint64 offset) override;
    void write(const FileHandle &file, const char *data, qint64 length, qint64 offset) override;
    void sync(const FileHandle &file) override;
    void truncate(const FileHandle &file, qint64 length) override;
    void lockExclusive(const FileHandle &file) override;
    void rename(const QString &from, const QString &to) override;
    void remove(const QString &path) override;
    bool exists(const QString &path) override;
    void createDirectories(const QString &path) override;
    void syncDirectory(const QString &path) override;
};

} // namespace vevuvi::boxstore
