// The partner dashboard drawn from a loaded dashboard machine: its counts, cards and rows for a
// handful of shared lives, and its card columns by width.
#include "features/partner/ui/pages/partner_dashboard_view.h"

#include "core/design_system/typography/app_text.h"
#include "core/shared/broadcast.h"
#include "features/partner/domain/partner_avatar_source.h"
#include "features/partner/domain/partner_invalidation_source.h"
#include "features/partner/presentation/partner_dashboard_cubit.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"
#include "features/partner/sharing/domain/partner_sharing_repository.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The clock and the test data both start from this moment, so offsets such as "one minute ago" are
// exact and do not depend on when the tests run.
const DateTime kDashNow = DateTime::local(2025, 6, 15, 10, 0);

// What the fake repository hands back. A default-made one is the empty life, and a test fills in
// just the lists it needs.
struct DashLife {
    QList<PartnerSharedTask> tasks;
    QList<PartnerSharedEvent> events;
    QList<PartnerSharedHabit> habits;
    QList<PartnerSharedGoal> goals;
};

// Overrides the four reads the dashboard is fed from and leaves the rest to the base class.
// getEvents() ignores the range it is asked for, so an event that is already over still reaches
// the code under test, and leaving it out is that code's work.
class DashSharedLife final : public NoPartnerSharedLifeRepository {
public:
    explicit DashSharedLife(DashLife life) : _life(std::move(life)) {}
    QCoro::Task<QList<PartnerSharedTask>> getTasks() override { co_return _life.tasks; }
    QCoro::Task<QList<PartnerSharedEvent>> getEvents(DateTime, DateTime) override { co_return _life.events; }
    QCoro::Task<QList<PartnerSharedHabit>> getHabits() override { co_return _life.habits; }
    QCoro::Task<QList<PartnerSharedGoal>> getGoals() override { co_return _life.goals; }

private:
    DashLife _life;
};

class DashAvatars final : public PartnerAvatarSource {
public:
    QCoro::Task<PartnerAvatarBundle> load() override { co_return PartnerAvatarBundle{}; }
};

// The dashboard needs a source to listen to, but no test here publishes on the stream, so what is
// drawn comes from the one explicit load.
class DashInvalidations final : public PartnerInvalidationSource {
public:
    Subscription listen(OnChange onChange, OnError) override { return stream.listen(std::move(onChange)); }
    Broadcast<PartnerInvalidation> stream{BroadcastDelivery::sync};
};

// The number gives both id and title. The tasks share the same times, so nothing in a test can
// hinge on which is newer.
PartnerSharedTask dashTask(int n, PartnerSharedTaskStatus status)
{
    PartnerSharedTask task;
    task.id = u"t%1"_s.arg(n);
    task.title = u"کار %1"_s.arg(n);
    task.status = status;
    task.createdAt = kDashNow.toUtc();
    task.updatedAt = kDashNow.toUtc();
    return task;
}

// Both offsets count from kDashNow and may be negative for the past. Hours convert to minutes by
// themselves, so callers can mix the two units.
PartnerSharedEvent dashEvent(int n, std::chrono::minutes startFromNow, std::chrono::minutes endFromNow)
{
    return PartnerSharedEvent{.id = u"e%1"_s.arg(n),
                              .title = u"برنامه %1"_s.arg(n),
                              .startsAt = kDashNow.add(startFromNow).toUtc(),
                              .endsAt = kDashNow.add(endFromNow).toUtc()};
}

class PartnerDashboardViewTest : public ::testing::Test {
protected:
    // A view over a machine loaded with `life`, laid out `width` wide.
    std::unique_ptr<PartnerDashboardView> viewOf(DashLife life, int width = 900)
    {
        // Kept in the fixture, not in a local, so TearDown() can close it. A further call replaces
        // it, which is why tests that build several views close the cubit at the end of each
        // round.
        cubit = std::make_shared<PartnerDashboardCubit>(std::make_shared<DashAvatars>(),
                                                        std::make_shared<DashInvalidations>(),
                                                        std::make_shared<DashSharedLife>(std::move(life)),
                                                        std::make_shared<NoPartnerSharingRepository>(), timers, clock);
        // The load has to be finished before the view is built, so that the view's first drawing
        // already shows the loaded data.
        testing::waitFor(cubit->load());
        // The partner's name is two spaces on purpose: the view has to treat it as no name and
        // fall back to its general wording.
        auto view = std::make_unique<PartnerDashboardView>(PartnerSpace{.id = u"s"_s, .partnerDisplayName = u"  "_s},
                                                           PartnerDashboardView::Actions{}, cubit, clock, timers);
        view->resize(width, 900);
        view->show();
        // Lets the events posted by resizing and showing run before a test searches the widgets.
        testing::waitForEvents(5);
        return view;
    }
    // Gives the counts in the order the search finds the tiles. Tests rely on that order: 0 is
    // open tasks, 2 is goals and habits in progress, 3 is upcoming events.
    static QStringList tileCounts(const QWidget *view)
    {
        QStringList counts;
        for (AppText *t : view->findChildren<AppText *>(u"partner-tile-count"_s))
            counts << t->text();
        return counts;
    }
    // A missing root or label gives an empty string, so a test fails on the comparison instead of
    // crashing on a null pointer.
    static QString textOf(const QWidget *root, const QString &name)
    {
        auto *t = root ? root->findChild<AppText *>(name) : nullptr;
        return t ? t->text() : QString();
    }
    // The views are locals of the tests and are gone by now. In tests that loop, the last cubit
    // has already been closed, so this can be a second close() on the same one.
    void TearDown() override
    {
        if (cubit)
            cubit->close();
        testing::waitForEvents(5);
    }

    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>(kDashNow);
    std::shared_ptr<PartnerDashboardCubit> cubit;
};

// Covers the blank name as well: the headline and the avatar's accessible name both use the
// general word for a partner. The counts are expected in Persian digits.
TEST_F(PartnerDashboardViewTest, EmptyLife_HeroFourZerosAndTheTwoEmptyCardsWithoutActions)
{
    auto view = viewOf({});
    EXPECT_NE(view->findChild<QWidget *>(u"partner-hero"_s), nullptr);
    EXPECT_EQ(textOf(view.get(), u"partner-headline"_s), u"تو و همراهت"_s);
    EXPECT_EQ(view->findChild<QWidget *>(u"partner-partner-avatar"_s)->accessibleName(), u"تصویر همراهت"_s);
    EXPECT_EQ(tileCounts(view.get()), (QStringList{u"۰"_s, u"۰"_s, u"۰"_s, u"۰"_s}));
    QWidget *shared = view->findChild<QWidget *>(u"partner-shared-tasks-card"_s);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(textOf(shared, u"partner-card-subtitle"_s), u"فعلاً کار مشترک بازی ندارید"_s);
    EXPECT_NE(shared->findChild<QWidget *>(u"partner-soft-empty"_s), nullptr);
    EXPECT_NE(shared->findChild<QWidget *>(u"partner-create-shared-task"_s), nullptr);
    QWidget *partnerTasks = view->findChild<QWidget *>(u"partner-partner-tasks-card"_s);
    ASSERT_NE(partnerTasks, nullptr);
    EXPECT_EQ(textOf(partnerTasks, u"partner-card-title"_s), u"کارهای همراهت"_s);
    EXPECT_EQ(textOf(partnerTasks, u"partner-card-subtitle"_s), u"چیزی برای نمایش انتخاب نشده"_s);
    // The names are plain UTF-16 literals, which keeps the list short, and findChild() needs each
    // turned into a QString. With no data these cards are left out altogether instead of being
    // drawn empty.
    for (const char16_t *absent :
         {u"partner-progress-card", u"partner-upcoming-card", u"partner-recent-card", u"partner-card-action"})
        EXPECT_EQ(view->findChild<QWidget *>(QString::fromUtf16(absent)), nullptr);
}

TEST_F(PartnerDashboardViewTest, OpenTasksCountCancelledOnes_AndTheCardListsThree)
{
    using S = PartnerSharedTaskStatus;
    DashLife life;
    // Of the six tasks just number 4, the completed one, is not counted. The cancelled number 2
    // still is, so tile and subtitle say five while the card draws three rows.
    life.tasks = {dashTask(1, S::open),      dashTask(2, S::cancelled), dashTask(3, S::open),
                  dashTask(4, S::completed), dashTask(5, S::open),      dashTask(6, S::open)};
    auto view = viewOf(life);
    EXPECT_EQ(tileCounts(view.get()).value(0), u"۵"_s);
    QWidget *shared = view->findChild<QWidget *>(u"partner-shared-tasks-card"_s);
    EXPECT_EQ(textOf(shared, u"partner-card-subtitle"_s), u"۵ کار باز"_s);
    EXPECT_EQ(shared->findChildren<QWidget *>(u"partner-task-row"_s).size(), 3);
    EXPECT_NE(shared->findChild<QWidget *>(u"partner-card-action"_s), nullptr);
}

TEST_F(PartnerDashboardViewTest, ATaskHandedToMe_ReadsForMeUntilIDeclineIt)
{
    using A = PartnerSharedAssignmentStatus;
    // The two rounds differ in the answer alone. The task is assigned to me in both, so the
    // changed line has to come from the assignment status.
    for (const auto &[answer, line] :
         {std::pair{A::accepted, u"برای من"_s}, std::pair{A::declined, u"واگذاری پذیرفته نشد"_s}}) {
        SCOPED_TRACE(line.toStdString());
        PartnerSharedTask task = dashTask(1, PartnerSharedTaskStatus::open);
        task.assignment = PartnerSharedTaskAssignment::me;
        task.assignedToMe = true;
        task.assignmentStatus = answer;
        DashLife life;
        life.tasks = {task};
        auto view = viewOf(life);
        QWidget *row = view->findChild<QWidget *>(u"partner-task-row"_s);
        ASSERT_NE(row, nullptr);
        QStringList texts;
        // Collects each label in the row, so the check does not depend on which of them carries
        // the line. The joined texts are printed if it fails.
        for (AppText *t : row->findChildren<AppText *>())
            texts << t->text();
        EXPECT_TRUE(texts.contains(line)) << texts.join(u" | "_s).toStdString();
        // The next round overwrites the fixture's cubit, and TearDown() would then reach just the
        // last one.
        cubit->close();
    }
}

TEST_F(PartnerDashboardViewTest, UpcomingEventsEndNotBeforeNow_AtMostThree)
{
    using namespace std::chrono;
    DashLife life;
    // With now at 10:00, event 1 ended at 09:59 and is out. Event 2 began at 09:30 but runs until
    // 11:00, so it is in. Events 3 and 4 lie ahead and fill the three places, and event 5 would be
    // the fourth.
    life.events = {dashEvent(1, -minutes(61), -minutes(1)), dashEvent(2, -minutes(30), minutes(60)),
                   dashEvent(3, hours(5), hours(6)), dashEvent(4, hours(30), hours(31)),
                   dashEvent(5, hours(50), hours(51))};
    auto view = viewOf(life);
    // Four events qualify, yet the tile says three: it follows the shortened list, not the full
    // number.
    EXPECT_EQ(tileCounts(view.get()).value(3), u"۳"_s);
    QWidget *card = view->findChild<QWidget *>(u"partner-upcoming-card"_s);
    ASSERT_NE(card, nullptr);
    QStringList titles;
    for (QWidget *row : card->findChildren<QWidget *>(u"partner-event-row"_s))
        titles << textOf(row, u"partner-row-title"_s);
    EXPECT_EQ(titles, (QStringList{u"برنامه 2"_s, u"برنامه 3"_s, u"برنامه 4"_s}));
}

TEST_F(PartnerDashboardViewTest, ProgressRows_GoalsOverAHundredFillTheRing_AHabitShowsHowManyCheckedIn)
{
    struct Case {
        const char *name;
        DashLife life;
        QString text;
        double ring;
    };
    PartnerSharedHabit habit;
    habit.id = u"h"_s;
    habit.title = u"پیاده‌روی"_s;
    // Scheduled on all seven days, so the habit is due on the test day whichever weekday that is.
    habit.daysOfWeek = {1, 2, 3, 4, 5, 6, 7};
    // The two flags stand for me and the partner, in that order. One of two has checked in, which
    // gives the text "1 of 2" and half a ring.
    habit.completionDays.insert(PartnerSharedHabit::dayKey(kDashNow), {false, true});
    // At 130 the text keeps the real percentage, while the ring's value is held at 1.0, a full
    // circle.
    const Case cases[] = {
        {"goal at 130", DashLife{.goals = {PartnerSharedGoal{.id = u"g"_s, .title = u"هدف"_s, .progress = 130}}},
         u"۱۳۰٪"_s, 1.0},
        {"habit done by the partner only", DashLife{.habits = {habit}}, u"۱ از ۲"_s, 0.5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto view = viewOf(c.life);
        QWidget *card = view->findChild<QWidget *>(u"partner-progress-card"_s);
        ASSERT_NE(card, nullptr);
        QWidget *ring = card->findChild<QWidget *>(u"partner-progress-ring"_s);
        ASSERT_NE(ring, nullptr);
        // The ring's text and fill are read as dynamic properties, so the test needs neither the
        // ring's class nor its painted pixels.
        EXPECT_EQ(ring->property("ringText").toString(), c.text);
        EXPECT_DOUBLE_EQ(ring->property("ringValue").toDouble(), c.ring);
        // A single goal and a single habit each bring this tile to one, so it counts both kinds.
        EXPECT_EQ(tileCounts(view.get()).value(2), u"۱"_s);
        cubit->close();
    }
    // Every goal completed and nothing else: the card with no row.
    auto view = viewOf(DashLife{.goals = {PartnerSharedGoal{.id = u"g"_s, .title = u"هدف"_s, .completed = true}}});
    QWidget *card = view->findChild<QWidget *>(u"partner-progress-card"_s);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->findChild<QWidget *>(u"partner-progress-row"_s), nullptr);
}

TEST_F(PartnerDashboardViewTest, CardColumnsFollowTheWidth)
{
    // One sample width for each layout. They show that the column count changes somewhere between
    // 900 and 1200 and again between 1200 and 1500, but not at which width.
    const std::pair<int, int> cases[] = {{900, 1}, {1200, 2}, {1500, 3}};
    for (const auto &[width, columns] : cases) {
        auto view = viewOf({}, width);
        EXPECT_EQ(view->columns(), columns) << width;
        QWidget *cards = view->findChild<QWidget *>(u"partner-cards"_s);
        ASSERT_NE(cards, nullptr);
        // The view's own figure and the one on the card container have to agree, or the layout in
        // use would differ from the one reported.
        EXPECT_EQ(cards->property("columns").toInt(), columns) << width;
        cubit->close();
    }
}

} // namespace
} // namespace vevuvi
