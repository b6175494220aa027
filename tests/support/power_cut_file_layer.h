#pragma once

#include "boxstore/file_layer.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>

namespace vevuvi::testing {

// The POSIX layer, remembering for every file what a power cut would leave of it: the data
// it held when it was last synced (renames and deletions count at once, as a journalling file
// system keeps them). After cutPower() nothing more reaches the files; restoreWhatWasDurable()
// then puts every file back to that state, and a file never synced comes back empty.
class PowerCutFileLayer final : public boxstore::PosixFileLayer {
public:
    void write(const boxstore::FileHandle &file, const char *data, qint64 length, qint64 offset) override
    {
        if (!_cut)
            PosixFileLayer::write(file, data, length, offset);
    }

    void truncate(const boxstore::FileHandle &file, qint64 length) override
    {
        if (!_cut)
            PosixFileLayer::truncate(file, length);
    }

    void sync(const boxstore::FileHandle &file) override
    {
        if (_cut)
            return;
        PosixFileLayer::sync(file);
        QFile current(file.path);
        if (current.open(QIODevice::ReadOnly))
            _durable.insert(file.path, current.readAll());
    }

    void rename(const QString &from, const QString &to) override
    {
        if (_cut)
            return;
        PosixFileLayer::rename(from, to);
        if (_durable.contains(from))
            _durable.insert(to, _durable.take(from));
        else
            _durable.remove(to);
    }

    void remove(const QString &path) override
    {
        if (_cut)
            return;
        PosixFileLayer::remove(path);
        _durable.remove(path);
    }

    void cutPower() { _cut = true; }

    void restoreWhatWasDurable(const QString &folder) const
    {
        QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                file.write(_durable.value(path));
        }
    }

private:
    bool _cut = false;
    QHash<QString, QByteArray> _durable;
};

} // namespace vevuvi::testing
