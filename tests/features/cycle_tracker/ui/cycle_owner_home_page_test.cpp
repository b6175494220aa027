// The owner's home: sections built on first selection, a back request on another section
// returns to today, the section bar's items, the calendar's today item, the analytics asked
// once by the sections that show them, and each new message told once.
#include "features/cycle_tracker/ui/cycle_owner_home_page.h"

#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/navigation/pop_guard.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/typography/app_text.h"
#include "features/cycle_tracker/ui/cycle_message_presenter.h"
#include "features/cycle_tracker/ui/cycle_section_pages.h"
#include "features/cycle_tracker/ui/scripted_cycle_machine.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"
#include "support/persian_text.h"
#include "support/wait_for.h"

#include <QLabel>
#include <QMouseEvent>

#include <algorithm>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::loadedCycleState;

// Shared ground for the home's tests. The scripted machine supplies the state and keeps each event
// sent to it, and the feedback controller runs on a fake clock and fake timers, so a message ages
// only when a test advances them. A home is made by probedHome(), with labels as sections, or by
// realHome(), with the real section pages.
class CycleOwnerHomeTest : public ::testing::Test {
protected:
    // The clock and timers have default member initializers, so both exist before this body hands
    // them to the controller. The controller is set through a static and so reaches beyond this
    // object.
    CycleOwnerHomeTest() { AppFeedback::setController(std::make_shared<AppFeedbackController>(clock, timers)); }
    // A test's home is a local of its body and is gone by now. Work it left queued runs here while
    // the controller is still installed; only then is the controller taken away, so the next test
    // starts without it.
    ~CycleOwnerHomeTest() override
    {
        testing::pumpTurns(5, 5);
        AppFeedback::setController(nullptr);
    }

    // The builder captures this fixture and writes to its vectors, so the home it returns must not
    // outlive the fixture.
    std::unique_ptr<CycleOwnerHomePage> probedHome()
    {
        CycleOwnerHomePage::Inputs inputs;
        inputs.machine = machine;
        inputs.buildSection = [this](CycleSection section, CycleSelectSection select) -> QWidget * {
            built.push_back(section);
            // Both vectors grow by one per build, so selects[i] is the callback given to the
            // section in built[i]; the first pair belongs to today.
            selects.push_back(std::move(select));
            return new QLabel(enumName(section));
        };
        return std::make_unique<CycleOwnerHomePage>(inputs);
    }
    // With no buildSection given, the home makes its own CycleSectionPage widgets, which pageOf()
    // relies on.
    std::unique_ptr<CycleOwnerHomePage> realHome()
    {
        return std::make_unique<CycleOwnerHomePage>(CycleOwnerHomePage::Inputs{.machine = machine});
    }
    // The cast yields null for a widget of another type, such as the labels of probedHome(). The
    // callers use the result unchecked, so they ask only on a realHome(), for today or a section
    // already selected.
    static CycleSectionPage *pageOf(CycleOwnerHomePage &home, CycleSection section)
    {
        return qobject_cast<CycleSectionPage *>(home.sectionPage(section));
    }

    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>();
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<testing::ScriptedCycleMachine> machine = std::make_shared<testing::ScriptedCycleMachine>();
    std::vector<CycleSection> built;
    std::vector<CycleSelectSection> selects;
};

TEST_F(CycleOwnerHomeTest, OpeningBuildsOnlyToday_ASectionIsBuiltOnItsFirstSelectionAndKept)
{
    auto home = probedHome();
    EXPECT_EQ(built, std::vector<CycleSection>{CycleSection::today});
    // The move goes through the callback handed to today's section, not through home->select(),
    // which shows that a section can navigate by itself.
    selects.front()(CycleSection::calendar);
    EXPECT_EQ(home->selected(), CycleSection::calendar);
    QWidget *calendar = home->sectionPage(CycleSection::calendar);
    home->select(CycleSection::today);
    home->select(CycleSection::calendar);
    // Selecting the section already on show must not build it again. After four moves (calendar,
    // today, calendar, calendar) the list still holds two entries, and the page pointer is the one
    // taken after the first move.
    home->select(CycleSection::calendar);
    EXPECT_EQ((std::vector<CycleSection>{CycleSection::today, CycleSection::calendar}), built);
    EXPECT_EQ(home->sectionPage(CycleSection::calendar), calendar);
    EXPECT_FALSE(home->isBuilt(CycleSection::insights));
    EXPECT_FALSE(home->isBuilt(CycleSection::history));
}

TEST_F(CycleOwnerHomeTest, BackOnTheCalendarReturnsToToday_ThenTheRouteMayLeave)
{
    auto home = probedHome();
    home->select(CycleSection::calendar);
    PopGuard *guard = PopGuard::holdingBack(home.get());
    ASSERT_NE(guard, nullptr);
    // The answer is no because the request is spent on moving to today. With today selected, no
    // guard holds the route any more and handleBack() has nothing left to handle.
    EXPECT_FALSE(testing::waitFor(guard->confirmLeave()));
    EXPECT_EQ(home->selected(), CycleSection::today);
    EXPECT_EQ(PopGuard::holdingBack(home.get()), nullptr);
    EXPECT_FALSE(home->handleBack());
}

TEST_F(CycleOwnerHomeTest, TheSectionBar_TheCurrentItemDoesNothing_OthersMove_ReducedMotionJumps)
{
    machine->set(loadedCycleState(false));
    auto home = realHome();
    CycleSectionBar *bar = pageOf(*home, CycleSection::today)->sectionBar();
    EXPECT_FALSE(bar->isTappable(CycleSection::today));
    bar->tap(CycleSection::today);
    EXPECT_EQ(home->selected(), CycleSection::today);
    bar->tap(CycleSection::history);
    EXPECT_EQ(home->selected(), CycleSection::history);
    EXPECT_EQ(pageOf(*home, CycleSection::history)->sectionBar()->current(), CycleSection::history);

    // This switch is static, so it is put back below. The checks in between are EXPECTs, which let
    // the test run on after a failure, so the reset is still reached.
    AppMotionPolicy::setPlatformReduceMotion(true);
    CycleSectionBar loose(CycleSection::today, {});
    loose.resize(400, 58);
    loose.setCurrent(CycleSection::insights);
    // No event is pumped between setCurrent() and these checks: the highlight must already stand
    // on its target, not be on the way to it.
    EXPECT_FALSE(loose.isAnimating());
    EXPECT_EQ(loose.highlightRect().toRect(), loose.itemRect(CycleSection::insights));
    AppMotionPolicy::setPlatformReduceMotion(false);
    // Without callbacks nothing but the current item is drawn as the current one, and nothing taps.
    EXPECT_FALSE(loose.isTappable(CycleSection::today));
}

TEST_F(CycleOwnerHomeTest, TheCalendarsTodayItem_SelectsTodayFirst_AndTheAnalyticsSectionsAskOnce)
{
    CycleTrackingState state = loadedCycleState(false);
    // Another day than the expected 15th is selected, so that choosing today has to send a date
    // change.
    state.selectedDate = DateTime::local(2025, 6, 20);
    machine->set(state);
    auto home = realHome();
    home->select(CycleSection::calendar);
    pageOf(*home, CycleSection::calendar)->sectionBar()->tap(CycleSection::today);
    EXPECT_EQ(home->selected(), CycleSection::today);
    testing::pumpUntil([&] { return machine->sent<CycleTrackingDateChanged>() == 1; });
    // This must stop the test when nothing was sent: the search below would then return rend(),
    // which may not be dereferenced.
    ASSERT_EQ(machine->sent<CycleTrackingDateChanged>(), 1);
    // The calendar also asks for its month; the date change is the one that selects today.
    const auto dateChange = std::find_if(machine->events.rbegin(), machine->events.rend(), [](const auto &event) {
        return std::holds_alternative<CycleTrackingDateChanged>(event);
    });
    EXPECT_EQ(std::get<CycleTrackingDateChanged>(*dateChange).date, DateTime::local(2025, 6, 15));

    // Insights is selected twice and history once, yet two requests are expected and not three,
    // since coming back to a section asks nothing new.
    home->select(CycleSection::insights);
    home->select(CycleSection::today);
    home->select(CycleSection::insights);
    home->select(CycleSection::history);
    // A fixed number of turns is pumped instead of waiting for the second request, so that a late
    // third one would be counted too.
    testing::pumpTurns(5, 5);
    EXPECT_EQ(machine->sent<CycleAnalyticsRequested>(), 2);
}

TEST_F(CycleOwnerHomeTest, TheTodayAppBar_NamesAnotherDay_AndOffersTheRoleChoiceWhenGiven)
{
    CycleTrackingState state = loadedCycleState(false);
    machine->set(state);
    int changes = 0;
    // The page stands alone here, without a home: its select callback is empty, and the last
    // argument is what the role choice calls.
    CycleSectionPage today(CycleSection::today, machine, {}, [&] { ++changes; });
    EXPECT_PERSIAN_EQ(today.appBar()->subtitleText()->text(), u"نمای آرام امروز"_s);
    ASSERT_NE(today.changeExperienceButton(), nullptr);
    today.changeExperienceButton()->click();
    EXPECT_EQ(changes, 1);

    state.status = CycleTrackingStatus::saving;
    // Two things change in one state: the 10th replaces today's subtitle, while the saving status
    // makes the page busy and turns its buttons off.
    state.selectedDate = DateTime::local(2025, 6, 10);
    machine->set(state);
    EXPECT_NE(today.appBar()->subtitleText()->text(), u"نمای آرام امروز"_s);
    EXPECT_TRUE(today.isBusy());
    EXPECT_FALSE(today.changeExperienceButton()->isEnabled());
    // "تنظیم ثبت‌ها" and "تنظیمات پریود" stand before the role choice, all off while busy.
    const auto tune = today.appBar()->findChild<AppIconButton *>(u"cycle-open-tracking-settings"_s);
    const auto settings = today.appBar()->findChild<AppIconButton *>(u"cycle-open-settings"_s);
    ASSERT_NE(tune, nullptr);
    ASSERT_NE(settings, nullptr);
    EXPECT_PERSIAN_EQ(settings->toolTip(), u"تنظیمات پریود"_s);
    EXPECT_FALSE(tune->isEnabled());
    EXPECT_FALSE(settings->isEnabled());

    // The calendar is given the same role callback as today and still shows no button for it.
    CycleSectionPage calendar(CycleSection::calendar, machine, {}, [&] { ++changes; });
    EXPECT_EQ(calendar.changeExperienceButton(), nullptr);
    // The calendar's bar offers "تنظیم پیش‌بینی", off while busy and on when ready.
    const auto prediction = calendar.appBar()->findChild<AppIconButton *>(u"cycle-open-prediction-settings"_s);
    ASSERT_NE(prediction, nullptr);
    EXPECT_PERSIAN_EQ(prediction->toolTip(), u"تنظیم پیش‌بینی"_s);
    EXPECT_FALSE(prediction->isEnabled());
    state.status = CycleTrackingStatus::ready;
    // Both pages follow the same machine, so one new state turns on the calendar's button and also
    // the settings button found earlier on today's bar, which must still be the same widget.
    machine->set(state);
    EXPECT_TRUE(prediction->isEnabled());
    EXPECT_TRUE(settings->isEnabled());
}

TEST_F(CycleOwnerHomeTest, EachNewMessageIsToldOnce_ForTwoSeconds_WithUndoWhileASnapshotIsHeld)
{
    CycleTrackingState state = loadedCycleState(false);
    // This message is in the state before the home exists. Its serial, 3, counts as already told,
    // so opening the home shows nothing.
    state.message = u"پیام قدیمی"_s;
    state.feedbackSerial = 3;
    machine->set(state);
    auto home = realHome();
    const auto &controller = AppFeedback::controller();
    EXPECT_FALSE(controller->currentItem().has_value());

    state.message = u"شروع خونریزی این دوره ثبت شد."_s;
    state.feedbackSerial = 4;
    state.undoSnapshot = CycleUndoSnapshot(u"u1"_s, {}, {});
    machine->set(state);
    ASSERT_TRUE(controller->currentItem().has_value());
    EXPECT_PERSIAN_EQ(controller->currentItem()->message, u"شروع خونریزی این دوره ثبت شد."_s);
    ASSERT_TRUE(controller->currentItem()->actionLabel.has_value());
    EXPECT_EQ(*controller->currentItem()->actionLabel, u"برگردان"_s);
    // The action is called directly, without a click on the pill. The undo event may reach the
    // machine some turns later, hence the wait.
    controller->currentItem()->onAction();
    testing::pumpUntil([&] { return machine->sent<CycleTrackingUndoRequested>() == 1; });
    EXPECT_EQ(machine->sent<CycleTrackingUndoRequested>(), 1);

    // The same serial again is not told again; after two seconds the message is gone.
    controller->dismiss();
    machine->set(state);
    EXPECT_FALSE(controller->currentItem().has_value());
    state.feedbackSerial = 5;
    state.message = u"آخرین تغییر برگردانده شد."_s;
    // Without a snapshot there is nothing to undo, so the next message must come without an
    // action.
    state.undoSnapshot.reset();
    machine->set(state);
    ASSERT_TRUE(controller->currentItem().has_value());
    EXPECT_FALSE(controller->currentItem()->actionLabel.has_value());
    // The pill adds its morph to the time a message stays.
    const auto morph = AppFeedbackController::morphLength;
    // Traced with a stay of 2000 ms plus the morph: at 1900 plus the morph the message still
    // shows, and 200 ms later, at 2100 plus the morph, it is gone.
    timers->advance(std::chrono::milliseconds(1900) + morph);
    EXPECT_TRUE(controller->currentItem().has_value());
    timers->advance(std::chrono::milliseconds(200));
    EXPECT_FALSE(controller->currentItem().has_value());

    // Over the log page: three seconds.
    home->messages()->setOverLogPage(true);
    // The text is the same as in the message before; the new serial alone makes it a new message.
    // The two steps below fall on either side of 3000 ms plus the morph.
    state.feedbackSerial = 6;
    machine->set(state);
    timers->advance(std::chrono::milliseconds(2900) + morph);
    EXPECT_TRUE(controller->currentItem().has_value());
    timers->advance(std::chrono::milliseconds(200));
    EXPECT_FALSE(controller->currentItem().has_value());
}

} // namespace
} // namespace vevuvi

namespace vevuvi {
namespace {

// Presses and releases the left button at the centre of the card's surface widget, which is the
// one that gets the events. sendEvent() delivers at once, so a card that acts on release has
// called back before this returns.
void clickPartnerEntry(AppCard *card)
{
    QWidget *surface = card->surfaceWidget();
    const QPointF at(surface->width() / 2.0, surface->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, surface->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(surface, &press);
    // The held buttons are empty on the release, because by then the left button is no longer
    // down.
    QMouseEvent release(QEvent::MouseButtonRelease, at, surface->mapToGlobal(at), Qt::LeftButton, {}, {});
    QCoreApplication::sendEvent(surface, &release);
}

TEST_F(CycleOwnerHomeTest, TheOverviewsPartnerEntriesOpenTheSharingPageAndTheSupportCenter)
{
    machine->set(loadedCycleState(false));
    QStringList opened;
    CycleOwnerHomePage::Inputs inputs{.machine = machine};
    // The recorded word also tells whether a widget came with the call: a null one would leave
    // "none" in the list and fail the comparison, which checks the order as well.
    inputs.onOpenSharing = [&opened](QWidget *from) { opened << (from ? u"sharing"_s : u"none"_s); };
    inputs.onOpenSupport = [&opened](QWidget *from) { opened << (from ? u"support"_s : u"none"_s); };
    CycleOwnerHomePage home(inputs);
    auto *sharing = home.findChild<AppCard *>(u"cycle-partner-sharing"_s);
    auto *support = home.findChild<AppCard *>(u"cycle-partner-support"_s);
    ASSERT_TRUE(sharing && support);
    clickPartnerEntry(sharing);
    clickPartnerEntry(support);
    EXPECT_EQ(opened, (QStringList{u"sharing"_s, u"support"_s}));
}

} // namespace
} // namespace vevuvi
