/*
 * Pins the byte format of frames and values, together with the writer, reader, cipher and type
 * registry that handle it. Most tests go there and back: encodeFrames or encodeValue makes the
 * bytes, and a BinaryReaderImpl reads them again, at offsets added up from the lengths of earlier
 * frames. Literal expected bytes catch a format change made on both sides, which a round trip
 * would miss. Tests share the constant registry() and build a registry of their own when they need
 * other adapters.
 */
#include "boxstore/big_int_adapter.h"
#include "boxstore/binary_reader_impl.h"
#include "boxstore/binary_writer_impl.h"
#include "boxstore/box_cipher.h"
#include "boxstore/type_registry_impl.h"
#include "boxstore/vorrel_error.h"
#include "codec_test_helpers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi::boxstore {
namespace {

using testing::fromHex;
using testing::registry;
using testing::toHex;
using testing::wrapFrame;

// Key bytes 0 to 31, the K of the OpenSSL vector below. fixedIv gives the matching vector, A0 to
// AF, on each call, so changing either one breaks that test.
QList<int> sequentialKey()
{
    QList<int> key;
    for (int i = 0; i < 32; ++i)
        key.append(i);
    return key;
}

VorrelAesCipher::Iv fixedIv()
{
    VorrelAesCipher::Iv iv;
    for (int i = 0; i < 16; ++i)
        iv[size_t(i)] = std::uint8_t(0xA0 + i);
    return iv;
}

QByteArray encodeFrames(const QList<Frame> &frames, VorrelCipher *cipher = nullptr)
{
    BinaryWriterImpl writer(registry());
    for (const Frame &f : frames)
        writer.writeFrame(f, cipher);
    // The result has to be a copy, because the writer and its buffer end with this function.
    return writer.toBytes().toByteArray();
}

QByteArray encodeValue(const Value &value)
{
    BinaryWriterImpl writer(registry());
    writer.write(value);
    return writer.toBytes().toByteArray();
}

// Reads one value from the start and does not check that all the bytes were used.
Value decodeValue(const QByteArray &bytes)
{
    BinaryReaderImpl reader(bytes, registry());
    return reader.read();
}

// Whether two values are the same, map entry order included.
bool sameInOrder(const Value &a, const Value &b)
{
    // Equal lists have equal sizes, so indexing b below stays in range. The comparison must also
    // hold for NaN, since the doubleNaN round trip expects true from this function.
    if (!(a == b))
        return false;
    if (a.isMap()) {
        const ValueMap &ma = a.toMap();
        const ValueMap &mb = b.toMap();
        if (!ma.equalsInOrder(mb))
            return false;
        // Walks into keys and values so that the order check also reaches maps nested inside them.
        for (qsizetype i = 0; i < ma.size(); ++i)
            if (!sameInOrder(ma.keyAt(i), mb.keyAt(i)) || !sameInOrder(ma.valueAt(i), mb.valueAt(i)))
                return false;
    }
    if (a.isList()) {
        for (qsizetype i = 0; i < a.toList().size(); ++i)
            if (!sameInOrder(a.toList()[i], b.toList()[i]))
                return false;
    }
    return true;
}

// ---- byte layout ------------------------------------------------------------------------

TEST(FrameLayout, KnownFrames_AreByteExact)
{
    // The length 0E (14) counts itself and the checksum: 4 for the length, 1 for the key kind, 1
    // for the text length, 2 for "id", 2 for the boolean and 4 for the checksum. In the next
    // frame, key kind 00 is followed by a four-byte little-endian integer, which gives 13.
    EXPECT_EQ(toHex(encodeFrames({Frame(u"id"_s, Value(true))})), "0E00000001026964030120600519");
    EXPECT_EQ(toHex(encodeFrames({Frame::deletion(7)})), "0D000000000700000040CB918A");
    // Integer 1 is the double 1.0.
    EXPECT_EQ(toHex(encodeValue(Value(1))), "01000000000000F03F");
    // A stored null is one byte; a deletion has none.
    EXPECT_EQ(encodeFrames({Frame(u""_s, Value())}).size(), 11);
    EXPECT_EQ(encodeFrames({Frame::deletion(u""_s)}).size(), 10);
    // The largest integer key that fits in the four key bytes.
    EXPECT_EQ(encodeFrames({Frame::deletion(4294967295LL)}).size(), 13);
}

TEST(FrameLayout, NullValueAndDeletion_ReadBackDifferently)
{
    const QByteArray bytes = encodeFrames({Frame(u"k"_s, Value()), Frame::deletion(u"k"_s)});
    BinaryReaderImpl reader(bytes, registry());
    const std::optional<Frame> put = reader.readFrame(nullptr, 0);
    ASSERT_TRUE(put);
    EXPECT_FALSE(put->deleted);
    EXPECT_TRUE(put->value().isNull());
    const std::optional<Frame> del = reader.readFrame(nullptr, put->length);
    ASSERT_TRUE(del);
    EXPECT_TRUE(del->deleted);
    // The first frame takes 4 + 3 + 1 + 4 = 12 bytes and the deletion, which has no null byte,
    // takes 11. Offset 23 is therefore the end of the data, where readFrame returns no frame
    // instead of throwing.
    EXPECT_EQ(del->offset, 12);
    EXPECT_EQ(del->length, 11);
    EXPECT_FALSE(reader.readFrame(nullptr, 23));
}

// Vector made with the OpenSSL command-line tool and Python's zlib:
//   K=000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f
//   printf '\x04\x05\x00\x00\x00hello' | openssl enc -aes-256-cbc -K $K -iv a0a1a2a3a4a5a6a7a8a9aaabacadaeaf
//     → 39fd6d56fe26f3243ad547cc5ae5d211
//   frame = 2c000000 01 02 6964 <iv> <ciphertext>, then
//   zlib.crc32(frame, zlib.crc32(hashlib.sha256(bytes(range(32))).digest())) little-endian.
TEST(FrameLayout, EncryptedFrame_MatchesOpenSslVector)
{
    VorrelAesCipher cipher(sequentialKey(), fixedIv);
    // Length and key stay readable; only the value is encrypted, behind its 16-byte vector. The
    // plain value takes 1 + 4 + 5 = 10 bytes and is padded to one 16-byte block, so the frame has
    // 4 + 4 + 16 + 16 + 4 = 44 (2c) bytes.
    const QByteArray expected = fromHex("2c000000 01 02 6964 a0a1a2a3a4a5a6a7a8a9aaabacadaeaf"
                                        "39fd6d56fe26f3243ad547cc5ae5d211 26bfa244");
    EXPECT_EQ(toHex(encodeFrames({Frame(u"id"_s, Value(u"hello"_s))}, &cipher)), toHex(expected));

    BinaryReaderImpl reader(expected, registry());
    const std::optional<Frame> frame = reader.readFrame(&cipher, 0);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->value(), Value(u"hello"_s));
    EXPECT_EQ(frame->length, 44);
    // Deletion frames have no value part and nothing encrypted, only the seeded checksum.
    const QByteArray deletion = encodeFrames({Frame::deletion(7)}, &cipher);
    EXPECT_EQ(deletion.size(), 13);
    // wrapFrame builds the same deletion by hand with the key's CRC as seed, so matching last
    // bytes show that even a frame with nothing encrypted is bound to its key.
    EXPECT_EQ(deletion.right(4), wrapFrame(fromHex("00 07000000"), cipher.keyCrc()).right(4));
}

TEST(FrameLayout, FrameUnderAnotherKey_FailsTheChecksum)
{
    VorrelAesCipher writerCipher(sequentialKey());
    VorrelAesCipher otherCipher(QList<int>(32, 9));
    const QByteArray bytes = encodeFrames({Frame(1, Value(u"secret"_s))}, &writerCipher);
    BinaryReaderImpl reader(bytes, registry());
    // The checksum is seeded from the key, so a wrong cipher, or none, gives an empty result and
    // not an exception. The last read shows that these failures leave the reader usable.
    EXPECT_FALSE(reader.readFrame(&otherCipher, 0));
    EXPECT_FALSE(reader.readFrame(nullptr, 0));
    EXPECT_TRUE(reader.readFrame(&writerCipher, 0));
}

TEST(FrameLayout, TwoEncryptionsOfOneFrame_DifferAndBothDecode)
{
    VorrelAesCipher cipher(sequentialKey());
    const Frame frame(u"note"_s, Value(u"same"_s));
    const QByteArray bytes = encodeFrames({frame, frame}, &cipher);
    // Both frames have the same key and value, hence the same size, so the middle of the buffer
    // separates them. No vector source is passed here, so the cipher itself must vary the vectors.
    const qsizetype half = bytes.size() / 2;
    EXPECT_NE(bytes.left(half), bytes.mid(half));
    BinaryReaderImpl reader(bytes, registry());
    for (int i = 0; i < 2; ++i) {
        const std::optional<Frame> read = reader.readFrame(&cipher, i * half);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->value(), frame.value());
    }
}

// A batch is written with the values of several frames encrypted side by side: the bytes
// and lengths must be those of the frames written one by one with the same vectors, for
// batches shorter and longer than one group, deletions among them, values of every length
// around a block boundary.
TEST(FrameLayout, EncryptedBatch_SameBytesAsFramesWrittenOneByOne)
{
    for (const int count : {2, 7, 8, 9, 23}) {
        std::vector<std::shared_ptr<Frame>> batch;
        QList<Frame> single;
        for (int i = 0; i < count; ++i) {
            // Value sizes change with i: for i = 21, 147 % 40 = 27 letters plus the id and length
            // bytes make 32, exactly two blocks. Frames 3, 8, 13 and so on are deletions, while 4,
            // 10, 16 and 22 become maps under an integer key, with text outside ASCII.
            Frame frame = i % 5 == 3 ? Frame::deletion(i)
                                     : Frame(u"key-%1"_s.arg(i), Value(QString(i * 7 % 40, QChar(u'a' + i % 26))));
            if (i % 6 == 4)
                frame = Frame(i, Value::map(ValueMap{{u"n"_s, i}, {u"text"_s, u"ab\u067E"_s.repeated(i)}}));
            single.append(frame);
            batch.push_back(std::make_shared<Frame>(frame));
        }
        int next = 0;
        // Each cipher counts its own vectors up from 0 in the first byte. Equal output therefore
        // also requires the batch to hand out vectors in frame order, however it groups the
        // encryption.
        VorrelAesCipher batchCipher(sequentialKey(), [&] { return VorrelAesCipher::Iv{std::uint8_t(next++)}; });
        int nextSingle = 0;
        VorrelAesCipher singleCipher(sequentialKey(), [&] { return VorrelAesCipher::Iv{std::uint8_t(nextSingle++)}; });
        BinaryWriterImpl writer(registry());
        writer.writeFrames(batch, &batchCipher, 1 << 20);
        ASSERT_EQ(toHex(writer.toBytes().toByteArray()), toHex(encodeFrames(single, &singleCipher))) << count;

        BinaryReaderImpl reader(writer.toBytes(), registry());
        qint64 offset = 0;
        for (int i = 0; i < count; ++i) {
            const std::optional<Frame> read = reader.readFrame(&batchCipher, offset);
            ASSERT_TRUE(read) << count << " " << i;
            // writeFrames records the written length in the shared Frame objects; a newly built
            // frame has none.
            EXPECT_EQ(read->length, batch[size_t(i)]->length);
            EXPECT_EQ(read->deleted, single[i].deleted);
            EXPECT_EQ(read->value(), single[i].value());
            offset += read->length;
        }
        EXPECT_EQ(offset, writer.size());
    }
}

// A value that cannot be written leaves nothing of the batch in the buffer.
TEST(FrameLayout, EncryptedBatchWithAnUnwritableValue_LeavesTheBufferAsItWas)
{
    VorrelAesCipher cipher(sequentialKey());
    Value deep = Value::list({});
    for (int i = 0; i < BinaryWriterImpl::maxNestingDepth + 1; ++i)
        deep = Value::list({deep});
    // The writable frame comes first, so the failure of the second must also take back whatever
    // was written for the first. The second holds lists nested deeper than maxNestingDepth.
    const std::vector<std::shared_ptr<Frame>> batch{std::make_shared<Frame>(1, Value(u"a"_s)),
                                                    std::make_shared<Frame>(2, deep)};
    BinaryWriterImpl writer(registry());
    writer.writeFrame(Frame(0, Value(u"kept"_s)), &cipher);
    const QByteArray before = writer.toBytes().toByteArray();
    EXPECT_THROW(writer.writeFrames(batch, &cipher, 1 << 20), VorrelError);
    EXPECT_EQ(writer.toBytes().toByteArray(), before);
    // The writer goes on from there.
    writer.writeFrames({batch[0], batch[0]}, &cipher, 1 << 20);
    BinaryReaderImpl reader(writer.toBytes(), registry());
    ASSERT_TRUE(reader.readFrame(&cipher, 0));
    const std::optional<Frame> next = reader.readFrame(&cipher, before.size());
    ASSERT_TRUE(next);
    EXPECT_EQ(next->value(), Value(u"a"_s));
}

TEST(FrameLayout, FramesAndKeys_HaveTheirTextForms)
{
    Frame f(u"id"_s, Value(true));
    EXPECT_EQ(f.toString(), u"Frame(key: id, value: true, length: null, offset: null)"_s);
    const QByteArray bytes = encodeFrames({f, Frame::deletion(7)});
    BinaryReaderImpl reader(bytes, registry());
    EXPECT_EQ(reader.readFrame(nullptr, 0)->toString(), u"Frame(key: id, value: true, length: 14, offset: 0)"_s);
    EXPECT_EQ(reader.readFrame(nullptr, 14)->toString(), u"Frame.deleted(key: 7, length: 13)"_s);
    EXPECT_EQ(VorrelError(u"Box has already been closed."_s).toString(),
              u"VorrelError: Box has already been closed."_s);
}

TEST(FrameKeyOrder, IntsFirstThenTextsByUtf16CodeUnits)
{
    QList<FrameKey> keys = {u"b"_s, 10, u"a"_s, 2, u"B"_s, u"\uFFFF"_s, u"\U0001F600"_s};
    std::sort(keys.begin(), keys.end());
    QStringList shown;
    for (const FrameKey &k : keys)
        shown.append(k.toString());
    // U+1F600 is stored as D83D DE00, which sorts before FFFF by code unit.
    EXPECT_EQ(shown, (QStringList{u"2"_s, u"10"_s, u"B"_s, u"a"_s, u"b"_s, u"\U0001F600"_s, u"\uFFFF"_s}));
    // Both keys have the text form "1", so equality must look at the kind of key as well.
    EXPECT_NE(FrameKey(1), FrameKey(u"1"_s));
}

// ---- value kinds ---------------------------------------------------------------------------

struct RoundTrip {
    // Becomes the end of the generated test name, so it must be unique and hold only letters,
    // digits and underscores.
    const char *name;
    std::function<Value()> make;
    quint8 typeId;
};

// Mixes text, integer and boolean keys in an order not grouped by kind, with a list and a map as
// values, so a codec that reorders entries fails sameInOrder.
ValueMap orderedMap()
{
    ValueMap m;
    m.insert(Value(u"z"_s), Value(1));
    m.insert(Value(3), Value(u"three"_s));
    m.insert(Value(u"a"_s), Value::list({Value(1), Value(2.5), Value()}));
    m.insert(Value(false), Value::map(ValueMap{{Value(u"inner"_s), Value::intList({1, 2})}}));
    return m;
}

class ValueRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(ValueRoundTrip, KeepsValueAndKind)
{
    const Value value = GetParam().make();
    const QByteArray bytes = encodeValue(value);
    ASSERT_FALSE(bytes.isEmpty());
    // Like contents can have different ids: the integers 1 and 2 go under 10 in a general list,
    // while an integer list goes under 6. The id byte is therefore checked on its own.
    EXPECT_EQ(quint8(bytes[0]), GetParam().typeId);
    const Value back = decodeValue(bytes);
    EXPECT_EQ(back.kind(), value.kind());
    EXPECT_TRUE(sameInOrder(back, value))
        << back.debugString().toStdString() << " vs " << value.debugString().toStdString();
    // The same inside an encrypted frame.
    VorrelAesCipher cipher(sequentialKey());
    const QByteArray frame = encodeFrames({Frame(u"k"_s, value)}, &cipher);
    BinaryReaderImpl reader(frame, registry());
    const std::optional<Frame> read = reader.readFrame(&cipher, 0);
    ASSERT_TRUE(read);
    EXPECT_TRUE(sameInOrder(read->value(), value));
}

// Ids 0 to 12 belong to the codec itself, 16 to 18 to the built-in adapters. The bytes row passes
// its length because the leading zero would end a C string. Date-times stay at whole milliseconds,
// since finer parts are dropped and the values would no longer compare equal.
const RoundTrip kRoundTrips[] = {
    {"null", [] { return Value(); }, 0},
    {"int", [] { return Value(-42); }, 1},
    {"int2pow53", [] { return Value(qint64(1) << 53); }, 1},
    {"double", [] { return Value(1.0); }, 2},
    {"doubleNaN", [] { return Value(std::nan("")); }, 2},
    {"boolFalse", [] { return Value(false); }, 3},
    {"string", [] { return Value(u"سلام \u200C world \U0001F600"_s); }, 4},
    {"stringWithBom", [] { return Value(u"\uFEFFtext"_s); }, 4},
    {"emptyString", [] { return Value(u""_s); }, 4},
    {"bytes", [] { return Value::bytes(QByteArray("\x00\xFF\x10", 3)); }, 5},
    {"intList",
     [] {
         return Value::intList({1, -2, 3});
     },
     6},
    {"emptyIntList", [] { return Value::intList({}); }, 6},
    {"doubleList",
     [] {
         return Value::doubleList({1.5, -0.25});
     },
     7},
    {"boolList",
     [] {
         return Value::boolList({true, false, true});
     },
     8},
    {"stringList",
     [] {
         return Value::stringList({u"a"_s, u""_s, u"ب"_s});
     },
     9},
    {"generalListOfInts",
     [] {
         return Value::list({Value(1), Value(2)});
     },
     10},
    {"listWithNull",
     [] {
         return Value::list({Value(1), Value()});
     },
     10},
    {"map", [] { return Value::map(orderedMap()); }, 11},
    {"objectList",
     [] {
         return Value::objectList(u"tasks"_s, {Value(3), Value(u"x"_s)});
     },
     12},
    {"dateTimeUtc", [] { return Value::dateTime(DateTime::utc(2024, 3, 20, 12, 30, 5, 123)); }, 18},
    {"dateTimeLocal", [] { return Value::dateTime(DateTime::local(1999, 12, 31, 23, 59, 59, 999)); }, 18},
    {"dateTimeBeforeEpoch", [] { return Value::dateTime(DateTime::utc(1900, 1, 1, 0, 0, 0, 1)); }, 18},
    {"dateTimeWithoutTZ", [] { return Value::dateTimeWithoutTZ(DateTime::local(2020, 2, 29, 8)); }, 16},
    {"bigInt", [] { return Value::bigInt(u"-123456789012345678901234567890"_s); }, 17},
    {"bigInt255", [] { return Value::bigInt(u"9"_s.repeated(255)); }, 17},
};

INSTANTIATE_TEST_SUITE_P(AllKinds, ValueRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ValueCodec, IntegersTravelAsDoubles)
{
    // 2^53 + 1 has no exact double and rounds to 2^53. The largest qint64 becomes the double 2^63,
    // one above the integer range, so the reader has to clamp it, as a plain cast would be
    // undefined. The smallest, -2^63, is exact.
    EXPECT_EQ(decodeValue(encodeValue(Value((qint64(1) << 53) + 1))), Value(qint64(1) << 53));
    EXPECT_EQ(decodeValue(encodeValue(Value(std::numeric_limits<qint64>::max()))),
              Value(std::numeric_limits<qint64>::max()));
    EXPECT_EQ(decodeValue(encodeValue(Value(std::numeric_limits<qint64>::min()))),
              Value(std::numeric_limits<qint64>::min()));
    // A stored double read as an integer is truncated toward zero.
    EXPECT_EQ(decodeValue(fromHex("01 6666666666660CC0")), Value(-3)); // -3.55
    EXPECT_EQ(decodeValue(fromHex("06 01000000 6666666666660C40")), Value::intList({3}));
    // Doubles keep their sign bit.
    const Value negZero = decodeValue(encodeValue(Value(-0.0)));
    // -0.0 == 0.0 is true, so comparing the values would not notice a lost sign.
    EXPECT_TRUE(std::signbit(negZero.toDouble()));
}

TEST(ValueCodec, ManyShortTexts_EachDecodeToThemselves)
{
    // Far more distinct short texts than the reader keeps shared, repeated and interleaved.
    ValueList list;
    // Makes 15000 texts, and each of the 5000 distinct ones returns only after all the others have
    // passed. Every seventh begins with a two-byte character; the rest are at most five base-36
    // digits.
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 5000; ++i)
            list.append(Value(i % 7 == 0 ? u"é%1"_s.arg(i) : QString::number(i * 7919, 36)));
    const Value value = Value::list(list);
    VorrelAesCipher cipher(sequentialKey());
    BinaryWriterImpl writer(registry());
    writer.writeFrame(Frame(1, value), &cipher);
    writer.writeFrame(Frame(2, value), nullptr);
    BinaryReaderImpl encrypted(writer.toBytes(), registry());
    const std::optional<Frame> first = encrypted.readFrame(&cipher, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->value(), value);
    const std::optional<Frame> second = encrypted.readFrame(nullptr, first->length);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->value(), value);
}

TEST(ValueCodec, TextsOfEveryWidth_EncodeAsUtf8AndBack)
{
    // Two surrogates that form no pair. UTF-8 cannot hold them, so each is written as EF BF BD,
    // the replacement character.
    const QString lone = QString(QChar(char16_t(0xD800))) + u"a"_s + QChar(char16_t(0xDC00));
    const struct {
        const char *name;
        QString text;
        QByteArray utf8; // empty: the text's own UTF-8
    } cases[] = {
        {"empty", QString(), {}},
        {"asciiOfEachLength", u"abcdefghi"_s, {}},
        {"persianWords", u"کار‌های خانه و خرید"_s, {}},
        {"asciiBetweenPersian", u"خانه abc 12 خرید x"_s, {}},
        {"threeByteAndPairs", u"a€b😀中"_s, {}},
        {"twoByteThenThreeByte", u"éé€é"_s, {}},
        {"loneSurrogates", lone, QByteArray::fromHex("efbfbd61efbfbd")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (qsizetype length = 0; length <= c.text.size(); ++length) {
            const QString text = c.text.left(length);
            // Such a prefix cuts a pair in half, and the lone surrogate left at its end would not
            // survive the round trip.
            if (length > 0 && text.back().isHighSurrogate() && c.utf8.isEmpty())
                continue;
            const QByteArray expected = c.utf8.isEmpty() ? text.toUtf8() : c.utf8;
            // The literal bytes describe the whole text, so prefixes are skipped. This case is not
            // decoded back either, because replaced surrogates cannot be restored.
            if (!c.utf8.isEmpty() && length != c.text.size())
                continue;
            const QByteArray bytes = encodeValue(Value(text));
            // One id byte and a four-byte length come before the text.
            ASSERT_EQ(bytes.size(), 5 + expected.size()) << length;
            EXPECT_EQ(bytes.mid(5), expected) << length;
            if (c.utf8.isEmpty())
                EXPECT_EQ(decodeValue(bytes), Value(text)) << length;
        }
    }
}

TEST(ValueCodec, SubMillisecondsAreDropped)
{
    // Of the 123456 microseconds past the second, 123 milliseconds are kept and 456 microseconds
    // are lost. The UTC flag has to survive separately from the time.
    const DateTime dt = DateTime::fromMicrosecondsSinceEpoch(1'700'000'000'123'456LL, true);
    const Value back = decodeValue(encodeValue(Value::dateTime(dt)));
    EXPECT_EQ(back.toDateTime().microsecondsSinceEpoch(), 1'700'000'000'123'000LL);
    EXPECT_TRUE(back.toDateTime().isUtc());
}

TEST(ValueCodec, NonZeroBooleanBytes_ReadAsTrue)
{
    EXPECT_EQ(decodeValue(fromHex("03 7F")), Value(true));
    // Id 08, a four-byte count of 2, then one byte per element, where 05 reads as true.
    EXPECT_EQ(decodeValue(fromHex("08 02000000 00 05")), Value::boolList({false, true}));
}

TEST(TypeRegistry, AdapterLookup_PrefersExactKindThenSubtypeInRegistrationOrder)
{
    const Value withoutTz = Value::dateTimeWithoutTZ(DateTime::utc(2020));
    // Adapter 18 is registered before 16 and can take this value too, so 16 is found only because
    // an exact kind wins over registration order.
    EXPECT_EQ(registry().findAdapterForValue(withoutTz)->typeId, 16);
    EXPECT_EQ(registry().findAdapterForValue(Value::dateTime(DateTime::utc(2020)))->typeId, 18);
    EXPECT_EQ(registry().findAdapterForTypeId(17)->adapter->valueKind(), ValueKind::bigInt);
    EXPECT_EQ(registry().findAdapterForTypeId(19), nullptr);

    // With only the zoned adapter, a date-time without zone is written under it.
    TypeRegistryImpl zonedOnly;
    zonedOnly.registerAdapter(registry().findAdapterForTypeId(18)->adapter);
    EXPECT_EQ(zonedOnly.findAdapterForValue(withoutTz)->typeId, 18);
}

// Claims whatever id it is given, with the kind bigInt throughout, to exercise registration. Its
// write puts out nothing and its read ignores the reader.
class FixedIdAdapter : public TypeAdapter {
public:
    explicit FixedIdAdapter(quint8 id) : _id(id) {}
    quint8 typeId() const override { return _id; }
    ValueKind valueKind() const override { return ValueKind::bigInt; }
    Value read(BinaryReaderImpl &) const override { return Value(u"fixed"_s); }
    void write(BinaryWriterImpl &, const Value &) const override {}

private:
    quint8 _id;
};

TEST(TypeRegistry, Registration_ReplacesSameIdInPlaceAndRefusesCodecIds)
{
    TypeRegistryImpl reg;
    reg.registerBuiltInAdapters();
    auto replacement = std::make_shared<FixedIdAdapter>(16);
    reg.registerAdapter(replacement);
    ASSERT_EQ(reg.adapters().size(), 3u);
    EXPECT_EQ(reg.adapters()[0].typeId, 18);
    // The replacement takes position 1, between 18 and 17, and does not move to the end. Position
    // matters because the subtype lookup follows registration order.
    EXPECT_EQ(reg.adapters()[1].adapter, replacement);
    EXPECT_EQ(reg.adapters()[2].typeId, 17);
    // Samples of the codec's own ids, 0 to 12; 13 is the first one past them.
    for (quint8 id : {0, 5, 12})
        EXPECT_THROW(reg.registerAdapter(std::make_shared<FixedIdAdapter>(id)), ArgumentError);
    EXPECT_NO_THROW(reg.registerAdapter(std::make_shared<FixedIdAdapter>(13)));
}

TEST(BinaryWriter, Buffer_GrowsByPowersOfTwoKeepingEarlierBytes)
{
    BinaryWriterImpl writer(registry());
    EXPECT_EQ(writer.capacity(), 4096);
    QList<Frame> frames;
    // Frame i takes 18 + i bytes: 4 for the length, 5 for the key, 5 + i for the value and 4 for
    // the checksum. All 300 make 50250 bytes, so the buffer must outgrow its first 4096 and reach
    // at least 65536.
    for (int i = 0; i < 300; ++i)
        frames.append(Frame(i, Value(QString(i, QChar(u'x')))));
    for (const Frame &f : frames)
        writer.writeFrame(f);
    EXPECT_EQ(std::popcount(quint64(writer.capacity())), 1);
    BinaryReaderImpl reader(writer.toBytes(), registry());
    qint64 offset = 0;
    for (const Frame &f : frames) {
        const std::optional<Frame> read = reader.readFrame(nullptr, offset);
        ASSERT_TRUE(read);
        ASSERT_EQ(read->value(), f.value());
        offset += read->length;
    }
    EXPECT_EQ(offset, writer.size());
}

TEST(TypeRegistry, UnknownKind_IsRefusedWithNothingWritten)
{
    TypeRegistryImpl empty;
    BinaryWriterImpl writer(empty);
    writer.write(Value(1));
    try {
        // The list fails at its second element, when its start may already be in the buffer. The
        // writer must go back to the nine bytes of the earlier Value(1), not to an empty buffer.
        writer.write(Value::list({Value(2), Value::bigInt(u"5"_s)}));
        FAIL() << "wrote a big integer without an adapter";
    } catch (const VorrelError &e) {
        EXPECT_EQ(e.message(), u"Cannot write, unknown type: bigInt. Did you forget to register an adapter?"_s);
    }
    EXPECT_EQ(toHex(writer.toBytes()), "01000000000000F03F");
}

} // namespace
} // namespace vevuvi::boxstore
