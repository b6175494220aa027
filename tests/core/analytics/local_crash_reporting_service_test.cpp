/*
 * Checks a crash reporting service that turns exceptions into bounded, JSON-safe records under
 * "crash:" keys in the analytics box. A fake clock and fake ids make the stored records
 * predictable, so whole maps can be compared. Errors go in through recordError and come back
 * through readReports, newest first, while some records are written straight into the box to test
 * decoding and pruning. Recording must not throw in any state, whereas initialize and readReports
 * do pass failures on.
 */
#include "core/analytics/local_crash_reporting_service.h"

#include "core/errors/app_database_exception.h"
#include "core/errors/core_error.h"
#include "core/shared/plain_value.h"

#include "analytics_store_fixture.h"
#include "support/expect_throws.h"
#include "support/fake_clock.h"
#include "support/fake_uuid_service.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::AnalyticsStoreFixture;
using testing::expectThrows;
using testing::kAnalyticsBox;
using Service = LocalCrashReportingService;

// Makes an exception_ptr without throwing. The service stores such an error with its type in
// front, as in "StateError: early".
std::exception_ptr failure(const QString &message)
{
    return std::make_exception_ptr(StateError(message));
}

// Wraps the leaf from the last key outwards, so the first key ends up outermost: keys a, b and
// leaf 1 give {a: {b: 1}}. With no keys the leaf comes back unchanged.
Value nestedUnder(const QStringList &keys, const Value &leaf)
{
    Value value = leaf;
    for (qsizetype i = keys.size() - 1; i >= 0; --i)
        value = ValueMap{{keys.at(i), value}};
    return value;
}

class LocalCrashReportingServiceTest : public AnalyticsStoreFixture {
protected:
    // Moves the fake clock on by itself, so reports recorded in a row get different times and
    // newest-first has one right answer.
    LocalCrashReportingServiceTest() { clock->setAutoAdvance(1s); }

    int storedCrashKeys() const
    {
        int count = 0;
        for (const Value &key : database->keys(kAnalyticsBox))
            count += key.isString() && key.toString().startsWith(u"crash:"_s);
        return count;
    }

    // Writes a report directly, which lets a test choose its time and keeps recordError from
    // pruning straight away.
    void storeReport(const QString &id, const DateTime &at)
    {
        CrashReport report;
        report.id = id;
        report.recordedAt = at;
        report.errorType = u"StateError"_s;
        report.message = u"StateError: stored"_s;
        database->put(kAnalyticsBox, u"crash:"_s + id, report.toMap());
    }

    std::shared_ptr<testing::FakeClockService> clock =
        std::make_shared<testing::FakeClockService>(DateTime::utc(2024, 3, 20, 8, 30));
    std::shared_ptr<testing::FakeUuidService> uuid = std::make_shared<testing::FakeUuidService>();
    // Must stay below clock and uuid: members are initialized in order of declaration, and this
    // one takes both pointers.
    Service service{database, clock, uuid};
};

TEST_F(LocalCrashReportingServiceTest, RecordError_StoresOneReportWithTrimmedContextAndHiddenSecrets)
{
    service.initialize();
    // Captured once and kept, so the expected map can hold the same text that the service stored.
    const StackTrace stack = StackTrace::current();
    service.recordError(failure(u"notification service did not start"_s), stack,
                        u"  LocalNotificationService.initialize \n"_s,
                        ValueMap{{u"password"_s, u"hunter2"_s}, {u"attempt"_s, 2}});

    // The first id handed out by the fake. A generator that had already been used would make this
    // lookup miss.
    const QString id = u"00000000-0000-7000-8000-000000000001"_s;
    const std::optional<ValueMap> stored = database->get<ValueMap>(kAnalyticsBox, u"crash:"_s + id);
    ASSERT_TRUE(stored.has_value());
    // Lists the whole record, so an extra or missing field fails the test too. The value under
    // "password" is replaced while its key stays, and "attempt" passes unchanged.
    const ValueMap expected{
        {u"kind"_s, u"crashReport"_s},
        {u"id"_s, id},
        {u"recordedAt"_s, u"2024-03-20T08:30:00.000Z"_s},
        {u"errorType"_s, u"StateError"_s},
        {u"message"_s, u"StateError: notification service did not start"_s},
        {u"stackTrace"_s, stack.toString()},
        {u"fatal"_s, false},
        {u"context"_s, u"LocalNotificationService.initialize"_s},
        {u"metadata"_s, ValueMap{{u"password"_s, u"<redacted>"_s}, {u"attempt"_s, 2}}},
    };
    EXPECT_TRUE(stored->equalsInOrder(expected)) << Value(*stored).debugString().toStdString();

    // A blank reason is no context; thrown text is its own message.
    service.recordError(std::make_exception_ptr(u"plain text"_s), StackTrace(), u"   "_s);
    // Newest first, so first() is the second report. Its error is a bare string, which gets the
    // type "String" and no type prefix in the message.
    const QList<CrashReport> reports = service.readReports();
    ASSERT_EQ(reports.size(), 2);
    EXPECT_EQ(reports.first().context, std::nullopt);
    EXPECT_EQ(reports.first().errorType, u"String"_s);
    EXPECT_EQ(reports.first().message, u"plain text"_s);
    EXPECT_EQ(reports.first().stackTrace, u""_s);
}

TEST_F(LocalCrashReportingServiceTest, Limits_TextIsCutAndMetadataMadeJsonSafe)
{
    EXPECT_EQ(Service::_truncate(QString(5000, u'm'), Service::maxMessageLength), QString(3000, u'm'));
    EXPECT_EQ(Service::_truncate(QString(19999, u's'), Service::maxStackTraceLength), QString(19999, u's'));
    EXPECT_EQ(Service::_truncate(u"abc"_s, 0), u""_s);
    // The emoji takes two UTF-16 units, so the text has length 4 and a cut at 3 would leave half a
    // character. The cut moves back to 2 instead.
    EXPECT_EQ(Service::_truncate(u"ab\U0001F600"_s, 3), u"ab"_s);

    service.initialize();
    // Sends the long text through the public path as well, to show that recordError applies the
    // limit checked above.
    service.recordError(std::make_exception_ptr(QString(5000, u'm')), StackTrace(), u"r"_s);
    EXPECT_EQ(service.readReports().first().message, QString(3000, u'm'));

    ValueList eighty;
    for (int i = 0; i < 80; ++i)
        eighty.append(i);
    ValueMap sixtyEntries;
    for (int i = 0; i < 60; ++i)
        sixtyEntries.insert(u"k%1"_s.arg(i), i);
    // Handed over as local time below, so the expected text holds in any time zone only if the
    // service converts back to UTC.
    const DateTime instant = DateTime::utc(2024, 3, 20, 8, 30);
    // Depth counts from 0 at the outer value. Six keys put the leaf at depth 6, where it is
    // replaced; five keys put it at depth 5, where it stays.
    const struct {
        const char *label;
        Value given;
        Value stored;
    } cases[] = {
        {"seventh level becomes <max-depth>", nestedUnder({u"l2"_s, u"l3"_s, u"l4"_s, u"l5"_s, u"l6"_s, u"l7"_s}, 1),
         nestedUnder({u"l2"_s, u"l3"_s, u"l4"_s, u"l5"_s, u"l6"_s, u"l7"_s}, u"<max-depth>"_s)},
        {"sixth level stays", nestedUnder({u"l2"_s, u"l3"_s, u"l4"_s, u"l5"_s, u"l6"_s}, 1),
         nestedUnder({u"l2"_s, u"l3"_s, u"l4"_s, u"l5"_s, u"l6"_s}, 1)},
        {"list keeps 50", eighty, eighty.mid(0, 50)},
        {"nested map keeps 50", sixtyEntries,
         [&] {
             // The entries kept are the first 50 in insertion order, k0 to k49.
             ValueMap kept;
             for (int i = 0; i < 50; ++i)
                 kept.insert(u"k%1"_s.arg(i), i);
             return Value(kept);
         }()},
        {"text cut to 1000", QString(1500, u't'), QString(1000, u't')},
        {"non-finite double", std::nan(""), u"NaN"_s},
        {"time as UTC ISO-8601", instant.toLocal(), u"2024-03-20T08:30:00.000Z"_s},
        {"duration in milliseconds", plainValue(2500ms), 2500},
        {"other values by their text form", Value::bigInt(u"-42"_s), u"-42"_s},
        {"scalars stay", ValueList{Value(), true, 7, 0.5}, ValueList{Value(), true, 7, 0.5}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Service::_jsonSafe(c.given, 0), c.stored);
    }

    ValueMap seventy;
    for (int i = 0; i < 70; ++i)
        seventy.insert(u"m%1"_s.arg(i), i);
    // The top level of the metadata has its own limit of 64 entries, against 50 for nested maps.
    // Of m0 to m69 the last one kept is m63.
    const ValueMap sanitized = Service::_sanitizeMetadata(seventy);
    EXPECT_EQ(sanitized.size(), 64);
    EXPECT_EQ(sanitized.keyAt(63), Value(u"m63"_s));
}

TEST_F(LocalCrashReportingServiceTest, Log_KeepsTheNewestFiftyAndReadsNewestFirst)
{
    service.initialize();
    // Records failures 0 to 50, one more than the log holds, so failure 0 is pushed out and
    // failure 1 becomes the oldest.
    for (int i = 0; i < 51; ++i)
        service.recordError(failure(u"failure %1"_s.arg(i)), StackTrace(), u"r"_s);
    EXPECT_EQ(storedCrashKeys(), 50);
    const QList<CrashReport> reports = service.readReports();
    ASSERT_EQ(reports.size(), 50);
    EXPECT_EQ(reports.first().message, u"StateError: failure 50"_s);
    EXPECT_EQ(reports.last().message, u"StateError: failure 1"_s);

    // Pruning at start as well.
    for (int i = 0; i < 5; ++i)
        storeReport(u"old%1"_s.arg(i), DateTime::utc(2020, 1, 1 + i));
    // The five reports from 2020 were written past the service, so the box holds 55 until this one
    // starts. Its prune must pick them by time, although they were written last.
    Service restarted(database, clock, uuid);
    restarted.initialize();
    EXPECT_EQ(storedCrashKeys(), 50);
    EXPECT_EQ(restarted.readReports().last().message, u"StateError: failure 1"_s);
}

TEST_F(LocalCrashReportingServiceTest, ReadReports_AppliesDefaultsAndSkipsWhatDoesNotDecode)
{
    // Only the id and the time are required. 12:00 at +03:30 is 08:30 UTC, which is what the
    // decoded report must show.
    const ValueMap minimal{{u"id"_s, u"c1"_s}, {u"recordedAt"_s, u"2024-03-20T12:00:00+03:30"_s}};
    // Copies the minimal report and changes or adds one field, so each bad record fails for a
    // single reason.
    const auto with = [&](const QString &key, const Value &value) {
        ValueMap map = minimal;
        map.insert(key, value);
        return map;
    };
    // A wrongly typed errorType, fatal or context drops the whole report, but metadata that is not
    // a map just becomes empty. A null errorType is treated like a missing one.
    database->putAll(kAnalyticsBox,
                     ValueMap{
                         {u"crash:c1"_s, with(u"metadata"_s, ValueList{1})},
                         {u"crash:c2"_s, ValueMap{{u"id"_s, u"c2"_s},
                                                  {u"recordedAt"_s, u"2024-03-20T09:00:00Z"_s},
                                                  {u"errorType"_s, Value()},
                                                  {u"fatal"_s, true}}},
                         {u"crash:number-id"_s, ValueMap{{u"id"_s, 5}, {u"recordedAt"_s, u"2024-03-20T09:00:00Z"_s}}},
                         {u"crash:no-id"_s, ValueMap{{u"recordedAt"_s, u"2024-03-20T09:00:00Z"_s}}},
                         {u"crash:bad-time"_s, with(u"recordedAt"_s, u"yesterday"_s)},
                         {u"crash:bad-type"_s, with(u"errorType"_s, 5)},
                         {u"crash:bad-fatal"_s, with(u"fatal"_s, u"yes"_s)},
                         {u"crash:bad-context"_s, with(u"context"_s, ValueList{})},
                         {u"crash:not-a-map"_s, u"text"_s},
                         {u"event:e1"_s, minimal},
                         {u"metric:2024-03-20"_s, with(u"kind"_s, u"daily_metric"_s)},
                     });
    service.initialize();

    const QList<CrashReport> reports = service.readReports();
    // c2 at 09:00 UTC is newer than c1 at 08:30 UTC. Sorting by the written time would put c1
    // first, since its text says 12:00.
    ASSERT_EQ(reports.size(), 2);
    EXPECT_EQ(reports.at(0).id, u"c2"_s);
    EXPECT_TRUE(reports.at(0).fatal);
    EXPECT_EQ(reports.at(0).errorType, u"Unknown"_s);
    const CrashReport &defaults = reports.at(1);
    EXPECT_EQ(defaults.id, u"c1"_s);
    EXPECT_EQ(defaults.recordedAt, DateTime::utc(2024, 3, 20, 8, 30));
    EXPECT_EQ(defaults.errorType, u"Unknown"_s);
    EXPECT_EQ(defaults.message, u"Unknown error"_s);
    EXPECT_EQ(defaults.stackTrace, u""_s);
    EXPECT_FALSE(defaults.fatal);
    EXPECT_EQ(defaults.context, std::nullopt);
    EXPECT_TRUE(defaults.metadata.isEmpty());
}

TEST_F(LocalCrashReportingServiceTest, RecordError_NeverThrowsBeforeInitializeAfterDisposeOrWhenTheStoreFails)
{
    // Before initialize a report is dropped without an error and is not kept for later, while
    // reading throws.
    service.recordError(failure(u"early"_s), StackTrace(), u"r"_s);
    EXPECT_EQ(storedCrashKeys(), 0);
    EXPECT_EQ(expectThrows<StateError>([&] { service.readReports(); }).message(),
              u"CrashReportingService.initialize() must be called first."_s);

    service.initialize();
    breakAnalyticsBox();
    // recordError is noexcept: a failure escaping it would end the test program.
    service.recordError(failure(u"while broken"_s), StackTrace(), u"r"_s);
    EXPECT_THROW(service.readReports(), AppDatabaseException);

    // A pruning failure at start reaches the caller; the service still counts as initialised.
    Service other(database, clock, uuid);
    // The box is still broken and both services share the database. The flag is set despite the
    // exception, so the next recordError gets as far as the store and has to swallow its failure.
    EXPECT_THROW(other.initialize(), AppDatabaseException);
    EXPECT_TRUE(other.isInitialized());
    other.recordError(failure(u"still broken"_s), StackTrace(), u"r"_s);

    // Opened again so that the keys can be counted. Zero shows that the reports from the broken
    // period were neither stored nor caught up on.
    vorrel.openBox(scopes->resolve(kAnalyticsBox));
    EXPECT_EQ(storedCrashKeys(), 0);

    service.dispose();
    // After dispose recordError stays silent, while initialize and readReports throw the disposed
    // error.
    service.recordError(failure(u"late"_s), StackTrace(), u"r"_s);
    EXPECT_EQ(storedCrashKeys(), 0);
    for (const std::function<void()> &call :
         {std::function<void()>([&] { service.initialize(); }), std::function<void()>([&] { service.readReports(); })})
        EXPECT_EQ(expectThrows<StateError>(call).message(), u"CrashReportingService has already been disposed."_s);
}

} // namespace
} // namespace vevuvi
