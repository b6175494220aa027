/*
 * Checks that batch changes to pending notifications touch the stored table at most once, and not
 * at all when nothing differs. The fixture runs syncNotificationsOfEntityType() and
 * cancelNotificationsWhere() through a real service and desktop facility, with fakes only for
 * display, clock and timers. Its tests compare the returned counts with the table's write count,
 * its entries and, in one case, the bytes on disk. The last test works on PendingNotificationTable
 * directly and goes through apply() case by case, reading the file back each time.
 */
#include "core/notifications/notification_batch.h"

#include "core/errors/argument_value_error.h"
#include "core/notifications/desktop_notification_facility.h"
#include "core/notifications/local_notification_service.h"

#include "support/expect_throws.h"
#include "support/fake_clock.h"
#include "support/fake_notification_display.h"
#include "support/fake_timer_source.h"
#include "support/wait_for.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::FakeClockService;
using testing::FakeNotificationDisplay;
using testing::FakeTimerSource;

// The fixture's sync() always works on this type; entries of the other type are bystanders that
// must survive.
const QString dose = u"medication_reminder"_s;
const QString task = u"task"_s;

// A service over the desktop facility, whose pending table lives in a temporary folder.
class NotificationBatchTest : public ::testing::Test {
protected:
    // Declared first and so destroyed last: the folder outlives the facility and service that use
    // it.
    QTemporaryDir dir;
    // Shared by successive facilities, so a restart in a test does not change the current time.
    std::shared_ptr<FakeClockService> clock = std::make_shared<FakeClockService>(DateTime::utc(2024, 3, 20, 8, 30));
    std::shared_ptr<DesktopNotificationFacility> facility;
    std::unique_ptr<LocalNotificationService> service;

    void SetUp() override
    {
        // Stops here if there is no folder, before start() builds a facility on it.
        ASSERT_TRUE(dir.isValid());
        start();
    }

    // A fresh facility and service over the same folder, as after a restart.
    void start()
    {
        // The old service is destroyed before its facility is replaced, so no service from before
        // the restart is left running beside the new one.
        service.reset();
        facility = std::make_shared<DesktopNotificationFacility>(std::make_shared<FakeNotificationDisplay>(), clock,
                                                                 std::make_shared<FakeTimerSource>(), dir.path());
        service = std::make_unique<LocalNotificationService>(facility, clock);
        testing::waitFor(service->initialize());
    }

    // Derives title and entity id from the id and the time from the clock. No test moves the
    // clock, so equal arguments give equal items: item(1, dose, 1h) is "title 1" at 9:30 however
    // often it is built. The sync tests rely on this to recognise an unchanged item.
    NotificationScheduleItem item(int id, QString entityType, Duration in, QString body = u"body"_s)
    {
        AppNotificationRequest request(
            id, u"title "_s + QString::number(id), std::move(body),
            NotificationPayload(u"/somewhere"_s, {.entityType = entityType, .entityId = QString::number(id)}),
            AppNotificationChannel::general, AppNotificationPriority::high);
        return NotificationScheduleItem{
            std::move(request), clock->now() + in, {.precision = NotificationSchedulePrecision::exact}};
    }

    NotificationSyncOutcome sync(QList<NotificationScheduleItem> wanted)
    {
        return testing::waitFor(syncNotificationsOfEntityType(*service, dose, std::move(wanted)));
    }

    // Counted by the current facility's table, so it starts again from 0 after start().
    int writes() const { return facility->pendingTable().writeCount(); }

    // Keeps the table's order, which is by time, so comparisons check order as well as membership.
    QList<int> pendingIds() const
    {
        QList<int> ids;
        for (const PendingNotificationEntry &entry : facility->pendingTable().entries())
            ids.append(entry.id);
        return ids;
    }

    // Gives an empty array when the file cannot be opened.
    QByteArray fileBytes() const
    {
        QFile file(facility->tableFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// Takes one table through a first sync, repeats, a restart, a mixed change and removals. In the
// outcome, the first number counts entries added or changed and the second those cancelled.
TEST_F(NotificationBatchTest, SyncWritesOnceAndOnlyWhatChanged)
{
    testing::waitFor(service->schedule(item(900, task, 5h).request, clock->now() + 5h));
    const QList<NotificationScheduleItem> first{item(1, dose, 1h), item(2, dose, 2h), item(3, dose, 3h)};
    // Taken after the task's reminder is scheduled, since that schedule() call writes the table
    // too.
    const int before = writes();

    EXPECT_EQ(sync(first), (NotificationSyncOutcome{3, 0}));
    EXPECT_EQ(writes(), before + 1);
    EXPECT_EQ(pendingIds(), (QList<int>{1, 2, 3, 900}));

    // The same wanted set again, also after a restart that read the file back.
    const QByteArray bytes = fileBytes();
    EXPECT_EQ(sync(first), (NotificationSyncOutcome{0, 0}));
    EXPECT_EQ(writes(), before + 1);
    start();
    EXPECT_EQ(sync(first), (NotificationSyncOutcome{0, 0}));
    // The new table has written nothing: neither loading the file nor the unchanged sync causes a
    // write.
    EXPECT_EQ(writes(), 0);
    EXPECT_EQ(fileBytes(), bytes);

    // 1 stays, 2 moves, 3 gets a new text, 4 is new; the task's reminder is not ours.
    const QList<NotificationScheduleItem> second{item(1, dose, 1h), item(2, dose, 150min),
                                                 item(3, dose, 3h, u"other"_s), item(4, dose, 4h)};
    // Items 2, 3 and 4 count once each. Moving item 2 from 10:30 to 11:00 is one change and not a
    // cancellation plus an addition, so the second number stays 0.
    EXPECT_EQ(sync(second), (NotificationSyncOutcome{3, 0}));
    EXPECT_EQ(writes(), 1);

    // Items 1, 2 and 3 are no longer wanted and go together in one write; item 4 equals its stored
    // entry and is not counted.
    EXPECT_EQ(sync({item(4, dose, 4h)}), (NotificationSyncOutcome{0, 3}));
    EXPECT_EQ(writes(), 2);
    EXPECT_EQ(pendingIds(), (QList<int>{4, 900}));
    EXPECT_EQ(facility->pendingTable().entries().back().title, u"title 900"_s);

    // An empty wanted set cancels everything left of the type, here item 4, but not the task's
    // reminder.
    EXPECT_EQ(sync({}), (NotificationSyncOutcome{0, 1}));
    EXPECT_EQ(pendingIds(), QList<int>{900});
}

// The optional predicate protects entries that are absent from the wanted set. Nothing is wanted
// here, so item 1 is cancelled while 77 stays and is not counted.
TEST_F(NotificationBatchTest, KeptEntriesOfTheTypeSurviveASync)
{
    sync({item(1, dose, 1h), item(77, dose, 2h)});
    const auto keep77 = [](const NotificationPayload &p) { return p.entityId() == u"77"_s; };

    const NotificationSyncOutcome outcome = testing::waitFor(syncNotificationsOfEntityType(*service, dose, {}, keep77));

    EXPECT_EQ(outcome, (NotificationSyncOutcome{0, 1}));
    EXPECT_EQ(pendingIds(), QList<int>{77});
}

// One past item refuses the whole batch. Item 3 alone would be valid, and items 1 and 2 would be
// cancelled as unwanted, so checking items while applying them would leave a half-changed table.
TEST_F(NotificationBatchTest, RefusedItemChangesNothing)
{
    sync({item(1, dose, 1h), item(2, dose, 2h)});
    const int before = writes();
    // A copy, not a reference, so it keeps the state from before the refused sync.
    const auto pending = facility->pendingTable().entries();

    testing::expectThrows<ArgumentValueError>([&] { sync({item(3, dose, 1h), item(4, dose, -1min)}); });

    EXPECT_EQ(writes(), before);
    EXPECT_EQ(facility->pendingTable().entries(), pending);
}

TEST_F(NotificationBatchTest, CancelWhereRemovesMatchingInOneWrite)
{
    sync({item(1, dose, 1h), item(2, dose, 2h), item(3, dose, 3h)});
    testing::waitFor(service->schedule(item(900, task, 5h).request, clock->now() + 5h));
    const int before = writes();

    // The entity id is optional and is tested before it is read. Ids 1 and 3 match; 2 fails on
    // parity and 900 already on its type.
    const auto odd = [](const NotificationPayload &p) {
        return p.entityType() == dose && p.entityId() && p.entityId()->toInt() % 2 == 1;
    };
    EXPECT_EQ(testing::waitFor(cancelNotificationsWhere(*service, odd)), 2);
    EXPECT_EQ(writes(), before + 1);
    EXPECT_EQ(pendingIds(), (QList<int>{2, 900}));

    // With no match left, the result is 0 and the table is not written again.
    EXPECT_EQ(testing::waitFor(cancelNotificationsWhere(*service, odd)), 0);
    EXPECT_EQ(writes(), before + 1);
}

// Times are minutes after a fixed 8:00, so entry(2, 20) is due at 8:20. Entries with equal
// arguments compare equal, which the cases for unchanged tables depend on.
PendingNotificationEntry entry(int id, int minutes, QString title = u"t"_s)
{
    return PendingNotificationEntry{id,
                                    std::move(title),
                                    u"b"_s,
                                    std::nullopt,
                                    DateTime::utc(2030, 1, 1, 8, 0).add(std::chrono::minutes(minutes)),
                                    false};
}

// Input and expected result of one apply() call on a table holding ids 1, 2 and 3 at 8:10, 8:20
// and 8:30.
struct ApplyCase {
    const char *name;
    std::vector<int> removes;
    std::vector<PendingNotificationEntry> puts;
    // Stands for two things: what apply() returns and whether it writes the file.
    bool changed;
    // Ids and titles after, in table order.
    std::vector<std::pair<int, QString>> after;
};

TEST(PendingNotificationTableApply, CasesOverATableOfThree)
{
    // Removals take effect before puts, and only the end result counts: removing 2 and putting
    // back an equal entry is no change. Order is by time, so moving 1 to 8:25 places it between 2
    // and 3. On a tie the newcomer goes behind: 5 at 8:20 follows 2. When an id is put twice, the
    // last one stays.
    const std::vector<ApplyCase> cases{
        {"nothing", {}, {}, false, {{1, u"t"_s}, {2, u"t"_s}, {3, u"t"_s}}},
        {"unknown removal", {42}, {}, false, {{1, u"t"_s}, {2, u"t"_s}, {3, u"t"_s}}},
        {"same entry put again", {}, {entry(2, 20)}, false, {{1, u"t"_s}, {2, u"t"_s}, {3, u"t"_s}}},
        {"removed and put back alike", {2}, {entry(2, 20)}, false, {{1, u"t"_s}, {2, u"t"_s}, {3, u"t"_s}}},
        {"moved later", {}, {entry(1, 25)}, true, {{2, u"t"_s}, {1, u"t"_s}, {3, u"t"_s}}},
        {"removals", {3, 1}, {}, true, {{2, u"t"_s}}},
        {"later put of an id wins",
         {},
         {entry(4, 5, u"a"_s), entry(4, 5, u"b"_s)},
         true,
         {{4, u"b"_s}, {1, u"t"_s}, {2, u"t"_s}, {3, u"t"_s}}},
        {"same time after the kept one",
         {},
         {entry(5, 20, u"n"_s)},
         true,
         {{1, u"t"_s}, {2, u"t"_s}, {5, u"n"_s}, {3, u"t"_s}}},
    };
    for (const ApplyCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so no case reads a file written by an earlier one.
        QTemporaryDir dir;
        PendingNotificationTable table(dir.filePath(u"pending.json"_s));
        table.load(DateTime::utc(2029, 1, 1));
        // Filling the table is a single write, which gives the baseline of 1 that the count below
        // builds on.
        table.apply({}, {entry(1, 10), entry(2, 20), entry(3, 30)});
        ASSERT_EQ(table.writeCount(), 1);

        EXPECT_EQ(table.apply(c.removes, c.puts), c.changed);
        EXPECT_EQ(table.writeCount(), c.changed ? 2 : 1);
        std::vector<std::pair<int, QString>> after;
        for (const PendingNotificationEntry &e : table.entries())
            after.emplace_back(e.id, e.title);
        EXPECT_EQ(after, c.after);

        // A second table on the same path must load the same entries in the same order, so the
        // file agrees with memory even where apply() reported no change.
        PendingNotificationTable reread(table.filePath());
        reread.load(DateTime::utc(2029, 1, 1));
        EXPECT_EQ(reread.entries(), table.entries());
    }
}

} // namespace
} // namespace vevuvi
