/*
 * Runs boxes and their storage backend against real files: files cut short or damaged, frames that
 * do not decode, wrong keys, compaction, and injected write, rename and sync failures. Many tests
 * write a box, close it, change the bytes on disk, then open it again and compare the contents,
 * the file and any saved *.cut file. The change must wait for the close, since an open box goes on
 * writing at the offset it remembers. Helpers build frames by hand as length, key, value and
 * checksum, and parameters repeat several suites for plain and encrypted boxes.
 */
#include "boxstore/binary_writer_impl.h"
#include "boxstore/box_key_mismatch_error.h"
#include "boxstore/crc32.h"
#include "boxstore/keystore.h"
#include "boxstore/storage_backend_vm.h"
#include "boxstore/vorrel_error.h"
#include "store_test_support.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <QtEndian>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <vector>

using namespace vevuvi;
using namespace vevuvi::boxstore;
using namespace vevuvi::boxstore::testing;
using ::testing::ElementsAre;
using namespace Qt::StringLiterals;

namespace {

// The end offsets of the whole frames along the length fields.
QList<qint64> frameEnds(const QByteArray &bytes)
{
    QList<qint64> ends;
    qint64 offset = 0;
    while (bytes.size() - offset >= 4) {
        const qint64 length = qFromLittleEndian<quint32>(bytes.constData() + offset);
        // The length counts the whole frame, with its own four bytes and the four of the checksum,
        // so less than 8 is impossible, and a 0 would keep the loop in place. A frame reaching
        // past the end is not whole. Lengths 20 and 30 give the ends 20 and 50; checksums are not
        // looked at.
        if (length < 8 || offset + length > bytes.size())
            break;
        offset += length;
        ends.append(offset);
    }
    return ends;
}

qint64 fileSize(const QString &path)
{
    // A new QFileInfo for each call keeps a size cached earlier out of the result.
    return QFileInfo(path).size();
}

BoxEvent put(FrameKey key, Value value)
{
    return BoxEvent{std::move(key), std::move(value), false};
}

// The live frames' bytes in file order.
QByteArray liveBytes(const QByteArray &file, const Keystore &keystore)
{
    std::vector<FramePtr> frames = keystore.frames();
    // Frames are copied in the order of their place in the file, which is the order a compacted
    // file must have, not key order.
    std::sort(frames.begin(), frames.end(), [](const auto &a, const auto &b) { return a->offset < b->offset; });
    QByteArray bytes;
    for (const FramePtr &frame : frames)
        bytes += file.mid(frame->offset, frame->length);
    return bytes;
}

} // namespace

class CipherParamTest : public StoreTest, public ::testing::WithParamInterface<bool> {
protected:
    // Null opens a plain box. The cipher is a member, so each opening within one test uses the
    // same one.
    std::shared_ptr<VorrelCipher> cipher() const { return GetParam() ? _cipher : nullptr; }

private:
    std::shared_ptr<VorrelCipher> _cipher = makeCipher(5);
};

// ---- recovery -----------------------------------------------------------------------------

class RecoveryTest : public CipherParamTest {
protected:
    // A box file of single-frame batches, with the box's contents after each frame.
    void writeReference()
    {
        const auto box = vorrel->openBox(QStringLiteral("ref"), cipher());
        // The state before the first write belongs to offset 0, so an empty file has an entry to
        // be compared with as well.
        states.append(box->toMap());
        const auto record = [&] { states.append(box->toMap()); };
        box->put(u"a", Value(1));
        record();
        box->put(7, Value(u"seven"));
        record();
        box->put(u"list", Value::list({Value(1), Value(u"two")}));
        record();
        box->put(u"a", Value(2.5));
        record();
        box->deleteKey(7);
        record();
        // An empty key holding a null value is an ordinary record and must not be taken for a
        // deletion.
        box->put(u"", Value());
        record();
        box->put(u"map", Value::map(ValueMap{{u"x", 1}, {u"y", true}}));
        record();
        box->put(3, Value(u"three"));
        record();
        box->close();
        reference = readFile(fileOf(QStringLiteral("ref")));
        ends = frameEnds(reference);
        // With the leading 0, ends and states share one index: eight single writes give nine
        // entries in each. The size check below also fails if a call wrote more or less than one
        // frame.
        ends.prepend(0);
        ASSERT_EQ(ends.size(), states.size());
        ASSERT_EQ(ends.last(), reference.size());
    }

    QByteArray reference;
    QList<qint64> ends;     // ends[j]: where frame j ends (ends[0] = 0)
    QList<ValueMap> states; // states[j]: contents after j frames
};

TEST_P(RecoveryTest, EveryPrefix_OpensWithItsWholeFramesAndIsCutThere)
{
    writeReference();
    // Includes both borders: the empty file and the complete one, neither of which leaves anything
    // to cut.
    for (qint64 p = 0; p <= reference.size(); ++p) {
        SCOPED_TRACE("prefix of " + std::to_string(p) + " bytes");
        const QString folder = dir.path() + QStringLiteral("/p") + QString::number(p);
        // Each prefix gets a folder of its own, so the *.cut files counted below come from this
        // opening alone.
        QDir().mkpath(folder);
        const QString path = folder + QStringLiteral("/ref.vorrel");
        writeFile(path, reference.left(p));
        // Finds the last frame end that is not beyond p. With the ends 0, 20 and 50, p = 35 gives
        // index 1 and a cut at 20, while p = 50 gives index 2, so a prefix ending exactly at a
        // frame keeps that frame.
        const qsizetype whole = std::upper_bound(ends.begin(), ends.end(), p) - ends.begin() - 1;
        const qint64 cut = ends[whole];

        auto store = makeVorrel(folder);
        const auto box = store->openBox(QStringLiteral("ref"), cipher());
        ASSERT_TRUE(box->toMap().equalsInOrder(states[whole]));
        ASSERT_EQ(fileSize(path), cut);
        const QStringList saved = filesIn(folder, QStringLiteral("*.cut"));
        // Bytes past the last whole frame are moved to one *.cut file rather than lost. A prefix
        // that ends on a frame border must not create such a file, not even an empty one.
        if (p == cut) {
            ASSERT_TRUE(saved.isEmpty());
        } else {
            ASSERT_EQ(saved.size(), 1);
            ASSERT_EQ(readFile(folder + u'/' + saved.first()), reference.mid(cut, p - cut));
        }

        box->put(u"next", Value(p));
        // The write must begin where the kept frames end. If it began after the removed bytes, the
        // next opening would meet a gap and cut again, which the last check of this loop would
        // notice.
        const auto written = impl(box)->keystore().get(u"next");
        ASSERT_EQ(written->offset, cut) << "the next write starts at the cut";
        ASSERT_EQ(fileSize(path), cut + written->length);
        store = makeVorrel(folder);
        const auto reopened = store->openBox(QStringLiteral("ref"), cipher());
        ASSERT_EQ(reopened->get(u"next"), std::optional<Value>(Value(p)));
        ASSERT_EQ(reopened->length(), states[whole].size() + 1);
        ASSERT_EQ(filesIn(folder, QStringLiteral("*.cut")).size(), saved.size()) << "no further cut";
    }
}

TEST_P(RecoveryTest, ChangedByte_KeepsTheFramesBeforeItAndSavesTheRest)
{
    writeReference();
    // Takes the first frame, one in the middle and the last one. With nine states the last index
    // is 7, the eighth frame.
    const int damagedFrames[] = {0, 3, int(states.size()) - 2};
    for (const int frame : damagedFrames) {
        SCOPED_TRACE("byte changed in frame " + std::to_string(frame));
        const QString folder = dir.path() + QStringLiteral("/f") + QString::number(frame);
        QDir().mkpath(folder);
        const QString path = folder + QStringLiteral("/ref.vorrel");
        QByteArray damaged = reference;
        // Offset 5 lies behind the four length bytes, so the lengths still lead from frame to
        // frame and the changed bit shows up in the checksum alone.
        damaged[ends[frame] + 5] = char(damaged[ends[frame] + 5] ^ 0x40);
        writeFile(path, damaged);

        auto store = makeVorrel(folder);
        const auto box = store->openBox(QStringLiteral("ref"), cipher());
        // Damage in frame 3 leaves the contents after the three frames before it, with a still 1.
        // The whole frames behind the damage do not count and go into the *.cut file together with
        // the damaged one.
        EXPECT_TRUE(box->toMap().equalsInOrder(states[frame]));
        EXPECT_EQ(readFile(path), reference.left(ends[frame]));
        const QStringList saved = filesIn(folder, QStringLiteral("ref.vorrel.*.cut"));
        ASSERT_EQ(saved.size(), 1);
        EXPECT_EQ(readFile(folder + u'/' + saved.first()), damaged.mid(ends[frame]));
        EXPECT_FALSE(store->boxExists(QStringLiteral("other")));
    }
}

// Serves the RecoveryTest further down as well: googletest joins tests and parameters when the
// program starts, not at the place of this macro.
INSTANTIATE_TEST_SUITE_P(PlainAndEncrypted, RecoveryTest, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "Encrypted" : "Plain"; });

// ---- frames that are replaced before the end of the file ---------------------------------

// A frame of a text key whose checksum holds but whose value part does not decode: an
// unknown type id in a plain box, a ciphertext of 5 bytes in an encrypted one.
QByteArray undecodableFrame(const QByteArray &key, VorrelCipher *cipher)
{
    QByteArray frame(4, '\0');
    frame += char(1);
    frame += char(key.size());
    frame += key;
    frame += cipher ? QByteArray(16 + 5, '\x5a') : QByteArray(1, char(99));
    // The checksum covers the length field, so the length must be filled in first, with 4 added
    // for the checksum still to come. A plain frame for "a" has 4 + 1 + 1 + 1 + 1 = 8 bytes here
    // and states 12.
    qToLittleEndian<quint32>(quint32(frame.size() + 4), frame.data());
    // An encrypted box starts its checksum from a value derived from the key, a plain one from 0.
    // With the wrong start the frame would count as damaged and be cut, instead of being whole but
    // unreadable.
    const quint32 crc = Crc32::compute(frame, cipher ? cipher->keyCrc() : 0);
    QByteArray sum(4, '\0');
    qToLittleEndian<quint32>(crc, sum.data());
    return frame + sum;
}

struct ReplacedCase {
    const char *name;
    bool followedByValue;    // a later frame stores "a" again
    bool followedByDeletion; // a later frame deletes "a"
};

class UndecodableFrameTest : public StoreTest, public ::testing::WithParamInterface<std::tuple<ReplacedCase, bool>> {
protected:
    std::shared_ptr<VorrelCipher> cipher() const { return std::get<1>(GetParam()) ? _cipher : nullptr; }

private:
    std::shared_ptr<VorrelCipher> _cipher = makeCipher(5);
};

TEST_P(UndecodableFrameTest, OnlyTheLastFrameOfAKeyIsDecoded)
{
    const ReplacedCase &c = std::get<0>(GetParam());
    const auto box = vorrel->openBox(QStringLiteral("box"), cipher());
    box->putAll({{u"a", Value(1)}, {u"b", Value(2)}});
    box->close();
    QByteArray file = readFile(fileOf(QStringLiteral("box"))) + undecodableFrame("a", cipher().get());
    writeFile(fileOf(QStringLiteral("box")), file);
    if (c.followedByValue || c.followedByDeletion) {
        // The later frames are written by the box itself, after the bad frame.
        const auto writer = makeVorrel(dir.path() + QStringLiteral("/w"));
        const auto other = writer->openBox(QStringLiteral("box"), cipher());
        if (c.followedByValue)
            other->put(u"a", Value(3));
        else
            other->putAll({{u"a", Value(0)}});
        // Deleting an absent key writes no frame, so a is stored first. That extra put is cut off
        // again below, which leaves the deletion frame alone.
        if (c.followedByDeletion)
            other->deleteKey(u"a");
        other->close();
        QByteArray later = readFile(dir.path() + QStringLiteral("/w/box.vorrel"));
        if (c.followedByDeletion && !c.followedByValue)
            later = later.mid(frameEnds(later).first()); // the deletion frame alone
        file += later;
        writeFile(fileOf(QStringLiteral("box")), file);
    }

    restart();
    const auto reopened = vorrel->openBox(QStringLiteral("box"), cipher());
    ValueMap expected{{u"a", 3}, {u"b", 2}};
    // When the undecodable frame is the last one for a, the key is gone. The box must not fall
    // back to a=1, which that frame has replaced.
    if (!c.followedByValue)
        expected = ValueMap{{u"b", 2}};
    EXPECT_TRUE(reopened->toMap().equalsInOrder(expected));
    const auto &backend = dynamic_cast<const StorageBackendVm &>(impl(reopened)->backend());
    if (!c.followedByValue && !c.followedByDeletion) {
        // a=1 replaced by the bad frame, which is kept.
        EXPECT_EQ(impl(reopened)->keystore().deletedEntries(), 1);
        // The frame is remembered because it is still the newest word on its key. Once a later
        // frame for the same key follows, it is merely obsolete, is not decoded and is not listed.
        EXPECT_EQ(backend.unreadableFrames().size(), 1u);
    } else {
        // a=1 replaced by the bad frame, the bad frame by the later one.
        EXPECT_EQ(impl(reopened)->keystore().deletedEntries(), 2);
        EXPECT_TRUE(backend.unreadableFrames().empty());
    }
    // A frame whose checksum holds is no damage, whatever its value looks like, so neither the
    // file nor its end may change.
    EXPECT_EQ(readFile(fileOf(QStringLiteral("box"))), file) << "nothing is cut";
    EXPECT_TRUE(filesIn(home, QStringLiteral("*.cut")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, UndecodableFrameTest,
                         ::testing::Combine(::testing::Values(ReplacedCase{"ReplacedByAValue", true, false},
                                                              ReplacedCase{"ReplacedByADeletion", false, true},
                                                              ReplacedCase{"LastOfItsKey", false, false}),
                                            ::testing::Bool()),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name)
                                    + (std::get<1>(info.param) ? "Encrypted" : "Plain");
                         });

// ---- whole frames this version cannot read ----------------------------------------------

namespace {

// A frame of the given key bytes (type byte included) and value bytes, whose checksum holds;
// the value bytes are encrypted in an encrypted box.
QByteArray checkedFrame(const QByteArray &key, const QByteArray &value, VorrelCipher *cipher)
{
    QByteArray part = value;
    if (cipher) {
        QByteArray sealed(cipher->maxEncryptedSize(value.size()), Qt::Uninitialized);
        const auto *in = reinterpret_cast<const std::uint8_t *>(value.constData());
        auto *out = reinterpret_cast<std::uint8_t *>(sealed.data());
        // The buffer has the largest size the cipher may need; encrypt returns the size it really
        // used, and the rest is cut off.
        sealed.truncate(cipher->encrypt(std::span(in, size_t(value.size())), std::span(out, size_t(sealed.size()))));
        part = sealed;
    }
    QByteArray frame(4, '\0');
    // The key bytes go in as they are, also in an encrypted box; just the value part is encrypted.
    frame += key;
    frame += part;
    qToLittleEndian<quint32>(quint32(frame.size() + 4), frame.data());
    QByteArray sum(4, '\0');
    qToLittleEndian<quint32>(Crc32::compute(frame, cipher ? cipher->keyCrc() : 0), sum.data());
    return frame + sum;
}

QByteArray textKey(const QByteArray &utf8)
{
    // One type byte and one length byte come before the text, which is enough for the short keys
    // used here.
    return QByteArray(1, char(1)) + char(utf8.size()) + utf8;
}

QByteArray u32(quint32 n)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint32>(n, bytes.data());
    return bytes;
}

// Collects the warnings written while it lives.
class WarningLog {
public:
    // Takes over the handler for the whole program, so two logs must end in the reverse order of
    // their start for the right one to be restored. Messages other than warnings are dropped while
    // it lives.
    WarningLog() : _previous(qInstallMessageHandler(&WarningLog::capture)) { lines().clear(); }
    ~WarningLog() { qInstallMessageHandler(_previous); }
    // A copy would put the previous handler back a second time when it is destroyed, perhaps while
    // another log is still at work.
    WarningLog(const WarningLog &) = delete;
    WarningLog &operator=(const WarningLog &) = delete;

    // Static because Qt takes a plain function pointer and passes it no object. The list outlives
    // each log, so the constructor empties it.
    static QStringList &lines()
    {
        static QStringList captured;
        return captured;
    }

private:
    static void capture(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        if (type == QtWarningMsg)
            lines().append(message);
    }

    QtMessageHandler _previous;
};

struct UnreadableCase {
    const char *name;
    QByteArray key;   // the frame's key bytes
    QByteArray value; // its value bytes, before encryption
    bool keyDecodes;  // the frame replaces the record "x" when its key is "x"
};

// googletest finds this function through the argument's type and names the case in its output
// instead of dumping the byte arrays.
void PrintTo(const UnreadableCase &c, std::ostream *os)
{
    *os << c.name;
}

// Each frame has a valid checksum and fails later, in the value or in the key. In the invalid
// text, C3 calls for a continuation byte and the bracket is none; in the last case FF cannot occur
// in UTF-8, so the key itself stays unknown and the frame cannot replace the record x.
const UnreadableCase unreadableCases[] = {
    {"UnknownTypeId", textKey("x"), QByteArray(1, char(99)) + "later", true},
    {"InvalidUtf8Text", textKey("x"), QByteArray(1, char(4)) + u32(3) + "a\xC3(", true},
    // Three entries announced, one present.
    {"TruncatedMap", textKey("x"), QByteArray(1, char(11)) + u32(3) + char(4) + u32(1) + "k" + char(3) + char(1), true},
    {"InvalidUtf8Key", textKey("x\xFF"), QByteArray(1, char(3)) + char(1), false},
};

} // namespace

class UnreadableRecordTest : public StoreTest,
                             public ::testing::WithParamInterface<std::tuple<UnreadableCase, bool, int>> {
protected:
    const UnreadableCase &unreadable() const { return std::get<0>(GetParam()); }
    std::shared_ptr<VorrelCipher> cipher() const { return std::get<1>(GetParam()) ? _cipher : nullptr; }
    int others() const { return std::get<2>(GetParam()); }

    const StorageBackendVm &backendOf(const std::shared_ptr<Box> &box) const
    {
        return dynamic_cast<const StorageBackendVm &>(impl(box)->backend());
    }

private:
    std::shared_ptr<VorrelCipher> _cipher = makeCipher(3);
};

// Opening checks the texts of a value it keeps encoded: well-formed UTF-8 (ASCII, Persian
// letters, three- and four-byte characters) is kept to decode on read, anything else leaves
// the record out, whatever its place among the bytes read eight at a time.
class TextCheckAtOpenTest : public StoreTest {};

TEST_F(TextCheckAtOpenTest, WellFormedTextIsKeptEncoded_MalformedIsLeftOut_AtEveryPlace)
{
    const QByteArray persian = QStringLiteral("سلام دنیا").toUtf8();
    // Well-formed and malformed sequences stand at the start, in the middle and at the end of
    // ASCII or two-byte letters. The lead D8 and the letter a are separate literals because a hex
    // escape would take the a as one more digit.
    const QByteArray cases[] = {
        persian,
        persian + "\xE2\x82\xAC" + persian, // a three-byte character
        "\xF0\x9F\x98\x80" + persian,       // a four-byte character
        persian + "\xC0\x80",               // overlong
        "\xC1\xBF" + persian,               // overlong
        persian + "\x80" + persian,         // a continuation byte alone
        "\xD8"
        "a" + persian,            // a lead without its continuation
        persian + "\xD8",         // a lead at the end
        "\xD8\xD8\xA7" + persian, // two leads
        persian + "\xED\xA0\x80", // a surrogate
        persian + "\xFF" + persian,
    };
    // Qt's own decoder supplies the expected answer. The Stateless flag makes a sequence left open
    // at the end an error; without it the decoder would wait for more input and accept a lead byte
    // at the end of the text.
    const auto wellFormed = [](const QByteArray &bytes) {
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        // decode() returns an object that does its work on conversion to a QString, so the result
        // must be stored before hasError() is asked.
        const QString decoded = decoder.decode(bytes);
        return !decoder.hasError();
    };
    const QString name = u"texts"_s;
    {
        const auto box = vorrel->openBox(name);
        Box::Entries entries;
        // This many ordinary records bring the box to the size from which an opening keeps values
        // encoded. Below it the final check on isDecoded would not hold.
        for (int i = 0; i < int(StorageBackendVm::minFramesKeptEncoded); ++i)
            entries.append({FrameKey(u"r%1"_s.arg(i)), Value(i)});
        box->putAll(entries);
        box->close();
    }
    QByteArray file = readFile(fileOf(name));
    std::map<QString, bool> expected;
    for (size_t c = 0; c < std::size(cases); ++c) {
        // Moves each sequence through all eight places of an eight-byte group, and with shift 8
        // behind one full ASCII group. The 11 cases and 9 shifts make 99 records.
        for (int shift = 0; shift <= 8; ++shift) {
            const QByteArray text = QByteArray(shift, 'a') + cases[c];
            const QString key = u"t%1_%2"_s.arg(c).arg(shift);
            file +=
                checkedFrame(textKey(key.toUtf8()), QByteArray(1, char(4)) + u32(quint32(text.size())) + text, nullptr);
            expected[key] = wellFormed(text);
        }
    }
    writeFile(fileOf(name), file);
    restart();
    const auto box = vorrel->openBox(name);
    for (const auto &[key, formed] : expected) {
        const FramePtr frame = impl(box)->keystore().get(key);
        // A malformed text takes its record out of the key store altogether; a well-formed one
        // must be there and not decoded yet.
        ASSERT_EQ(frame != nullptr, formed) << key.toStdString();
        if (frame)
            EXPECT_FALSE(frame->isDecoded()) << key.toStdString() << " is kept encoded";
    }
}

// Follows one unreadable frame through its life: opening, a compaction that must carry it along, a
// reopening, and a write to its key that makes it obsolete. The frame sits in the middle of the
// file, so records before and after it have to survive as well.
TEST_P(UnreadableRecordTest, TheBoxOpensWithTheOtherRecordsAndKeepsTheFrameThroughCompaction)
{
    const QString name = QStringLiteral("vevuvi_tasks");
    {
        const auto box = vorrel->openBox(name, cipher());
        Box::Entries entries;
        for (int i = 0; i < others(); ++i)
            entries.append({FrameKey(QStringLiteral("r%1").arg(i)), Value(ValueMap{{u"n", i}})});
        // Gives the bad frame something to replace. If its key decodes, x disappears on opening;
        // if not, nothing ties the frame to x, and the value "old" stays.
        entries.append({FrameKey(u"x"), Value(u"old")});
        box->putAll(entries);
        box->close();
    }
    const QByteArray bad = checkedFrame(unreadable().key, unreadable().value, cipher().get());
    QByteArray later;
    {
        const auto writer = makeVorrel(dir.path() + QStringLiteral("/w"));
        const auto box = writer->openBox(name, cipher());
        box->put(u"after", Value(2));
        box->close();
        later = readFile(dir.path() + QStringLiteral("/w/") + name + QStringLiteral(".vorrel"));
    }
    // The frames of the second store come after the bad one, so reading "after" proves that the
    // scan went on behind it.
    const QByteArray file = readFile(fileOf(name)) + bad + later;
    writeFile(fileOf(name), file);

    ValueMap expected;
    for (int i = 0; i < others(); ++i)
        expected.insert(QStringLiteral("r%1").arg(i), Value(ValueMap{{u"n", i}}));
    expected.insert(u"after", 2);
    if (!unreadable().keyDecodes)
        expected.insert(u"x", u"old");

    restart();
    std::shared_ptr<Box> box;
    {
        // Lives for this one opening: a single warning is expected for the box, whatever the
        // number of its records, and it must name the box.
        WarningLog warnings;
        box = vorrel->openBox(name, cipher());
        ASSERT_EQ(warnings.lines().size(), 1);
        EXPECT_THAT(warnings.lines().first().toStdString(), ::testing::HasSubstr("'vevuvi_tasks'"));
    }
    EXPECT_TRUE(Value(box->toMap()) == Value(expected));
    ASSERT_EQ(backendOf(box).unreadableFrames().size(), 1u);
    EXPECT_EQ(readFile(fileOf(name)), file) << "nothing is cut";
    EXPECT_TRUE(filesIn(home, QStringLiteral("*.cut")).isEmpty());

    // Compaction carries the frame along, byte for byte.
    box->put(u"after", Value(3));
    expected.insert(u"after", 3);
    box->compact();
    EXPECT_EQ(impl(box)->keystore().deletedEntries(), 0) << "the compaction ran";
    // The very bytes are searched for, so this also fails if the frame were encrypted again or
    // rebuilt from what could be read.
    EXPECT_TRUE(readFile(fileOf(name)).contains(bad));
    restart();
    box = vorrel->openBox(name, cipher());
    EXPECT_TRUE(Value(box->toMap()) == Value(expected));
    ASSERT_EQ(backendOf(box).unreadableFrames().size(), 1u);

    // A write of its key replaces it; then it goes with the next compaction.
    box->put(u"x", Value(u"new"));
    expected.insert(u"x", u"new");
    box->put(u"after", Value(4));
    expected.insert(u"after", 4);
    box->compact();
    // With a key that decodes, the put above replaced the frame, and compaction drops it. With a
    // key that does not, no write can name it, so it stays in the file and on the list after the
    // next opening.
    EXPECT_EQ(readFile(fileOf(name)).contains(bad), !unreadable().keyDecodes);
    restart();
    box = vorrel->openBox(name, cipher());
    EXPECT_TRUE(Value(box->toMap()) == Value(expected));
    EXPECT_EQ(backendOf(box).unreadableFrames().size(), unreadable().keyDecodes ? 0u : 1u);
}

// Four cases, plain and encrypted, with few and with many records make 16 runs. The name joins all
// three parts because each must be unique, as in TruncatedMapPlain2.
INSTANTIATE_TEST_SUITE_P(Reproducers, UnreadableRecordTest,
                         ::testing::Combine(::testing::ValuesIn(unreadableCases), ::testing::Bool(),
                                            // few records, and enough to keep values encoded
                                            ::testing::Values(2, int(StorageBackendVm::minFramesKeptEncoded) + 6)),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name)
                                    + (std::get<1>(info.param) ? "Encrypted" : "Plain")
                                    + std::to_string(std::get<2>(info.param));
                         });

TEST_P(RecoveryTest, DamagedFrameAcrossReadWindows_CutsThereAndLaterFramesDoNotCount)
{
    const qsizetype big = StorageBackendVm::openWindowSize + 1000;
    const auto box = vorrel->openBox(QStringLiteral("box"), cipher());
    box->put(u"a", Value(1));
    box->put(u"small", Value(u"x"));
    box->put(u"big", Value(QString(big, u'b')));
    box->put(u"a", Value(2));
    box->deleteKey(u"small");
    box->close();
    const QByteArray file = readFile(fileOf(QStringLiteral("box")));
    // There is no leading 0 here: ends[1] is the end of "small" and so the start of the big frame,
    // and ends[2] is the end of the big one.
    const QList<qint64> ends = frameEnds(file);
    ASSERT_EQ(ends.size(), 5);
    ASSERT_GT(ends[2] - ends[1], StorageBackendVm::openWindowSize);

    // One changed byte near the end of the big frame, past the first read window.
    QByteArray damaged = file;
    // The last four bytes of the frame are its checksum, so this byte belongs to the value. The
    // length field is intact, and the frames behind could still be reached by it.
    damaged[ends[2] - 10] = char(damaged[ends[2] - 10] ^ 0x01);
    writeFile(fileOf(QStringLiteral("box")), damaged);

    restart();
    const auto reopened = vorrel->openBox(QStringLiteral("box"), cipher());
    // The frames storing a=2 and deleting "small" are whole but come after the damage. Applying
    // them would give a state the box never had without "big".
    EXPECT_TRUE(reopened->toMap().equalsInOrder(ValueMap{{u"a", 1}, {u"small", u"x"}}));
    // If the scan had counted a=2 or the deletion before it noticed the damage, this count would
    // not be 0.
    EXPECT_EQ(impl(reopened)->keystore().deletedEntries(), 0);
    EXPECT_EQ(readFile(fileOf(QStringLiteral("box"))), file.left(ends[1]));
    const QStringList saved = filesIn(home, QStringLiteral("box.vorrel.*.cut"));
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(readFile(home + u'/' + saved.first()), damaged.mid(ends[1]));
}

using ReopenTest = StoreTest;

TEST_F(ReopenTest, ReopenedBox_ListsItsKeysInKeyOrder)
{
    // Integers before texts; texts by UTF-16 units, which differ from UTF-8 byte order for
    // U+E000 and up against characters beyond U+FFFF; keys that share their first 16 bytes.
    const QList<FrameKey> written{FrameKey(u"b"),
                                  FrameKey(10),
                                  FrameKey(u"a"),
                                  FrameKey(2),
                                  FrameKey(u"B"),
                                  FrameKey(u"ab"),
                                  FrameKey(u"a\u00e9"),
                                  FrameKey(u"\U0001F600"),
                                  FrameKey(u"same-first-16-bytes-2"),
                                  FrameKey(u"same-first-16-bytes-10"),
                                  FrameKey(u"same-first-16-bytes"),
                                  FrameKey(4294967295LL),
                                  FrameKey(u"\u0645\u0646"),
                                  FrameKey(u""),
                                  FrameKey(0)};
    // U+1F600 starts with the unit D83D in UTF-16 and sorts before U+E000, but its UTF-8 form
    // starts with F0 and sorts after the EE of U+E000. Byte order is thus right for the first set
    // of keys and wrong for the second.
    for (const bool withHighCharacter : {false, true}) {
        SCOPED_TRACE(withHighCharacter ? "with U+E000" : "without U+E000");
        const QString name = withHighCharacter ? QStringLiteral("high") : QStringLiteral("low");
        QList<FrameKey> keys = written;
        if (withHighCharacter)
            keys.append(FrameKey(u"\uE000"));
        const auto box = vorrel->openBox(name);
        for (const FrameKey &key : keys)
            box->put(key, Value(1));
        box->put(u"a", Value(2));
        box->deleteKey(u"ab");
        // Taken from the box that sorted its keys as they were put. The reopened box gets its
        // order from the scan, so the comparison sets two ways of ordering against each other.
        const QList<FrameKey> expected = box->keys();
        box->close();

        restart();
        const auto reopened = vorrel->openBox(name);
        EXPECT_EQ(reopened->keys(), expected);
        EXPECT_EQ(reopened->get(u"a"), std::optional<Value>(Value(2)));
        // One obsolete frame comes from the second put of a, the other from the deleted ab.
        EXPECT_EQ(impl(reopened)->keystore().deletedEntries(), 2);
    }
}

// Many keys that differ in every byte of their first 16 and beyond: integers across all four
// bytes, texts of every length up to past 16 bytes over a few letters, long texts that share
// their first 16 bytes, each written once and some again.
TEST_F(ReopenTest, ReopenedBox_ManyKeysInRandomOrder_ListsThemInKeyOrder)
{
    std::mt19937 rng(23);
    QList<FrameKey> keys;
    // Half of the integers keep 32 random bits and half just the lower 16, so some pairs first
    // differ in a high byte and others in a low one.
    for (int i = 0; i < 600; ++i)
        keys.append(FrameKey(qint64(rng()) & (i % 2 ? 0xFFFFFFFFLL : 0xFFFFLL)));
    // A run of one letter of any length up to 19, then a few of several letters: texts that
    // first differ at every byte up to past the 16th.
    const QString letters = u"ab\u0645z"_s;
    for (int i = 0; i < 1500; ++i) {
        // Up to 19 times the letter x, then one to three random letters, one of which takes two
        // bytes in UTF-8. Every fifth text gets a long common beginning, so its order is decided
        // beyond the first 16 bytes.
        QString text(qsizetype(rng() % 20), u'x');
        for (int n = 1 + int(rng() % 3); n > 0; --n)
            text += letters[qsizetype(rng() % letters.size())];
        keys.append(FrameKey(i % 5 == 0 ? u"shared-first-16-bytes-"_s + text : text));
    }
    // Random keys can repeat. Sorting brings equal ones together, as std::unique needs, and the
    // shuffle afterwards takes the sorted order away again before anything is written.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    std::shuffle(keys.begin(), keys.end(), rng);
    const auto box = vorrel->openBox(u"many"_s);
    for (const FrameKey &key : keys)
        box->put(key, Value(1));
    // Writes each third key again, so its last frame lies far from its first one, while its place
    // in the key order must stay the same.
    for (qsizetype i = 0; i < keys.size(); i += 3)
        box->put(keys[i], Value(2));
    const QList<FrameKey> expected = box->keys();
    box->close();

    restart();
    const auto reopened = vorrel->openBox(u"many"_s);
    EXPECT_EQ(reopened->keys(), expected);
}

// The first read window of this file holds a few large frames, the rest many small ones: the
// key table sized from that window grows several times during the scan. Keys of both kinds
// are rewritten and deleted all over the file, some written again after their deletion, some
// deleted that never were: the box opens with each key's last value, in key order.
TEST_F(ReopenTest, KeyTableOutgrownDuringTheScan_KeepsEachKeysLastFrameInKeyOrder)
{
    // The file is built in memory, frame by frame. A box writing the same sequence would compact
    // on the way and drop the obsolete frames this test is about.
    BinaryWriterImpl writer(*vorrel);
    std::map<FrameKey, Value> expected;
    int obsolete = 0;
    const auto write = [&](const FrameKey &key, std::optional<Value> value) {
        // Counted before the map changes: a frame becomes obsolete when its key is live at that
        // moment. Deleting a key that is not there adds a frame to the file but nothing to this
        // count.
        obsolete += expected.contains(key) ? 1 : 0;
        if (value) {
            writer.writeFrame(Frame(key, *value));
            expected[key] = *value;
        } else {
            writer.writeFrame(Frame::deletion(key));
            expected.erase(key);
        }
    };
    // Twelve values of 20,000 letters each fill the beginning of the file, so a table sized by the
    // number of frames seen there is far too small for the rest.
    for (int i = 0; i < 12; ++i)
        write(FrameKey(u"big-%1"_s.arg(i)), Value(QString(20'000, QChar(u'a' + i))));
    std::mt19937 rng(41);
    std::vector<FrameKey> keys;
    for (int i = 0; i < 12; ++i)
        keys.push_back(FrameKey(u"big-%1"_s.arg(i)));
    for (int i = 0; i < 30'000; ++i) {
        // Text keys may come up twice by chance; write() then treats the second one as an
        // overwrite, so the expected contents and count stay right.
        keys.push_back(i % 3 == 0 ? FrameKey(qint64(rng())) : FrameKey(u"k-%1-\u0645"_s.arg(rng() % 1'000'000)));
        write(keys.back(), Value(i));
    }
    for (int i = 0; i < 20'000; ++i) {
        const FrameKey &key = keys[rng() % keys.size()];
        // A quarter of the steps delete a known key, a quarter delete a key that was never
        // written, and half write again, which may revive a key deleted earlier.
        switch (rng() % 4) {
        case 0:
            write(key, std::nullopt);
            break;
        case 1:
            write(FrameKey(u"never-%1"_s.arg(i)), std::nullopt);
            break;
        default:
            write(key, Value(u"again-%1"_s.arg(i)));
        }
    }
    QDir().mkpath(home);
    writeFile(fileOf(u"grown"_s), writer.toBytes().toByteArray());
    ASSERT_GT(writer.toBytes().size(), 3 * StorageBackendVm::openWindowSize);

    const auto box = vorrel->openBox(u"grown"_s);
    // Must hold before the loop below, which uses n as an index into both lists.
    ASSERT_EQ(box->length(), qsizetype(expected.size()));
    const QList<FrameKey> opened = box->keys();
    const QList<Value> values = box->values();
    qsizetype n = 0;
    // The map is ordered by FrameKey's own comparison, so walking it beside the opened box checks
    // the order together with the values.
    for (const auto &[key, value] : expected) {
        ASSERT_EQ(opened[n], key) << n;
        EXPECT_EQ(values[n], value) << key.toString().toStdString();
        ++n;
    }
    EXPECT_EQ(impl(box)->keystore().deletedEntries(), obsolete);
}

// The frames an opening makes share their memory: a frame still held after every other one
// was replaced and the box closed keeps its key and value.
TEST_F(ReopenTest, FrameHeldPastTheBox_KeepsItsKeyAndValue)
{
    {
        const auto box = vorrel->openBox(u"held"_s);
        Box::Entries entries;
        for (int i = 0; i < 500; ++i)
            entries.append({FrameKey(u"key-%1"_s.arg(i)), Value(u"value-%1"_s.arg(i))});
        box->putAll(entries);
        box->close();
    }
    restart();
    FramePtr held;
    {
        const auto box = vorrel->openBox(u"held"_s);
        // Kept beyond the box on purpose. Its value is not read here, so the first read happens at
        // the end of the test, when the box is long closed.
        held = impl(box)->keystore().get(u"key-250"_s);
        ASSERT_TRUE(held);
        for (int i = 0; i < 500; ++i)
            box->put(u"key-%1"_s.arg(i), Value(i));
        box->close();
    }
    restart();
    // The file now stores the number 250 for this key, so the text can come from nowhere but the
    // held frame and the memory it keeps alive.
    EXPECT_EQ(held->key, FrameKey(u"key-250"_s));
    EXPECT_EQ(held->value(), Value(u"value-250"_s));
}

// ---- a file that does not match the cipher ------------------------------------------------

struct MismatchCase {
    const char *name;
    int writtenWith; // 0: plain, else a key seed
    int openedWith;
    BoxKeyMismatchError::Reason reason;
};

class KeyMismatchTest : public StoreTest, public ::testing::WithParamInterface<MismatchCase> {
protected:
    static std::shared_ptr<VorrelCipher> cipherFor(int seed) { return seed ? makeCipher(seed) : nullptr; }
};

TEST_P(KeyMismatchTest, OpeningFailsAndLeavesTheFileByteIdentical)
{
    const MismatchCase &c = GetParam();
    const auto box = vorrel->openBox(QStringLiteral("secret"), cipherFor(c.writtenWith));
    box->putAll({{u"a", Value(1)}, {u"b", Value(u"two")}});
    // Adds an overwrite, so the file also has an obsolete frame; a failed opening must not take
    // that as a reason to rewrite it.
    box->put(u"a", Value(3));
    box->close();
    const QByteArray before = readFile(fileOf(QStringLiteral("secret")));

    // Caught by hand because the test needs the reason inside the error. ADD_FAILURE lets the
    // checks after the block run even if the opening went through.
    try {
        vorrel->openBox(QStringLiteral("secret"), cipherFor(c.openedWith));
        ADD_FAILURE() << "the box opened";
    } catch (const BoxKeyMismatchError &error) {
        EXPECT_EQ(error.reason(), c.reason);
        EXPECT_TRUE(error.message().contains(QStringLiteral("encryption")));
        EXPECT_TRUE(error.message().contains(QStringLiteral("wrong key")));
    }
    EXPECT_EQ(readFile(fileOf(QStringLiteral("secret"))), before);
    // A refused opening leaves neither a lock file nor a *.cut file. Treating the mismatch as
    // damage would have moved the frames out of the box file.
    EXPECT_THAT(filesIn(home), ElementsAre(QStringLiteral("secret.vorrel")));
    EXPECT_FALSE(vorrel->isBoxOpen(QStringLiteral("secret")));

    // Opens the same box with its real key to show that the refusal left no lock behind and lost
    // no record.
    const auto right = vorrel->openBox(QStringLiteral("secret"), cipherFor(c.writtenWith));
    EXPECT_TRUE(Value(right->toMap()) == Value(ValueMap{{u"a", 3}, {u"b", u"two"}}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyMismatchTest,
    ::testing::Values(MismatchCase{"AnotherKey", 1, 2, BoxKeyMismatchError::Reason::wrongKey},
                      MismatchCase{"PlainOpenedEncrypted", 0, 1, BoxKeyMismatchError::Reason::plainAsEncrypted},
                      MismatchCase{"EncryptedOpenedPlain", 1, 0, BoxKeyMismatchError::Reason::encryptedAsPlain}),
    [](const auto &info) { return info.param.name; });

// ---- compaction ---------------------------------------------------------------------------

struct StrategyRun {
    const char *name;
    int keys;       // written first, as one batch
    int overwrites; // then this many single puts over existing keys
    bool deletes;   // the single writes delete keys instead
    bool compacted; // the last single write compacted the file
};

class CompactionStrategyTest : public StoreTest, public ::testing::WithParamInterface<StrategyRun> {};

TEST_P(CompactionStrategyTest, ObsoleteFrames_CompactExactlyWhenTheStrategySays)
{
    const StrategyRun &run = GetParam();
    const auto box = vorrel->openBox(QStringLiteral("strategy"));
    BoxBase::Entries entries;
    for (int i = 0; i < run.keys; ++i)
        entries.append({FrameKey(i), Value(i)});
    // One batch of distinct keys makes no frame obsolete, so the count starts at 0 and each single
    // write below adds exactly one.
    box->putAll(entries);
    for (int i = 0; i < run.overwrites; ++i) {
        const qint64 before = fileSize(box->path());
        if (run.deletes)
            box->deleteKey(i);
        else
            box->put(i % run.keys, Value(-i));
        // A write appends a frame, so a file that did not grow must have been compacted within
        // that same call. For 400 keys this may happen at the 61st overwrite and not at any of the
        // 60 before it.
        const bool shrank = fileSize(box->path()) <= before;
        if (i + 1 < run.overwrites) {
            ASSERT_FALSE(shrank) << "compacted after " << i + 1 << " writes";
        } else {
            EXPECT_EQ(shrank, run.compacted);
        }
    }
    const auto &keystore = impl(box)->keystore();
    EXPECT_EQ(keystore.deletedEntries(), run.compacted ? 0 : run.overwrites);
    if (run.compacted) {
        // The offsets in the key store already refer to the new file here, and the live frames
        // must cover it completely. When all 61 keys are deleted, both sides are empty.
        EXPECT_EQ(readFile(box->path()), liveBytes(readFile(box->path()), keystore));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CompactionStrategyTest,
                         ::testing::Values(StrategyRun{"Obsolete61Live400", 400, 61, false, true},
                                           StrategyRun{"Obsolete61Live407", 407, 61, false, false},
                                           StrategyRun{"Obsolete60Live10", 10, 60, false, false},
                                           StrategyRun{"Obsolete61Live0", 61, 61, true, true}),
                         [](const auto &info) { return info.param.name; });

class CompactionTest : public CipherParamTest {
protected:
    std::shared_ptr<Box> mixedBox()
    {
        const auto box = vorrel->openBox(QStringLiteral("mixed"), cipher());
        // Three rounds over 12 keys leave 24 obsolete frames, the three deletions make it 27 and
        // the last put of k3 28. That is too few for a compaction to start on its own, so the
        // tests decide when it runs.
        for (int round = 0; round < 3; ++round) {
            BoxBase::Entries entries;
            for (int i = 0; i < 12; ++i)
                entries.append({FrameKey(QStringLiteral("k%1").arg(i)), Value(round * 100 + i)});
            box->putAll(entries);
        }
        box->deleteAll({u"k1", u"k5", u"k9"});
        box->put(0, Value(QString(70000, u'z'))); // larger than one stream buffer
        box->put(u"k3", Value(u"last"));
        return box;
    }
};

TEST_P(CompactionTest, Compact_KeepsExactlyTheLiveFramesInFileOrder)
{
    const auto box = mixedBox();
    const auto &keystore = impl(box)->keystore();
    ASSERT_GT(keystore.deletedEntries(), 0);
    // Must be collected before the compaction, while the offsets still match the old file.
    const QByteArray expected = liveBytes(readFile(box->path()), keystore);
    const ValueMap contents = box->toMap();

    box->compact();
    const QByteArray compacted = readFile(box->path());
    EXPECT_EQ(compacted, expected);
    EXPECT_EQ(keystore.deletedEntries(), 0);
    EXPECT_TRUE(box->toMap().equalsInOrder(contents));
    // Every live frame has to point to its new place: the length field found there must agree with
    // the frame. An offset left from the old file would read other bytes.
    for (const FramePtr &frame : keystore.frames())
        EXPECT_EQ(qFromLittleEndian<quint32>(compacted.constData() + frame->offset), quint32(frame->length));
    // The compacted file is a newly created one, so its permissions have to be set again and must
    // not open the data to group or others.
    EXPECT_EQ(QFileInfo(box->path()).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
    EXPECT_FALSE(QFile::exists(fileOf(QStringLiteral("mixed"), QStringLiteral(".vorrelc"))));

    box->put(u"after", Value(1));
    // The write offset must move to the end of the shorter file. A leftover old offset would leave
    // a hole, and the reopening below would not find the record.
    EXPECT_EQ(impl(box)->keystore().get(u"after")->offset, compacted.size());
    restart();
    const auto reopened = vorrel->openBox(QStringLiteral("mixed"), cipher());
    EXPECT_EQ(reopened->get(u"after"), std::optional<Value>(1));
    reopened->deleteKey(u"after");
    EXPECT_TRUE(reopened->toMap().equalsInOrder(contents));
}

// Checks the order of the file operations. If the rename came before the sync, a power loss could
// leave the box's name on a file whose contents never reached the disk; the rename itself lasts
// once the folder is synced.
TEST_P(CompactionTest, Compact_SyncsTheNewFileBeforeTheRenameAndTheFolderAfter)
{
    const auto box = mixedBox();
    files->log.clear();
    box->compact();
    const QStringList &log = files->log;
    const qsizetype sync = log.indexOf(QStringLiteral("sync mixed.vorrelc"));
    const qsizetype rename = log.indexOf(QStringLiteral("rename mixed.vorrelc mixed.vorrel"));
    ASSERT_GE(sync, 0) << log.join(u", ").toStdString();
    ASSERT_GT(rename, sync);
    // The search starts at the rename, so a folder sync made before it does not satisfy the check.
    EXPECT_GE(log.indexOf(QStringLiteral("syncdir"), rename), 0);
}

TEST_P(CompactionTest, FailedCompaction_KeepsTheBatchAndTheOldFileAndCanRunAgain)
{
    const auto box = mixedBox();
    const auto &keystore = impl(box)->keystore();
    struct Fault {
        const char *name;
        std::function<void()> arm;
    };
    // Each fault hits the compaction at another step: its writing, after 10 bytes, its sync or its
    // rename. The first two name the compaction file, so the box's own write does not trip over
    // them.
    const Fault faults[] = {
        {"rename", [&] { files->failNextRename(); }},
        {"write", [&] { files->failNextWrite(10, QStringLiteral(".vorrelc")); }},
        {"sync", [&] { files->failNextSync(QStringLiteral(".vorrelc")); }},
    };
    for (const Fault &fault : faults) {
        SCOPED_TRACE(fault.name);
        // Bring the box to the edge of compaction: the next overwrite triggers it.
        while (!defaultCompactionStrategy(keystore.length(), keystore.deletedEntries() + 1))
            box->put(u"k0", Value(keystore.deletedEntries()));
        const QByteArray before = readFile(box->path());
        fault.arm();
        EventLog events(box->watch());
        // The batch is in the old file by the time the compaction starts. Passing its failure on
        // would tell the caller that a stored value was lost.
        EXPECT_NO_THROW(box->put(u"k2", Value(u"kept"))) << "the write itself succeeded";
        EXPECT_EQ(box->get(u"k2"), std::optional<Value>(u"kept"));
        EXPECT_GT(keystore.deletedEntries(), 0) << "the compaction did not run";
        drainEvents();
        EXPECT_THAT(events.events, ElementsAre(put(u"k2", u"kept")));
        const QByteArray after = readFile(box->path());
        // The old file may grow by the new batch but must otherwise stay as it was, since it
        // remains the box file when the compaction fails.
        EXPECT_EQ(after.left(before.size()), before) << "the old file is untouched";
        EXPECT_GT(after.size(), before.size()) << "the batch was written";
        EXPECT_FALSE(QFile::exists(fileOf(QStringLiteral("mixed"), QStringLiteral(".vorrelc"))));

        // The next writes do not try again until the obsolete frames have doubled.
        files->log.clear();
        box->put(u"k0", Value(u"again"));
        EXPECT_FALSE(files->log.contains(QStringLiteral("open mixed.vorrelc")));
        box->compact(); // the mark was cleared: this runs
        // The successful compaction also brings the count back to 0, from where the next fault's
        // round fills it up to the edge again.
        EXPECT_EQ(keystore.deletedEntries(), 0);
        EXPECT_EQ(readFile(box->path()), liveBytes(readFile(box->path()), keystore));
    }
    const ValueMap contents = box->toMap();
    restart();
    EXPECT_TRUE(vorrel->openBox(QStringLiteral("mixed"), cipher())->toMap().equalsInOrder(contents));
}

INSTANTIATE_TEST_SUITE_P(PlainAndEncrypted, CompactionTest, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "Encrypted" : "Plain"; });

using BackendTest = StoreTest;

// Drives a backend and a key store directly, because a box does not let a test stop between
// beginTransaction and writeFrames.
TEST_F(BackendTest, BatchNotYetWrittenAtCompaction_LandsInTheNewFile)
{
    BackendManager manager(files);
    VorrelImpl registry;
    Keystore keystore;
    auto backend = manager.open(QStringLiteral("queue"), home, true, nullptr);
    backend->initialize(registry, keystore);

    const std::vector<FramePtr> first = {std::make_shared<Frame>(FrameKey(u"a"), Value(1)),
                                         std::make_shared<Frame>(FrameKey(u"b"), Value(2))};
    ASSERT_TRUE(keystore.beginTransaction(first));
    backend->writeFrames(first);
    keystore.commitTransaction();
    const std::vector<FramePtr> second = {std::make_shared<Frame>(FrameKey(u"a"), Value(3))};
    ASSERT_TRUE(keystore.beginTransaction(second));
    backend->writeFrames(second);
    keystore.commitTransaction();

    // A batch already in the key store but not in the file while the compaction runs.
    const std::vector<FramePtr> waiting = {std::make_shared<Frame>(FrameKey(u"c"), Value(4))};
    ASSERT_TRUE(keystore.beginTransaction(waiting));
    backend->compact(keystore.frames());
    const QByteArray compacted = readFile(backend->path());
    // The first a is obsolete and c has no bytes in the file yet, which leaves two frames. b now
    // comes first, at offset 0, because it lay before the second a in the old file.
    ASSERT_EQ(frameEnds(compacted).size(), 2) << "b and the new a";
    EXPECT_EQ(keystore.get(u"b")->offset, 0);
    // An offset of -1 marks a frame that is not in the file. Compaction has to pass over it, since
    // there is nothing to copy, and leave the mark for the write that follows.
    EXPECT_EQ(waiting[0]->offset, -1);

    backend->writeFrames(waiting);
    keystore.commitTransaction();
    EXPECT_EQ(waiting[0]->offset, compacted.size());
    EXPECT_EQ(backend->writeOffset(), compacted.size() + waiting[0]->length);
    // Releases the file and its lock, so that the fixture's store can open the same box.
    backend->close();

    const auto box = vorrel->openBox(QStringLiteral("queue"));
    EXPECT_TRUE(Value(box->toMap()) == Value(ValueMap{{u"a", 3}, {u"b", 2}, {u"c", 4}}));
}

// Tells whether the box file is still there beside the compaction file. If it is, the compaction
// file may be incomplete and is discarded; if it is not, the compaction file is the sole copy of
// the data.
struct LeftoverCase {
    const char *name;
    bool boxFile;
};

class InterruptedCompactionTest : public StoreTest, public ::testing::WithParamInterface<LeftoverCase> {};

TEST_P(InterruptedCompactionTest, NextOpening_FinishesOrDiscardsIt)
{
    const auto box = vorrel->openBox(QStringLiteral("half"));
    box->putAll({{u"a", Value(1)}, {u"b", Value(2)}});
    box->close();
    const QString boxFile = fileOf(QStringLiteral("half"));
    const QString compactionFile = fileOf(QStringLiteral("half"), QStringLiteral(".vorrelc"));
    if (GetParam().boxFile) {
        writeFile(compactionFile, readFile(boxFile).left(5)); // a copy cut short
    } else {
        // Moves the complete box file to the compaction name, so the next opening has to finish
        // the job by giving it the box name back.
        ASSERT_TRUE(QFile::rename(boxFile, compactionFile));
    }
    // The box has to count as existing even when just its compaction file is there, or a caller
    // could take it for a new one.
    EXPECT_TRUE(vorrel->boxExists(QStringLiteral("half")));

    const auto reopened = vorrel->openBox(QStringLiteral("half"));
    EXPECT_TRUE(Value(reopened->toMap()) == Value(ValueMap{{u"a", 1}, {u"b", 2}}));
    EXPECT_FALSE(QFile::exists(compactionFile));
    EXPECT_TRUE(QFile::exists(boxFile));
    EXPECT_TRUE(filesIn(home, QStringLiteral("*.cut")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Leftovers, InterruptedCompactionTest,
                         ::testing::Values(LeftoverCase{"BesideTheBoxFile", true},
                                           LeftoverCase{"WithoutTheBoxFile", false}),
                         [](const auto &info) { return info.param.name; });

// The lock must be taken before leftovers are looked at. Otherwise a second opener would discard
// the holder's compaction file as one left by an interrupted run.
TEST_F(BackendTest, OpeningRefusedByTheLock_LeavesTheCompactionFileAlone)
{
    const auto box = vorrel->openBox(QStringLiteral("held"));
    box->put(u"a", Value(1));
    const QString compactionFile = fileOf(QStringLiteral("held"), QStringLiteral(".vorrelc"));
    writeFile(compactionFile, "in progress");

    auto other = makeVorrel();
    try {
        other->openBox(QStringLiteral("held"));
        ADD_FAILURE() << "a second opener got the box";
    } catch (const FileSystemError &error) {
        EXPECT_EQ(error.osErrorCode(), EWOULDBLOCK);
    }
    EXPECT_EQ(readFile(compactionFile), QByteArray("in progress"));
    // The lock file belongs to the holder, so the refused opener must not remove it while cleaning
    // up after itself.
    EXPECT_TRUE(QFile::exists(fileOf(QStringLiteral("held"), QStringLiteral(".lock"))))
        << "the holder's lock file stays";
}

// ---- injected write and sync failures ------------------------------------------------------

class WriteFailureTest : public StoreTest, public ::testing::WithParamInterface<qint64> {};

TEST_P(WriteFailureTest, FailedBatch_RestoresTheBoxAndTheFile)
{
    const auto box = vorrel->openBox(QStringLiteral("faulty"));
    box->put(u"a", Value(1));
    const QByteArray before = readFile(box->path());
    // Remembered to show that the failed batch does not move the place of the next write, which
    // the put of b further down confirms with its own offset.
    const qint64 offset = dynamic_cast<StorageBackendVm &>(impl(box)->backend()).writeOffset();
    EventLog log(box->watch());

    // The parameter is the number of bytes that still reach the file, so the backend has a partial
    // frame to cut off before the file equals its earlier state.
    files->failNextWrite(GetParam());
    try {
        box->putAll({{u"a", Value(2)}, {u"n", Value(3)}});
        ADD_FAILURE() << "the write did not fail";
    } catch (const FileSystemError &error) {
        EXPECT_EQ(error.osErrorCode(), ENOSPC);
    }
    // The batch was already visible in the key store while it was being written. Cancelling must
    // bring the old frame of a back and remove n, which was new.
    EXPECT_EQ(box->get(u"a"), std::optional<Value>(1));
    EXPECT_FALSE(box->containsKey(u"n"));
    EXPECT_EQ(readFile(box->path()), before);
    EXPECT_EQ(dynamic_cast<StorageBackendVm &>(impl(box)->backend()).writeOffset(), offset);
    EXPECT_EQ(impl(box)->keystore().deletedEntries(), 0);
    drainEvents();
    EXPECT_TRUE(log.events.empty()) << "a batch that never reached the file is not announced";

    box->put(u"b", Value(4));
    EXPECT_EQ(impl(box)->keystore().get(u"b")->offset, offset);
    drainEvents();
    EXPECT_THAT(log.events, ElementsAre(put(u"b", 4)));
    restart();
    const auto reopened = vorrel->openBox(QStringLiteral("faulty"));
    EXPECT_TRUE(Value(reopened->toMap()) == Value(ValueMap{{u"a", 1}, {u"b", 4}}));
    EXPECT_TRUE(filesIn(home, QStringLiteral("*.cut")).isEmpty());
}

// With 0 nothing is written, 3 stops inside the four-byte length field of the first frame, and 17
// gets well beyond it.
INSTANTIATE_TEST_SUITE_P(BytesBeforeTheFailure, WriteFailureTest, ::testing::Values(0, 3, 17));

TEST_F(BackendTest, FailedWriteWhoseCutAlsoFails_IsCutBeforeTheNextWrite)
{
    const auto box = vorrel->openBox(QStringLiteral("tail"));
    box->put(u"a", Value(1));
    files->failNextWrite(9);
    // The truncate after the failed write fails too, so nine stray bytes remain behind a=1 for
    // now.
    files->failNextTruncate();
    EXPECT_THROW(box->put(u"long", Value(QString(100, u'x'))), FileSystemError);
    // Has to remove the stray bytes before it writes. If they stayed in front of b, the next
    // opening would stop at them and cut b away.
    box->put(u"b", Value(2));
    restart();
    const auto reopened = vorrel->openBox(QStringLiteral("tail"));
    EXPECT_TRUE(Value(reopened->toMap()) == Value(ValueMap{{u"a", 1}, {u"b", 2}}));
    EXPECT_TRUE(filesIn(home, QStringLiteral("*.cut")).isEmpty()) << "no stray bytes were left";
}

TEST_F(BackendTest, FailedSync_ReachesTheCaller)
{
    const auto box = vorrel->openBox(QStringLiteral("durable"));
    box->put(u"a", Value(1));
    files->failNextSync(QStringLiteral("durable.vorrel"));
    try {
        box->flush();
        ADD_FAILURE() << "flush reported success";
    } catch (const FileSystemError &error) {
        EXPECT_EQ(error.osErrorCode(), EIO);
    }
    // A failed sync must not be remembered as done: the second flush has to sync the same file
    // again, and does nothing else.
    files->log.clear();
    box->flush();
    EXPECT_THAT(files->log, ElementsAre(QStringLiteral("sync durable.vorrel")));
}

namespace {

// A record for each kind of value, and records holding all of them but the object list.
Value recordOfKind(int i)
{
    // Fourteen kinds, with the object list at index 12. The NaN at index 2 means that comparing a
    // record with itself relies on Value's equality accepting NaN.
    const QList<Value> kinds{
        Value(),
        Value(qint64(i) * 1'000'003),
        Value(std::nan("")),
        Value(i % 2 == 0),
        Value(u"متن‌های %1"_s.arg(i)),
        Value::bytes(QByteArray(i % 7, char(i))),
        Value::intList({i, -i, 1LL << 40}),
        Value::doubleList({0.5, -0.0}),
        Value::boolList({true, false}),
        Value::stringList({u"خانه"_s, u"task-%1"_s.arg(i)}),
        Value::dateTime(DateTime::utc(2024, 3, 20, 12, 30, i % 60, 123)),
        Value::bigInt(u"-123456789012345678901234567890"_s),
        Value::objectList(u"other"_s, {Value(i), Value(u"k"_s)}),
        Value::list({Value(1), Value::list({Value(u"ژرف"_s)})}),
    };
    // Records 0 to 13 are one kind each; from 14 on a record is a map of the 13 other kinds and an
    // id. Tests that count decoded maps depend on this split.
    if (i < kinds.size())
        return kinds[i];
    ValueMap all;
    for (qsizetype k = 0; k < kinds.size(); ++k)
        if (!kinds[k].isObjectList())
            all.insert(u"f%1"_s.arg(k), kinds[k]);
    all.insert(u"id"_s, u"record-%1"_s.arg(i));
    return Value::map(all);
}

} // namespace

class KeptEncodedTest : public StoreTest, public ::testing::WithParamInterface<bool> {
protected:
    std::shared_ptr<VorrelCipher> cipher() const { return GetParam() ? _cipher : nullptr; }

    // Enough records for the opening to keep their values encoded.
    static constexpr int records = int(2 * StorageBackendVm::minFramesKeptEncoded);

    // Writes everything, then reopens from the file. The frames of the first box hold values that
    // were put decoded, so they could not show what an opening keeps encoded.
    std::shared_ptr<Box> reopenedBoxOfEveryKind()
    {
        const auto box = vorrel->openBox(u"box"_s, cipher());
        Box::Entries entries;
        for (int i = 0; i < records; ++i)
            entries.append({FrameKey(qint64(i)), recordOfKind(i)});
        box->putAll(entries);
        box->close();
        restart();
        return vorrel->openBox(u"box"_s, cipher());
    }

    // Asks the frames at this moment, so the result rises and falls with the decoded values that
    // are still held somewhere.
    int decodedFrames(const std::shared_ptr<Box> &box) const
    {
        int decoded = 0;
        for (const FramePtr &frame : impl(box)->keystore().frames())
            decoded += frame->isDecoded() ? 1 : 0;
        return decoded;
    }

private:
    std::shared_ptr<VorrelCipher> _cipher = makeCipher(9);
};

TEST_P(KeptEncodedTest, ValuesDecodeOnReadToWhatWasStored_SharedWhileHeld_NotKept)
{
    const auto box = reopenedBoxOfEveryKind();
    // Only the object list is decoded while opening.
    EXPECT_EQ(decodedFrames(box), 1);

    EXPECT_EQ(box->get(qint64(records - 1)), recordOfKind(records - 1));
    EXPECT_EQ(box->get(qint64(4)), recordOfKind(4));
    EXPECT_EQ(decodedFrames(box), 1) << "a value read and dropped is not kept";

    {
        // Holding this list keeps the decoded maps alive; without it each read would decode anew
        // and the count below would stay at 1.
        const QList<Value> values = box->values();
        ASSERT_EQ(values.size(), records);
        int maps = 0;
        for (int i = 0; i < records; ++i) {
            EXPECT_EQ(values[i], recordOfKind(i)) << i;
            maps += values[i].isMap() ? 1 : 0;
        }
        ASSERT_GT(maps, 0);
        // While a decoded map lives, later reads share it.
        EXPECT_EQ(decodedFrames(box), 1 + maps);
        // Compares the address of the first key. It can be the same only if both values share one
        // map instead of holding equal copies, here through values() and on the next line through
        // get().
        EXPECT_EQ(&box->values()[records - 1].toMap().keyAt(0), &values[records - 1].toMap().keyAt(0));
        EXPECT_EQ(&box->get(qint64(records - 1))->toMap().keyAt(0), &values[records - 1].toMap().keyAt(0));
    }
    // With the last outside copy gone the maps are released, so a frame does not keep a decoded
    // map alive by itself. What remains is the object list.
    EXPECT_EQ(decodedFrames(box), 1);
    // Decoded again once every copy is gone: still what was stored.
    for (const int i : {4, records - 1})
        EXPECT_EQ(box->get(qint64(i)), recordOfKind(i)) << i;
}

TEST_P(KeptEncodedTest, PutDeleteAndCompaction_KeepTheOtherValuesAsStored)
{
    const auto box = reopenedBoxOfEveryKind();
    box->put(qint64(3), Value(u"تازه"_s));
    box->deleteKey(qint64(5));
    box->compact();
    // Key 3 was put as a decoded value and joins the object list, which makes 2. Had the
    // compaction decoded and rewritten the values, the count would be higher.
    EXPECT_EQ(decodedFrames(box), 2) << "compaction copies the frames' bytes";
    restart();
    const auto again = vorrel->openBox(u"box"_s, cipher());
    ASSERT_EQ(again->length(), records - 1);
    for (int i = 0; i < records; ++i) {
        if (i == 5)
            EXPECT_FALSE(again->containsKey(qint64(i)));
        else
            EXPECT_EQ(again->get(qint64(i)), i == 3 ? Value(u"تازه"_s) : recordOfKind(i)) << i;
    }
}

// Opening lays the kept values out in key order: keys written out of that order, rewritten
// with values of other lengths, deleted, and a record of a kind decoded at once among them,
// all read back as last written, one by one and in key order.
TEST_P(KeptEncodedTest, KeysWrittenOutOfKeyOrderAndRewritten_ReadBackAsLastWritten)
{
    // Twice the size the other tests use, so that the box still has enough records to keep values
    // encoded after every seventh one is deleted.
    std::vector<int> order(size_t(records) * 2);
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::mt19937 rng(17);
    std::shuffle(order.begin(), order.end(), rng);
    std::map<QString, Value> expected;
    {
        const auto box = vorrel->openBox(u"mixed"_s, cipher());
        for (const int i : order) {
            const QString key = u"k%1"_s.arg(i);
            box->put(key, recordOfKind(i));
            expected[key] = recordOfKind(i);
        }
        for (const int i : order) {
            const QString key = u"k%1"_s.arg(i);
            // The first test wins: 21 is a multiple of both 7 and 3 and is deleted. The new texts
            // have 1 to 300 letters, for 12 it is 145, so rewritten values differ in length from
            // those they replace.
            if (i % 7 == 0) {
                box->deleteKey(key);
                expected.erase(key);
            } else if (i % 3 == 0) {
                const Value longer(QString(1 + (i * 37) % 300, QChar(u'ب')));
                box->put(key, longer);
                expected[key] = longer;
            }
        }
        box->close();
    }
    restart();
    const auto box = vorrel->openBox(u"mixed"_s, cipher());
    ASSERT_EQ(box->length(), qsizetype(expected.size()));
    const QList<Value> values = box->values();
    const QList<FrameKey> keys = box->keys();
    ASSERT_EQ(values.size(), qsizetype(expected.size()));
    qsizetype n = 0;
    // Both sides order texts by code units, with k10 before k2, so the map's walk gives the
    // expected position in keys and values. The lookup by key is checked separately, since it
    // takes another path than the lists.
    for (const auto &[key, value] : expected) {
        EXPECT_EQ(keys[n].textKey(), key) << n;
        EXPECT_EQ(values[n], value) << key.toStdString();
        EXPECT_EQ(box->get(key), std::optional<Value>(value)) << key.toStdString();
        ++n;
    }
}

INSTANTIATE_TEST_SUITE_P(PlainAndEncrypted, KeptEncodedTest, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "Encrypted" : "Plain"; });
