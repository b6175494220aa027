// The activity log machine over an in-memory store: loads, creates, edits, deletes, the one-step
// undo, the editor's request ids and the one-shot messages.
#include "features/fitness/presentation/fitness_activity_bloc.h"

#include "core/errors/core_error.h"
#include "core/shared/shared_future.h"
#include "features/fitness/domain/usecases/delete_activity.h"
#include "features/fitness/domain/usecases/get_activities.h"
#include "features/fitness/domain/usecases/save_activity.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_uuid_service.h"
#include "support/fitness_repository_stub.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Activities kept by id, newest start first; a save may wait for a gate.
class ActivityLog final : public testing::FitnessRepositoryStub {
public:
    // The count goes up before the failure check, so a failed read counts as well. The time bounds
    // are ignored. Equal starts come out in no fixed order, since the hash has none and the sort
    // looks at the start alone.
    QCoro::Task<QList<FitnessActivity>> getActivities(QString userId, std::optional<DateTime>,
                                                      std::optional<DateTime>) override
    {
        ++reads;
        if (failReads)
            throw StateError(u"closed"_s);
        QList<FitnessActivity> list;
        for (const auto &a : stored) {
            if (a.userId == userId)
                list.append(a);
        }
        std::sort(list.begin(), list.end(),
                  [](const auto &a, const auto &b) { return a.startedAt.isAfter(b.startedAt); });
        co_return list;
    }
    // Inserting under the id replaces an existing record, so creates, edits and restores can all
    // come through here. The failure flag is looked at after the wait, so setting it while a save
    // is held still makes that save fail.
    QCoro::Task<void> saveActivity(FitnessActivity activity) override
    {
        // Empties the member before waiting, so one gate holds one save and a later save passes
        // freely.
        const std::optional<SharedFuture<void>> held = std::exchange(saveGate, std::nullopt);
        if (held)
            co_await *held;
        if (failWrites)
            throw StateError(u"closed"_s);
        stored.insert(activity.id, activity);
    }
    // Goes by the id alone, and an id that is not stored is no error.
    QCoro::Task<void> deleteActivity(QString, QString id) override
    {
        if (failWrites)
            throw StateError(u"closed"_s);
        stored.remove(id);
        co_return;
    }
    QHash<QString, FitnessActivity> stored;
    // Set it right before the save to be held; the next save takes it, whichever it is.
    std::optional<SharedFuture<void>> saveGate;
    bool failReads = false;
    bool failWrites = false;
    int reads = 0;
};

// One log serves all three use cases, so a test can compare what the machine shows with what was
// written. The fake clock moves only when a test moves it, which lets times be compared exactly.
class FitnessActivityBlocTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bloc = std::make_shared<FitnessActivityBloc>(FitnessActivityBloc::Dependencies{
            std::make_shared<GetActivities>(log), std::make_shared<SaveActivity>(log),
            std::make_shared<DeleteActivity>(log), std::make_shared<testing::FakeUuidService>(), clock});
    }
    void TearDown() override { bloc->close(); }

    // Not usable while a save is held by the gate, because that event stays pending until the gate
    // completes.
    void settle()
    {
        testing::pumpUntil([this] { return bloc->pendingEvents() == 0; });
    }
    void start()
    {
        bloc->add(FitnessActivityStarted{u" u1 "_s});
        settle();
    }
    // Title and note have blanks at both ends so that trimming shows in the stored record. The
    // start is an hour back, so the default 45 minutes end before now.
    FitnessActivityInput walk(Duration duration = 45min)
    {
        return FitnessActivityInput{.type = FitnessActivityType::walking,
                                    .title = u"  عصرانه "_s,
                                    .startedAt = clock->now().subtract(1h),
                                    .duration = duration,
                                    .distanceMeters = 3500,
                                    .note = u" خوب "_s};
    }
    // A test that creates twice passes its own second request id, so the two answers can be told
    // apart.
    void create(FitnessActivityInput input, const QString &request = u"r1"_s)
    {
        bloc->add(FitnessActivityCreateRequested{std::move(input), request});
        settle();
    }

    std::shared_ptr<ActivityLog> log = std::make_shared<ActivityLog>();
    std::shared_ptr<testing::FakeClockService> clock =
        std::make_shared<testing::FakeClockService>(DateTime::local(2025, 6, 15, 10));
    std::shared_ptr<FitnessActivityBloc> bloc;
};

TEST_F(FitnessActivityBlocTest, ABlankUserFailsWithoutReadingAndIgnoresCreates)
{
    bloc->add(FitnessActivityStarted{u"   "_s});
    settle();
    EXPECT_EQ(bloc->state().status, FitnessActivityStatus::failure);
    EXPECT_EQ(bloc->state().errorMessage, u"شناسه حساب برای فعالیت بدنی در دسترس نیست."_s);
    // Zero reads shows that the blank id is refused before the repository is asked.
    EXPECT_EQ(log->reads, 0);
    // With no user accepted, a valid create must not reach the store either.
    create(walk());
    EXPECT_TRUE(log->stored.isEmpty());

    // The same machine takes a second start. This one has a usable id and gets as far as the read,
    // hence the other message.
    log->failReads = true;
    start();
    EXPECT_EQ(bloc->state().errorMessage, u"فعالیت‌ها بارگذاری نشدند."_s);
}

TEST_F(FitnessActivityBlocTest, ValidatesTheInputAgainstTheClock)
{
    start();
    const DateTime now = clock->now();
    // ahead is how far the start lies after the clock's now, and accepted decides which set of
    // checks applies.
    struct Row {
        const char *name;
        Duration duration;
        Duration ahead;
        std::optional<double> meters;
        bool accepted;
    };
    // A duration must be above zero and at most 24 h, so one extra microsecond is refused. A start
    // 299 s ahead passes and one 301 s ahead does not. A distance may be absent or zero but not
    // negative, infinite or not a number.
    const Row rows[] = {
        {"exactly a day", 24h, 0s, 100, true},
        {"a day and a microsecond", 24h + 1us, 0s, 100, false},
        {"no duration", 0s, 0s, 100, false},
        {"299 s ahead", 30min, 299s, 100, true},
        {"301 s ahead", 30min, 301s, 100, false},
        {"no distance", 30min, 0s, std::nullopt, true},
        {"zero distance", 30min, 0s, 0, true},
        {"negative distance", 30min, 0s, -1, false},
        {"not a number", 30min, 0s, std::numeric_limits<double>::quiet_NaN(), false},
        {"infinite", 30min, 0s, std::numeric_limits<double>::infinity(), false},
    };
    int n = 0;
    for (const Row &row : rows) {
        auto input = walk(row.duration);
        input.startedAt = now.add(row.ahead);
        input.distanceMeters = row.meters;
        // A new id per row keeps a completion left by an earlier accepted row from passing for
        // this one.
        const QString request = u"req-"_s + QString::number(++n);
        // Accepted rows stay in the log, so the size is checked against the row's own starting
        // point.
        const auto before = log->stored.size();
        create(input, request);
        const auto &s = bloc->state();
        if (row.accepted) {
            EXPECT_EQ(s.status, FitnessActivityStatus::ready) << row.name;
            EXPECT_EQ(s.completedRequestId, request) << row.name;
            EXPECT_EQ(log->stored.size(), before + 1) << row.name;
        } else {
            EXPECT_EQ(s.status, FitnessActivityStatus::failure) << row.name;
            EXPECT_EQ(s.errorMessage, u"ثبت فعالیت ناموفق بود. اطلاعات واردشده را بررسی کنید."_s) << row.name;
            // The editor stays open: its request failed, it did not complete.
            EXPECT_EQ(s.failedRequestId, request) << row.name;
            EXPECT_NE(s.completedRequestId, request) << row.name;
            EXPECT_EQ(log->stored.size(), before) << row.name;
        }
    }
}

TEST_F(FitnessActivityBlocTest, CreatesTrimmedRecordsAndKeepsTheLabelOnlyForOther)
{
    start();
    auto running = walk();
    running.type = FitnessActivityType::running;
    // The type here is not other, so this label must be dropped although it is not blank.
    running.customTypeLabel = u"پارکور"_s;
    create(running);
    ASSERT_EQ(bloc->state().activities.size(), 1);
    const FitnessActivity made = bloc->state().activities[0];
    EXPECT_EQ(made.title, u"عصرانه"_s);
    EXPECT_EQ(made.note, u"خوب"_s);
    EXPECT_EQ(made.customTypeLabel, std::nullopt);
    EXPECT_EQ(made.createdAt, clock->now());
    EXPECT_EQ(bloc->state().message, u"فعالیت ثبت شد."_s);
    EXPECT_EQ(bloc->state().messageToken, 1);

    auto other = walk();
    other.type = FitnessActivityType::other;
    // For other the label is required, and blanks alone do not count as one; the create fails and
    // the list keeps its single entry.
    other.customTypeLabel = u"  "_s;
    create(other, u"r2"_s);
    EXPECT_EQ(bloc->state().status, FitnessActivityStatus::failure);
    EXPECT_EQ(bloc->state().activities.size(), 1);
    bloc->add(FitnessActivityMessageConsumed{});
    settle();
    EXPECT_EQ(bloc->state().status, FitnessActivityStatus::ready);
    EXPECT_EQ(bloc->state().errorMessage, std::nullopt);
    EXPECT_EQ(bloc->state().activities.size(), 1);
    // The token counts messages raised: one for the create and one for the refusal. Consuming
    // clears the text and the failure without raising it.
    EXPECT_EQ(bloc->state().messageToken, 2);
}

TEST_F(FitnessActivityBlocTest, UpdatesAndUndoesEachKindOfChange)
{
    start();
    auto other = walk();
    other.type = FitnessActivityType::other;
    other.customTypeLabel = u"چوگان"_s;
    create(other);
    // Copied now, as the reference for the undo checks further down.
    const FitnessActivity created = bloc->state().activities[0];

    // A blank label on an other activity keeps the stored one; no distance clears it.
    clock->advance(1min);
    auto edit = other;
    edit.customTypeLabel = u" "_s;
    edit.distanceMeters.reset();
    edit.title = u"بازی"_s;
    bloc->add(FitnessActivityUpdateRequested{created.id, edit, u"e1"_s});
    settle();
    const FitnessActivity edited = bloc->state().activities[0];
    EXPECT_EQ(edited.customTypeLabel, u"چوگان"_s);
    EXPECT_EQ(edited.distanceMeters, std::nullopt);
    EXPECT_EQ(bloc->state().message, u"تغییرات فعالیت ذخیره شد."_s);
    EXPECT_EQ(bloc->state().completedRequestId, u"e1"_s);

    bloc->add(FitnessActivityUndoRequested{});
    settle();
    // Comparing the whole record means the undo has to bring back label, distance and title
    // together.
    EXPECT_EQ(log->stored.value(created.id), created);
    EXPECT_EQ(bloc->state().message, u"تغییر قبلی برگردانده شد."_s);
    // There is one step of undo, and using it leaves nothing to undo or redo.
    EXPECT_EQ(bloc->state().undo, std::nullopt);

    // The input still carries the label, but a type other than other drops it on an edit as it
    // does on a create.
    auto walking = other;
    walking.type = FitnessActivityType::walking;
    bloc->add(FitnessActivityUpdateRequested{created.id, walking, u"e2"_s});
    settle();
    EXPECT_EQ(bloc->state().activities[0].customTypeLabel, std::nullopt);

    bloc->add(FitnessActivityDeleteRequested{created.id});
    settle();
    EXPECT_TRUE(log->stored.isEmpty());
    EXPECT_EQ(bloc->state().message, u"فعالیت حذف شد."_s);
    bloc->add(FitnessActivityUndoRequested{});
    settle();
    ASSERT_EQ(bloc->state().activities.size(), 1);
    // The undone delete restores the old record under its id and creation time instead of making a
    // new one.
    EXPECT_EQ(bloc->state().activities[0].id, created.id);
    EXPECT_EQ(bloc->state().activities[0].createdAt, created.createdAt);
    EXPECT_EQ(bloc->state().lastAction, FitnessActivityLastAction::undone);

    // Nothing left to undo.
    const int token = bloc->state().messageToken;
    bloc->add(FitnessActivityUndoRequested{});
    settle();
    // An unchanged token proves that the event raised no message.
    EXPECT_EQ(bloc->state().messageToken, token);

    create(walk(), u"c2"_s);
    // The id is read from the undo entry beforehand, because the undo clears that entry. Undoing a
    // create deletes the record.
    const QString second = bloc->state().undo->activity.id;
    bloc->add(FitnessActivityUndoRequested{});
    settle();
    EXPECT_FALSE(log->stored.contains(second));
}

TEST_F(FitnessActivityBlocTest, UnknownIdsAndFailedWrites)
{
    start();
    create(walk());
    // A copy, so the later comparison covers the whole state and not just one field.
    const auto shown = bloc->state();

    bloc->add(FitnessActivityDeleteRequested{u"missing"_s});
    settle();
    // Deleting an unknown id is passed over without a message. The unknown edit below does report,
    // because its request id needs an answer.
    EXPECT_EQ(bloc->state(), shown);

    bloc->add(FitnessActivityUpdateRequested{u"missing"_s, walk(), u"e9"_s});
    settle();
    EXPECT_EQ(bloc->state().errorMessage, u"فعالیت موردنظر پیدا نشد."_s);
    EXPECT_EQ(bloc->state().failedRequestId, u"e9"_s);

    create(walk(), u"c3"_s);
    // Set after the create, which must succeed to leave something to undo.
    log->failWrites = true;
    bloc->add(FitnessActivityUndoRequested{});
    settle();
    EXPECT_EQ(bloc->state().errorMessage, u"بازگردانی تغییر ناموفق بود."_s);
    // A failed undo keeps its entry, so it can be tried again.
    EXPECT_TRUE(bloc->state().undo.has_value());
    bloc->add(FitnessActivityDeleteRequested{bloc->state().activities[0].id});
    settle();
    EXPECT_EQ(bloc->state().errorMessage, u"حذف فعالیت ناموفق بود."_s);
    // A change that starts clears the undo, even when it fails.
    EXPECT_EQ(bloc->state().undo, std::nullopt);
    // Neither the failed undo nor the failed delete took an entry off the list.
    EXPECT_EQ(bloc->state().activities.size(), 2);
}

TEST_F(FitnessActivityBlocTest, AStartDuringASaveKeepsItsStatusAndUndo)
{
    start();
    create(walk());
    SharedFuture<void> gate;
    // Set after the first create, so the gate falls to the slow one. The log gets a copy, and
    // completing the local gate releases it because copies share one completion.
    log->saveGate = gate;
    bloc->add(FitnessActivityCreateRequested{walk(30min), u"slow"_s});
    // settle() would not return here, so the test waits for the status that shows the save has
    // begun.
    testing::pumpUntil([this] { return bloc->state().status == FitnessActivityStatus::saving; });
    bloc->add(FitnessActivityStarted{u"u1"_s});
    // No change is expected, so there is no condition to wait for; a few turns give the second
    // start its chance to do harm.
    testing::pumpTurns();
    EXPECT_EQ(bloc->state().status, FitnessActivityStatus::saving);
    gate.complete();
    settle();
    EXPECT_EQ(bloc->state().status, FitnessActivityStatus::ready);
    EXPECT_EQ(bloc->state().completedRequestId, u"slow"_s);
    EXPECT_EQ(bloc->state().message, u"فعالیت ثبت شد."_s);
    // The undo belongs to the slow create, and the start in between must not have cleared it.
    ASSERT_TRUE(bloc->state().undo.has_value());
    EXPECT_EQ(bloc->state().activities.size(), 2);
}

TEST(FitnessActivityStateQueries, CountHalfOpenRangesAndCalendarDays)
{
    const DateTime saturday = DateTime::local(2025, 6, 14);
    // The id is built from the start time, so records with different starts get different ids.
    auto at = [](const DateTime &t, Duration d) {
        return FitnessActivity{.id = QString::number(t.microsecondsSinceEpoch()), .startedAt = t, .duration = d};
    };
    FitnessActivityState state;
    // Friday evening, Saturday twice, and the next Saturday at midnight.
    state.activities = {at(saturday.subtract(2h), 30min), at(saturday, 20min), at(saturday.add(18h), 25min),
                        at(DateTime::local(2025, 6, 21), 60min)};
    const DateTime weekEnd = DateTime::local(2025, 6, 21);
    // Saturday's two activities give 20 + 25 = 45 minutes. Friday lies before the range, and the
    // one at exactly weekEnd is outside it.
    EXPECT_EQ(state.durationInRange(saturday, weekEnd), 45min);
    // Two activities on one calendar day count as one active day.
    EXPECT_EQ(state.activeDaysInRange(saturday, weekEnd), 1);
    // Starting a day earlier takes in Friday, and one more microsecond at the end takes in the
    // midnight start, which makes three days.
    EXPECT_EQ(state.activeDaysInRange(saturday.subtract(24h), weekEnd.add(1us)), 3);
    // Noon stands for its whole day, so the activity at midnight and the one at 18:00 are both
    // found.
    EXPECT_EQ(state.activitiesForDay(saturday.add(12h)).size(), 2);
    EXPECT_EQ(state.durationInRange(weekEnd, weekEnd), 0min);
}

} // namespace
} // namespace vevuvi
