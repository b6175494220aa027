/*
 * Checks that a stored map with repeated keys decodes to the map that inserting its entries one by
 * one gives, and that texts in many scripts survive writing and reading. The map bytes are written
 * entry by entry, and the same entries also go through ValueMap::fromEntries. Each map comparison
 * covers the order and then looks up every key, so a right order with a wrong lookup fails too.
 */
#include "boxstore/binary_reader_impl.h"
#include "boxstore/binary_writer_impl.h"
#include "boxstore/type_registry_impl.h"
#include "codec_test_helpers.h"
#include "core/shared/value.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi::boxstore {
namespace {

using testing::registry;

// A stored map with exactly these entries, repeats included (a ValueMap cannot hold them).
QByteArray encodeRawMap(const std::vector<std::pair<Value, Value>> &entries)
{
    BinaryWriterImpl writer(registry());
    writer.writeByte(11);
    // The count covers the repeats, so it can exceed the size of the decoded map; a reader has to
    // consume that many pairs.
    writer.writeUint32(quint32(entries.size()));
    for (const auto &[key, value] : entries) {
        writer.write(key);
        writer.write(value);
    }
    return writer.toBytes().toByteArray();
}

// The map that inserting the entries one by one gives.
ValueMap insertedOneByOne(const std::vector<std::pair<Value, Value>> &entries)
{
    ValueMap map;
    for (const auto &[key, value] : entries)
        map.insert(key, value);
    return map;
}

void expectSameMap(const ValueMap &read, const ValueMap &expected)
{
    ASSERT_TRUE(read.equalsInOrder(expected)) << Value(read).debugString().toStdString();
    for (const auto &entry : expected) {
        const Value *found = read.find(entry.key);
        ASSERT_NE(found, nullptr) << entry.key.debugString().toStdString();
        EXPECT_EQ(*found, entry.value);
    }
}

struct RepeatCase {
    const char *name;
    int distinct;             // keys before the repeats
    std::vector<int> repeats; // which keys come again, in this order
};

// Text keys k0…kN with int keys mixed in; a repeated key takes the later value in place.
TEST(MapDecode, RepeatedKeys_LaterValueReplacesInPlace)
{
    const RepeatCase cases[] = {
        {"none", 15, {}},
        {"firstAgain", 3, {0}},
        {"lastAgain", 15, {14}},
        {"severalTimes", 5, {2, 2, 4, 2}},
        {"allAgain", 12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"overIndexSize", 40, {0, 39, 20, 20}},
        {"intoIndexSizeOnlyWithRepeats", 20, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const RepeatCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Every fourth key is an int: 2 gives the text k2, 3 gives the int 3.
        const auto keyOf = [](int i) { return i % 4 == 3 ? Value(i) : Value(u"k%1"_s.arg(i)); };
        std::vector<std::pair<Value, Value>> entries;
        for (int i = 0; i < c.distinct; ++i)
            entries.emplace_back(keyOf(i), Value(i));
        // Numbering the repeats shows which one won. For the repeats 2, 2, 4, 2 the key k2 ends
        // with "again 3" and k4 with "again 2", each still in its first position.
        int n = 0;
        for (int k : c.repeats)
            entries.emplace_back(keyOf(k), Value(u"again %1"_s.arg(n++)));
        // Same-looking keys of other kinds stay apart.
        entries.emplace_back(Value(u"3"_s), Value(true));
        entries.emplace_back(Value(3.0), Value(false));

        const QByteArray bytes = encodeRawMap(entries);
        BinaryReaderImpl reader(bytes, registry());
        const Value read = reader.read();
        ASSERT_TRUE(read.isMap());
        expectSameMap(read.toMap(), insertedOneByOne(entries));

        std::vector<ValueMap::Entry> direct;
        for (const auto &[key, value] : entries)
            direct.push_back({key, value});
        expectSameMap(ValueMap::fromEntries(std::move(direct)), insertedOneByOne(entries));
    }
}

TEST(TextCodec, MixedScripts_RoundTripExactly)
{
    // The byte order mark texts fail with a decoder that strips a leading mark: the one holding
    // nothing else would come back empty.
    const QString texts[] = {
        u""_s,
        u"pending"_s,
        u"an ASCII text longer than the shared short texts"_s,
        u"خرید نان و شیر"_s,
        u"می\u200Cخواهم"_s,
        u"گزارش هفته برای جلسه صبح و برنامه پروژه"_s,
        u"mixed متن 123 \u00E9\u20AC"_s,
        QString::fromUcs4(U"emoji \U0001F600 and \U00010348 pairs"),
        u"\uFEFFleading byte order mark"_s,
        u"\uFEFF"_s,
        u"\uFFFF\uFFFE\uFDD0 noncharacters"_s,
    };
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        // Thirty more letters push even the empty text past the length of a short one, so both
        // lengths are tried for each script.
        for (const QString &variant : {text, text + u"x"_s.repeated(30)}) {
            BinaryWriterImpl writer(registry());
            writer.write(Value(variant));
            writer.write(Value::stringList(QStringList{variant, variant}));
            BinaryReaderImpl reader(writer.toBytes(), registry());
            // Reading the list right after the text also shows that the first read stopped exactly
            // at the end of its value.
            EXPECT_EQ(reader.read(), Value(variant));
            EXPECT_EQ(reader.read(), Value::stringList(QStringList{variant, variant}));
        }
    }
}

} // namespace
} // namespace vevuvi::boxstore
