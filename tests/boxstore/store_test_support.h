#pragma once

#include "boxstore/backend_manager.h"
#include "boxstore/box.h"
#include "boxstore/box_event.h"
#include "boxstore/box_impl.h"
#include "boxstore/change_notifier.h"
#include "boxstore/file_layer.h"
#include "boxstore/file_system_error.h"
#include "boxstore/vorrel_aes_cipher.h"
#include "boxstore/vorrel_impl.h"
#include "support/value_printer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <ostream>
#include <vector>

namespace vevuvi::boxstore {

inline void PrintTo(const FrameKey &key, std::ostream *os)
{
    *os << (key.isText() ? "\"" + key.toString().toStdString() + "\"" : key.toString().toStdString());
}

inline void PrintTo(const BoxEvent &event, std::ostream *os)
{
    *os << "BoxEvent(";
    PrintTo(event.key, os);
    *os << ", " << event.value.debugString().toStdString() << (event.deleted ? ", deleted)" : ")");
}

} // namespace vevuvi::boxstore

namespace vevuvi::boxstore::testing {

// The POSIX layer with faults that a test arms one at a time, and a log of the calls that
// make data durable or move files.
class FailingFileLayer : public PosixFileLayer {
public:
    struct Fault {
        bool armed = false;
        QString pathSuffix; // only files whose path ends with this; empty: any
        qint64 afterBytes = 0;
        int code = EIO;

        bool hits(const QString &path) const { return armed && path.endsWith(pathSuffix); }
    };

    // The next write to a matching file writes `afterBytes` bytes of its data, then fails.
    void failNextWrite(qint64 afterBytes, QString pathSuffix = {}, int code = ENOSPC)
    {
        writeFault = Fault{true, std::move(pathSuffix), afterBytes, code};
    }
    void failNextSync(QString pathSuffix = {}, int code = EIO)
    {
        syncFault = Fault{true, std::move(pathSuffix), 0, code};
    }
    void failNextRename(int code = EXDEV) { renameFault = Fault{true, {}, 0, code}; }
    void failNextTruncate(int code = EIO) { truncateFault = Fault{true, {}, 0, code}; }

    void write(const FileHandle &file, const char *data, qint64 length, qint64 offset) override
    {
        if (writeFault.hits(file.path)) {
            writeFault.armed = false;
            PosixFileLayer::write(file, data, std::min(length, writeFault.afterBytes), offset);
            throw FileSystemError(QStringLiteral("Cannot write to file"), file.path, writeFault.code);
        }
        PosixFileLayer::write(file, data, length, offset);
    }

    void sync(const FileHandle &file) override
    {
        if (syncFault.hits(file.path)) {
            syncFault.armed = false;
            throw FileSystemError(QStringLiteral("Cannot flush file"), file.path, syncFault.code);
        }
        PosixFileLayer::sync(file);
        log.append(QStringLiteral("sync ") + name(file.path));
    }

    void truncate(const FileHandle &file, qint64 length) override
    {
        if (truncateFault.hits(file.path)) {
            truncateFault.armed = false;
            throw FileSystemError(QStringLiteral("Cannot truncate file"), file.path, truncateFault.code);
        }
        PosixFileLayer::truncate(file, length);
    }

    void rename(const QString &from, const QString &to) override
    {
        if (renameFault.armed) {
            renameFault.armed = false;
            throw FileSystemError(QStringLiteral("Cannot rename file"), from, renameFault.code);
        }
        PosixFileLayer::rename(from, to);
        log.append(QStringLiteral("rename ") + name(from) + QStringLiteral(" ") + name(to));
    }

    FileHandle open(const QString &path, int flags, int mode = 0600) override
    {
        FileHandle file = PosixFileLayer::open(path, flags, mode);
        log.append(QStringLiteral("open ") + name(path));
        return file;
    }

    void syncDirectory(const QString &path) override
    {
        PosixFileLayer::syncDirectory(path);
        log.append(QStringLiteral("syncdir"));
    }

    static QString name(const QString &path) { return path.section(u'/', -1); }

    Fault writeFault, syncFault, renameFault, truncateFault;
    QStringList log;
};

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    file.write(bytes);
}

// Files in a folder whose names match the pattern.
inline QStringList filesIn(const QString &folder, const QString &pattern = QStringLiteral("*"))
{
    return QDir(folder).entryList({pattern}, QDir::Files | QDir::Hidden, QDir::Name);
}

// Delivers the change events posted so far.
inline void drainEvents()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// A cipher for one of a few distinct test keys.
inline std::shared_ptr<VorrelAesCipher> makeCipher(int seed)
{
    QList<int> key;
    for (int i = 0; i < 32; ++i)
        key.append((i * 7 + seed * 31) % 256);
    return std::make_shared<VorrelAesCipher>(key);
}

// Records the events of a stream until it goes out of scope.
struct EventLog {
    std::vector<BoxEvent> events;
    int done = 0;
    BoxSubscription subscription;

    explicit EventLog(const BoxEventStream &stream)
        : subscription(stream.listen([this](const BoxEvent &e) { events.push_back(e); }, [this] { ++done; }))
    {
    }
    EventLog(const EventLog &) = delete;
    EventLog &operator=(const EventLog &) = delete;
};

// A store in a temporary folder of its own, over a file layer that can fail on purpose.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        home = dir.path() + QStringLiteral("/vevuvi_database");
        vorrel = makeVorrel();
    }

    std::unique_ptr<VorrelImpl> makeVorrel(const QString &folder = {})
    {
        auto made = std::make_unique<VorrelImpl>();
        made->init(folder.isEmpty() ? home : folder, BackendManager::select(files));
        return made;
    }

    // Closes every box and starts a new registry over the same folder.
    void restart() { vorrel = makeVorrel(); }

    QString fileOf(const QString &name, const QString &extension = QStringLiteral(".vorrel")) const
    {
        return home + u'/' + name + extension;
    }

    std::shared_ptr<BoxImpl> impl(const std::shared_ptr<Box> &box) const
    {
        return std::dynamic_pointer_cast<BoxImpl>(box);
    }

    QTemporaryDir dir;
    QString home;
    std::shared_ptr<FailingFileLayer> files = std::make_shared<FailingFileLayer>();
    std::unique_ptr<VorrelImpl> vorrel;
};

} // namespace vevuvi::boxstore::testing
