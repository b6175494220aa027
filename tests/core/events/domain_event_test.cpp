/*
 * Checks how event ids are built and how events use them. Fixed numbers go through the id composer
 * first, then real ids are taken apart again by splitId so that clock, counter and random part can
 * be judged separately. The later tests construct small events and check their time, their map and
 * text forms, and that equality and hash follow the id alone. The counter check relies on
 * consecutive draws, so nothing else may take an id inside that loop.
 */
#include "core/events/domain_event.h"

#include "core/events/event_id_generator.h"
#include "support/value_printer.h"
#include "test_events.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::ChildTestEvent;
using testing::ParentTestEvent;

struct IdParts {
    qint64 micros;
    qint64 counter;
    qint64 random;
};

// The counter and random parts have no separator, so they are cut by width: the last seven digits
// are random, the four before them the counter. A string of another shape is reported with EXPECT,
// since ASSERT cannot be used in a function that returns a value; the captures are then empty and
// the parts come out as 0.
IdParts splitId(const QString &id)
{
    static const QRegularExpression shape(u"^evt_([0-9a-z]+)_([0-9a-z]{4})([0-9a-z]{7})$"_s);
    const QRegularExpressionMatch match = shape.match(id);
    EXPECT_TRUE(match.hasMatch()) << id.toStdString();
    bool ok = false;
    // Only the first conversion is checked: its length is open and could exceed qint64, while four
    // or seven base 36 digits always fit.
    IdParts parts{match.captured(1).toLongLong(&ok, 36), match.captured(2).toLongLong(nullptr, 36),
                  match.captured(3).toLongLong(nullptr, 36)};
    EXPECT_TRUE(ok);
    return parts;
}

TEST(EventIdGenerator, Compose_Base36PartsPaddedAndCounterCutTo20Bits)
{
    struct Case {
        qint64 micros;
        quint32 counter;
        quint32 random;
        QString id;
    };
    // The widths hold the largest inputs: 0xFFFFF gives mh33 and 0xFFFFFFFF gives 1z141z3, which
    // fill four and seven digits without padding.
    const Case cases[] = {
        {0, 0, 0, u"evt_0_00000000000"_s},
        {35, 1, 35, u"evt_z_0001000000z"_s},
        {1'711'000'000'000'000, 0xFFFFF, 0xFFFFFFFF, u"evt_guhyjraeps_mh331z141z3"_s},
        {36, 0x100000, 36, u"evt_10_00000000010"_s}, // the counter wraps past 1,048,575
        {36, 0x100001, 0, u"evt_10_00010000000"_s},
        // Same microsecond, same random draw: the counter still tells them apart.
        {1'711'000'000'000'000, 7, 123, u"evt_guhyjraeps_0007000003f"_s},
        {1'711'000'000'000'000, 8, 123, u"evt_guhyjraeps_0008000003f"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EventIdGenerator::compose(c.micros, c.counter, c.random), c.id) << c.micros << ' ' << c.counter;
}

TEST(EventIdGenerator, Next_ClockCounterAndRandomParts_AllDistinct)
{
    const qint64 before = DateTime::now().microsecondsSinceEpoch();
    QStringList ids;
    for (int i = 0; i < 2000; ++i)
        ids << EventIdGenerator::next();
    const qint64 after = DateTime::now().microsecondsSinceEpoch();

    QSet<QString> distinct(ids.begin(), ids.end());
    EXPECT_EQ(distinct.size(), ids.size());
    QSet<qint64> randoms;
    for (int i = 0; i < ids.size(); ++i) {
        const IdParts parts = splitId(ids[i]);
        EXPECT_GE(parts.micros, before);
        EXPECT_LE(parts.micros, after);
        randoms.insert(parts.random);
        if (i > 0) {
            const IdParts previous = splitId(ids[i - 1]);
            // The mask lets the step from the highest counter value back to 0 count as plus one,
            // since the wrap may fall inside the run.
            EXPECT_EQ(parts.counter, (previous.counter + 1) & EventIdGenerator::counterMask);
            // Equal times are allowed because several ids can fall in one microsecond.
            EXPECT_GE(parts.micros, previous.micros);
        }
    }
    EXPECT_GT(randoms.size(), 1990); // drawn afresh for each id
}

TEST(AppEvent, Construction_UtcTimeOfMachineAndFreshId)
{
    const DateTime before = DateTime::now();
    const ParentTestEvent first(u"a"_s);
    const ParentTestEvent second(u"a"_s);
    const DateTime after = DateTime::now();

    EXPECT_TRUE(first.occurredAt().isUtc());
    EXPECT_FALSE(first.occurredAt().isBefore(before));
    EXPECT_FALSE(first.occurredAt().isAfter(after));
    EXPECT_NE(first.eventId(), second.eventId());
    EXPECT_TRUE(first.metadata().isEmpty());
}

TEST(AppEvent, ToMap_KeysInOrderTimeWithZ_TextFormNamesType)
{
    const ChildTestEvent event(u"x-1"_s);
    const ValueMap map = event.toMap();
    // Lists compare element by element, so this fixes the key order too, with the aggregate keys
    // after payload.
    EXPECT_EQ(map.keys(), (ValueList{u"eventId"_s, u"name"_s, u"occurredAt"_s, u"source"_s, u"metadata"_s, u"payload"_s,
                                     u"aggregateId"_s, u"aggregateType"_s}));
    EXPECT_EQ(map.value(u"eventId"_s), Value(event.eventId()));
    EXPECT_EQ(map.value(u"name"_s), Value(u"test.child"_s));
    const QString occurredAt = map.value(u"occurredAt"_s).toString();
    EXPECT_TRUE(occurredAt.endsWith(u'Z')) << occurredAt.toStdString();
    EXPECT_TRUE(DateTime::parse(occurredAt).isAtSameMomentAs(event.occurredAt()));
    EXPECT_EQ(map.value(u"source"_s), Value(u"test"_s));
    EXPECT_EQ(map.value(u"metadata"_s), Value(ValueMap{}));
    EXPECT_EQ(map.value(u"payload"_s), Value(ValueMap{{u"label"_s, u"x-1"_s}}));
    EXPECT_EQ(map.value(u"aggregateId"_s), Value(u"x-1"_s));
    EXPECT_EQ(map.value(u"aggregateType"_s), Value(u"test"_s));

    const QString text = event.toString();
    EXPECT_TRUE(text.startsWith(u"ChildTestEvent({\"eventId\": \""_s + event.eventId())) << text.toStdString();
    EXPECT_TRUE(text.endsWith(u"})"_s)) << text.toStdString();
}

TEST(AppEvent, Equality_FollowsEventIdOnly)
{
    const ParentTestEvent original(u"before"_s);
    ParentTestEvent copy(original);
    copy.setLabel(u"after"_s);
    // Guards the test itself: without a real difference in payload, the equality below would prove
    // nothing.
    ASSERT_NE(copy.payload(), original.payload());
    EXPECT_TRUE(copy == original);
    EXPECT_EQ(copy.hash(), original.hash());

    const ParentTestEvent lookalike(u"before"_s);
    EXPECT_FALSE(lookalike == original);
    EXPECT_EQ(std::hash<AppEvent>{}(copy), std::hash<AppEvent>{}(original));
}

} // namespace
} // namespace vevuvi
