// The cycle owner's sections in the running program over a temporary store: a recorded past
// period fills the calendar's days and is listed in the history, whose detail action shows its
// first day on the overview; the settings page's delete-all, confirmed in its dialog, empties the
// history and removes her records and reminders.
#include "program_fixture.h"

#include "core/database/account_data_isolation_manager.h"
#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/layout/lazy_row_column.h"
#include "features/cycle_tracker/domain/cycle_day.h"
#include "features/cycle_tracker/domain/cycle_repository.h"
#include "features/cycle_tracker/ui/cycle_calendar_page.h"
#include "features/cycle_tracker/ui/cycle_history_page.h"
#include "features/cycle_tracker/ui/cycle_month_calendar.h"
#include "features/cycle_tracker/ui/cycle_owner_home_page.h"
#include "features/cycle_tracker/ui/cycle_privacy_gate.h"
#include "features/cycle_tracker/ui/cycle_settings_page.h"
#include "features/cycle_tracker/ui/period_entry_page.h"
#include "program_page_stack.h"
#include "support/test_page_stack.h"

#include <QMouseEvent>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

// Walks from the routed page through the privacy gate to the owner's home page, then works on the
// tracking machine that page exposes. Events go in through the machine's add() or through clicks
// on widgets, and results are read back from its state, from the section pages and, in the second
// test, from the repository and the recorded notifications. Much of this happens asynchronously,
// so a stage has to settle before the next lookup: the owner face, then the open gate, then the
// ready status. Account u1 and its stored owner role must be in place before the route is opened.
class CycleSectionsInTheProgramTest : public testing::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // The account is activated before its role is stored, and the preference key ends in the
        // same id, u1. Both must name one user, or the entry page would not find the owner role
        // that the tests wait for.
        wait(container.get<AccountDataIsolationManager>()->activateAccount(u"u1"_s));
        container.get<AppDatabase>()->put(QString::fromUtf16(DatabaseBoxes::preferences),
                                          Value(u"period_experience_role_v1:u1"_s), Value(u"owner"_s), true);
    }

    // Runs the event loop in up to 400 passes until the condition holds. A pass handles events for
    // at most 5 ms and returns early when none are pending, so the limit is a number of passes and
    // not a fixed time.
    static bool settle(const std::function<bool()> &condition)
    {
        for (int i = 0; i < 400 && !condition(); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // Evaluates the condition once more, so a change made by the last pass still counts.
        // Conditions that assign a pointer therefore run again here and must give the same result
        // when repeated.
        return condition();
    }
};

TEST_F(CycleSectionsInTheProgramTest, APastPeriodFillsTheCalendar_TheHistoryListsIt_ItsStartOpensTheOverview)
{
    auto *entry = testing::findIn<PeriodEntryPage>(open(u"/life/cycle"_s));
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(settle([&] { return entry->face() == PeriodEntryPage::Face::owner; }));
    auto *gate = testing::findIn<CyclePrivacyGate>(entry->current());
    ASSERT_NE(gate, nullptr);
    // The home page is looked up through the gate's child, so the gate has to be open first.
    ASSERT_TRUE(settle([&] { return gate->isOpen(); }));
    auto *home = testing::findIn<CycleOwnerHomePage>(gate->child());
    ASSERT_NE(home, nullptr);
    const std::shared_ptr<CycleTrackingMachine> machine = home->machine();
    ASSERT_TRUE(settle([&] { return machine->state().status == CycleTrackingStatus::ready; }));

    // Today is taken from the machine's state so that the test and the machine agree on the date.
    // It is an optional value, dereferenced only after the ready status was reached.
    const DateTime today = *machine->state().today;
    const DateTime start = addCalendarDays(today, -12);
    // The period starts 12 days before today and ends 4 days after its start, which is 8 days
    // before today, so it lies wholly in the past.
    machine->add(CyclePastPeriodSubmitted{start, addCalendarDays(start, 4)});
    // Waiting for the busy flag as well as the cycle count lets the submission finish before the
    // sections are read.
    ASSERT_TRUE(settle([&] { return machine->state().cycles.size() == 1 && !machine->state().isBusy(); }));

    home->select(CycleSection::calendar);
    auto *calendar = testing::findIn<CycleCalendarView>(home->sectionPage(CycleSection::calendar));
    ASSERT_NE(calendar, nullptr);
    // The month on show is today's; the period's start may lie in the month before.
    if (!std::any_of(calendar->monthGrid()->tiles().begin(), calendar->monthGrid()->tiles().end(),
                     [&](const CycleCalendarDayTile *tile) { return tile->day().date == start; }))
        calendar->shiftMonth(-1);
    // The tiles are fetched again on every pass, because the grid may still be updating after the
    // month changed. A tile with the right date is not enough: it must also be marked as an
    // observed period day.
    ASSERT_TRUE(settle([&] {
        const auto &tiles = calendar->monthGrid()->tiles();
        return std::any_of(tiles.begin(), tiles.end(), [&](const CycleCalendarDayTile *tile) {
            return tile->day().date == start && tile->day().isObservedPeriod;
        });
    }));

    home->select(CycleSection::history);
    auto *history = testing::findIn<CycleHistoryView>(home->sectionPage(CycleSection::history));
    ASSERT_NE(history, nullptr);
    ASSERT_NE(history->cards(), nullptr);
    EXPECT_EQ(history->cards()->rowCount(), 1);
    EXPECT_EQ(history->cycleAt(0).startDate(), start);

    testing::waitFor(history->applyDetailAction(0, CycleDetailAction::openStart));
    // The detail action reaches the machine as a selected date, while the home page switches back
    // to its today section; the two effects are checked separately.
    ASSERT_TRUE(settle([&] { return machine->state().selectedDate == start; }));
    EXPECT_EQ(home->selected(), CycleSection::today);
}

TEST_F(CycleSectionsInTheProgramTest, SettingsFromTheOverviewsBar_DeleteAllEmptiesTheHistoryAndTheUsersRecords)
{
    // The page is hosted in a real window here because settings opens as a pushed page and the
    // confirmation as a dialog. The attribute lets the window be shown and laid out without
    // appearing on screen, which the visibility check further down relies on.
    auto window = std::make_unique<QWidget>();
    window->setLayoutDirection(Qt::RightToLeft);
    window->resize(1000, 900);
    window->setAttribute(Qt::WA_DontShowOnScreen);
    auto *stack = new testing::TestPageStack(window.get());
    stack->host()->resize(1000, 900);
    QWidget *routed = open(u"/life/cycle"_s);
    // The fixture gives up its ownership of the page it has just opened, since the page now
    // becomes the root of the stack. Without this, the fixture would go on owning a page that
    // lives in the stack's widgets.
    pages.back().release();
    stack->setRoot(routed);
    window->show();
    auto *entry = testing::findIn<PeriodEntryPage>(routed);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(settle([&] { return entry->face() == PeriodEntryPage::Face::owner; }));
    auto *gate = testing::findIn<CyclePrivacyGate>(entry->current());
    ASSERT_NE(gate, nullptr);
    ASSERT_TRUE(settle([&] { return gate->isOpen(); }));
    auto *home = testing::findIn<CycleOwnerHomePage>(gate->child());
    ASSERT_NE(home, nullptr);
    const std::shared_ptr<CycleTrackingMachine> machine = home->machine();
    ASSERT_TRUE(settle([&] { return machine->state().status == CycleTrackingStatus::ready; }));
    const DateTime start = addCalendarDays(*machine->state().today, -12);
    machine->add(CyclePastPeriodSubmitted{start, addCalendarDays(start, 4)});
    ASSERT_TRUE(settle([&] { return machine->state().cycles.size() == 1 && !machine->state().isBusy(); }));
    const std::shared_ptr<CycleRepository> repository = container.get<CycleRepository>();
    // Reading one stored cycle first gives the later empty result its meaning: the record was
    // there and has been deleted.
    ASSERT_EQ(wait(repository->getCycles(u"u1"_s)).size(), 1);

    // "تنظیمات پریود" in the overview's bar pushes the settings page on the same machine.
    auto *openSettings = home->sectionPage(CycleSection::today)->findChild<AppIconButton *>(u"cycle-open-settings"_s);
    ASSERT_NE(openSettings, nullptr);
    EXPECT_TRUE(openSettings->isEnabled());
    openSettings->click();
    CycleSettingsPage *settings = nullptr;
    ASSERT_TRUE(settle([&] {
        // A depth of 1 means that only the root is on the stack, so the search starts once
        // something has been pushed above it.
        QWidget *top = stack->depth() > 1 ? stack->topPage() : nullptr;
        settings = top ? testing::findIn<CycleSettingsPage>(top) : nullptr;
        return settings != nullptr;
    }));
    // A daily reminder of hers is scheduled first.
    settings->switchFor(u"یادآوری ثبت روزانه"_s)->click();
    // The reminder has to exist before the deletion, or the final check for an empty schedule
    // would pass without proving anything.
    ASSERT_TRUE(settle([&] { return !notifications->scheduled.isEmpty() && !machine->state().isBusy(); }));
    // A click lands on the row once it is laid out (a release outside a row does not press it).
    QWidget *deleteAll = nullptr;
    ASSERT_TRUE(settle([&] {
        deleteAll = settings->deleteEntry();
        return deleteAll && deleteAll->isVisible() && deleteAll->rect().contains(QPoint(5, 5));
    }));
    // The button is given as the one released, while the set of buttons still held is empty, as Qt
    // reports a release. The point (5, 5) is the one just checked to lie inside the row.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    // sendEvent delivers synchronously and does not take ownership, which suits an event that
    // lives on the stack.
    QCoreApplication::sendEvent(deleteAll, &release);
    QAbstractButton *confirm = nullptr;
    ASSERT_TRUE(
        settle([&] { return (confirm = testing::dialogButton(settings->window(), u"حذف کامل"_s)) != nullptr; }));
    confirm->click();
    ASSERT_TRUE(settle([&] { return machine->state().cycles.isEmpty() && !machine->state().isBusy(); }));
    EXPECT_TRUE(wait(repository->getCycles(u"u1"_s)).isEmpty());
    EXPECT_TRUE(wait(repository->getDayLogs(u"u1"_s)).isEmpty());
    EXPECT_TRUE(notifications->scheduled.isEmpty());

    home->select(CycleSection::history);
    auto *history = testing::findIn<CycleHistoryView>(home->sectionPage(CycleSection::history));
    ASSERT_NE(history, nullptr);
    // An absent list and a list with no rows both count as an empty history.
    EXPECT_TRUE(history->cards() == nullptr || history->cards()->rowCount() == 0);
}

} // namespace
} // namespace vevuvi
