// The widget's habit check on a real store: once a day, only for a single-check habit.
#include "features/habit_tracker/domain/services/habit_widget_action_performer.h"

#include "features/habit_tracker/domain/usecases/complete_habit.h"
#include "features/habit_tracker/habit_repository_fixture.h"
#include "support/fake_uuid_service.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

namespace vevuvi {
namespace {

using testing::completion;
using testing::habitFields;
using testing::wait;

// Builds the performer over the fixture's real repository, with the clock held at 14:15 on 20
// March 2024 and a reconcile callback that records the ids it is given. A test acts through act()
// and reads the effect back through today().
class HabitWidgetActionTest : public testing::HabitRepositoryFixture {
protected:
    void SetUp() override
    {
        HabitRepositoryFixture::SetUp();
        clock->setAutoAdvance(Duration(0));
        clock->setNow(DateTime::local(2024, 3, 20, 14, 15));
        // CompleteHabit shares the repository and clock with the performer, so the check for today
        // and the write agree on what today is.
        performer = std::make_unique<HabitWidgetActionPerformer>(
            repository, std::make_shared<CompleteHabit>(repository, uuid, clock), clock, [this](QString id) {
                // Counting happens in the plain outer lambda. The inner coroutine captures
                // nothing, so its task holds no reference to the temporary lambda that made it.
                ++reconciles;
                reconciled.append(id);
                return []() -> QCoro::Task<void> { co_return; }();
            });
    }

    void storeHabit(const QString &id, double target = 1.0)
    {
        HabitFields fields = habitFields(id);
        fields.targetValue = target;
        wait(repository->createHabit(Habit(fields)));
    }
    HomeWidgetActionResult act(const QString &id, bool current = true)
    {
        return wait(performer->perform({u"complete_habit"_s, id, u"u1"_s, u"habits"_s}, [current] { return current; }));
    }
    QList<HabitCompletion> today(const QString &id)
    {
        return wait(repository->getCompletions(id, DateTime::local(2024, 3, 20), DateTime::local(2024, 3, 21)));
    }

    std::shared_ptr<testing::FakeUuidService> uuid = std::make_shared<testing::FakeUuidService>();
    std::unique_ptr<HabitWidgetActionPerformer> performer;
    int reconciles = 0;
    QStringList reconciled;
};

TEST_F(HabitWidgetActionTest, ChecksTodayOnce_AYesterdayCheckNotCounting)
{
    storeHabit(u"h1"_s);
    // 23:59 yesterday is just 14 hours 16 minutes before now, so a test by elapsed hours instead
    // of by calendar day would wrongly find the habit done.
    wait(repository->saveCompletion(completion(u"c0"_s, u"h1"_s, DateTime::local(2024, 3, 19, 23, 59))));

    // Blanks around the id must go before the lookup: the record and the reconciled id are both
    // plain h1.
    const HomeWidgetActionResult done = act(u" h1 "_s);
    EXPECT_TRUE(done.performed);
    EXPECT_PERSIAN_EQ(done.message.value_or(QString()), u"عادت انجام شد."_s);
    const QList<HabitCompletion> checked = today(u"h1"_s);
    ASSERT_EQ(checked.size(), 1);
    // The check is dated at the day's midnight, not at 14:15.
    EXPECT_EQ(checked.first().date, DateTime::local(2024, 3, 20));
    EXPECT_EQ(checked.first().value, 1.0);
    EXPECT_EQ(checked.first().level, HabitCompletionLevel::standard);
    EXPECT_EQ(reconciled, QStringList({u"h1"_s}));

    // Already done today: nothing more, and no message.
    clock->setNow(DateTime::local(2024, 3, 20, 23, 30));
    const HomeWidgetActionResult again = act(u"h1"_s);
    EXPECT_FALSE(again.performed);
    EXPECT_FALSE(again.message.has_value());
    EXPECT_EQ(today(u"h1"_s).size(), 1);
    EXPECT_EQ(reconciles, 1);
}

TEST_F(HabitWidgetActionTest, AMissingHabit_AnotherTarget_OrAnotherAccount_WriteNothingSilently)
{
    storeHabit(u"h1"_s);
    storeHabit(u"h2"_s, 2.0);
    struct Case {
        const char *name;
        QString id;
        bool current;
    };
    // One condition is broken per case: h1 with target 1 was checked in the test above, so in the
    // last row the changed account alone stops it.
    const Case cases[] = {
        {"missing", u"nope"_s, true},
        {"target 2", u"h2"_s, true},
        {"account changed", u"h1"_s, false},
    };
    for (const Case &c : cases) {
        const HomeWidgetActionResult result = act(c.id, c.current);
        EXPECT_FALSE(result.performed) << c.name;
        EXPECT_FALSE(result.message.has_value()) << c.name;
    }
    EXPECT_TRUE(today(u"h1"_s).isEmpty());
    EXPECT_TRUE(today(u"h2"_s).isEmpty());
    EXPECT_EQ(reconciles, 0);
}

} // namespace
} // namespace vevuvi
