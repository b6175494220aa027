/*
 * Pins down what AnalyticsEvent accepts, how it rewrites its input and how it survives being
 * stored and read back. The first test runs a table in which a row holds a factory and either the
 * expected error or the expected normalised properties. The second follows one event from its
 * constructor through JSON, toMap and fromMap, and the third gives fromMap incomplete or wrongly
 * typed maps. Small builders produce nested maps, long maps and long lists, so that the limits can
 * be tested at their edge.
 */
#include "core/analytics/analytics_event.h"
#include "core/errors/argument_value_error.h"
#include "core/errors/core_error.h"
#include "core/shared/json.h"
#include "core/shared/plain_value.h"

#include "support/value_printer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// A value nested in maps under the given keys in turn, ending in 1.
Value nestedUnder(const QStringList &keys)
{
    // The value is built from the inside out: for the keys b and c it starts as 1, becomes {c: 1}
    // and ends as {b: {c: 1}}. An empty key list gives the bare 1.
    Value value(1);
    for (qsizetype i = keys.size() - 1; i >= 0; --i)
        value = ValueMap{{keys.at(i), value}};
    return value;
}

// Entries go in by rising number, k0 to 0, k1 to 1 and so on, so a shorter result equals the
// beginning of a longer one. The nested map case depends on this when 70 entries are cut to 64.
ValueMap numberedEntries(int count, const QString &prefix = u"k"_s)
{
    ValueMap map;
    for (int i = 0; i < count; ++i)
        map.insert(prefix + QString::number(i), i);
    return map;
}

// Counts from 0, so numbers(100) is exactly the first hundred items of numbers(150).
ValueList numbers(int count)
{
    ValueList list;
    for (int i = 0; i < count; ++i)
        list.append(i);
    return list;
}

// The defaults are all valid, so a case that replaces one argument can fail only because of that
// argument.
AnalyticsEvent eventWith(ValueMap properties, QString name = u"open_screen"_s, QString category = u"navigation"_s,
                         QString id = u"e1"_s)
{
    return AnalyticsEvent(std::move(id), std::move(name), std::move(category), DateTime::utc(2024, 3, 20, 8, 30),
                          std::move(properties));
}

// An empty argument means that a plain ArgumentError is expected; the loop then also checks that
// the error is not an ArgumentValueError.
struct ExpectedError {
    QString message;
    // For errors that name the argument and the value as given.
    QString argument = {};
    // Compared only when argument is set. It holds the input before trimming, as the blank id row
    // shows with its two spaces.
    Value invalidValue = {};
};

struct EventCase {
    const char *label;
    // Construction is deferred so that an error is thrown inside the loop's try block and not
    // while the table is being built.
    std::function<AnalyticsEvent()> make;
    // When this is set, properties is ignored. A row that sets neither fails at the has_value()
    // check in the loop.
    std::optional<ExpectedError> error = std::nullopt;
    // The normalised properties, in order.
    std::optional<ValueMap> properties = std::nullopt;
};

TEST(AnalyticsEvent, ValidatesAndNormalisesAsADeviceRecord)
{
    const QString badName = u"Use lower_snake_case with 2 to 64 characters."_s;
    const QString badCategory = u"Use lower_snake_case with 2 to 40 characters."_s;
    const QString badKey = u"Invalid analytics property key at properties."_s;
    // One letter and 63 more give 64 characters, the longest name allowed; the failing row appends
    // one more to reach 65.
    const QString name64 = u"a"_s + QString(63, u'b');
    // Built in the same way: 1 + 39 = 40 characters is allowed, and 41 is refused.
    const QString category40 = u"c"_s + QString(39, u'd');
    const DateTime instant = DateTime::utc(2024, 3, 20, 8, 30);
    const QString x1000(1000, u'x');
    // This character lies outside the basic plane, so a QString stores it as two UTF-16 code
    // units.
    const QString emoji = u"\U0001F600"_s;

    // The lambdas capture the locals above by reference, so the table can only be used while this
    // function runs.
    const EventCase cases[] = {
        // Names, categories and ids.
        {"one-letter name", [&] { return eventWith({}, u"a"_s); }, ExpectedError{badName, u"name"_s, u"a"_s}},
        {"upper-case name", [&] { return eventWith({}, u"Open_screen"_s); },
         ExpectedError{badName, u"name"_s, u"Open_screen"_s}},
        {"dashed name", [&] { return eventWith({}, u"open-screen"_s); },
         ExpectedError{badName, u"name"_s, u"open-screen"_s}},
        {"name of 65", [&] { return eventWith({}, name64 + u"b"_s); },
         ExpectedError{badName, u"name"_s, name64 + u"b"_s}},
        {"name with a line break", [&] { return eventWith({}, u"open\nscreen"_s); },
         ExpectedError{badName, u"name"_s, u"open\nscreen"_s}},
        {"two-letter name", [&] { return eventWith({}, u"ab"_s); }, std::nullopt, ValueMap{}},
        {"name of 64", [&] { return eventWith({}, name64); }, std::nullopt, ValueMap{}},
        {"category of 41", [&] { return eventWith({}, u"open_screen"_s, category40 + u"d"_s); },
         ExpectedError{badCategory, u"category"_s, category40 + u"d"_s}},
        {"category of 40", [&] { return eventWith({}, u"open_screen"_s, category40); }, std::nullopt, ValueMap{}},
        {"blank id, named as given", [&] { return eventWith({}, u"open_screen"_s, u"navigation"_s, u"  "_s); },
         ExpectedError{u"Event id cannot be empty."_s, u"id"_s, u"  "_s}},
        {"id is checked before the name", [&] { return eventWith({}, u"A"_s, u"B"_s, u""_s); },
         ExpectedError{u"Event id cannot be empty."_s, u"id"_s, u""_s}},
        {"name is checked before the category", [&] { return eventWith({}, u"A"_s, u"B"_s); },
         ExpectedError{badName, u"name"_s, u"A"_s}},

        // Property limits and keys.
        {"65 properties", [&] { return eventWith(numberedEntries(65)); },
         ExpectedError{u"properties cannot contain more than 64 entries."_s}},
        {"64 properties", [&] { return eventWith(numberedEntries(64)); }, std::nullopt, numberedEntries(64)},
        {"blank key",
         [&] {
             return eventWith({{u"   "_s, 1}});
         },
         ExpectedError{badKey}},
        {"key of 81",
         [&] {
             // One character over the limit is an error, because a key is not shortened the way a
             // text value is.
             return eventWith({{QString(81, u'k'), 1}});
         },
         ExpectedError{badKey}},
        {"key of 80 kept",
         [&] {
             return eventWith({{QString(80, u'k'), 1}});
         },
         std::nullopt, ValueMap{{QString(80, u'k'), 1}}},
        {"keys trimmed, the later value wins at the first place",
         [&] {
             // Trimming turns the first key into "mode", so the third entry meets an existing key.
             // It replaces the value 1 with 3 but keeps the position, which leaves mode before
             // other.
             return eventWith({{u" mode "_s, 1}, {u"other"_s, 2}, {u"mode"_s, 3}});
         },
         std::nullopt, ValueMap{{u"mode"_s, 3}, {u"other"_s, 2}}},

        // Values.
        {"text cut to 1000",
         [&] {
             return eventWith({{u"t"_s, QString(1500, u'x')}});
         },
         std::nullopt, ValueMap{{u"t"_s, x1000}}},
        {"a cut never splits a surrogate pair",
         [&] {
             // 999 units plus the two of the emoji make 1001, one over the limit. A plain cut at
             // 1000 would keep half of the pair, so the whole character is dropped and 999 units
             // remain.
             return eventWith({{u"t"_s, QString(999, u'x') + emoji}});
         },
         std::nullopt, ValueMap{{u"t"_s, QString(999, u'x')}}},
        {"list keeps 100",
         [&] {
             return eventWith({{u"l"_s, numbers(150)}});
         },
         std::nullopt, ValueMap{{u"l"_s, numbers(100)}}},
        {"typed lists and bytes become plain lists",
         [&] {
             // Bytes are read as unsigned numbers: 0xff becomes 255, not -1.
             return eventWith({{u"i"_s, Value::intList({1, 2})}, {u"b"_s, Value::bytes(QByteArray("\x01\xff", 2))}});
         },
         std::nullopt, ValueMap{{u"i"_s, ValueList{1, 2}}, {u"b"_s, ValueList{1, 255}}}},
        {"nested map keeps 64 entries, keys as text",
         [&] {
             // Only the top level refuses too many entries. A nested map of 70 is cut to its first
             // 64 without an error.
             ValueMap inner = numberedEntries(70);
             ValueMap withIntKey{{7, true}};
             return eventWith({{u"m"_s, inner}, {u"n"_s, withIntKey}});
         },
         std::nullopt, ValueMap{{u"m"_s, numberedEntries(64)}, {u"n"_s, ValueMap{{u"7"_s, true}}}}},
        {"seven maps deep is the limit",
         [&] {
             // The properties map counts as the first level and the maps keyed b to g are levels
             // two to seven, with the final 1 under g.
             return eventWith({{u"a"_s, nestedUnder({u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s, u"g"_s})}});
         },
         std::nullopt, ValueMap{{u"a"_s, nestedUnder({u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s, u"g"_s})}}},
        {"eight maps deep fails with the path",
         [&] {
             // The extra key h makes an eighth map, and the message spells out the whole path down
             // to it.
             return eventWith({{u"a"_s, nestedUnder({u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s, u"g"_s, u"h"_s})}});
         },
         ExpectedError{u"Analytics property nesting is too deep at properties.a.b.c.d.e.f.g.h."_s}},
        {"list items carry their index in the path",
         [&] {
             // There are only seven maps here, as in the allowed case, yet it fails: the list is a
             // level of its own. The index in the path counts from zero, so the second item is
             // a[1].
             return eventWith({{u"a"_s, ValueList{0, nestedUnder({u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s, u"g"_s})}}});
         },
         ExpectedError{u"Analytics property nesting is too deep at properties.a[1].b.c.d.e.f.g."_s}},
        {"non-finite doubles become text, finite ones stay",
         [&] {
             // JSON has no notation for NaN or the infinities, so they have to become text before
             // the event can be written out.
             return eventWith({{u"nan"_s, std::nan("")},
                               {u"inf"_s, std::numeric_limits<double>::infinity()},
                               {u"ninf"_s, -std::numeric_limits<double>::infinity()},
                               {u"half"_s, 0.5}});
         },
         std::nullopt,
         ValueMap{{u"nan"_s, u"NaN"_s}, {u"inf"_s, u"Infinity"_s}, {u"ninf"_s, u"-Infinity"_s}, {u"half"_s, 0.5}}},
        {"durations in whole milliseconds, toward zero",
         [&] {
             // The second duration is 1999 microseconds below zero, or -1.999 ms. Cutting toward
             // zero gives -1, where rounding down would give -2.
             return eventWith({{u"d"_s, plainValue(1500ms)}, {u"n"_s, plainValue(Duration(-1999))}});
         },
         std::nullopt, ValueMap{{u"d"_s, 1500}, {u"n"_s, -1}}},
        {"a local time is stored as UTC ISO-8601 text",
         [&] {
             // Both forms end as the same text, with the Z suffix and three millisecond digits
             // even when those are zero.
             return eventWith({{u"at"_s, instant.toLocal()}, {u"naive"_s, Value::dateTimeWithoutTZ(instant)}});
         },
         std::nullopt, ValueMap{{u"at"_s, u"2024-03-20T08:30:00.000Z"_s}, {u"naive"_s, u"2024-03-20T08:30:00.000Z"_s}}},
        {"enumeration values by name, others by their text form",
         [&] {
             // The big integer has 30 digits, far beyond a 64-bit number, so text is what
             // preserves it. A null value stays null and does not become text.
             return eventWith({{u"p"_s, plainValue(AnalyticsEventPriority::high)},
                               {u"big"_s, Value::bigInt(u"123456789012345678901234567890"_s)},
                               {u"none"_s, Value()}});
         },
         std::nullopt,
         ValueMap{{u"p"_s, u"high"_s}, {u"big"_s, u"123456789012345678901234567890"_s}, {u"none"_s, Value()}}},
    };

    for (const EventCase &c : cases) {
        SCOPED_TRACE(c.label);
        if (c.error) {
            try {
                // The result is dropped on purpose; reaching the next line means that nothing was
                // thrown.
                c.make();
                ADD_FAILURE() << "no error";
            } catch (const ArgumentError &error) {
                EXPECT_EQ(error.message(), c.error->message);
                // ArgumentError is caught for both kinds of error, and the cast tells whether this
                // one also names its argument and value.
                const auto *named = dynamic_cast<const ArgumentValueError *>(&error);
                if (c.error->argument.isEmpty()) {
                    EXPECT_EQ(named, nullptr);
                } else {
                    ASSERT_NE(named, nullptr);
                    EXPECT_EQ(named->name(), c.error->argument);
                    EXPECT_EQ(named->invalidValue(), c.error->invalidValue);
                }
            }
            // Without this the factory would run a second time below, outside the try block.
            continue;
        }
        // An unexpected error here leaves the test, so the rows after it are not run.
        const AnalyticsEvent event = c.make();
        ASSERT_TRUE(c.properties.has_value());
        // The order counts too, otherwise the row about the later value keeping the first place
        // would prove little. The printed value is limited to 400 characters to keep failures
        // readable.
        EXPECT_TRUE(event.properties().equalsInOrder(*c.properties))
            << Value(event.properties()).debugString().left(400).toStdString();
    }
}

TEST(AnalyticsEvent, TrimsItsFieldsKeepsUtcAndStoresItsMapInOrder)
{
    const DateTime instant = DateTime::utc(2024, 3, 20, 8, 30, 15, 250);
    // Text is given with spaces around it and the time as local time, so the checks below see the
    // constructor's own changes. The blank session id becomes no value at all, while the user id
    // is only trimmed.
    const AnalyticsEvent event(u" e1 "_s, u" open_screen "_s, u" navigation "_s, instant.toLocal(),
                               {{u"screen"_s, u"tasks"_s}}, u"  "_s, u" u1 "_s, AnalyticsEventPriority::high);
    EXPECT_EQ(event.id(), u"e1"_s);
    EXPECT_EQ(event.name(), u"open_screen"_s);
    EXPECT_EQ(event.category(), u"navigation"_s);
    EXPECT_TRUE(event.occurredAt().isUtc());
    EXPECT_TRUE(event.occurredAt().isAtSameMomentAs(instant));
    EXPECT_EQ(event.sessionId(), std::nullopt);
    EXPECT_EQ(event.userId(), u"u1"_s);

    // Comparing the whole text fixes the order of the fields and shows that a missing session id
    // is written as null, not left out.
    EXPECT_EQ(event.toJson(), u"{\"id\":\"e1\",\"name\":\"open_screen\",\"category\":\"navigation\","
                              "\"occurredAt\":\"2024-03-20T08:30:15.250Z\",\"properties\":{\"screen\":\"tasks\"},"
                              "\"sessionId\":null,\"userId\":\"u1\",\"priority\":\"high\"}"_s);
    EXPECT_EQ(event.toString(), u"AnalyticsEvent(id: e1, name: open_screen, category: navigation)"_s);

    const AnalyticsEvent back = AnalyticsEvent::fromMap(event.toMap());
    EXPECT_TRUE(back.toMap().equalsInOrder(event.toMap()));
    // Equality is by id alone.
    EXPECT_EQ(event, AnalyticsEvent(u"e1"_s, u"other_name"_s, u"feature"_s, DateTime::utc(2020)));
    // Name, category and moment match here; the id alone makes the two events differ.
    EXPECT_FALSE(event == AnalyticsEvent(u"e2"_s, u"open_screen"_s, u"navigation"_s, instant));
}

TEST(AnalyticsEvent, FromMap_ReadsLenientlyAndRefusesWhatCannotBeAnEvent)
{
    const ValueMap valid{{u"id"_s, u"e1"_s},
                         {u"name"_s, u"open_screen"_s},
                         {u"category"_s, u"navigation"_s},
                         {u"occurredAt"_s, u"2024-03-20T08:30:00.000Z"_s}};
    // Works on a copy, so valid stays intact for the next case. Inserting an existing key replaces
    // its value.
    const auto with = [&](const QString &key, const Value &value) {
        ValueMap map = valid;
        map.insert(key, value);
        return map;
    };
    const auto without = [&](std::initializer_list<QString> keys) {
        ValueMap map = valid;
        for (const QString &key : keys)
            map.remove(key);
        return map;
    };

    // Lenient fields.
    const AnalyticsEvent plain = AnalyticsEvent::fromMap(valid);
    // The valid map has neither priority nor properties, so these two checks show the defaults.
    EXPECT_EQ(plain.priority(), AnalyticsEventPriority::normal);
    EXPECT_TRUE(plain.properties().isEmpty());
    // An unknown priority name falls back to normal instead of making a stored event unreadable.
    EXPECT_EQ(AnalyticsEvent::fromMap(with(u"priority"_s, u"urgent"_s)).priority(), AnalyticsEventPriority::normal);
    EXPECT_EQ(AnalyticsEvent::fromMap(with(u"priority"_s, u"low"_s)).priority(), AnalyticsEventPriority::low);
    // Properties that are not a map are dropped, and the event itself is kept.
    EXPECT_TRUE(AnalyticsEvent::fromMap(with(u"properties"_s, ValueList{1})).properties().isEmpty());
    // Stored properties are normalised again.
    EXPECT_EQ(AnalyticsEvent::fromMap(with(u"properties"_s, ValueMap{{u" k "_s, std::nan("")}})).properties(),
              (ValueMap{{u"k"_s, u"NaN"_s}}));

    // Absent, blank and non-text values of a required field share one message. When several fields
    // are missing, the first in the reader's own order is named, whatever order they were removed
    // in.
    const struct {
        const char *label;
        ValueMap map;
        QString message;
    } formatCases[] = {
        {"no id", without({u"id"_s}), u"Analytics event is missing \"id\"."_s},
        {"first missing key in order", without({u"name"_s, u"id"_s}), u"Analytics event is missing \"id\"."_s},
        {"blank name", with(u"name"_s, u"  "_s), u"Analytics event is missing \"name\"."_s},
        {"category not text", with(u"category"_s, 3), u"Analytics event is missing \"category\"."_s},
        {"no time", without({u"occurredAt"_s}), u"Analytics event is missing \"occurredAt\"."_s},
    };
    for (const auto &c : formatCases) {
        SCOPED_TRACE(c.label);
        try {
            AnalyticsEvent::fromMap(c.map);
            ADD_FAILURE() << "no error";
        } catch (const FormatError &error) {
            EXPECT_EQ(error.message(), c.message);
        }
    }
    // Here the time is present but cannot be parsed, which gives a FormatError like a missing one.
    EXPECT_THROW(AnalyticsEvent::fromMap(with(u"occurredAt"_s, u"yesterday"_s)), FormatError);
    // The session and user ids may be absent, but a value of the wrong type is not ignored: it
    // raises a TypeError.
    EXPECT_THROW(AnalyticsEvent::fromMap(with(u"sessionId"_s, 5)), TypeError);
    EXPECT_THROW(AnalyticsEvent::fromMap(with(u"userId"_s, ValueMap{})), TypeError);
    // The name is present, so it passes the check for missing fields and is refused by the name
    // rule instead. Code that reads stored events therefore has to expect three kinds of error.
    EXPECT_THROW(AnalyticsEvent::fromMap(with(u"name"_s, u"Bad-Name"_s)), ArgumentValueError);
}

} // namespace
} // namespace vevuvi
