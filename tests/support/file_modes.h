#pragma once

#include <QFile>
#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

namespace vevuvi::testing {

// Sets the process's umask while it lives, then puts the previous one back.
class UmaskScope {
public:
    explicit UmaskScope(mode_t mask) : _previous(::umask(mask)) {}
    ~UmaskScope() { ::umask(_previous); }
    UmaskScope(const UmaskScope &) = delete;
    UmaskScope &operator=(const UmaskScope &) = delete;

private:
    mode_t _previous;
};

// The permission bits of a file or folder (rwx for owner, group and others); -1 when it is missing.
inline int modeOf(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 0777);
}

} // namespace vevuvi::testing
