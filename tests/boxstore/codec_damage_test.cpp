/*
 * Checks what the frame writer refuses and how the frame reader and the boxes built on it treat
 * damaged bytes. A frame is a four-byte length that counts the whole frame, a body with the key
 * and perhaps a value, and a four-byte checksum. Two kinds of damage are kept apart: a broken
 * length or checksum makes readFrame return nothing, while a bad body behind a matching checksum
 * makes it throw. wrapFrame builds the second kind from a bare body. The box tests append such a
 * frame to the file of a closed box, reopen it and look at what was loaded and what was set aside.
 */
#include "boxstore/binary_reader_impl.h"
#include "boxstore/binary_writer_impl.h"
#include "boxstore/box_cipher.h"
#include "boxstore/storage_backend_vm.h"
#include "boxstore/type_registry_impl.h"
#include "boxstore/vorrel_error.h"
#include "codec_test_helpers.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace Qt::StringLiterals;

namespace vevuvi::boxstore {
namespace {

using testing::fromHex;
using testing::registry;
using testing::toHex;
using testing::wrapFrame;

// The cipher is made on first use and then shared by the tests that call this, so frames written
// in one place can be read in another under the same key.
VorrelAesCipher &cipher()
{
    static VorrelAesCipher c(QList<int>(32, 1));
    return c;
}

// The depth counts the lists and not the integer inside them: 0 gives the bare 1 and 2 gives
// [[1]].
Value nestedLists(int depth)
{
    Value v(1);
    for (int i = 0; i < depth; ++i)
        v = Value::list({v});
    return v;
}

// Counts as nestedLists does, with each level a map of one entry under the key "k".
Value nestedMaps(int depth)
{
    Value v(1);
    for (int i = 0; i < depth; ++i)
        v = Value::map(ValueMap{{Value(u"k"_s), v}});
    return v;
}

// ---- refusals: nothing of the refused frame reaches the buffer --------------------------------

struct Refusal {
    // Becomes part of the generated test name, so it has to be unique and made of characters
    // googletest allows there.
    const char *name;
    // A factory and not a finished frame, so the frame is built inside the test's EXPECT_THROW. An
    // error thrown while building it therefore counts as a refusal too.
    std::function<Frame()> make;
};

// Most entries sit one step past a limit that BoundaryValues_AreAccepted meets exactly. Text keys
// are measured in UTF-8 bytes: 128 times U+00E9 is only 128 characters but 256 bytes. Integer keys
// end at 4294967295, so 4294967296 is the first one too large.
const Refusal kRefusals[] = {
    {"textKey256Bytes", [] { return Frame(QString(256, u'k'), Value(1)); }},
    {"textKey256Utf8Bytes", [] { return Frame(QString(128, QChar(0x00E9)), Value(1)); }},
    {"textKeyDeletion256Bytes", [] { return Frame::deletion(QString(300, u'k')); }},
    {"negativeIntKey", [] { return Frame(-1, Value(1)); }},
    {"intKeyAbove32Bits", [] { return Frame(4294967296LL, Value(1)); }},
    {"intKeyDeletionAbove32Bits", [] { return Frame::deletion(qint64(1) << 40); }},
    {"bigInt256Digits", [] { return Frame(1, Value::bigInt(u"1"_s.repeated(256))); }},
    {"bigInt255DigitsNegative",
     [] {
         // The sign counts towards the length: "-" and 255 digits make 256 characters, while the
         // accepted case has "-" and 254 digits. Placing the number inside a map shows that the
         // limit also holds for nested values.
         return Frame(1, Value::map(ValueMap{{Value(1), Value::bigInt(u"-"_s + u"7"_s.repeated(255))}}));
     }},
    {"listsNested257", [] { return Frame(1, nestedLists(257)); }},
    {"mapsNested257", [] { return Frame(1, nestedMaps(257)); }},
    {"objectListLongBoxName", [] { return Frame(1, Value::objectList(QString(256, u'b'), {})); }},
    {"objectListWideBoxName", [] { return Frame(1, Value::objectList(u"جعبه"_s, {Value(1)})); }},
    {"objectListKeyAbove32Bits", [] { return Frame(1, Value::objectList(u"b"_s, {Value(qint64(1) << 33)})); }},
};

class RefusedFrame : public ::testing::TestWithParam<std::tuple<Refusal, bool>> {};

// Runs for each refusal both with and without the cipher, since the writer must roll back in both
// cases.
TEST_P(RefusedFrame, ThrowsAndLeavesTheBufferAsItWas)
{
    const auto &[refusal, encrypted] = GetParam();
    VorrelCipher *c = encrypted ? &cipher() : nullptr;
    BinaryWriterImpl writer(registry());
    // A good frame goes in first, so that a writer which cleared its whole buffer on a refusal
    // would fail as surely as one that left a partial frame behind.
    writer.writeFrame(Frame(u"before"_s, Value(u"kept"_s)), c);
    const QByteArray before = writer.toBytes().toByteArray();

    EXPECT_THROW(writer.writeFrame(refusal.make(), c), VorrelError);
    EXPECT_EQ(writer.toBytes(), before);

    // The writer stays usable and the buffer holds only whole frames.
    writer.writeFrame(Frame(u"after"_s, nestedLists(10)), c);
    BinaryReaderImpl reader(writer.toBytes(), registry());
    ASSERT_TRUE(reader.readFrame(c, 0));
    // The new frame must start exactly where the buffer ended before the refusal. Bytes left over
    // from the refused frame would stand at this offset and be read as a length.
    const std::optional<Frame> after = reader.readFrame(c, before.size());
    ASSERT_TRUE(after);
    EXPECT_EQ(after->key, FrameKey(u"after"_s));
    EXPECT_EQ(after->value(), nestedLists(10));
    EXPECT_EQ(reader.availableBytes(), 0);
}

// Combine pairs the 13 refusals with false and true, which gives 26 tests.
INSTANTIATE_TEST_SUITE_P(All, RefusedFrame, ::testing::Combine(::testing::ValuesIn(kRefusals), ::testing::Bool()),
                         [](const auto &info) {
                             // The suffix keeps the two runs of one refusal apart, as googletest
                             // wants each parameter name in a suite to be unique.
                             return std::string(std::get<0>(info.param).name)
                                    + (std::get<1>(info.param) ? "_Encrypted" : "_Plain");
                         });

TEST(RefusedValue, WriteRestoresTheOffset)
{
    BinaryWriterImpl writer(registry());
    writer.write(Value(true));
    // The list opens with a valid element and goes too deep only in its second one, so a writer
    // that encodes as it goes already has bytes to take back. What must remain is the two bytes of
    // the boolean written before.
    EXPECT_THROW(writer.write(Value::list({Value(1), nestedLists(300)})), VorrelError);
    EXPECT_EQ(toHex(writer.toBytes()), "0301");
}

TEST(Limits, BoundaryValues_AreAccepted)
{
    // Each value sits exactly on its limit. The box name of 255 times U+00FF would be 510 bytes in
    // UTF-8, so its acceptance shows that the name is measured in characters, unlike a text key.
    const QList<Frame> frames = {
        Frame(QString(255, u'k'), Value(1)),
        Frame(QString(127, QChar(0x00E9)) + u"x"_s, Value(1)), // 255 UTF-8 bytes
        Frame(4294967295LL, Value(1)),
        Frame(0, Value::bigInt(u"-"_s + u"9"_s.repeated(254))),
        Frame(1, nestedLists(256)),
        Frame(2, nestedMaps(256)),
        Frame(3, Value::objectList(QString(255, QChar(0x00FF)), {Value(4294967295LL), Value(u"k"_s)})),
    };
    BinaryWriterImpl writer(registry());
    for (const Frame &f : frames)
        writer.writeFrame(f);
    BinaryReaderImpl reader(writer.toBytes(), registry());
    for (const Frame &f : frames) {
        // usedBytes() is where the previous frame ended, so it is the offset of the frame about to
        // be read.
        const std::optional<Frame> read = reader.readFrame(nullptr, reader.usedBytes());
        ASSERT_TRUE(read) << f.toString().left(80).toStdString();
        EXPECT_EQ(read->key, f.key);
        EXPECT_EQ(read->value(), f.value());
    }
}

// ---- damage: frames that end the usable data ----------------------------------------------

QByteArray sampleFrames(VorrelCipher *c)
{
    // The first frame carries a map with text outside ASCII and the second is a deletion, which
    // has a key but no value. Both pass through the given cipher, or stay plain when it is null.
    BinaryWriterImpl writer(registry());
    writer.writeFrame(
        Frame(u"a"_s, Value::map(ValueMap{{Value(u"title"_s), Value(u"خرید"_s)}, {Value(u"done"_s), Value(false)}})),
        c);
    writer.writeFrame(Frame::deletion(7), c);
    return writer.toBytes().toByteArray();
}

TEST(DamagedFrame, TruncationOrAnyChangedByte_EndsTheData)
{
    // The casts give both elements the same type, without which the type of the braced list could
    // not be deduced.
    for (VorrelCipher *c : {static_cast<VorrelCipher *>(nullptr), static_cast<VorrelCipher *>(&cipher())}) {
        const QByteArray bytes = sampleFrames(c);
        BinaryReaderImpl whole(bytes, registry());
        // The length covers the whole frame, so it is also the offset at which the second frame
        // starts.
        const qint64 first = whole.readFrame(c, 0)->length;

        // Covers every proper prefix of the first frame, from no bytes at all to one byte short. A
        // failed read must also leave the position at 0, because that is where the usable data
        // ends.
        for (qsizetype cut = 0; cut < first; ++cut) {
            const QByteArray truncated = bytes.left(cut);
            BinaryReaderImpl reader(truncated, registry());
            EXPECT_FALSE(reader.readFrame(c, 0)) << "cut at " << cut;
            EXPECT_EQ(reader.usedBytes(), 0);
        }
        for (qsizetype at = 0; at < first; ++at) {
            // Flips the lowest bit, the highest bit and then all eight bits of each byte. The walk
            // includes the length field and the checksum itself, not just the body.
            for (quint8 flip : {0x01, 0x80, 0xFF}) {
                QByteArray damaged = bytes;
                damaged[at] = char(damaged[at] ^ flip);
                BinaryReaderImpl reader(damaged, registry());
                EXPECT_FALSE(reader.readFrame(c, 0)) << "byte " << at << " ^ " << int(flip);
            }
        }
        // Damage in the second frame keeps the first.
        QByteArray damaged = bytes;
        // Offset 6 in the deletion frame lies inside its integer key: four length bytes and one
        // key type byte come before it. The length stays right, so it is the checksum that must
        // catch this.
        damaged[first + 6] = char(damaged[first + 6] ^ 0x10);
        BinaryReaderImpl reader(damaged, registry());
        EXPECT_TRUE(reader.readFrame(c, 0));
        EXPECT_FALSE(reader.readFrame(c, first));
        // The position stays at the end of the last good frame, so a caller can tell how much of
        // the data is usable.
        EXPECT_EQ(reader.usedBytes(), first);
    }
}

TEST(DamagedFrame, ShortLengthField_EndsTheData)
{
    // A frame needs at least 8 bytes, 4 for the length and 4 for the checksum. A length of 7 is
    // therefore the largest that can't be true.
    for (quint32 length : {0u, 4u, 7u}) {
        QByteArray bytes;
        testing::appendU32(bytes, length);
        // Twelve more bytes follow, so the read can't fail merely because the buffer ran out.
        bytes += QByteArray(12, '\0');
        BinaryReaderImpl reader(bytes, registry());
        EXPECT_FALSE(reader.readFrame(nullptr, 0)) << length;
    }
    BinaryReaderImpl empty(QByteArrayView(), registry());
    EXPECT_FALSE(empty.readFrame(nullptr, 0));
    // Claims 4294967295 bytes where six exist. A reader that added this length to its position in
    // 32 bits could wrap around and miss the overrun.
    QByteArray huge = fromHex("FFFFFFFF 01 00");
    BinaryReaderImpl reader(huge, registry());
    EXPECT_FALSE(reader.readFrame(nullptr, 0));
}

// ---- errors inside frames whose checksum matches ------------------------------------------

enum class Fails { none, vorrel, format, argument };

struct BadBody {
    const char *name;
    const char *bodyHex; // the bytes between the length field and the checksum
    // The class of error the read must throw.
    Fails fails;
    const char16_t *message; // expected message, or a prefix of it
};

// Each body begins with the key: type 00 and four bytes of integer, or type 01, a length byte and
// the text. The value's type id and content follow. The count cases claim more than is there:
// intListCountPastRange announces 3 numbers of 8 bytes, 24 in all, and holds 16. Such a count must
// be checked against the bytes left before memory is reserved for it.
const BadBody kBadBodies[] = {
    {"keyType2", "02 00000000 00", Fails::vorrel, u"Unsupported key type. Frame might be corrupted."},
    {"keyTypeFF", "FF", Fails::vorrel, u"Unsupported key type. Frame might be corrupted."},
    {"textKeyPastRange", "01 0A 6162", Fails::vorrel, u"Not enough bytes available."},
    {"intKeyCut", "00 0100", Fails::vorrel, u"Not enough bytes available."},
    {"intCut", "01 01 61 01 000000", Fails::vorrel, u"Not enough bytes available."},
    {"stringCountPastRange", "01 01 61 04 FFFFFFFF 6162", Fails::vorrel, u"Not enough bytes available."},
    {"bytesCountPastRange", "01 01 61 05 05000000 01020304", Fails::vorrel, u"Not enough bytes available."},
    {"intListCountPastRange", "01 01 61 06 03000000 0000000000000000 0000000000000000", Fails::vorrel,
     u"Not enough bytes available."},
    {"doubleListHugeCount", "01 01 61 07 FFFFFFFF 00", Fails::vorrel, u"Not enough bytes available."},
    {"boolListHugeCount", "01 01 61 08 FFFFFFFF 00", Fails::vorrel, u"Not enough bytes available."},
    {"stringListHugeCount", "01 01 61 09 FFFFFF7F 00000000", Fails::vorrel, u"Not enough bytes available."},
    {"listHugeCount", "01 01 61 0A FFFFFFFF 00 00", Fails::vorrel, u"Not enough bytes available."},
    {"listShort", "01 01 61 0A 03000000 00 00", Fails::vorrel, u"Not enough bytes available."},
    {"mapHugeCount", "01 01 61 0B FFFFFFFF 00 00", Fails::vorrel, u"Not enough bytes available."},
    {"mapMissingValue", "01 01 61 0B 01000000 00", Fails::vorrel, u"Not enough bytes available."},
    {"objectListHugeCount", "01 01 61 0C FFFFFFFF 01 62 00 00000000", Fails::vorrel, u"Not enough bytes available."},
    {"objectListNamePastRange", "01 01 61 0C 00000000 09 62", Fails::vorrel, u"Not enough bytes available."},
    {"objectListBadKeyType", "01 01 61 0C 01000000 01 62 07 00", Fails::vorrel,
     u"Unsupported key type. Frame might be corrupted."},
    {"unknownTypeId13", "01 01 61 0D", Fails::vorrel,
     u"Cannot read, unknown typeId: 13. Did you forget to register an adapter?"},
    {"unknownTypeId255", "00 01000000 FF 00", Fails::vorrel,
     u"Cannot read, unknown typeId: 255. Did you forget to register an adapter?"},
    {"integerNaN", "01 01 61 01 000000000000F87F", Fails::vorrel, u"Cannot read an integer"},
    {"integerInfinityInList", "01 01 61 06 01000000 000000000000F07F", Fails::vorrel, u"Cannot read an integer"},
    {"bigIntPastRange", "01 01 61 11 05 3132", Fails::vorrel, u"Not enough bytes available."},
    {"bigIntNotANumber", "01 01 61 11 03 313261", Fails::format, u""},
    {"bigIntEmpty", "01 01 61 11 00", Fails::format, u""},
    {"dateTimeFlagMissing", "01 01 61 12 0000000000000000", Fails::vorrel, u"Not enough bytes available."},
    {"dateTimeOutOfRange", "01 01 61 10 0000000000004043", Fails::argument, u""}, // 2^53 ms
    {"dateTimeHuge", "01 01 61 12 FFFFFFFFFFFFEF7F 01", Fails::argument, u""},
    {"utf8Overlong", "01 01 61 04 02000000 C080", Fails::format, u"Invalid UTF-8 in stored text."},
    {"utf8Surrogate", "01 01 61 04 03000000 EDA080", Fails::format, u"Invalid UTF-8 in stored text."},
    {"utf8Truncated", "01 01 61 04 02000000 E282", Fails::format, u"Invalid UTF-8 in stored text."},
    {"utf8LoneContinuation", "01 01 61 04 01000000 80", Fails::format, u"Invalid UTF-8 in stored text."},
    {"utf8AboveMaxCodePoint", "01 01 61 04 04000000 F4908080", Fails::format, u"Invalid UTF-8 in stored text."},
    {"utf8ByteFF", "01 01 61 04 01000000 FF", Fails::format, u"Invalid UTF-8 in stored text."},
    {"utf8InKey", "01 02 C3 28 00", Fails::format, u"Invalid UTF-8 in stored text."},
    {"utf8InStringList", "01 01 61 09 01000000 01000000 C3", Fails::format, u"Invalid UTF-8 in stored text."},
};

class BadFrameBody : public ::testing::TestWithParam<BadBody> {};

TEST_P(BadFrameBody, FailsCleanlyWithItsError)
{
    const BadBody &bad = GetParam();
    // The body alone, in a buffer of exactly its size, so a read past the range cannot
    // go unnoticed (and shows up under a sanitizer).
    const QByteArray frame = wrapFrame(fromHex(bad.bodyHex));
    BinaryReaderImpl reader(frame, registry());
    try {
        // The checksum matches, so the failure has to come from decoding the body. Returning
        // nothing is not enough here: without an exception the next line fails the test.
        reader.readFrame(nullptr, 0);
        FAIL() << "read the damaged frame";
    } catch (const VorrelError &e) {
        EXPECT_EQ(bad.fails, Fails::vorrel) << e.message().toStdString();
        EXPECT_TRUE(e.message().startsWith(QString::fromUtf16(bad.message))) << e.message().toStdString();
    } catch (const FormatError &e) {
        EXPECT_EQ(bad.fails, Fails::format) << e.message().toStdString();
        EXPECT_TRUE(e.message().startsWith(QString::fromUtf16(bad.message))) << e.message().toStdString();
    } catch (const ArgumentError &e) {
        // Only the class is checked here, not the message.
        EXPECT_EQ(bad.fails, Fails::argument) << e.message().toStdString();
    }
    // A throwing read gives back what it consumed: the position returns to the start and the whole
    // frame counts as available again.
    EXPECT_EQ(reader.usedBytes(), 0);
    EXPECT_EQ(reader.availableBytes(), frame.size());
}

INSTANTIATE_TEST_SUITE_P(All, BadFrameBody, ::testing::ValuesIn(kBadBodies),
                         [](const auto &info) { return std::string(info.param.name); });

// The class and message of the error f throws.
template <typename F>
std::pair<Fails, QString> failureOf(F &&f)
{
    // Only these three classes are turned into a result; an exception of another kind passes
    // through to the caller.
    try {
        f();
    } catch (const VorrelError &e) {
        return {Fails::vorrel, e.message()};
    } catch (const FormatError &e) {
        return {Fails::format, e.message()};
    } catch (const ArgumentError &e) {
        return {Fails::argument, e.message()};
    }
    // Reached only when f returns normally.
    return {Fails::none, QString()};
}

// A box large enough to keep its values encoded until first read still checks each one
// while opening: a bad last frame of its key is left out, and kept in the file, as reading it
// fails; the other records open.
class BadFrameBodyInABox : public testing::StoreTest, public ::testing::WithParamInterface<BadBody> {};

TEST_P(BadFrameBodyInABox, IsLeftOutAndKeptWhileTheOtherRecordsOpen)
{
    const QByteArray bad = wrapFrame(fromHex(GetParam().bodyHex));
    BinaryReaderImpl reader(bad, registry());
    // Reads the frame directly first. This proves that the body really is unreadable, so the later
    // check can't pass on a frame that was good after all.
    const auto expected = failureOf([&] { reader.readFrame(nullptr, 0); });
    ASSERT_NE(expected.first, Fails::none);

    const auto box = vorrel->openBox(u"box"_s);
    Box::Entries entries;
    // Twice the threshold puts the box clearly in the mode that keeps values encoded, whatever the
    // constant is set to.
    for (int i = 0; i < 2 * StorageBackendVm::minFramesKeptEncoded; ++i)
        entries.append({FrameKey(u"k%1"_s.arg(i)), Value::map(ValueMap{{u"n"_s, i}, {u"t"_s, u"متن"_s}})});
    box->putAll(entries);
    // Closed before the file is touched, so the bad frame lands behind everything the box has
    // written.
    box->close();
    const QByteArray file = testing::readFile(fileOf(u"box"_s)) + bad;
    testing::writeFile(fileOf(u"box"_s), file);
    restart();
    const auto reopened = vorrel->openBox(u"box"_s);
    EXPECT_EQ(reopened->length(), entries.size());
    EXPECT_EQ(reopened->get(u"k7"_s), std::optional<Value>(Value::map(ValueMap{{u"n"_s, 7}, {u"t"_s, u"متن"_s}})));
    // The cast is to a reference, so a backend of another type throws std::bad_cast here instead
    // of giving a null pointer.
    const auto &backend = dynamic_cast<const StorageBackendVm &>(impl(reopened)->backend());
    ASSERT_EQ(backend.unreadableFrames().size(), 1u);
    // The bad frame was appended last, so it starts at the file size less its own length.
    EXPECT_EQ(backend.unreadableFrames()[0].offset, file.size() - bad.size());
    // Opening must not cut off or rewrite the unreadable frame: the file has to stay the same byte
    // for byte.
    EXPECT_EQ(testing::readFile(fileOf(u"box"_s)), file);
}

INSTANTIATE_TEST_SUITE_P(All, BadFrameBodyInABox, ::testing::ValuesIn(kBadBodies),
                         [](const auto &info) { return std::string(info.param.name); });

// A box large enough to keep its values encoded decrypts each value into its place among the
// kept ones: texts of every length up to three blocks (some fill their last block exactly and
// carry a whole block of padding) read back as stored, and a frame whose padding does not hold
// is left out.
class EncryptedValuesInABox : public testing::StoreTest {};

TEST_F(EncryptedValuesInABox, EveryLengthReadsBackAndBadPaddingIsLeftOut)
{
    const auto aes = testing::makeCipher(5);
    const auto box = vorrel->openBox(u"box"_s, aes);
    Box::Entries entries;
    // Text lengths run from 0 to 47 and start over. The value is encoded as a type byte, a
    // four-byte count and the text, so 11 letters make exactly 16 bytes and gain a full block of
    // padding, while 10 letters need a single padding byte.
    for (int i = 0; i < 2 * StorageBackendVm::minFramesKeptEncoded; ++i)
        entries.append({FrameKey(u"k%1"_s.arg(i)), Value(QString(i % 48, QChar(u'a' + i % 26)))});
    box->putAll(entries);
    box->close();
    // Two blocks of 0x11 encrypted, without the padding block after them: their last byte is
    // no padding.
    const QByteArray plain(32, char(0x11));
    QByteArray part(aes->maxEncryptedSize(plain.size()), '\0');
    aes->encrypt(std::span(reinterpret_cast<const std::uint8_t *>(plain.constData()), size_t(plain.size())),
                 std::span(reinterpret_cast<std::uint8_t *>(part.data()), size_t(part.size())));
    // Encrypting 32 bytes gives a 16-byte vector and three blocks, the third being only padding.
    // Cutting after the second block leaves 0x11, or 17, as the last plain byte, which is more
    // than a 16-byte block can hold as padding.
    part.truncate(16 + 32);
    // The checksum is made with the cipher's keyCrc and matches, so the frame gets as far as
    // decryption and fails on the padding alone.
    const QByteArray bad = wrapFrame(fromHex("01 03 626164") + part, aes->keyCrc());
    const QByteArray file = testing::readFile(fileOf(u"box"_s)) + bad;
    testing::writeFile(fileOf(u"box"_s), file);
    restart();
    const auto reopened = vorrel->openBox(u"box"_s, aes);
    ASSERT_EQ(reopened->length(), entries.size());
    for (const auto &[key, value] : entries)
        EXPECT_EQ(reopened->get(key), std::optional<Value>(value)) << key.toString().toStdString();
    // Reads all the values in one call, a second way to them beside get(), and must not count the
    // frame that was left out.
    const QList<Value> values = reopened->values();
    EXPECT_EQ(values.size(), entries.size());
    EXPECT_FALSE(reopened->get(u"bad"_s));
    const auto &backend = dynamic_cast<const StorageBackendVm &>(impl(reopened)->backend());
    ASSERT_EQ(backend.unreadableFrames().size(), 1u);
    EXPECT_EQ(backend.unreadableFrames()[0].offset, file.size() - bad.size());
}

TEST(DeepFrameBody, NestingDeeperThanLimit_IsRefusedOnRead)
{
    auto deep = [](int depth) {
        QByteArray body = fromHex("01 01 61");
        // Each level is a list of one element and takes five bytes. At depth 256 the body is 3
        // bytes of key, 1280 of lists and a final 00, or 1284 bytes.
        for (int i = 0; i < depth; ++i)
            body += fromHex("0A 01000000");
        body += fromHex("00");
        return wrapFrame(body);
    };
    const QByteArray limit = deep(256);
    BinaryReaderImpl ok(limit, registry());
    EXPECT_TRUE(ok.readFrame(nullptr, 0));
    // 257 is the first depth refused. 100000 would need as many nested calls from a reader that
    // recursed without a limit and could exhaust the stack.
    for (int depth : {257, 100000}) {
        const QByteArray tooDeep = deep(depth);
        BinaryReaderImpl reader(tooDeep, registry());
        EXPECT_THROW(reader.readFrame(nullptr, 0), VorrelError) << depth;
    }
}

// Opening checks a kept value with the same nesting limit as reading it: a record nested
// as deep as the limit opens and reads back, one level more is left out.
class DeepFrameBodyInABox : public testing::StoreTest {};

TEST_F(DeepFrameBodyInABox, OpensUpToTheLimitAndLeavesOutDeeper)
{
    for (const int depth : {BinaryReaderImpl::maxNestingDepth, BinaryReaderImpl::maxNestingDepth + 1}) {
        QByteArray body = fromHex("01 01 61");
        for (int i = 0; i < depth; ++i)
            body += fromHex("0A 01000000");
        body += fromHex("00");
        // Each depth gets a box of its own, so the record appended in the first round is not in
        // the file of the second.
        const QString name = u"deep%1"_s.arg(depth);
        const auto box = vorrel->openBox(name);
        Box::Entries entries;
        for (int i = 0; i < 2 * StorageBackendVm::minFramesKeptEncoded; ++i)
            entries.append({FrameKey(u"k%1"_s.arg(i)), Value::map(ValueMap{{u"n"_s, i}})});
        box->putAll(entries);
        box->close();
        // The deep frame is appended to the file directly because the writer would refuse the
        // deeper of the two values.
        testing::writeFile(fileOf(name), testing::readFile(fileOf(name)) + wrapFrame(body));
        restart();
        const auto reopened = vorrel->openBox(name);
        const bool fits = depth <= BinaryReaderImpl::maxNestingDepth;
        // The record within the limit adds one to the length; the deeper one is left out and adds
        // nothing.
        EXPECT_EQ(reopened->length(), entries.size() + (fits ? 1 : 0)) << depth;
        const std::optional<Value> value = reopened->get(u"a"_s);
        EXPECT_EQ(value.has_value(), fits) << depth;
        if (value) {
            Value inner = *value;
            int levels = 0;
            // Walks inwards one list at a time and stops at the innermost value, which is no list.
            // The test for an empty list keeps first() from being called without an element.
            while (inner.isList() && !inner.toList().isEmpty()) {
                ++levels;
                // The child is taken out into its own object first, because assigning to inner
                // releases the list that holds it.
                Value next = inner.toList().first();
                inner = std::move(next);
            }
            EXPECT_EQ(levels, depth);
        }
        // Every record that is counted must also be readable, so a frame left out may not linger
        // in the length.
        EXPECT_EQ(reopened->values().size(), reopened->length()) << depth;
        reopened->close();
    }
}

TEST(FrameBody, TrailingBytesInsideTheFrame_AreSkipped)
{
    // The four extra bytes lie inside the frame and its checksum but after the end of the value.
    // The first frame takes 4 + 9 + 4 = 17 bytes.
    const QByteArray bytes = wrapFrame(fromHex("01 01 61 03 01 DEADBEEF")) + wrapFrame(fromHex("00 02000000"));
    BinaryReaderImpl reader(bytes, registry());
    EXPECT_EQ(reader.readFrame(nullptr, 0)->value(), Value(true));
    // The second frame is found only if the reader moves on by the frame's length and not to where
    // the value ended, four bytes and a checksum earlier.
    EXPECT_TRUE(reader.readFrame(nullptr, 17)->deleted);
}

TEST(BadEncryptedFrame, BadValuePart_FailsAfterTheChecksum)
{
    VorrelAesCipher &c = cipher();
    // Value parts that are not an IV plus a positive multiple of 16 bytes.
    for (qsizetype size : {1, 15, 16, 17, 31, 40}) {
        // A size of 16 is a vector with no block after it, and 40 leaves 24 bytes, which is one
        // block and a half. The checksum matches, so the value part is what gets refused.
        const QByteArray frame = wrapFrame(fromHex("01 01 61") + QByteArray(size, 'v'), c.keyCrc());
        BinaryReaderImpl reader(frame, registry());
        EXPECT_THROW(reader.readFrame(&c, 0), VorrelError) << size;
    }
    // A random block almost never ends in valid padding; find one that does not.
    std::mt19937 rng(3);
    // Each part is a vector and one block. A last byte of 0 or 1 already passes as padding, so
    // about one block in 128 decrypts to something; such a round ends in a frame or another error
    // and the next one is tried. The fixed seed makes every run the same.
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray part(32, Qt::Uninitialized);
        for (char &ch : part)
            ch = char(rng());
        const QByteArray frame = wrapFrame(fromHex("01 01 61") + part, c.keyCrc());
        BinaryReaderImpl probe(frame, registry());
        try {
            probe.readFrame(&c, 0);
        } catch (const ArgumentError &e) {
            EXPECT_EQ(e.message(), u"Invalid or corrupted pad block"_s);
            return;
        } catch (const core::Error &) {
        }
    }
    FAIL() << "no bad padding seen";
}

// Random bodies behind valid checksums: each read ends in a frame or in one of the store's
// errors, never in a crash or a read outside the buffer.
TEST(RandomFrameBody, RandomBodies_FailCleanly)
{
    std::mt19937 rng(11);
    int frames = 0;
    for (int i = 0; i < 20000; ++i) {
        // Bodies are 0 to 39 bytes long, so the empty body occurs as well.
        QByteArray body(qsizetype(rng() % 40), Qt::Uninitialized);
        // About a quarter of the bytes are drawn from below 20, where the type ids and small
        // counts lie. Purely random bytes would mostly stop at an unknown type.
        for (char &ch : body)
            ch = char(rng() % 4 == 0 ? rng() % 20 : rng());
        // Leaves two key types the reader knows and one it must refuse, so most bodies get past
        // the key type.
        if (!body.isEmpty())
            body[0] = char(rng() % 3);
        const QByteArray frame = wrapFrame(body);
        BinaryReaderImpl reader(frame, registry());
        try {
            if (reader.readFrame(nullptr, 0))
                ++frames;
        } catch (const core::Error &) {
        }
    }
    // If no body had decoded, the loop would have tested only refusals, so at least one whole
    // frame must come through.
    EXPECT_GT(frames, 0);
}

} // namespace
} // namespace vevuvi::boxstore
