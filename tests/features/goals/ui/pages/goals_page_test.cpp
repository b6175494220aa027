/*
 * Runs GoalsPage in an overlay window on top of the fixture's bloc and goal store, and checks what
 * the user would see: skeleton, empty state, error, sections by status, lazily built cards,
 * deletion and the partner scopes. Tests usually store goals first, open the page at a chosen
 * width, and let both the bloc and the window settle before reading widgets. Later changes go in
 * through bloc events or clicks and need settling again before the page shows them. The partner
 * tests build their own cubit on a fake server and close it at the end.
 */
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/inputs/app_segmented_control.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/layout/lazy_row_column.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/motion/app_shared_element.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/first_frame_gate.h"
#include "core/shared/shared_future.h"
#include "features/goals/presentation/goal_bloc_fixture.h"
#include "features/goals/presentation/goal_partner_cubit.h"
#include "features/goals/ui/pages/goals_page.h"
#include "features/goals/ui/pages/goals_page_sections.h"
#include "features/goals/ui/widgets/goal_card.h"
#include "features/goals/ui/widgets/goal_partner_surface.h"
#include "features/tasks/presentation/partner/partner_service_fakes.h"
#include "features/tasks/ui/overlay_window.h"
#include "support/fake_timer_source.h"
#include "support/lazy_rows.h"
#include "support/persian_text.h"
#include "support/row_lines.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::OverlayWindow;
using testing::Running;

// Goals whose listing fails.
class UnreadableGoals final : public GoalRepository {
public:
    // Everything except the listing is harmless here, so an error seen on the page can only come
    // from getGoals().
    std::optional<Goal> getById(const QString &) override { return std::nullopt; }
    QList<Goal> getGoals(bool) override { throw std::runtime_error("goal box unreadable"); }
    WatchHandle watchGoals(bool, GoalsListener, ErrorListener) override { return {}; }
    Goal create(const Goal &goal) override { return goal; }
    Goal update(const Goal &goal) override { return goal; }
    void deleteGoal(const QString &) override {}
};

// Owns the window and records what the page reports: the ids of opened goals and the number of
// create requests.
class GoalsPageTest : public testing::GoalBlocFixture {
protected:
    void SetUp() override
    {
        GoalBlocFixture::SetUp();
        // Time stands still at 15 June 2025, 10:00, so a target of 20 June stays five days away
        // however long a test runs.
        clock->setAutoAdvance(Duration(0));
        clock->setNow(DateTime::local(2025, 6, 15, 10, 0));
    }
    void TearDown() override
    {
        // The window goes before the base class is torn down, so that no page is left listening to
        // a bloc that is being dismantled.
        window.reset();
        GoalBlocFixture::TearDown();
    }

    void storeWith(const QString &id, GoalStatus status, std::optional<DateTime> target = std::nullopt)
    {
        GoalFields fields = testing::goalFields(id, u"هدف "_s + id);
        fields.status = status;
        // A goal with a target gets a start on 1 January 2025, so the start cannot fall after the
        // target dates used here.
        if (target)
            fields.startDate = DateTime::local(2025, 1, 1);
        fields.targetDate = target;
        storeGoal(std::move(fields));
    }

    // Opens a page without a partner cubit, on the given bloc or else on the fixture's. A second
    // call replaces the window, so a page returned earlier must not be used after it. The bloc is
    // settled first and the window second, because the widgets can only follow a state that has
    // already arrived.
    GoalsPage *open(int width, std::shared_ptr<GoalBloc> machine = nullptr)
    {
        window = std::make_unique<OverlayWindow>(width);
        GoalsPageConfig config;
        config.onOpenGoal = [this](const QString &id) { opened << id; };
        config.onCreateGoal = [this] { ++creates; };
        auto *page = new GoalsPage(std::move(config), machine ? machine : bloc, nullptr, clock);
        window->setContent(page);
        settle();
        OverlayWindow::settle();
        return page;
    }

    std::unique_ptr<OverlayWindow> window;
    QStringList opened;
    int creates = 0;
};

TEST_F(GoalsPageTest, ASkeletonWhileLoading_TheEmptyStateWithItsFiveSuggestionsEachCreating)
{
    // Built by hand instead of with open(), which would settle the bloc and so pass over the
    // skeleton this test wants to see.
    window = std::make_unique<OverlayWindow>(700);
    auto *page = new GoalsPage(GoalsPageConfig{{}, [this] { ++creates; }}, bloc, nullptr, clock);
    // isHidden() reads the widget's own flag, so it works before the page is in a shown window;
    // isVisible() would be false for all of them.
    EXPECT_FALSE(page->skeleton()->isHidden());
    EXPECT_TRUE(page->emptyView()->isHidden());
    window->setContent(page);
    settle();
    OverlayWindow::settle();
    EXPECT_TRUE(page->skeleton()->isHidden());
    ASSERT_FALSE(page->emptyView()->isHidden());
    const QList<AppSelectionChip *> chips = page->emptyView()->findChildren<AppSelectionChip *>();
    ASSERT_EQ(chips.size(), 5);
    chips.last()->click();
    EXPECT_EQ(creates, 1);
    EXPECT_TRUE(page->sections().isEmpty());
}

TEST_F(GoalsPageTest, TheSuggestionsStandCentredOnEachLine_AtMost620Wide)
{
    // The widths cover a phone, where the suggestions wrap, and a wide window, where the limit of
    // 620 matters because far more room is available.
    for (const int width : {390, 700, 1280}) {
        GoalsPage *page = open(width);
        ASSERT_FALSE(page->emptyView()->isHidden());
        const QWidget *row = page->emptyView()->findChild<QWidget *>(u"goals-empty-chips"_s);
        ASSERT_NE(row, nullptr);
        EXPECT_LE(row->width(), 620) << width;
        const QList<int> imbalances = testing::lineImbalances(row);
        ASSERT_FALSE(imbalances.isEmpty()) << width;
        // One unit of difference is allowed because an odd amount of free space cannot be halved:
        // 101 pixels split into 50 and 51.
        for (const int imbalance : imbalances)
            EXPECT_LE(std::abs(imbalance), 1) << width;
        // Without a wrapped row the check would cover a single line only, so the narrow width has
        // to produce several.
        if (width == 390) {
            EXPECT_GT(imbalances.size(), 1) << "a phone wraps the suggestions";
        }
    }
}

// Opened while the start holds the first frame, the page shows its skeleton and reads nothing
// until the gate opens; then it lists the stored goals.
TEST_F(GoalsPageTest, OpenedDuringTheStart_PaintsTheSkeletonFirstAndReadsOnceTheGateOpens)
{
    storeWith(u"a"_s, GoalStatus::active, DateTime::local(2025, 6, 20));
    // The gate is shared by the whole process. The destructor opens it even when a failed ASSERT
    // leaves the test early, so the tests that follow are not left waiting.
    struct HeldGate {
        HeldGate() { FirstFrameGate::shared().hold(std::chrono::minutes(1)); }
        ~HeldGate() { FirstFrameGate::shared().open(); }
    };
    // Constructed in place, because a temporary HeldGate would open the gate again when destroyed.
    // The optional lets the test open the gate at a chosen moment through reset().
    std::optional<HeldGate> held{std::in_place};
    GoalsPage *page = open(1100);
    // open() has already settled the bloc and the window, so a status of initial here means the
    // page is being held back and not merely slow.
    EXPECT_EQ(bloc->state().status, GoalViewStatus::initial);
    EXPECT_FALSE(page->skeleton()->isHidden());
    EXPECT_TRUE(page->sections().isEmpty());
    EXPECT_TRUE(page->emptyView()->isHidden());

    held.reset();
    settle();
    OverlayWindow::settle();
    EXPECT_EQ(bloc->state().status, GoalViewStatus::ready);
    EXPECT_TRUE(page->skeleton()->isHidden());
    EXPECT_NE(page->cardFor(u"a"_s), nullptr);
}

TEST_F(GoalsPageTest, AFailedFirstLoad_ShowsTheErrorWithARetry)
{
    // A copy of the dependencies with only the repository replaced; the fixture's own bloc keeps
    // working on the real test store.
    GoalBloc::Dependencies broken = dependencies;
    broken.repository = std::make_shared<UnreadableGoals>();
    auto failing = std::make_shared<GoalBloc>(broken);
    GoalsPage *page = open(700, failing);
    // This bloc is separate from the fixture's, so the test waits for its own event queue to drain
    // before looking for the error.
    testing::pumpUntil([&] { return failing->pendingEvents() == 0; });
    OverlayWindow::settle();
    ASSERT_FALSE(page->errorView()->isHidden());
    auto *error = page->errorView()->findChild<ErrorState *>();
    ASSERT_NE(error, nullptr);
    EXPECT_PERSIAN_EQ(error->titleText()->text(), u"هدف‌ها بارگیری نشدند"_s);
    EXPECT_PERSIAN_EQ(error->retryButton()->text(), u"تلاش دوباره"_s);
    // Created by this test, so it is closed here as well.
    failing->close();
}

TEST_F(GoalsPageTest, SectionsByStatus_DraftsNeedADecision_FinishedFoldedWhileOthersShow)
{
    storeWith(u"a"_s, GoalStatus::active, DateTime::local(2025, 6, 20));
    storeWith(u"d"_s, GoalStatus::draft);
    storeWith(u"p"_s, GoalStatus::paused);
    storeWith(u"c"_s, GoalStatus::completed);
    GoalsPage *page = open(1100);

    const QList<GoalSection *> sections = page->sections();
    // Four goals make three sections, because the draft and the paused goal share the one that
    // asks for a decision.
    ASSERT_EQ(sections.size(), 3);
    EXPECT_PERSIAN_EQ(sections[0]->title(), u"هدف‌های فعال"_s);
    EXPECT_PERSIAN_EQ(sections[0]->subtitleText()->text(), u"۱ مقصد در حال حرکت"_s);
    EXPECT_PERSIAN_EQ(sections[1]->title(), u"نیازمند تصمیم"_s);
    EXPECT_NE(sections[1]->cardFor(u"d"_s), nullptr);
    EXPECT_NE(sections[1]->cardFor(u"p"_s), nullptr);
    EXPECT_PERSIAN_EQ(sections[2]->title(), u"پایان‌یافته‌ها"_s);
    // Finished goals start folded only because other sections are present; when they are alone on
    // the page, their section starts open.
    EXPECT_FALSE(sections[2]->isExpanded());
    EXPECT_TRUE(sections[0]->isExpanded());
    // Active, near the deadline, drafts, completed: the paused goal counts nowhere.
    EXPECT_EQ(page->summary()->counts(), (QStringList{u"۱"_s, u"۱"_s, u"۱"_s, u"۱"_s}));
    // A width of 1100 gives two columns, while the test with many goals relies on a single one at
    // 390.
    EXPECT_EQ(sections[0]->columns(), 2);

    GoalCard *card = page->cardFor(u"a"_s);
    ASSERT_NE(card, nullptr);
    // The tap handler is called directly, which checks the wiring from the card to onOpenGoal
    // without depending on mouse positions.
    card->inputs().onTap();
    EXPECT_EQ(opened, QStringList{u"a"_s});
}

// The goal ids of the built cards of a section, in order.
QStringList builtGoalIds(GoalSection *section)
{
    QStringList out;
    // Only rows that are already built have widgets, so goals further down are missing from the
    // result until they have been scrolled to.
    for (int r = 0; r < section->rows()->builtCount(); ++r) {
        for (GoalCard *card : section->rows()->builtRow(r)->findChildren<GoalCard *>())
            out << card->inputs().goal.id();
    }
    return out;
}

// Returns null when no built row holds the goal. That does not mean the goal is gone: its row may
// simply not have been built yet.
GoalCard *builtCard(GoalSection *section, const QString &id)
{
    for (int r = 0; r < section->rows()->builtCount(); ++r) {
        for (GoalCard *card : section->rows()->builtRow(r)->findChildren<GoalCard *>()) {
            if (card->inputs().goal.id() == id)
                return card;
        }
    }
    return nullptr;
}

TEST_F(GoalsPageTest, ManyGoals_AScreenOfCardsIsBuilt_OffScreenChangesShowWhenReached_InTabOrder)
{
    // The number is padded to three digits, giving g000 to g299. The same pattern is used further
    // down to compute ids.
    for (int i = 0; i < 300; ++i)
        storeWith(u"g%1"_s.arg(i, 3, 10, QChar(u'0')), GoalStatus::active);
    GoalsPage *page = open(390);
    auto *scroll = page->findChild<QScrollArea *>(u"goals-scroll"_s);
    ASSERT_NE(scroll, nullptr);
    ASSERT_FALSE(page->sections().isEmpty());
    GoalSection *active = page->sections().first();
    // With one column each row holds one goal, so the row counts and indexes below can be read as
    // goal counts.
    ASSERT_EQ(active->columns(), 1);
    LazyRowColumn *rows = active->rows();
    ASSERT_EQ(rows->rowCount(), 300);
    // Rows 0 to first - 1 exist at this point, which makes builtRow(first) the first one that Tab
    // has to bring into being.
    const int first = rows->builtCount();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 20) << "only the cards the window reaches";
    // The scroll range at this stage rests mostly on estimated heights for rows not yet built; it
    // is compared with the real range at the end.
    const int rangeBefore = scroll->verticalScrollBar()->maximum();

    // Tab past the last built card goes on to the next row's card, Shift+Tab comes back.
    const QList<QWidget *> lastStops = testing::lazy_rows::tabStops(rows->builtRow(first - 1));
    ASSERT_FALSE(lastStops.isEmpty());
    // Keyboard focus needs an active window; without it hasFocus() and focusWidget() would not
    // report the card.
    window->window->activateWindow();
    lastStops.last()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(lastStops.last()->hasFocus());
    QTest::keyClick(lastStops.last(), Qt::Key_Tab);
    OverlayWindow::settle();
    // Tab alone has to build the next row. The ASSERT also guards builtRow(first), which has
    // nothing to return otherwise.
    ASSERT_GT(rows->builtCount(), first);
    const QList<QWidget *> nextStops = testing::lazy_rows::tabStops(rows->builtRow(first));
    ASSERT_FALSE(nextStops.isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), nextStops.first());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    OverlayWindow::settle();
    EXPECT_EQ(QApplication::focusWidget(), lastStops.last());

    // Two goals far below the built cards: one renamed, one deleted, while a card has the focus.
    const QPointer<QWidget> focused = lastStops.last();
    const QStringList built = builtGoalIds(active);
    QStringList unbuilt;
    // Candidates are g299, g259, g219 and so on. The stride of 40 steps over a short block of
    // built cards: if g299 is already built, g259 and g219 are taken instead.
    for (int i = 299; i >= 0 && unbuilt.size() < 2; i -= 40) {
        const QString id = u"g%1"_s.arg(i, 3, 10, QChar(u'0'));
        if (!built.contains(id))
            unbuilt << id;
    }
    ASSERT_EQ(unbuilt.size(), 2);
    send(GoalUpdateRequested{goal(unbuilt[0]).copyWith({.title = u"مقصد تازه"_s}), std::nullopt});
    settle();
    send(GoalDeleteRequested{unbuilt[1]});
    settle();
    OverlayWindow::settle();
    // The section and its rows are read again, so that the checks do not rest on pointers taken
    // before the updates.
    active = page->sections().first();
    rows = active->rows();
    EXPECT_EQ(rows->rowCount(), 299);
    EXPECT_LT(rows->builtCount(), 40) << "the changes built no far cards";
    ASSERT_FALSE(focused.isNull());
    EXPECT_EQ(QApplication::focusWidget(), focused.data()) << "the focused card keeps the focus";

    testing::lazy_rows::scrollToTheEnd(scroll);
    // After scrolling to the end every row is built, so the id list and the tab order below cover
    // the whole section: 300 goals less the deleted one.
    EXPECT_EQ(rows->builtCount(), 299);
    const QStringList all = builtGoalIds(active);
    EXPECT_EQ(all.size(), 299);
    EXPECT_FALSE(all.contains(unbuilt[1]));
    // A set drops duplicates, so an equal size proves that no goal was built twice.
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), 299) << "each goal once";
    GoalCard *renamed = builtCard(active, unbuilt[0]);
    ASSERT_NE(renamed, nullptr);
    // The rename happened while this card did not exist, so the card must take the current title
    // when it is built.
    EXPECT_EQ(renamed->titleText()->text(), u"مقصد تازه"_s);
    // The range may drift by a twentieth, for example 1500 on 30000. The one deleted card fits
    // well within that, while badly estimated row heights would not.
    EXPECT_NEAR(scroll->verticalScrollBar()->maximum(), rangeBefore, rangeBefore / 20)
        << "the stand-ins were sized from the built cards";
    // Qt puts new widgets at the end of the focus chain, so rows built late need explicit
    // ordering. Each neighbouring pair is checked: the last stop of one row must lead to the first
    // stop of the next.
    for (int r = 1; r < rows->builtCount(); ++r) {
        const QList<QWidget *> above = testing::lazy_rows::tabStops(rows->builtRow(r - 1));
        const QList<QWidget *> below = testing::lazy_rows::tabStops(rows->builtRow(r));
        ASSERT_FALSE(above.isEmpty());
        ASSERT_FALSE(below.isEmpty());
        EXPECT_EQ(testing::lazy_rows::nextTabStop(above.last()), below.first()) << r;
    }
    // Index 298 is the last of the 299 remaining rows.
    QWidget *last = rows->builtRow(298);
    scroll->ensureWidgetVisible(last, 0, 0);
    OverlayWindow::settle();
    // The visible region is empty for a widget clipped away by the scroll area, so this proves
    // that the end of the list can really be reached.
    EXPECT_FALSE(last->visibleRegion().isEmpty()) << "the last card is on screen";
}

TEST_F(GoalsPageTest, OnlyFinishedGoals_TheirSectionStartsOpen)
{
    storeWith(u"c"_s, GoalStatus::completed);
    storeWith(u"x"_s, GoalStatus::abandoned);
    GoalsPage *page = open(390);
    ASSERT_EQ(page->sections().size(), 1);
    // Completed and abandoned goals share one section. Folded, it would leave the page without a
    // single visible card.
    EXPECT_TRUE(page->sections()[0]->isExpanded());
    EXPECT_EQ(page->sections()[0]->cards().size(), 2);
}

TEST_F(GoalsPageTest, ASectionFoldsWithItsArrow_TheCardFliesUnderItsGoal_ThePageRevealsOnce)
{
    storeWith(u"a"_s, GoalStatus::active);
    GoalsPage *page = open(700);
    // value(0) yields null for an empty list, so the ASSERT reports a missing section where
    // sections()[0] would break the run.
    GoalSection *active = page->sections().value(0);
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->arrowAngle(), 180);
    EXPECT_FALSE(active->foldBox()->isHidden());
    // The state is read straight after toggle(), with no settling: the angle goes from 180 to 0
    // and the box is hidden at once.
    active->toggle();
    EXPECT_FALSE(active->isExpanded());
    EXPECT_EQ(active->arrowAngle(), 0);
    EXPECT_TRUE(active->foldBox()->isHidden());
    active->toggle();
    EXPECT_FALSE(active->foldBox()->isHidden());

    ASSERT_NE(page->cardFor(u"a"_s)->sharedElement(), nullptr);
    // The tag has to match what the shared helper builds from the feature name and the goal id, so
    // that another place using the helper arrives at the same one.
    EXPECT_EQ(page->cardFor(u"a"_s)->sharedElement()->tag(), AppSharedElementTags::featureCard(u"goals"_s, u"a"_s));
    auto *reveal = page->findChild<AppFirstVisibleReveal *>();
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->contextKey(), u"feature:goals"_s);
}

TEST_F(GoalsPageTest, DeleteOnlyOnConfirmation_NoDeleteWhileSaving)
{
    storeWith(u"a"_s, GoalStatus::active);
    GoalsPage *page = open(700);
    ASSERT_NE(page->cardFor(u"a"_s)->menuButton(), nullptr);

    // confirmDelete() stays pending until the dialog is answered. Running keeps it going while the
    // test finds and clicks the buttons.
    Running<void> cancelled(page->confirmDelete(goal(u"a"_s)));
    OverlayWindow::settle();
    ASSERT_NE(window->buttonInTop(u"انصراف"_s), nullptr);
    window->buttonInTop(u"انصراف"_s)->click();
    settle();
    EXPECT_TRUE(cancelled.done());
    // Cancelling must complete the call as well, but leave the goal in the store.
    EXPECT_TRUE(goals->getById(u"a"_s));

    // A save held half-way: the cards offer no delete meanwhile.
    SharedFuture<> hold;
    // The update waits on this gate, which keeps the bloc in its saving state for as long as the
    // test needs.
    updateGoal->gate = hold;
    GoalFields renamed = goal(u"a"_s).fields();
    renamed.title = u"نام تازه"_s;
    bloc->add(GoalUpdateRequested{Goal::create(renamed), std::nullopt});
    // The wait ends at the saving status and not at a finished save, which cannot come before
    // hold.complete().
    ASSERT_TRUE(testing::pumpUntil([&] { return bloc->state().status == GoalViewStatus::saving; }));
    // The card stays on the page during the save but loses its menu, and with it the way to
    // delete. The menu is back once the save is through.
    EXPECT_EQ(page->cardFor(u"a"_s)->menuButton(), nullptr);
    hold.complete();
    settle();
    ASSERT_NE(page->cardFor(u"a"_s)->menuButton(), nullptr);

    Running<void> confirmed(page->confirmDelete(goal(u"a"_s)));
    OverlayWindow::settle();
    window->buttonInTop(u"حذف دائمی"_s)->click();
    settle();
    OverlayWindow::settle();
    EXPECT_TRUE(confirmed.done());
    EXPECT_FALSE(goals->getById(u"a"_s));
    // The only goal is gone, so the page has to fall back to its empty state.
    EXPECT_FALSE(page->emptyView()->isHidden());
}

TEST_F(GoalsPageTest, TheCreateControlFollowsTheWidth_NoneInThePartnerScope)
{
    // The two widths lie on either side of 1024. From there up the create control is the button in
    // the bar, below it the floating one.
    for (const int width : {390, 1500}) {
        GoalsPage *page = open(width);
        ASSERT_NE(page->createControl(), nullptr) << width;
        EXPECT_EQ(page->createControl() == page->barCreateButton(), width >= 1024) << width;
        page->setOwnershipScope(GoalOwnershipScope::shared);
        EXPECT_PERSIAN_EQ(page->floatingButton()->text(), u"هدف مشترک"_s);
        page->setOwnershipScope(GoalOwnershipScope::partner);
        // In the partner scope there is nothing to create, so createControl() is null and both
        // buttons are hidden, whichever the width had chosen.
        EXPECT_EQ(page->createControl(), nullptr) << width;
        EXPECT_TRUE(page->floatingButton()->isHidden());
        EXPECT_TRUE(page->barCreateButton()->isHidden());
    }
}

TEST_F(GoalsPageTest, WithAPartnerSpace_TheScopesCountInPersianDigits_AnOwnGoalCanBeShown)
{
    storeWith(u"a"_s, GoalStatus::active);
    storeWith(u"b"_s, GoalStatus::active);
    // The fakes keep a pointer to this server, so it is declared before the cubit that uses them,
    // and the cubit is closed before the test returns.
    testing::PartnerServer server;
    server.sharedGoals = {PartnerSharedGoal{.id = u"s1"_s, .title = u"سفر"_s, .progress = 40},
                          PartnerSharedGoal{.id = u"s2"_s, .title = u"خانه"_s, .completed = true}};
    // Only goal a has a share item, so only its card may offer the toggle; goal b must show none.
    server.items = {PartnerShareItem{.featureId = u"goals"_s, .recordId = u"a"_s}};
    auto partner = std::make_shared<GoalPartnerCubit>(
        std::make_shared<testing::FakePartners>(&server), std::make_shared<testing::FakeSharedLife>(&server),
        std::make_shared<testing::FakeSharing>(&server), std::make_shared<testing::FakeInvalidations>(),
        std::make_shared<testing::FakeTimerSource>());
    // The window is set up by hand because open() passes no partner cubit.
    window = std::make_unique<OverlayWindow>(700);
    auto *page = new GoalsPage(GoalsPageConfig{}, bloc, partner, clock);
    window->setContent(page);
    testing::waitFor(partner->load());
    settle();
    OverlayWindow::settle();

    ASSERT_NE(page->ownershipSelector()->control(), nullptr);
    const QList<AppSegment> segments = page->ownershipSelector()->control()->segments();
    ASSERT_EQ(segments.size(), 3);
    // Both shared goals count, the completed one included, which gives 2. The partner has none of
    // their own, and that zero is written out too.
    EXPECT_PERSIAN_EQ(segments[1].label, u"مشترک ۲"_s);
    EXPECT_PERSIAN_EQ(segments[2].label, u"همراه ۰"_s);
    ASSERT_NE(page->cardFor(u"a"_s)->shareToggle(), nullptr);
    EXPECT_EQ(page->cardFor(u"b"_s)->shareToggle(), nullptr);
    page->cardFor(u"a"_s)->shareToggle()->click();
    // The click only starts the request, so the test pumps until the decision has reached the
    // server.
    testing::pumpUntil([&] { return !server.decisions.isEmpty(); });
    EXPECT_EQ(server.decisions, QList<PartnerShareDecision>{PartnerShareDecision::shared});

    // The shared scope shows the surface; its create control opens the shared-goal editor.
    page->setOwnershipScope(GoalOwnershipScope::shared);
    OverlayWindow::settle();
    ASSERT_NE(page->partnerSurface(), nullptr);
    EXPECT_FALSE(page->partnerSurface()->isHidden());
    EXPECT_EQ(page->partnerSurface()->shownKind(), u"shared"_s);
    ASSERT_EQ(page->partnerSurface()->sharedCards().size(), 2);
    EXPECT_EQ(page->partnerSurface()->sharedCards()[1]->goal().id, u"s2"_s);
    ASSERT_NE(page->createControl(), nullptr);
    page->floatingButton()->click();
    OverlayWindow::settle();
    ASSERT_NE(window->top(), nullptr);
    auto *editor = window->top()->findChild<GoalSharedGoalEditorSheet *>();
    ASSERT_NE(editor, nullptr);
    // Opened from the create control, the editor must start a new shared goal and not edit one of
    // the two listed.
    EXPECT_TRUE(editor->isCreating());
    EXPECT_EQ(creates, 0);

    page->setOwnershipScope(GoalOwnershipScope::partner);
    EXPECT_EQ(page->partnerSurface()->shownKind(), u"partner"_s);
    // The editor is still open at this point; it is dismissed and the window settled before the
    // cubit closes.
    window->host->dismissAll();
    OverlayWindow::settle();
    partner->close();
}

TEST_F(GoalsPageTest, ASharedGoalThatFailsToSave_KeepsTheEditorAndShowsTheErrorOnce)
{
    auto feedback = std::make_shared<AppFeedbackController>(clock, std::make_shared<testing::FakeTimerSource>());
    // The feedback controller is static. It is replaced here so that messages can be observed, and
    // taken out again on the last line.
    AppFeedback::setController(feedback);
    testing::PartnerServer server;
    auto partner = std::make_shared<GoalPartnerCubit>(
        std::make_shared<testing::FakePartners>(&server), std::make_shared<testing::FakeSharedLife>(&server),
        std::make_shared<testing::FakeSharing>(&server), std::make_shared<testing::FakeInvalidations>(),
        std::make_shared<testing::FakeTimerSource>());
    window = std::make_unique<OverlayWindow>(1100);
    GoalsPageConfig config;
    // Starting in the shared scope makes the create button open the shared-goal editor without
    // switching first.
    config.initialScope = GoalOwnershipScope::shared;
    auto *page = new GoalsPage(std::move(config), bloc, partner, clock);
    window->setContent(page);
    testing::waitFor(partner->load());
    settle();
    OverlayWindow::settle();
    // 1100 is past the limit of 1024, so the control is the bar button and not the floating one
    // used in the previous test.
    ASSERT_EQ(page->createControl(), page->barCreateButton());
    page->barCreateButton()->click();
    OverlayWindow::settle();
    // The check for a missing overlay lets the ASSERT below report the failure instead of a null
    // pointer being followed.
    auto *editor = window->top() ? window->top()->findChild<GoalSharedGoalEditorSheet *>() : nullptr;
    ASSERT_NE(editor, nullptr);
    editor->titleField()->setText(u"سفر"_s);
    int shows = 0;
    QString last;
    QObject::connect(feedback.get(), &AppFeedbackController::changed, page, [&] {
        const QString now = feedback->currentItem() ? feedback->currentItem()->message : QString();
        // The signal may fire several times for one message, so only a change to the expected text
        // counts. Text, text is one show; text, nothing, text would be two.
        if (now != last && now == u"سرور قبول نکرد"_s)
            ++shows;
        last = now;
    });
    // The failure is registered before save(), under the name of the operation it should hit.
    server.failures.insert(u"create goal"_s, testing::partnerNetworkError(u"سرور قبول نکرد"_s));
    testing::waitFor(editor->save());
    OverlayWindow::settle();
    ASSERT_NE(window->top(), nullptr);
    // Comparing pointers shows that the same editor stayed open and was not closed and built anew;
    // the typed title must still be in it.
    EXPECT_EQ(window->top()->findChild<GoalSharedGoalEditorSheet *>(), editor);
    EXPECT_EQ(editor->titleField()->text(), u"سفر"_s);
    EXPECT_EQ(shows, 1);
    window->host->dismissAll();
    OverlayWindow::settle();
    partner->close();
    // The listener above captures local variables by reference, so the controller is detached from
    // the static holder before they go out of scope.
    AppFeedback::setController(nullptr);
}

} // namespace
} // namespace vevuvi
