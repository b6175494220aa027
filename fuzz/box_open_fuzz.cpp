// Opens a box file whose good records are followed by the fuzzer's bytes, plain or encrypted.
// Beside crashes it checks what a user relies on after damage: the good records before it open
// with their values, the bytes cut away are kept beside the box, and a second open shows the same.

#include "fuzz_support.h"

#include "boxstore/binary_writer_impl.h"
#include "boxstore/box.h"
#include "boxstore/frame.h"
#include "boxstore/type_registry_impl.h"
#include "boxstore/vorrel_aes_cipher.h"
#include "boxstore/vorrel_impl.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace vevuvi;
using namespace vevuvi::boxstore;

namespace {

const QString kBox = u"fuzzbox"_s;

const TypeRegistryImpl &registry()
{
    static const TypeRegistryImpl r = [] {
        TypeRegistryImpl reg;
        reg.registerBuiltInAdapters();
        return reg;
    }();
    return r;
}

std::shared_ptr<VorrelAesCipher> cipher()
{
    static const auto c = std::make_shared<VorrelAesCipher>(QList<int>(32, 7));
    return c;
}

struct Good {
    QString key;
    Value value;
};

const QList<Good> &goodRecords()
{
    static const QList<Good> records = {
        {u"good-title"_s, Value(u"خرید نان"_s)},
        {u"good-map"_s, Value::map(ValueMap{{Value(u"done"_s), Value(false)}, {Value(u"n"_s), Value(3)}})},
        {u"good-list"_s, Value::list({Value(1.5), Value(u"x"_s)})},
    };
    return records;
}

QByteArray goodFrames(VorrelCipher *c)
{
    BinaryWriterImpl writer(registry());
    for (const Good &good : goodRecords())
        writer.writeFrame(Frame(FrameKey(good.key), good.value), c);
    return writer.toBytes().toByteArray();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Opened {
    QHash<QString, Value> records;
};

Opened openAndRead(const QString &folder, const std::shared_ptr<VorrelCipher> &c)
{
    VorrelImpl vorrel;
    vorrel.init(folder);
    const std::shared_ptr<Box> box = vorrel.openBox(kBox, c);
    Opened opened;
    for (const FrameKey &key : box->keys()) {
        const std::optional<Value> value = box->get(key);
        VEVUVI_FUZZ_CHECK(value.has_value());
        opened.records.insert(key.toString(), *value);
    }
    box->close();
    return opened;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::quietApplication();
    if (size == 0)
        return 0;
    // In memory where the machine has it: each run syncs the files it writes.
    static QTemporaryDir dir(QDir(u"/dev/shm"_s).exists() ? u"/dev/shm/vevuvi-box-fuzz-XXXXXX"_s
                                                          : QDir::tempPath() + u"/vevuvi-box-fuzz-XXXXXX"_s);
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());

    const bool encrypted = (data[0] & 1) != 0;
    const std::shared_ptr<VorrelCipher> c = encrypted ? std::shared_ptr<VorrelCipher>(cipher()) : nullptr;
    const QByteArray tail = fuzz::bytesOf(data + 1, size - 1);
    const QByteArray good = goodFrames(c.get());
    const QByteArray original = good + tail;
    const QString path = dir.filePath(kBox + u".vorrel"_s);
    {
        QFile file(path);
        VEVUVI_FUZZ_CHECK(file.open(QIODevice::WriteOnly));
        file.write(original);
    }

    Opened first;
    try {
        first = openAndRead(dir.path(), c);
    } catch (...) {
        // The good frames match the key, so the box must open whatever follows them.
        fuzz::propertyFailed("a box whose first frames are good did not open");
    }
    for (const Good &g : goodRecords()) {
        // A later frame of the fuzzer's may name the key again: then it holds that frame's value.
        if (tail.contains(g.key.toUtf8()))
            continue;
        VEVUVI_FUZZ_CHECK(first.records.value(g.key) == g.value);
    }

    // What a cut removed is kept beside the box, byte for byte, and never reaches the good part.
    const QStringList cuts = QDir(dir.path()).entryList({kBox + u".vorrel.*.cut"_s}, QDir::Files);
    VEVUVI_FUZZ_CHECK(cuts.size() <= 1);
    if (!cuts.isEmpty()) {
        const QByteArray cut = readFile(dir.filePath(cuts.first()));
        VEVUVI_FUZZ_CHECK(cut.size() <= tail.size());
        VEVUVI_FUZZ_CHECK(original.endsWith(cut));
    }

    Opened second;
    try {
        second = openAndRead(dir.path(), c);
    } catch (...) {
        fuzz::propertyFailed("a box that opened once did not open again");
    }
    VEVUVI_FUZZ_CHECK(second.records == first.records);
    return 0;
}
