/*
 * Carries out the box store's file operations with POSIX calls and turns their failures into
 * FileSystemError. Operations on a handle first check that it is open, while those on a path go
 * straight to the system. Reads and writes pass explicit offsets, so they neither use nor move a
 * shared file position. writeNewFile is built on the virtual operations, so a substituted layer
 * takes part in it too.
 */
#include "boxstore/file_layer.h"

#include "boxstore/file_system_error.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace vevuvi::boxstore {

namespace {

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

// The default argument reads errno at each call, so nothing that may change errno can come between
// the failed call and this one. Callers that already know the code pass it.
[[noreturn]] void fail(const QString &message, const QString &path, int code = errno)
{
    throw FileSystemError(message, path, code);
}

void requireOpen(const FileHandle &file, const QString &operation)
{
    // No system call has failed here, so errno would be stale; EBADF is given instead.
    if (!file.isOpen())
        fail(operation, file.path, EBADF);
}

} // namespace

FileLayer::~FileLayer() = default;

std::shared_ptr<FileLayer> FileLayer::posix()
{
    // Created on the first call and shared by all later callers; C++ makes this initialization
    // thread-safe.
    static const std::shared_ptr<FileLayer> layer = std::make_shared<PosixFileLayer>();
    return layer;
}

// Syncs the contents but not the folder, so a caller that needs the new name to survive a crash
// must also call syncDirectory. After a failure the file stays at path, possibly incomplete.
void FileLayer::writeNewFile(const QString &path, const QByteArray &data)
{
    FileHandle file = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    try {
        write(file, data.constData(), data.size(), 0);
        sync(file);
        close(file);
    } catch (...) {
        // If close itself failed, the handle is already marked closed and this does nothing. A
        // second error is swallowed so that the first one reaches the caller.
        try {
            close(file);
        } catch (...) {
        }
        throw;
    }
}

FileHandle PosixFileLayer::open(const QString &path, int flags, int mode)
{
    int fd;
    do {
        fd = ::open(nativePath(path).constData(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        fail(u"Cannot open file"_s, path);
    return FileHandle{fd, path};
}

void PosixFileLayer::close(FileHandle &file)
{
    if (!file.isOpen())
        return;
    const int fd = file.fd;
    // Marked closed before the call, so that even after a throw no one closes this number again;
    // the system may already have given it to another file.
    file.fd = -1;
    // The descriptor is released even when close reports an error; never retry it.
    if (::close(fd) != 0 && errno != EINTR)
        fail(u"Cannot close file"_s, file.path);
}

qint64 PosixFileLayer::size(const FileHandle &file)
{
    requireOpen(file, u"Cannot get the length of file"_s);
    struct stat st {};
    if (::fstat(file.fd, &st) != 0)
        fail(u"Cannot get the length of file"_s, file.path);
    return st.st_size;
}

// Follows the open file even after a rename, whereas the overload for a path reports what that
// name refers to now. Comparing the two shows whether the file was replaced.
FileIdentity PosixFileLayer::identity(const FileHandle &file)
{
    requireOpen(file, u"Cannot stat file"_s);
    struct stat st {};
    if (::fstat(file.fd, &st) != 0)
        fail(u"Cannot stat file"_s, file.path);
    return FileIdentity{quint64(st.st_dev), quint64(st.st_ino)};
}

std::optional<FileIdentity> PosixFileLayer::identity(const QString &path)
{
    struct stat st {};
    if (::stat(nativePath(path).constData(), &st) != 0) {
        // Only a missing file gives an empty result; other failures, such as a denied folder,
        // throw.
        if (errno == ENOENT)
            return std::nullopt;
        fail(u"Cannot stat file"_s, path);
    }
    return FileIdentity{quint64(st.st_dev), quint64(st.st_ino)};
}

qint64 PosixFileLayer::read(const FileHandle &file, char *data, qint64 length, qint64 offset)
{
    requireOpen(file, u"Cannot read file"_s);
    qint64 done = 0;
    while (done < length) {
        // Continues after a short read: if 60 of 100 bytes arrive, the next call asks for 40 at
        // offset + 60. If that returns 0, the file has ended and the result is 60.
        const ssize_t n = ::pread(file.fd, data + done, size_t(length - done), off_t(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(u"Cannot read file"_s, file.path);
        }
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

void PosixFileLayer::write(const FileHandle &file, const char *data, qint64 length, qint64 offset)
{
    requireOpen(file, u"Cannot write to file"_s);
    qint64 done = 0;
    while (done < length) {
        const ssize_t n = ::pwrite(file.fd, data + done, size_t(length - done), off_t(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(u"Cannot write to file"_s, file.path);
        }
        // A write of 0 bytes sets no errno and would repeat forever, so it is reported as EIO.
        if (n == 0)
            fail(u"Cannot write to file"_s, file.path, EIO);
        done += n;
    }
}

void PosixFileLayer::sync(const FileHandle &file)
{
    requireOpen(file, u"Cannot flush file"_s);
    int rc;
    do {
        rc = ::fdatasync(file.fd);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0)
        fail(u"Cannot flush file"_s, file.path);
}

void PosixFileLayer::truncate(const FileHandle &file, qint64 length)
{
    requireOpen(file, u"Cannot truncate file"_s);
    int rc;
    do {
        // Also lengthens a shorter file, filling the gap with zeros.
        rc = ::ftruncate(file.fd, off_t(length));
    } while (rc != 0 && errno == EINTR);
    if (rc != 0)
        fail(u"Cannot truncate file"_s, file.path);
}

void PosixFileLayer::lockExclusive(const FileHandle &file)
{
    requireOpen(file, u"Cannot lock file"_s);
    int rc;
    do {
        // The lock belongs to the open file description, so it ends when the last descriptor for
        // it is closed.
        rc = ::flock(file.fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        if (errno == EWOULDBLOCK)
            fail(u"Cannot lock file: the box is open in another process"_s, file.path);
        fail(u"Cannot lock file"_s, file.path);
    }
}

void PosixFileLayer::rename(const QString &from, const QString &to)
{
    if (::rename(nativePath(from).constData(), nativePath(to).constData()) != 0) {
        // Saved first, because building the message allocates and may change errno.
        const int code = errno;
        fail(u"Cannot rename file to '%1'"_s.arg(to), from, code);
    }
}

void PosixFileLayer::remove(const QString &path)
{
    if (::unlink(nativePath(path).constData()) != 0 && errno != ENOENT)
        fail(u"Cannot delete file"_s, path);
}

bool PosixFileLayer::exists(const QString &path)
{
    struct stat st {};
    return ::stat(nativePath(path).constData(), &st) == 0;
}

void PosixFileLayer::createDirectories(const QString &path)
{
    // Drops a trailing slash, so that the part before the last slash is really the parent.
    const QString clean = QDir::cleanPath(path);
    struct stat st {};
    if (::stat(nativePath(clean).constData(), &st) == 0) {
        if (!S_ISDIR(st.st_mode))
            fail(u"Cannot create directory"_s, clean, ENOTDIR);
        return;
    }
    const qsizetype slash = clean.lastIndexOf(u'/');
    // Parents come first: for "/a/b" this creates "/a", where the slash at 0 ends the recursion. A
    // relative name without a slash ends it as well.
    if (slash > 0)
        createDirectories(clean.left(slash));
    // Someone else may create the folder between the check above and this call, so EEXIST is
    // accepted.
    if (::mkdir(nativePath(clean).constData(), 0700) != 0 && errno != EEXIST)
        fail(u"Cannot create directory"_s, clean);
}

void PosixFileLayer::syncDirectory(const QString &path)
{
    FileHandle dir = open(path, O_RDONLY | O_DIRECTORY);
    int rc;
    do {
        rc = ::fsync(dir.fd);
    } while (rc != 0 && errno == EINTR);
    // Saved before close, which may overwrite errno.
    const int code = errno;
    close(dir);
    // Some file systems cannot sync a folder; nothing more can be done there.
    if (rc != 0 && code != EINVAL && code != ENOTSUP)
        fail(u"Cannot flush directory"_s, path, code);
}

} // namespace vevuvi::boxstore
