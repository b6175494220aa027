/*
 * Tests the partner task surface, its cards and its editor sheet together with a TaskPartnerCubit
 * whose repositories are fakes over one PartnerServer. Data goes from the server's fields through
 * cubit->load() to the cards; clicks go back through the cubit and show up in server.calls and
 * server.sent. Entries in server.failures and server.gates make a named call fail or wait. Because
 * clicks start work that finishes later, tests call OverlayWindow::settle() before they look at
 * the result. The PartnerTaskRules tests check the week, date and status rules without any
 * widgets.
 */
#include "features/tasks/ui/partner/task_partner_surface.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/di/service_locator.h"
#include "core/shared/spawn.h"
#include "core/shell_contracts/page_registry.h"
#include "features/tasks/presentation/partner/partner_service_fakes.h"
#include "features/tasks/presentation/partner/task_partner_cubit.h"
#include "features/tasks/ui/overlay_window.h"
#include "features/tasks/ui/partner/shared_task_editor_presenter.h"
#include "features/tasks/ui/register_tasks_pages.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"
#include "support/persian_text.h"
#include "support/wait_for.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::OverlayWindow;
using testing::PartnerServer;

// Wednesday 18 March 2026, 10:00 local; the week runs from Saturday the 14th to the 20th.
const DateTime wednesday = DateTime::local(2026, 3, 18, 10, 0);

// The default creation date, 1 March, lies before the other dates used here, so a task with no
// dates of its own sorts to the front of its group unless a test passes another date.
PartnerSharedTask shared(const QString &id, std::optional<DateTime> scheduled, std::optional<DateTime> due,
                         PartnerSharedTaskStatus status = PartnerSharedTaskStatus::open,
                         DateTime created = DateTime::local(2026, 3, 1))
{
    return PartnerSharedTask{.id = id,
                             .title = u"task "_s + id,
                             .scheduledAt = scheduled,
                             .dueAt = due,
                             .status = status,
                             .createdAt = created};
}

// The update time decides the order of the received list, and the feature label serves as the
// title when the projection's title is blank.
PartnerShareItem received(const QString &id, ValueMap projection, DateTime updated)
{
    return PartnerShareItem{.featureId = u"tasks"_s,
                            .featureLabel = u"کار"_s,
                            .recordId = id,
                            .projection = std::move(projection),
                            .updatedAt = updated,
                            .effectiveShared = true};
}

// Keeps the order in which the cards are shown, so comparing the result checks sorting as well as
// filtering.
QStringList ids(const QList<TaskPartnerSharedTaskCard *> &cards)
{
    QStringList out;
    for (const TaskPartnerSharedTaskCard *card : cards)
        out << card->task().id;
    return out;
}

QStringList ids(const QList<TaskPartnerReceivedTaskCard *> &cards)
{
    QStringList out;
    for (const TaskPartnerReceivedTaskCard *card : cards)
        out << card->item().recordId;
    return out;
}

class TaskPartnerSurfaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        feedback = std::make_shared<AppFeedbackController>(clock, feedbackTimers);
        AppFeedback::setController(feedback);
        // The name is padded on purpose: the header and the cards are expected to show it as plain
        // Sara.
        server.space = PartnerSpace{.id = u"space"_s, .partnerDisplayName = u"  Sara  "_s};
        // The dates sit around the edges of the week: b is earlier than now on the same day, e has
        // a due date in UTC, and f falls exactly on the midnight that ends the week. c, d and g
        // have no dates, so their creation date is what sorts them.
        server.sharedTasks = {
            shared(u"a"_s, DateTime::local(2026, 3, 18, 14, 5), std::nullopt),
            shared(u"b"_s, DateTime::local(2026, 3, 18, 9, 0), std::nullopt, PartnerSharedTaskStatus::completed),
            shared(u"c"_s, std::nullopt, std::nullopt, PartnerSharedTaskStatus::open, DateTime::local(2026, 3, 10)),
            shared(u"d"_s, std::nullopt, std::nullopt, PartnerSharedTaskStatus::completed),
            shared(u"e"_s, std::nullopt, DateTime::utc(2026, 3, 20, 12, 0)),
            shared(u"f"_s, DateTime::local(2026, 3, 21), std::nullopt),
            shared(u"g"_s, std::nullopt, std::nullopt, PartnerSharedTaskStatus::cancelled,
                   DateTime::local(2026, 3, 25)),
        };
        // r1 is dated by targetDate alone. r2 has an unreadable scheduledAt, so its dueAt of 25
        // March has to count. r3 has a blank title, no status and no date.
        server.feed = {
            received(u"r1"_s,
                     {{Value(u"title"_s), Value(u" Milk run "_s)},
                      {Value(u"status"_s), Value(u"DONE"_s)},
                      {Value(u"targetDate"_s), Value(u"2026-03-18T08:00:00"_s)}},
                     DateTime::local(2026, 3, 17)),
            received(u"r2"_s,
                     {{Value(u"title"_s), Value(u"Gym"_s)},
                      {Value(u"status"_s), Value(u"open"_s)},
                      {Value(u"scheduledAt"_s), Value(u"not a date"_s)},
                      {Value(u"dueAt"_s), Value(u"2026-03-25T10:00:00"_s)}},
                     DateTime::local(2026, 3, 18)),
            received(u"r3"_s, {{Value(u"title"_s), Value(u"  "_s)}}, DateTime::local(2026, 3, 16)),
        };
        cubit = std::make_shared<TaskPartnerCubit>(
            std::make_shared<testing::FakePartners>(&server), std::make_shared<testing::FakeSharedLife>(&server),
            std::make_shared<testing::FakeSharing>(&server), invalidations, timers);
    }
    // The gate opens first so that a call still waiting on it can finish. Open sheets are then
    // dismissed while their cubit is still working, and the cubit is closed after that; each
    // settle() lets the pending work run before the next step.
    void TearDown() override
    {
        held.complete();
        window.host->dismissAll();
        OverlayWindow::settle();
        cubit->close();
        OverlayWindow::settle();
        AppFeedback::setController(nullptr);
    }

    // Loads before the surface is built, so a test starts with the lists on screen and not with
    // the loading view.
    TaskPartnerSurface *show(TaskOwnershipScope scope, bool load = true)
    {
        if (load)
            testing::waitForTask(cubit->load());
        surface = new TaskPartnerSurface(cubit, scope, clock);
        window.setContent(surface);
        return surface;
    }

    // Leaves the surface on the given filter; later steps in a test start from there.
    QStringList sharedIdsFor(PartnerTaskTimeFilter filter)
    {
        surface->setTimeFilter(filter);
        return ids(surface->sharedCards());
    }

    // Searches the topmost overlay at each call. It gives null when no overlay is open or the top
    // one holds no editor, so tests ask for it again after each step that may close the sheet.
    TaskPartnerSharedTaskEditor *editor() const
    {
        return window.top() ? window.top()->findChild<TaskPartnerSharedTaskEditor *>() : nullptr;
    }

    // Looks the card up afresh, so no pointer has to be kept across a reload. Null means that no
    // card with this id is shown under the current filter.
    TaskPartnerSharedTaskCard *card(const QString &id) const
    {
        for (TaskPartnerSharedTaskCard *c : surface->sharedCards()) {
            if (c->task().id == id)
                return c;
        }
        return nullptr;
    }

    // Declared first and so destroyed last: the fakes inside the cubit hold a pointer to it.
    PartnerServer server;
    std::shared_ptr<testing::FakeInvalidations> invalidations = std::make_shared<testing::FakeInvalidations>();
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<testing::FakeTimerSource> feedbackTimers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>(wednesday);
    std::shared_ptr<AppFeedbackController> feedback;
    std::shared_ptr<TaskPartnerCubit> cubit;
    // Declared after the cubit, so the window and the widgets in it are destroyed before the
    // fixture lets go of the cubit.
    OverlayWindow window{1100};
    TaskPartnerSurface *surface = nullptr;
    // A gate a call waits on until the test (or TearDown) opens it.
    SharedFuture<void> held;
};

TEST_F(TaskPartnerSurfaceTest, WithoutLists_LoadingFailureNoSpacePausedInThatOrder)
{
    struct Case {
        QString name;
        std::function<void(PartnerServer &)> script;
        QString kind;
        QString title;
        QString body;
    };
    // The loading case has to stay first. It depends on held being closed, and the end of the
    // first pass opens it. Its title and body are empty because the loading view shows no info
    // text.
    const QList<Case> cases = {
        {u"loading"_s, [this](PartnerServer &s) { s.gates.insert(u"space"_s, held); }, u"loading"_s, {}, {}},
        {u"failure"_s, [](PartnerServer &s) { s.failures.insert(u"space"_s, testing::partnerNetworkError()); },
         u"info"_s, u"کارهای همراه تازه نشد"_s, u"server said no"_s},
        {u"no space"_s, [](PartnerServer &s) { s.space.reset(); }, u"info"_s, u"هنوز همراهی فعالی نداری"_s,
         u"بعد از اتصال همراه، کارهای مشترک و کارهای قابل مشاهده او همین‌جا می‌آیند."_s},
        {u"paused"_s, [](PartnerServer &s) { s.space->status = PartnerSpaceStatus::paused; }, u"info"_s,
         u"همراهی در مکث است"_s,
         u"کارهای قبلی حفظ می‌شوند؛ برای تغییرات جدید ابتدا همراهی را از تنظیمات همراه ادامه بده."_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // A separate server for each case keeps one script from affecting the next. It lives just
        // for this pass, so the cubit that points to it must be closed and settled before the pass
        // ends.
        PartnerServer fresh;
        fresh.space = server.space;
        fresh.sharedTasks = server.sharedTasks;
        c.script(fresh);
        auto local = std::make_shared<TaskPartnerCubit>(
            std::make_shared<testing::FakePartners>(&fresh), std::make_shared<testing::FakeSharedLife>(&fresh),
            std::make_shared<testing::FakeSharing>(&fresh), invalidations, timers);
        auto *view = new TaskPartnerSurface(local, TaskOwnershipScope::shared, clock);
        window.setContent(view);
        EXPECT_EQ(view->shownKind(), u"loading"_s); // initial
        // Started without waiting for it: in the loading case the call is held at the gate and
        // waiting here would not return.
        spawnReported(local->load());
        OverlayWindow::settle();
        EXPECT_EQ(view->shownKind(), c.kind);
        EXPECT_PERSIAN_EQ(view->infoTitle(), c.title);
        EXPECT_PERSIAN_EQ(view->infoBody(), c.body);
        if (c.name == u"failure"_s) {
            ASSERT_NE(view->infoButton(), nullptr);
            EXPECT_PERSIAN_EQ(view->infoButton()->label(), u"تلاش دوباره"_s);
            view->infoButton()->click();
            OverlayWindow::settle();
            // One call from the first load and one from the retry button. The scripted failure is
            // used up by the first, so the second brings the lists.
            EXPECT_EQ(fresh.calls.count(u"space"_s), 2);
            EXPECT_EQ(view->shownKind(), u"lists"_s);
        }
        // Releases the held load first, then replaces the view and closes the cubit, so nothing is
        // left that still uses the server of this pass.
        held.complete();
        OverlayWindow::settle();
        window.setContent(new QWidget);
        local->close();
        OverlayWindow::settle();
    }
}

TEST_F(TaskPartnerSurfaceTest, FailureAfterAGoodLoad_KeepsTheLists)
{
    show(TaskOwnershipScope::shared);
    // Set after a first successful load; this time it is the task request that fails, not the one
    // for the space.
    server.failures.insert(u"tasks"_s, testing::partnerNetworkError());
    testing::waitForTask(cubit->load());
    EXPECT_EQ(cubit->state().status, TaskPartnerStatus::failure);
    // The status alone does not decide the view: with lists already loaded, a failed refresh keeps
    // all seven old cards instead of showing the failure text.
    EXPECT_EQ(surface->shownKind(), u"lists"_s);
    EXPECT_EQ(surface->sharedCards().size(), 7);
}

TEST_F(TaskPartnerSurfaceTest, SharedList_FiltersAndOrder)
{
    show(TaskOwnershipScope::shared);
    EXPECT_PERSIAN_EQ(surface->headerTitle(), u"کارهای مشترک"_s);
    // The five are a, c, e, f and g; b and d are completed.
    EXPECT_PERSIAN_EQ(surface->headerSubtitle(), u"۵ کار باز بین شما"_s); // the cancelled one counts as open
    // For the filter all, the open group sorts as c (created on the 10th), a (18th), e (due on the
    // 20th), f (21st), g (created on the 25th), followed by the completed d (1st) and b (18th).
    // The week leaves out f, because midnight on the 21st belongs to the next week. The
    // unscheduled filter leaves out d, which has no date but is completed, while today and week do
    // keep completed tasks.
    const struct {
        PartnerTaskTimeFilter filter;
        QStringList expected;
    } cases[] = {
        // Open first; each group by scheduled, else due, else created.
        {PartnerTaskTimeFilter::all, {u"c"_s, u"a"_s, u"e"_s, u"f"_s, u"g"_s, u"d"_s, u"b"_s}},
        {PartnerTaskTimeFilter::today, {u"a"_s, u"b"_s}},
        {PartnerTaskTimeFilter::week, {u"a"_s, u"e"_s, u"b"_s}},
        {PartnerTaskTimeFilter::unscheduled, {u"c"_s, u"g"_s}},
        {PartnerTaskTimeFilter::completed, {u"d"_s, u"b"_s}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(sharedIdsFor(c.filter), c.expected) << int(c.filter);
        // The header counts the whole list, so the number stays the same whichever filter is set.
        EXPECT_PERSIAN_EQ(surface->headerSubtitle(), u"۵ کار باز بین شما"_s);
    }
    // Choosing a chip selects it, also the selected one.
    surface->filterChips()[3]->click();
    EXPECT_EQ(surface->timeFilter(), PartnerTaskTimeFilter::unscheduled);
    surface->filterChips()[3]->click();
    EXPECT_EQ(surface->timeFilter(), PartnerTaskTimeFilter::unscheduled);
    EXPECT_TRUE(surface->filterChips()[3]->isSelected());

    // The unscheduled filter is still set and survives the reload. The one remaining task is dated
    // and completed, so the filter has nothing to show and the info text takes the place of the
    // cards.
    server.sharedTasks = {
        shared(u"b"_s, DateTime::local(2026, 3, 18, 9, 0), std::nullopt, PartnerSharedTaskStatus::completed)};
    testing::waitForTask(cubit->load());
    EXPECT_TRUE(surface->sharedCards().isEmpty());
    EXPECT_PERSIAN_EQ(surface->infoTitle(), u"کاری در این فیلتر نیست"_s);
}

TEST_F(TaskPartnerSurfaceTest, ReceivedList_DatesStatusesSearchAndCount)
{
    show(TaskOwnershipScope::partner);
    EXPECT_PERSIAN_EQ(surface->headerTitle(), u"کارهای Sara"_s);
    // The received list offers no create button; the header action belongs to the shared list.
    EXPECT_EQ(surface->headerAction(), nullptr);
    const QString subtitle = u"۳ کار که برای دیدن با تو به اشتراک گذاشته شده"_s;
    EXPECT_PERSIAN_EQ(surface->headerSubtitle(), subtitle);
    EXPECT_EQ(ids(surface->receivedCards()), (QStringList{u"r2"_s, u"r1"_s, u"r3"_s})); // newest first
    // r2 appears under neither week nor unscheduled: its due date of the 25th is past the end of
    // the week, yet it is a date. The search ignores case and outer spaces, so "  MILK " finds "
    // Milk run ".
    const struct {
        PartnerTaskTimeFilter filter;
        QString search;
        QStringList expected;
    } cases[] = {
        {PartnerTaskTimeFilter::today, {}, {u"r1"_s}},     // dated by targetDate
        {PartnerTaskTimeFilter::completed, {}, {u"r1"_s}}, // "DONE"
        {PartnerTaskTimeFilter::unscheduled, {}, {u"r3"_s}},
        {PartnerTaskTimeFilter::week, {}, {u"r1"_s}},
        {PartnerTaskTimeFilter::all, u"  MILK "_s, {u"r1"_s}},
        {PartnerTaskTimeFilter::all, u"کار"_s, {u"r3"_s}}, // a blank title falls back to the label
        {PartnerTaskTimeFilter::all, u"zzz"_s, {}},
    };
    for (const auto &c : cases) {
        surface->setTimeFilter(c.filter);
        // Empties the line before the next term goes in; insert() adds to the text that is there,
        // and the terms would otherwise run together.
        surface->searchLine()->setText(QString());
        surface->searchLine()->insert(c.search);
        EXPECT_EQ(ids(surface->receivedCards()), c.expected) << c.search.toStdString();
        EXPECT_PERSIAN_EQ(surface->headerSubtitle(), subtitle);
    }
    // Depends on the last case above, whose search for zzz leaves the list empty.
    EXPECT_PERSIAN_EQ(surface->infoTitle(), u"کاری برای نمایش نیست"_s);
    surface->searchLine()->setText(QString());
    surface->searchLine()->insert(u"milk"_s);
    ASSERT_EQ(surface->receivedCards().size(), 1);
    // Status, date and sender are joined in this order. The text 2026-03-18T08:00:00 carries no
    // zone and is read as local time, hence 8:00 in the label.
    EXPECT_PERSIAN_EQ(surface->receivedCards()[0]->detailLine(),
                      u"انجام شده • "_s + PartnerTaskRules::dateLabel(DateTime::local(2026, 3, 18, 8, 0))
                          + u" • از Sara"_s);
}

TEST_F(TaskPartnerSurfaceTest, ScopeSwitch_ResetsFilterAndSearch)
{
    show(TaskOwnershipScope::partner);
    surface->setTimeFilter(PartnerTaskTimeFilter::completed);
    surface->searchLine()->insert(u"gym"_s);
    // Neither the completed filter nor the word gym may carry over. Otherwise the shared list
    // would show fewer than its seven cards.
    surface->setScope(TaskOwnershipScope::shared);
    EXPECT_EQ(surface->timeFilter(), PartnerTaskTimeFilter::all);
    EXPECT_EQ(surface->searchText(), QString());
    EXPECT_EQ(surface->sharedCards().size(), 7);
    EXPECT_TRUE(surface->filterChips()[0]->isSelected());
    surface->setTimeFilter(PartnerTaskTimeFilter::today);
    // The same rule in the other direction: with the today filter kept, r1 alone would be left of
    // the three.
    surface->setScope(TaskOwnershipScope::partner);
    EXPECT_EQ(surface->timeFilter(), PartnerTaskTimeFilter::all);
    EXPECT_EQ(surface->receivedCards().size(), 3);
}

TEST(PartnerTaskRules, WeekIsSevenCalendarDaysFromSaturday)
{
    struct Case {
        DateTime now;
        DateTime start;
        DateTime end;
    };
    // Friday at 23:00 still belongs to the week that began on the 14th, while half past midnight
    // on Saturday already starts a new one. The end is the start of the following Saturday.
    const Case cases[] = {
        {DateTime::local(2026, 3, 20, 23, 0), DateTime::local(2026, 3, 14), DateTime::local(2026, 3, 21)}, // Friday
        {DateTime::local(2026, 3, 21, 0, 30), DateTime::local(2026, 3, 21), DateTime::local(2026, 3, 28)}, // Saturday
        // Clocks go forward on 29 March in Europe: the week still ends at the next Saturday's midnight.
        {DateTime::local(2026, 3, 30, 10, 0), DateTime::local(2026, 3, 28), DateTime::local(2026, 4, 4)},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(PartnerTaskRules::weekStart(c.now), c.start) << c.now.toString().toStdString();
        EXPECT_EQ(PartnerTaskRules::weekEnd(c.now), c.end) << c.now.toString().toStdString();
    }
    const DateTime monday = DateTime::local(2026, 3, 30, 10, 0);
    // Where clocks go forward on 29 March, adding 168 hours to the 28th would give 01:00 on 4
    // April, and 00:30 that day would wrongly pass. Counting calendar days ends the week at 00:00.
    EXPECT_FALSE(
        PartnerTaskRules::passes(PartnerTaskTimeFilter::week, DateTime::local(2026, 4, 4, 0, 30), false, monday));
    // Half an hour before the end still belongs to the week.
    EXPECT_TRUE(
        PartnerTaskRules::passes(PartnerTaskTimeFilter::week, DateTime::local(2026, 4, 3, 23, 30), false, monday));
    // The start is inclusive: the first instant of Saturday counts.
    EXPECT_TRUE(
        PartnerTaskRules::passes(PartnerTaskTimeFilter::week, DateTime::local(2026, 3, 28, 0, 0), true, monday));
}

TEST(PartnerTaskRules, LabelsOfDatesAndStatuses)
{
    const DateTime day = DateTime::local(2026, 3, 18);
    const QString date = DateFormatter::format(day, AppDateFormatStyle::weekdayLong);
    EXPECT_TRUE(date.contains(u"چهارشنبه"_s));
    // A time other than midnight is appended after the date in Persian digits.
    EXPECT_EQ(PartnerTaskRules::dateLabel(DateTime::local(2026, 3, 18, 14, 5)), date + u"، ۱۴:۰۵"_s);
    // Local midnight stands for a day without a time, so the label is the bare date.
    EXPECT_EQ(PartnerTaskRules::dateLabel(day), date);
    // In a zone at UTC+1 this value reads 23:00 on 17 March, yet the label must name the 18th and
    // show no time.
    EXPECT_EQ(PartnerTaskRules::dateLabel(day.toUtc()), date); // read in local time
    // Upper and lower case do not matter, and several words share a label, such as done and
    // completed. An unknown word or a missing status gives no label, not a guess.
    const struct {
        std::optional<QString> status;
        std::optional<QString> label;
    } cases[] = {
        {u"Completed"_s, u"انجام شده"_s}, {u"done"_s, u"انجام شده"_s},  {u"IN_PROGRESS"_s, u"در حال انجام"_s},
        {u"active"_s, u"در حال انجام"_s}, {u"canceled"_s, u"لغوشده"_s}, {u"later"_s, std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PartnerTaskRules::statusLabel(c.status), c.label) << c.status.value_or(u"-"_s).toStdString();
}

TEST_F(TaskPartnerSurfaceTest, Cards_MenuOnlyForOwnTasks_ActionsReachTheServer)
{
    // One task for each rule: created by me, created by the partner, waiting for my answer, and
    // already completed.
    server.sharedTasks = {
        PartnerSharedTask{.id = u"mine"_s, .title = u"Mine"_s, .createdByMe = true},
        PartnerSharedTask{.id = u"theirs"_s, .title = u"Theirs"_s, .createdByMe = false},
        PartnerSharedTask{.id = u"ask"_s,
                          .title = u"Ask"_s,
                          .assignmentStatus = PartnerSharedAssignmentStatus::pending,
                          .assignedToMe = true},
        PartnerSharedTask{.id = u"done"_s, .title = u"Done"_s, .status = PartnerSharedTaskStatus::completed},
    };
    show(TaskOwnershipScope::shared);
    EXPECT_NE(card(u"mine"_s)->menuButton(), nullptr);
    EXPECT_EQ(card(u"theirs"_s)->menuButton(), nullptr);
    // A task that is waiting for my answer cannot be completed yet, and a completed one cannot be
    // completed again.
    EXPECT_FALSE(card(u"ask"_s)->completeButton()->isEnabled());
    EXPECT_FALSE(card(u"done"_s)->completeButton()->isEnabled());
    EXPECT_EQ(card(u"done"_s)->completeButton()->toolTip(), u"انجام شده"_s);
    EXPECT_PERSIAN_EQ(card(u"ask"_s)->detailLine(), u"هرکدام • منتظر پذیرش تو"_s);
    EXPECT_EQ(card(u"theirs"_s)->acceptButton(), nullptr);

    // A partner's task still opens the editor on a tap.
    card(u"theirs"_s)->open();
    OverlayWindow::settle();
    ASSERT_NE(editor(), nullptr);
    EXPECT_FALSE(editor()->isCreating());
    EXPECT_EQ(editor()->titleField()->text(), u"Theirs"_s);
    // The sheet has to go before the next steps, because editor() and buttonInTop() look in the
    // topmost overlay.
    window.top()->dismiss();
    OverlayWindow::settle();

    card(u"ask"_s)->acceptButton()->click();
    OverlayWindow::settle();
    // This works because the fake server leaves the task pending after the accept, so its card
    // still has a decline button.
    card(u"ask"_s)->declineButton()->click();
    OverlayWindow::settle();
    card(u"mine"_s)->completeButton()->click();
    OverlayWindow::settle();
    // The menu's task is started and not waited for, since the test itself has to click an entry
    // while the menu is open.
    spawnReported(card(u"mine"_s)->showMenu());
    OverlayWindow::settle();
    ASSERT_NE(window.buttonInTop(u"حذف"_s), nullptr);
    window.buttonInTop(u"حذف"_s)->click();
    OverlayWindow::settle();
    EXPECT_TRUE(server.calls.contains(u"accept ask"_s));
    EXPECT_TRUE(server.calls.contains(u"decline ask"_s));
    EXPECT_TRUE(server.calls.contains(u"complete mine"_s));
    EXPECT_TRUE(server.calls.contains(u"delete mine"_s));

    // The menu can be opened on the same task again because the fake server records the delete but
    // keeps the task in its list.
    spawnReported(card(u"mine"_s)->showMenu());
    OverlayWindow::settle();
    window.buttonInTop(u"ویرایش"_s)->click();
    OverlayWindow::settle();
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->titleField()->text(), u"Mine"_s);
}

TEST_F(TaskPartnerSurfaceTest, Editor_CreatesWithTrimmedValuesAndCloses_BlankTitleDoesNothing)
{
    show(TaskOwnershipScope::shared);
    ASSERT_NE(surface->headerAction(), nullptr);
    surface->headerAction()->click();
    OverlayWindow::settle();
    ASSERT_NE(editor(), nullptr);
    EXPECT_TRUE(editor()->isCreating());
    EXPECT_EQ(editor()->assignment(), PartnerSharedTaskAssignment::anyone);
    EXPECT_PERSIAN_EQ(editor()->saveButton()->label(), u"ساخت کار مشترک"_s);
    EXPECT_LE(window.top()->panelGeometry().width(), 620);
    EXPECT_LE(window.top()->panelGeometry().height(), 700);

    // Three spaces count as no title: save() comes back without sending anything and the sheet
    // stays open.
    editor()->titleField()->setText(u"   "_s);
    testing::waitForTask(editor()->save());
    EXPECT_TRUE(server.sent.isEmpty());
    ASSERT_NE(editor(), nullptr);

    editor()->titleField()->setText(u"  Buy bread "_s);
    editor()->descriptionField()->setPlainText(u" fresh \n"_s);
    editor()->assignmentChips()[3]->click();
    EXPECT_EQ(editor()->assignment(), PartnerSharedTaskAssignment::together);
    // Sets the date directly, without going through the picker; the clear button and the date
    // label must follow.
    editor()->setScheduledAt(DateTime::local(2026, 3, 19, 14, 5));
    EXPECT_FALSE(editor()->clearDateButton()->isHidden());
    EXPECT_PERSIAN_EQ(editor()->dateButton()->label(),
                      PartnerTaskRules::dateLabel(DateTime::local(2026, 3, 19, 14, 5)));
    // The click returns no task to wait for, so settle() has to run the save to its end.
    editor()->saveButton()->click();
    OverlayWindow::settle();
    ASSERT_EQ(server.sent.size(), 1);
    // Outer spaces and the line break are cut before sending: "  Buy bread " arrives as "Buy
    // bread" and " fresh \n" as "fresh".
    EXPECT_EQ(server.sent[0].title, u"Buy bread"_s);
    EXPECT_EQ(server.sent[0].description, u"fresh"_s);
    EXPECT_EQ(server.sent[0].assignment, PartnerSharedTaskAssignment::together);
    EXPECT_EQ(server.sent[0].scheduledAt, DateTime::local(2026, 3, 19, 14, 5));
    EXPECT_FALSE(window.host->hasModal());
    // The fake server gives the created task the id new. Its card shows that the surface took in
    // the new task without a separate load by the test.
    EXPECT_TRUE(card(u"new"_s) != nullptr);
}

TEST_F(TaskPartnerSurfaceTest, Editor_FailedSaveStaysOpenWithEveryValue_ShowsTheErrorUnderThePartnerKey)
{
    show(TaskOwnershipScope::shared);
    // This task is not in the server's list; the sheet works from the copy it is given. The
    // midnight time makes the date label show no hour.
    const PartnerSharedTask task{.id = u"x"_s,
                                 .title = u"Old"_s,
                                 .description = u"desc"_s,
                                 .assignment = PartnerSharedTaskAssignment::me,
                                 .createdByMe = true,
                                 .scheduledAt = DateTime::local(2026, 3, 18, 0, 0)};
    spawnReported(showSharedTaskEditorSheet(surface, nullptr, task, clock)); // the cubit of the surroundings
    OverlayWindow::settle();
    ASSERT_NE(editor(), nullptr);
    EXPECT_PERSIAN_EQ(editor()->saveButton()->label(), u"ذخیره تغییرات"_s);
    EXPECT_PERSIAN_EQ(editor()->dateButton()->label(), PartnerTaskRules::dateLabel(DateTime::local(2026, 3, 18)));
    editor()->titleField()->setText(u"New title"_s);
    editor()->descriptionField()->setPlainText(u"more"_s);
    editor()->setAssignment(PartnerSharedTaskAssignment::partner);
    // Failure and gate are set for the same call: the gate holds the save so the busy state can be
    // checked, and opening it lets the failure through.
    server.failures.insert(u"update x"_s, testing::partnerNetworkError(u"نسخه تغییر کرده"_s));
    server.gates.insert(u"update x"_s, held);
    editor()->saveButton()->click();
    OverlayWindow::settle();
    // Saving: the controls wait.
    EXPECT_FALSE(editor()->saveButton()->isEnabled());
    EXPECT_FALSE(editor()->assignmentChips()[0]->isEnabled());
    // The surface's create action is blocked too while a save runs, not just the controls inside
    // the sheet.
    EXPECT_EQ(surface->headerAction()->hasAction(), false);
    held.complete();
    OverlayWindow::settle();

    // After a failure the sheet must keep what was typed, not fall back to the task it was opened
    // with, so that the user can try again.
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->titleField()->text(), u"New title"_s);
    EXPECT_EQ(editor()->descriptionField()->toPlainText(), u"more"_s);
    EXPECT_EQ(editor()->assignment(), PartnerSharedTaskAssignment::partner);
    EXPECT_EQ(editor()->scheduledAt(), DateTime::local(2026, 3, 18));
    EXPECT_TRUE(editor()->saveButton()->isEnabled());
    ASSERT_TRUE(feedback->currentItem().has_value());
    EXPECT_EQ(feedback->currentItem()->feedbackKey, u"task-partner-message"_s);
    EXPECT_PERSIAN_EQ(feedback->currentItem()->message, u"نسخه تغییر کرده"_s);
    EXPECT_FALSE(cubit->state().errorMessage.has_value()); // shown once

    editor()->clearDateButton()->click();
    EXPECT_FALSE(editor()->scheduledAt().has_value());
    EXPECT_PERSIAN_EQ(editor()->dateButton()->label(), u"زمان اختیاری"_s);
    // This save succeeds: the failure was used up by the first attempt and the gate is already
    // open.
    editor()->saveButton()->click();
    OverlayWindow::settle();
    EXPECT_FALSE(window.host->hasModal());
    // Reads the last entry, so the check does not depend on whether the failed attempt was
    // recorded as well. A cleared date must be sent as no date, not as the old one.
    EXPECT_FALSE(server.sent.last().scheduledAt.has_value());
}

TEST_F(TaskPartnerSurfaceTest, ShellPresenter_OpensTheCreateEditorOnTheGivenCubit)
{
    testing::waitForTask(cubit->load());
    // A plain widget takes the surface's place, so the editor has no surroundings to take a cubit
    // from and must use the one passed to showCreate.
    window.setContent(new QWidget);
    ServiceLocator container;
    registerSharedTaskEditorPresenter(container);
    registerSharedTaskEditorPresenter(container); // once only
    ASSERT_TRUE(container.isRegistered<SharedTaskEditorPresenter>());
    // The presenter's task lasts as long as the sheet is open. It is kept running here so that the
    // test can fill in the form and then check that saving ends it.
    testing::Running<void> shown(container.get<SharedTaskEditorPresenter>()->showCreate(window.host->content(), cubit));
    OverlayWindow::settle();
    ASSERT_NE(editor(), nullptr);
    EXPECT_TRUE(editor()->isCreating());
    editor()->titleField()->setText(u"From the shell"_s);
    editor()->saveButton()->click();
    OverlayWindow::settle();
    EXPECT_TRUE(shown.done());
    ASSERT_EQ(server.sent.size(), 1);
    EXPECT_EQ(server.sent[0].title, u"From the shell"_s);
}

TEST(RegisterTasksPages, AnswersTheShellsSharedTaskEditorPresenter)
{
    ServiceLocator container;
    const std::shared_ptr<PageRegistry> registry = PageRegistry::of(container);
    registerTasksPages(container, *registry);
    ASSERT_TRUE(container.isRegistered<SharedTaskEditorPresenter>());
    // With no presenter registered beforehand, the tasks registration must supply its own type;
    // the cast gives null for any other implementation.
    EXPECT_NE(dynamic_cast<TasksSharedTaskEditorPresenter *>(container.get<SharedTaskEditorPresenter>().get()),
              nullptr);
}

} // namespace
} // namespace vevuvi
