#pragma once

#include "boxstore/file_layer.h"
#include "boxstore/file_system_error.h"

#include <QString>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>

namespace vevuvi::testing {

// The POSIX layer refusing, while a fault is armed, to change the files whose names contain a
// text: as on a full disk (writes fail with ENOSPC after some of their bytes reached the file),
// or as in a store the program may not write (writes, new files and renames fail with EACCES).
// Reads, and cutting a failed write off again, still work.
class FailingFileLayer final : public boxstore::PosixFileLayer {
public:
    enum class Fault { noSpace, noPermission };

    void refuse(Fault fault, QString nameContains = {}, qint64 bytesBeforeFailing = 0)
    {
        _armed = true;
        _fault = fault;
        _nameContains = std::move(nameContains);
        _bytesBeforeFailing = bytesBeforeFailing;
    }
    void allow() { _armed = false; }
    // How many calls were refused since the layer was made.
    int refusals() const noexcept { return _refusals; }

    boxstore::FileHandle open(const QString &path, int flags, int mode = 0600) override
    {
        const bool writes = (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0;
        if (writes && _fault == Fault::noPermission && hits(path))
            fail(QStringLiteral("Cannot open file"), path);
        return PosixFileLayer::open(path, flags, mode);
    }

    void write(const boxstore::FileHandle &file, const char *data, qint64 length, qint64 offset) override
    {
        if (!hits(file.path)) {
            PosixFileLayer::write(file, data, length, offset);
            return;
        }
        if (_fault == Fault::noSpace)
            PosixFileLayer::write(file, data, std::min(length, _bytesBeforeFailing), offset);
        fail(QStringLiteral("Cannot write to file"), file.path);
    }

    void rename(const QString &from, const QString &to) override
    {
        if (_fault == Fault::noPermission && (hits(from) || hits(to)))
            fail(QStringLiteral("Cannot rename file"), from);
        PosixFileLayer::rename(from, to);
    }

private:
    bool hits(const QString &path) const { return _armed && path.section(u'/', -1).contains(_nameContains); }

    [[noreturn]] void fail(const QString &message, const QString &path)
    {
        ++_refusals;
        throw boxstore::FileSystemError(message, path, _fault == Fault::noSpace ? ENOSPC : EACCES);
    }

    bool _armed = false;
    Fault _fault = Fault::noSpace;
    QString _nameContains;
    qint64 _bytesBeforeFailing = 0;
    int _refusals = 0;
};

} // namespace vevuvi::testing
