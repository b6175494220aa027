// The fitness pages in the running program: a new user turns fitness on, Today's card leads to
// the real activity log where the first activity is typed into the editor; the hero counts it,
// the history and the analytics show it under every range, its deletion is undone from the
// feedback, and after a restart it stands.
#include "program_fixture.h"

#include "core/database/account_data_isolation_manager.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/cards/today_compact_card.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/layout/lazy_row_column.h"
#include "core/design_system/motion/app_tactile_surface.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/states/state_views.h"
#include "core/shared/spawn.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/navigator_key.h"
#include "core/shell_contracts/recording_navigator.h"
#include "core/shell_contracts/router_pages.h"
#include "core/shell_contracts/today_sections.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "features/fitness/ui/pages/fitness_activity_page.h"
#include "features/fitness/ui/pages/fitness_analytics_page.h"
#include "features/fitness/ui/pages/fitness_history_page.h"
#include "features/fitness/ui/widgets/activity_editor_sheet.h"
#include "features/fitness/ui/widgets/activity_history_card.h"
#include "features/fitness/ui/widgets/fitness_ui_parts.h"

#include "support/event_pump.h"
#include "support/persian_text.h"
#include "support/test_page_stack.h"
#include "support/widget_events.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;
using testing::runLoop;

// Walks one activity through its whole life as a user would, by clicking the program's own widgets
// and waiting for their texts to change. SetUp activates account "u1" and attaches a recording
// navigator, which notes paths without showing pages, so the test opens each recorded route
// itself. settleUntil() carries almost every step: it moves the fixture's timers and the event
// loop on together until a condition holds. restartProgram() runs TearDown and SetUp again around
// a new engine, so what is seen afterwards has to come from stored data. Widgets built on the old
// container must be destroyed before that call.
class FitnessPagesInTheProgramTest : public testing::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // Activation is awaited, so the account named in pageContext() and in Today's context is
        // active before a test body starts.
        testing::waitFor(container.get<AccountDataIsolationManager>()->activateAccount(u"u1"_s));
        runLoop(20);
        navigation = container.get<NavigationService>();
        navigation->navigatorKey()->attach(&navigator);
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the navigator leaves before the base fixture takes
        // the program down.
        navigation->navigatorKey()->detach(&navigator);
        ProgramFixture::TearDown();
    }
    PageContext pageContext() const
    {
        PageContext c;
        c.scope = scope;
        c.state = std::make_shared<AppState>(state);
        c.userKey = u"u1"_s;
        c.navigation = navigation;
        return c;
    }
    // Tries up to 500 rounds of 20 ms timer time, 10 seconds in all, and stops as soon as the
    // condition holds. The condition is tested before the first round and once more for the
    // result, so it runs again after it first turns true. Predicates that assign a pointer must
    // therefore tolerate being repeated.
    template <typename Predicate>
    bool settleUntil(Predicate done)
    {
        for (int i = 0; i < 500 && !done(); ++i) {
            timers->advance(std::chrono::milliseconds(20));
            runLoop(5);
        }
        return done();
    }
    void turnFitnessOn()
    {
        auto features = scope->get<FeatureManagerBloc>();
        ASSERT_TRUE(features);
        runLoop(20);
        features->add(FeatureToggleRequested{u"sports"_s, true});
        features->add(FeatureVisibilityChanged{.featureId = u"sports"_s, .showInToday = true});
        // The condition is never true, so this deliberately runs all 500 rounds, giving the two
        // feature events the full 10 seconds of timer time to take effect. The false result is
        // expected and ignored.
        settleUntil([] { return false; });
    }
    // The engine and the notification facility are replaced between TearDown and SetUp, so that
    // the new program is built on fresh objects and nothing kept in the old ones can pass for
    // saved data. The navigator object is reused, so its calls are cleared; otherwise lastPath()
    // would still return a path from before the restart.
    void restartProgram()
    {
        TearDown();
        engine = std::make_shared<boxstore::VorrelImpl>();
        notifications = std::make_shared<testing::FakeNotificationFacility>();
        navigator.calls.clear();
        SetUp();
    }
    // An empty string means that nothing has been navigated to yet, so a wait on lastPath() simply
    // goes on.
    QString lastPath() const { return navigator.calls.empty() ? QString() : navigator.calls.back().path; }

    testing::RecordingNavigator navigator;
    std::shared_ptr<NavigationService> navigation;
};

TEST_F(FitnessPagesInTheProgramTest, TheFirstActivityIsLoggedShownInHistoryAndAnalyticsUndoneAfterDeleteAndKept)
{
    turnFitnessOn();

    // Today's fitness card, as Today builds it, opens "/life/fitness".
    QStringList opened;
    TodayContext today;
    today.page = pageContext();
    today.container = &container;
    today.clock = container.get<ClockService>();
    today.day = today.clock->now();
    today.userId = u"u1"_s;
    // Paths land in a local list instead of being routed, which lets the test read the target
    // before it opens anything.
    today.open = [&opened](const QString &path) { opened.append(path); };
    // The section may be registered under either id. The loop does not stop at a match, so the
    // last matching section is used.
    const TodaySection *section = nullptr;
    for (const TodaySection &s : TodaySections::of(container)->sections())
        if (s.featureId == u"sports"_s || s.featureId == u"fitness"_s)
            section = &s;
    ASSERT_NE(section, nullptr);
    std::unique_ptr<QWidget> card(section->build(today));
    ASSERT_NE(card, nullptr);
    card->show();
    TodayCompactCard *compact = nullptr;
    // Finding the card is not enough: the click needs its tactile surface, so both are awaited.
    ASSERT_TRUE(settleUntil([&] {
        compact = findIn<TodayCompactCard>(card.get());
        return compact && compact->card()->tactileSurface();
    }));
    testing::clickWidget(compact->card()->tactileSurface());
    // The tap may report through today.open or through the navigation service, and either is
    // accepted. If both fire, the path given to today.open decides.
    ASSERT_TRUE(settleUntil([&] { return !opened.isEmpty() || !navigator.calls.empty(); }));
    const QString target = opened.isEmpty() ? lastPath() : opened.front();
    EXPECT_EQ(target, u"/life/fitness"_s);
    card.reset();

    // The route shows the real page, once.
    auto window = std::make_unique<QWidget>();
    window->setLayoutDirection(Qt::RightToLeft);
    window->resize(1300, 900);
    // The window is laid out and counts as visible without appearing on the screen. That matters
    // later, when the confirm button is accepted only if isVisible() is true.
    window->setAttribute(Qt::WA_DontShowOnScreen);
    auto *stack = new testing::TestPageStack(window.get());
    stack->host()->resize(1300, 900);
    QWidget *routed = open(target);
    EXPECT_EQ(findIn<PlaceholderPage>(routed), nullptr);
    // findChildren() does not include the object it is called on, so the routed widget is counted
    // separately in case it is the page itself. The sum must be exactly 1.
    EXPECT_EQ(routed->findChildren<FitnessActivityPage *>().size()
                  + (qobject_cast<FitnessActivityPage *>(routed) ? 1 : 0),
              1);
    auto *page = findIn<FitnessActivityPage>(routed);
    ASSERT_NE(page, nullptr);
    // The fixture gives up its ownership of the page just opened, because the stack takes it over
    // in the next step; with two owners it would be deleted twice. This has to come before any
    // further open(), while back() is still this page.
    pages.back().release();
    stack->setRoot(routed);
    window->show();
    ASSERT_TRUE(settleUntil([&] { return page->emptyState() && page->emptyState()->actionButton(); }));

    // "ثبت اولین فعالیت": a 45-minute walk of "۳٫۵" km.
    page->emptyState()->actionButton()->click();
    ActivityEditorForm *form = nullptr;
    // The predicate also stores the form, so the pointer is set once the wait succeeds.
    ASSERT_TRUE(settleUntil([&] { return (form = stack->host()->findChild<ActivityEditorForm *>()) != nullptr; }));
    EXPECT_EQ(form->type(), FitnessActivityType::walking);
    form->quickDurationChip(45)->click();
    EXPECT_EQ(form->durationField()->text(), u"۴۵"_s);
    form->toggleDetails();
    // Typed with Persian digits and the Persian decimal separator. 3.5 km is later expected as
    // 3500.0 metres in the record and as 3.50 km in the analytics.
    form->distanceField()->setText(u"۳٫۵"_s);
    form->submitButton()->click();
    // The form's disappearance from the host shows that the editor has closed; the page's count is
    // awaited separately because it may update later.
    ASSERT_TRUE(settleUntil([&] { return stack->host()->findChild<ActivityEditorForm *>() == nullptr; }));
    ASSERT_TRUE(settleUntil([&] { return page->countText() == u"۱ ثبت"_s; }));
    // With one 45-minute walk as the only record, today's total and the week's total are both 45
    // minutes and the week has one active day.
    EXPECT_EQ(page->heroTitle(), u"۱ فعالیت امروز"_s);
    EXPECT_EQ(page->heroLine(), u"مجموع امروز: ۴۵ دقیقه"_s);
    EXPECT_EQ(page->weekActiveDaysText(), u"۱"_s);
    EXPECT_EQ(page->weekTimeText(), u"۴۵ دقیقه"_s);

    // "تاریخچه" and "تحلیل" lead to their pages, which show the walk under every range chip.
    ASSERT_NE(page->actionButton(u"تاریخچه"_s), nullptr);
    page->actionButton(u"تاریخچه"_s)->click();
    ASSERT_TRUE(settleUntil([&] { return lastPath() == u"/life/fitness/history"_s; }));
    // The click only recorded the path, so the page is opened here. The fixture keeps this page,
    // while the activity page stays alive in the window and is used again below.
    auto *history = findIn<FitnessHistoryPage>(open(u"/life/fitness/history"_s));
    ASSERT_NE(history, nullptr);
    for (const FitnessTimeRange range :
         {FitnessTimeRange::thirtyDays, FitnessTimeRange::ninetyDays, FitnessTimeRange::allTime}) {
        history->rangeChips()->chip(range)->click();
        // Both conditions are needed: from the second range on, the body already shows days from
        // the previous one, so only the chip tells that the new range has been chosen.
        ASSERT_TRUE(settleUntil([&] {
            return history->body() == FitnessHistoryPage::Body::days
                   && history->rangeChips()->chip(range)->isSelected();
        })) << int(range);
        // The row may contain the day card or be the card itself, and findChild() looks only at
        // descendants, so the cast covers the second case.
        auto *day = history->list()->row(0)->findChild<FitnessHistoryDayCard *>();
        if (!day)
            day = qobject_cast<FitnessHistoryDayCard *>(history->list()->row(0));
        ASSERT_NE(day, nullptr);
        // Comparing the whole list also proves that the day has one row and no duplicate.
        EXPECT_EQ(day->rowTitles(), QStringList{u"پیاده‌روی"_s});
    }
    page->actionButton(u"تحلیل"_s)->click();
    ASSERT_TRUE(settleUntil([&] { return lastPath() == u"/life/fitness/analytics"_s; }));
    auto *analytics = findIn<FitnessAnalyticsPage>(open(u"/life/fitness/analytics"_s));
    ASSERT_NE(analytics, nullptr);
    for (const FitnessTimeRange range : {FitnessTimeRange::sevenDays, FitnessTimeRange::thirtyDays,
                                         FitnessTimeRange::ninetyDays, FitnessTimeRange::allTime}) {
        analytics->rangeChips()->chip(range)->click();
        ASSERT_TRUE(settleUntil([&] {
            return analytics->body() == FitnessAnalyticsPage::Body::content
                   && analytics->rangeChips()->chip(range)->isSelected();
        })) << int(range);
        const auto cards = analytics->overviewCards();
        // The highest index read below is 5, so at least six cards must exist before any of them
        // is touched.
        ASSERT_GE(cards.size(), 6);
        EXPECT_EQ(cards[2].first, u"۱"_s);
        EXPECT_EQ(cards[1].first, u"۴۵ دقیقه"_s);
        // The expected text begins with a left-to-right mark, which keeps the number and its unit
        // in order inside right-to-left text. It is part of the comparison, so leaving it out
        // would fail the check.
        EXPECT_EQ(cards[5].first, u"\u200E۳٫۵۰ km"_s);
    }

    // The card's delete, confirmed, then the feedback's "بازگردانی".
    const std::shared_ptr<AppFeedbackController> feedback = container.get<AppFeedbackController>();
    // Overlays still open are closed first, because the search for the confirm button below covers
    // everything under the host.
    stack->host()->dismissAll();
    runLoop(5);
    auto *activityCard = page->list()->row(0)->findChild<ActivityHistoryCard *>();
    if (!activityCard)
        activityCard = qobject_cast<ActivityHistoryCard *>(page->list()->row(0));
    ASSERT_NE(activityCard, nullptr);
    // Taken as a copy, because the card goes away with the deletion and the window with the
    // restart, while the id and creation time are compared at the very end.
    const FitnessActivity logged = activityCard->activity();
    EXPECT_EQ(logged.distanceMeters, 3500.0);
    EXPECT_EQ(logged.duration, Duration(std::chrono::minutes(45)));
    activityCard->remove();
    AppButton *confirm = nullptr;
    // remove() asks before it deletes, so the test waits for a visible button with the delete
    // label. Hidden buttons with that label are passed over.
    ASSERT_TRUE(settleUntil([&] {
        for (AppButton *button : stack->host()->findChildren<AppButton *>())
            if (button->isVisible() && button->label() == u"حذف"_s)
                confirm = button;
        return confirm != nullptr;
    }));
    confirm->click();
    // The empty state returns only when the list has no records left, which shows that the
    // deletion went through before the undo is tried.
    ASSERT_TRUE(settleUntil([&] { return page->emptyState() != nullptr; }));
    ASSERT_TRUE(settleUntil([&] {
        // The label is optional, and an item without one never equals the expected text, so
        // feedback that offers no action is skipped.
        return feedback->currentItem()
               && feedback->currentItem()->actionLabel == std::optional<QString>(u"بازگردانی"_s);
    }));
    feedback->currentItem()->onAction();
    ASSERT_TRUE(settleUntil([&] { return page->countText() == u"۱ ثبت"_s; }));

    // After a restart the walk stands, with its id.
    window.reset();
    runLoop(5);
    restartProgram();
    // The feature is not switched on again; the page is reached directly by its route.
    auto *again = findIn<FitnessActivityPage>(open(u"/life/fitness"_s));
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(settleUntil([&] { return again->countText() == u"۱ ثبت"_s; }));
    auto *kept = again->list()->row(0)->findChild<ActivityHistoryCard *>();
    if (!kept)
        kept = qobject_cast<ActivityHistoryCard *>(again->list()->row(0));
    ASSERT_NE(kept, nullptr);
    // The same id and creation time show that undo brought back the original record rather than
    // logging a similar one, and that this record was stored.
    EXPECT_EQ(kept->activity().id, logged.id);
    EXPECT_EQ(kept->activity().createdAt, logged.createdAt);
}

} // namespace
} // namespace vevuvi
