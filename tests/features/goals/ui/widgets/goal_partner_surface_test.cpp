/*
 * Drives the surface for goals shared with a partner through a real GoalPartnerCubit whose
 * services are fakes over one in-memory server. Tests put data, failures or gates into that
 * server, load the cubit, show the surface in an overlay window, and then check its texts, its
 * buttons or the calls the server received. Dialogs and sheets are reached through the top
 * overlay, after the event queue has settled. The last cases check the static function that reads
 * a progress value from a shared record.
 */
#include "features/goals/ui/widgets/goal_partner_surface.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/inputs/app_calendar_picker.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/shared_future.h"
#include "features/goals/presentation/goal_partner_cubit.h"
#include "features/tasks/presentation/partner/partner_service_fakes.h"
#include "features/tasks/ui/overlay_window.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"
#include "support/persian_text.h"
#include "support/wait_for.h"

#include <QMenu>
#include <QPlainTextEdit>
#include <QSlider>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::OverlayWindow;
using testing::PartnerServer;
using testing::Running;
using testing::wait;

// Compares through samePersianText and not with ==, in line with the Persian text checks used
// elsewhere in these tests.
bool hasText(const QStringList &texts, const QString &text)
{
    for (const QString &t : texts) {
        if (samePersianText(t, text))
            return true;
    }
    return false;
}

// A record as the partner's feed delivers it. Just the id and the projection vary, so differences
// between cards come from the projection.
PartnerShareItem received(const QString &id, ValueMap projection)
{
    return PartnerShareItem{.featureId = u"goals"_s,
                            .recordId = id,
                            .projection = std::move(projection),
                            .updatedAt = DateTime::local(2025, 6, 14, 9)};
}

// Owns the fake server, the cubit and the window. The fakes keep a pointer to server, so it is
// declared first and destroyed last, after the cubit and the window.
class GoalPartnerSurfaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clock->setNow(DateTime::local(2025, 6, 15, 10));
        // Feedback gets its own timer source, apart from the one handed to the cubit.
        feedback = std::make_shared<AppFeedbackController>(clock, feedbackTimers);
        // The controller is set globally, so TearDown has to take it out again before the next
        // test.
        AppFeedback::setController(feedback);
        // The blanks around the name are deliberate input: the heading for the partner's goals
        // must show it trimmed.
        server.space = PartnerSpace{.id = u"space"_s, .partnerDisplayName = u"  مریم  "_s};
        cubit = std::make_shared<GoalPartnerCubit>(
            std::make_shared<testing::FakePartners>(&server), std::make_shared<testing::FakeSharedLife>(&server),
            std::make_shared<testing::FakeSharing>(&server), std::make_shared<testing::FakeInvalidations>(),
            std::make_shared<testing::FakeTimerSource>());
    }
    void TearDown() override
    {
        // Releases a call still parked at a gate first, so that its coroutine can run to its end
        // before the overlays are dismissed and the cubit is closed.
        held.complete();
        window.host->dismissAll();
        OverlayWindow::settle();
        cubit->close();
        OverlayWindow::settle();
        AppFeedback::setController(nullptr);
    }

    // Builds the surface on the state the cubit has at that moment; a test that needs data loads
    // it before this call.
    GoalPartnerSurface *show(GoalOwnershipScope scope)
    {
        auto *surface = new GoalPartnerSurface(cubit, scope, clock);
        window.setContent(surface);
        return surface;
    }
    template <typename Sheet>
    Sheet *topSheet() const
    {
        // Gives null when no overlay is open or the top one holds another kind of sheet, so check
        // the result before using it.
        return window.top() ? window.top()->findChild<Sheet *>() : nullptr;
    }
    // Loads, then clears the calls the load made.
    void loadReady()
    {
        wait(cubit->load());
        ASSERT_EQ(cubit->state().status, GoalPartnerStatus::ready);
        server.calls.clear();
    }

    PartnerServer server;
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>();
    std::shared_ptr<testing::FakeTimerSource> feedbackTimers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<AppFeedbackController> feedback;
    std::shared_ptr<GoalPartnerCubit> cubit;
    // An open future used as a gate: stored in server.gates under a call's name, it parks that
    // call until complete() runs.
    SharedFuture<> held;
    OverlayWindow window{800};
};

// --- what the surface shows -------------------------------------------------------------------

enum class Arrangement { initial, loadingEmpty, loadingOverData, failedEmpty, failedOverData, noSpace, paused };

// One row of the table: how the cubit is prepared, which scope is shown, and the kind of content
// expected.
struct Precedence {
    Arrangement setup;
    GoalOwnershipScope scope;
    QString kind;
    QString title; // a text that must be shown; empty for none
};

class GoalPartnerSurfacePrecedence : public GoalPartnerSurfaceTest, public ::testing::WithParamInterface<Precedence> {
protected:
    // Brings the cubit into the wanted state before a surface exists. Loads that should finish are
    // waited for; those that should hang are kept in pending.
    void arrange(Arrangement setup)
    {
        const PartnerSharedGoal trip{.id = u"s1"_s, .title = u"سفر"_s};
        switch (setup) {
        case Arrangement::initial:
            return;
        case Arrangement::loadingEmpty:
            // The load stops at its request for the space, so the state stays at loading with no
            // data behind it.
            server.gates.insert(u"space"_s, held);
            pending = std::make_unique<Running<void>>(cubit->load());
            return;
        case Arrangement::loadingOverData:
            server.sharedGoals = {trip};
            wait(cubit->load());
            // The gate goes in after a complete first load, so the second one hangs while the goal
            // from the first is still held.
            server.gates.insert(u"space"_s, held);
            pending = std::make_unique<Running<void>>(cubit->load());
            return;
        case Arrangement::failedEmpty:
            server.failures.insert(u"space"_s, testing::partnerNetworkError());
            wait(cubit->load());
            return;
        case Arrangement::failedOverData:
            server.sharedGoals = {trip};
            wait(cubit->load());
            // Here the request for goals fails, not the one for the space, and after a good load,
            // so there is older data to fall back on.
            server.failures.insert(u"goals"_s, testing::partnerNetworkError());
            wait(cubit->load());
            return;
        case Arrangement::noSpace:
            server.space.reset();
            wait(cubit->load());
            return;
        case Arrangement::paused:
            server.space->status = PartnerSpaceStatus::paused;
            // The goal is there so that the case proves something: the pause notice must win even
            // over available data.
            server.sharedGoals = {trip};
            wait(cubit->load());
            return;
        }
    }
    // Keeps the hanging load alive for the length of the test. TearDown completes the gate before
    // this member is destroyed.
    std::unique_ptr<Running<void>> pending;
};

TEST_P(GoalPartnerSurfacePrecedence, TheFirstRuleThatHoldsWins)
{
    const Precedence &c = GetParam();
    // The order matters: the surface is created on a finished arrangement, so the check covers its
    // first rendering and not a later update.
    arrange(c.setup);
    GoalPartnerSurface *surface = show(c.scope);
    EXPECT_EQ(surface->shownKind(), c.kind);
    if (!c.title.isEmpty()) {
        EXPECT_TRUE(hasText(surface->texts(), c.title)) << surface->texts().join(u" | "_s).toStdString();
    }
}

// Loading and failure fill the surface only when there is nothing to show; with data present the
// shared goals stay. A missing or paused space gives the info card in both scopes.
INSTANTIATE_TEST_SUITE_P(
    Rules, GoalPartnerSurfacePrecedence,
    ::testing::Values(Precedence{Arrangement::initial, GoalOwnershipScope::shared, u"loading"_s, {}},
                      Precedence{Arrangement::loadingEmpty, GoalOwnershipScope::shared, u"loading"_s, {}},
                      // A load over data keeps the data on screen; so does a failed one.
                      Precedence{Arrangement::loadingOverData, GoalOwnershipScope::shared, u"shared"_s, u"سفر"_s},
                      Precedence{Arrangement::failedEmpty, GoalOwnershipScope::partner, u"failure"_s,
                                 u"هدف‌های همراه تازه نشد"_s},
                      Precedence{Arrangement::failedOverData, GoalOwnershipScope::shared, u"shared"_s, u"سفر"_s},
                      Precedence{Arrangement::noSpace, GoalOwnershipScope::shared, u"info"_s, u"همراهی فعالی نداری"_s},
                      Precedence{Arrangement::noSpace, GoalOwnershipScope::partner, u"info"_s, u"همراهی فعالی نداری"_s},
                      Precedence{Arrangement::paused, GoalOwnershipScope::shared, u"info"_s, u"همراهی در مکث است"_s},
                      Precedence{Arrangement::paused, GoalOwnershipScope::partner, u"info"_s, u"همراهی در مکث است"_s}));

TEST_F(GoalPartnerSurfaceTest, TheFailureCardRetriesWithAVisibleLoad)
{
    // An injected failure hits one call: nothing removes it here, yet the retry below gets through
    // to ready.
    server.failures.insert(u"space"_s, testing::partnerNetworkError());
    wait(cubit->load());
    GoalPartnerSurface *surface = show(GoalOwnershipScope::shared);
    ASSERT_EQ(surface->buttons().size(), 1);
    EXPECT_PERSIAN_EQ(surface->buttons()[0]->text(), u"تلاش دوباره"_s);
    // Records each status from the click on. Waiting for ready alone would not show whether the
    // retry passed through loading, which is what makes it visible to the user.
    QList<GoalPartnerStatus> seen;
    QObject::connect(cubit.get(), &StateMachineBase::changed, surface, [&] { seen << cubit->state().status; });
    surface->buttons()[0]->click();
    ASSERT_TRUE(testing::pumpUntil([&] { return cubit->state().status == GoalPartnerStatus::ready; }));
    EXPECT_EQ(seen.value(0), GoalPartnerStatus::loading);
    OverlayWindow::settle();
    EXPECT_EQ(surface->shownKind(), u"shared"_s);
}

// --- shared goals -----------------------------------------------------------------------------

TEST_F(GoalPartnerSurfaceTest, SharedGoals_OpenOnesNewestFirstCompletedLast_CardsInPersianDigits)
{
    // Sent in the order done, old, new. The finished goal has the latest update, 14 June, yet must
    // come last; among the open ones 10 June goes before 1 June.
    server.sharedGoals = {
        PartnerSharedGoal{.id = u"done"_s,
                          .title = u"خانه"_s,
                          .progress = 100,
                          .completed = true,
                          .updatedAt = DateTime::local(2025, 6, 14)},
        PartnerSharedGoal{.id = u"old"_s,
                          .title = u"سفر"_s,
                          .description = u"   "_s,
                          .progress = 40,
                          .updatedAt = DateTime::local(2025, 6, 1)},
        PartnerSharedGoal{.id = u"new"_s,
                          .title = u"پس‌انداز"_s,
                          .description = u" ماهی یک میلیون "_s,
                          .dueAt = DateTime::utc(2025, 7, 1, 8),
                          .progress = 5,
                          .updatedAt = DateTime::local(2025, 6, 10)},
    };
    wait(cubit->load());
    GoalPartnerSurface *surface = show(GoalOwnershipScope::shared);
    ASSERT_EQ(surface->shownKind(), u"shared"_s);
    // The count includes the finished goal: two open and one completed make three.
    EXPECT_PERSIAN_EQ(surface->texts().value(0), u"۳ هدف مشترک"_s);
    QStringList order;
    for (const GoalSharedGoalCard *card : surface->sharedCards())
        order << card->goal().id;
    EXPECT_EQ(order, (QStringList{u"new"_s, u"old"_s, u"done"_s}));

    const QList<GoalSharedGoalCard *> &cards = surface->sharedCards();
    EXPECT_TRUE(cards[2]->titleText()->font().strikeOut());
    EXPECT_FALSE(cards[0]->titleText()->font().strikeOut());
    ASSERT_NE(cards[0]->descriptionText(), nullptr);
    // Blanks around a description are trimmed before it is shown.
    EXPECT_EQ(cards[0]->descriptionText()->text(), u"ماهی یک میلیون"_s);
    EXPECT_EQ(cards[1]->descriptionText(), nullptr); // blank description, no line
    ASSERT_NE(cards[0]->dueText(), nullptr);
    EXPECT_TRUE(cards[0]->dueText()->text().startsWith(u"موعد "_s));
    EXPECT_EQ(cards[1]->dueText(), nullptr); // the progress button alone
    EXPECT_PERSIAN_EQ(cards[1]->percentText()->text(), u"۴۰٪"_s);
    EXPECT_TRUE(cards[1]->progressButton()->isEnabled());
    EXPECT_PERSIAN_EQ(surface->buttons().value(0)->text(), u"جدید"_s);
}

TEST_F(GoalPartnerSurfaceTest, NoSharedGoal_TheInvitationAndItsButtonOpenTheEditor)
{
    wait(cubit->load());
    GoalPartnerSurface *surface = show(GoalOwnershipScope::shared);
    EXPECT_TRUE(hasText(surface->texts(), u"هنوز هدف مشترکی ندارید"_s));
    // With no goals the surface offers one button, and its label differs from the short one shown
    // above a filled list.
    ASSERT_EQ(surface->buttons().size(), 1);
    EXPECT_PERSIAN_EQ(surface->buttons()[0]->text(), u"هدف مشترک جدید"_s);
    surface->buttons()[0]->click();
    OverlayWindow::settle();
    auto *editor = topSheet<GoalSharedGoalEditorSheet>();
    ASSERT_NE(editor, nullptr);
    // The same sheet serves creating and editing; opened from here it has no goal to start from.
    EXPECT_TRUE(editor->isCreating());
    EXPECT_PERSIAN_EQ(editor->saveButton()->text(), u"ساخت هدف مشترک"_s);
}

TEST_F(GoalPartnerSurfaceTest, WhileSaving_TheMenusAndButtonsWait)
{
    server.sharedGoals = {PartnerSharedGoal{.id = u"s1"_s, .title = u"سفر"_s}};
    wait(cubit->load());
    GoalPartnerSurface *surface = show(GoalOwnershipScope::shared);
    // Parks the progress call for this one goal, so the cubit stays in saving while the controls
    // are checked.
    server.gates.insert(u"progress goal s1"_s, held);
    Running<std::optional<QString>> saving(cubit->setSharedGoalProgress(server.sharedGoals[0], 50));
    OverlayWindow::settle();
    ASSERT_EQ(cubit->state().status, GoalPartnerStatus::saving);
    ASSERT_EQ(surface->sharedCards().size(), 1);
    EXPECT_FALSE(surface->sharedCards()[0]->menuButton()->isEnabled());
    EXPECT_FALSE(surface->sharedCards()[0]->progressButton()->isEnabled());
    EXPECT_FALSE(surface->buttons()[0]->isEnabled());
    // Lets the parked call finish. The card is then read from the surface again, not kept from
    // before the state change.
    held.complete();
    ASSERT_TRUE(testing::pumpUntil([&] { return saving.done(); }));
    OverlayWindow::settle();
    EXPECT_TRUE(surface->sharedCards()[0]->menuButton()->isEnabled());
}

TEST_F(GoalPartnerSurfaceTest, DeletingASharedGoal_AsksFirst_CancelSendsNothing)
{
    server.sharedGoals = {PartnerSharedGoal{.id = u"s1"_s, .title = u"سفر"_s}};
    // Clears the recorded calls after loading, so the server's list holds just what the menu
    // triggers.
    loadReady();
    GoalPartnerSurface *surface = show(GoalOwnershipScope::shared);
    GoalSharedGoalCard *card = surface->sharedCards().value(0);
    ASSERT_NE(card, nullptr);
    // Entry 0 edits and entry 1 deletes; the tests below use these positions too.
    ASSERT_EQ(card->menu()->actions().size(), 2);
    EXPECT_PERSIAN_EQ(card->menu()->actions()[1]->text(), u"حذف"_s);

    card->menu()->actions()[1]->trigger();
    OverlayWindow::settle();
    ASSERT_NE(window.buttonInTop(u"انصراف"_s), nullptr);
    window.buttonInTop(u"انصراف"_s)->click();
    OverlayWindow::settle();
    EXPECT_FALSE(server.calls.contains(u"delete goal s1"_s));

    // The card is fetched anew, because the pointer taken earlier need not outlast an update of
    // the surface.
    surface->sharedCards().value(0)->menu()->actions()[1]->trigger();
    OverlayWindow::settle();
    window.buttonInTop(u"حذف"_s)->click();
    ASSERT_TRUE(testing::pumpUntil([&] { return cubit->state().status == GoalPartnerStatus::ready; }));
    EXPECT_TRUE(server.calls.contains(u"delete goal s1"_s));
    OverlayWindow::settle();
    // Deleting the last goal brings the invitation back without a reload started by the test.
    EXPECT_TRUE(hasText(surface->texts(), u"هنوز هدف مشترکی ندارید"_s));
}

TEST_F(GoalPartnerSurfaceTest, TheDeleteQuestionNamesTheGoal)
{
    server.sharedGoals = {PartnerSharedGoal{.id = u"s1"_s, .title = u"سفر"_s}};
    wait(cubit->load());
    GoalPartnerSurface *surface = show(GoalOwnershipScope::shared);
    surface->sharedCards().value(0)->menu()->actions()[1]->trigger();
    OverlayWindow::settle();
    ASSERT_NE(window.top(), nullptr);
    // The texts are gathered from the overlay and not from the surface, as the question is a
    // dialog of its own.
    QStringList shown;
    for (const AppText *text : window.top()->findChildren<AppText *>())
        shown << text->text();
    EXPECT_TRUE(hasText(shown, u"حذف هدف مشترک؟"_s)) << shown.join(u" | "_s).toStdString();
    EXPECT_TRUE(hasText(shown, u"«سفر» برای تو و همراهت حذف می‌شود."_s))
        << shown.join(u" | "_s).toStdString();
}

// --- progress sheet ---------------------------------------------------------------------------

TEST_F(GoalPartnerSurfaceTest, ProgressSheet_StepsOfFive_UnmovedSendsTheStoredValue)
{
    // 42 lies between two slider steps on purpose: it shows whether the sheet sends the stored
    // value or the slider's rounded position.
    server.sharedGoals = {PartnerSharedGoal{.id = u"s1"_s, .title = u"سفر"_s, .progress = 42}};
    wait(cubit->load());
    GoalPartnerSurface *surface = show(GoalOwnershipScope::shared);
    Running<void> unmoved(surface->sharedCards()[0]->showProgressSheet());
    OverlayWindow::settle();
    auto *sheet = topSheet<GoalSharedProgressSheet>();
    ASSERT_NE(sheet, nullptr);
    // The slider counts steps of five, so 0 to 20 stands for 0 to 100 percent.
    EXPECT_EQ(sheet->slider()->maximum(), 20);
    EXPECT_PERSIAN_EQ(sheet->valueText()->text(), u"۴۲٪"_s);
    sheet->saveButton()->click();
    ASSERT_TRUE(testing::pumpUntil([&] { return unmoved.done(); }));
    ASSERT_EQ(server.sentGoals.size(), 1);
    // Saving without moving the slider sends 42, not the 40 its position would give.
    EXPECT_EQ(server.sentGoals[0].progress, 42);

    OverlayWindow::settle();
    Running<void> moved(surface->sharedCards()[0]->showProgressSheet());
    OverlayWindow::settle();
    sheet = topSheet<GoalSharedProgressSheet>();
    ASSERT_NE(sheet, nullptr);
    // 42 divided by 5 is 8.4, so the handle stands at 8; one step further is 9, which is 45. From
    // the first move on, the value follows the slider.
    sheet->slider()->setValue(sheet->slider()->value() + 1);
    EXPECT_EQ(sheet->value(), 45.0);
    EXPECT_PERSIAN_EQ(sheet->valueText()->text(), u"۴۵٪"_s);
    EXPECT_EQ(sheet->dragText()->text(), u"۴۵٪"_s);
    sheet->slider()->setValue(20);
    sheet->saveButton()->click();
    ASSERT_TRUE(testing::pumpUntil([&] { return moved.done(); }));
    ASSERT_EQ(server.sentGoals.size(), 2);
    EXPECT_EQ(server.sentGoals[1].progress, 100);
}

// --- editor -----------------------------------------------------------------------------------

TEST_F(GoalPartnerSurfaceTest, Editor_BlankTitleSavesNothing_AFailureKeepsEveryValueAndShowsOnce)
{
    loadReady();
    // The static entry needs a host, a cubit and a clock but no surface, so an empty widget is
    // enough as content.
    window.setContent(new QWidget);
    Running<void> open(GoalPartnerSurface::showCreateSharedGoal(window.host, cubit, clock));
    OverlayWindow::settle();
    auto *editor = topSheet<GoalSharedGoalEditorSheet>();
    ASSERT_NE(editor, nullptr);
    EXPECT_PERSIAN_EQ(editor->dateButton()->text(), u"موعد اختیاری"_s);
    EXPECT_TRUE(editor->clearDateButton()->isHidden());

    editor->titleField()->setText(u"   "_s);
    // A title of blanks counts as empty: no call goes out and the sheet stays open for correction.
    wait(editor->save());
    EXPECT_FALSE(server.calls.contains(u"create goal"_s));
    EXPECT_EQ(topSheet<GoalSharedGoalEditorSheet>(), editor);

    editor->titleField()->setText(u"  سفر شمال  "_s);
    editor->descriptionField()->setPlainText(u" با قطار "_s);
    editor->setDueAt(DateTime::local(2025, 8, 1));
    EXPECT_FALSE(editor->clearDateButton()->isHidden());
    int shows = 0;
    // The signal can fire several times while one message is on display, so a show is counted only
    // when the text changes to the expected one. The last text lives in the lambda, which is why
    // it is mutable.
    QObject::connect(feedback.get(), &AppFeedbackController::changed, editor, [&, last = QString()]() mutable {
        const QString now = feedback->currentItem() ? feedback->currentItem()->message : QString();
        if (now != last && now == u"سرور قبول نکرد"_s)
            ++shows;
        last = now;
    });
    server.failures.insert(u"create goal"_s, testing::partnerNetworkError(u"سرور قبول نکرد"_s));
    wait(editor->save());
    OverlayWindow::settle();
    ASSERT_EQ(topSheet<GoalSharedGoalEditorSheet>(), editor);
    // The fields keep their blanks after a failed save; trimming applies to what is sent, not to
    // what the user typed.
    EXPECT_EQ(editor->titleField()->text(), u"  سفر شمال  "_s);
    EXPECT_EQ(editor->descriptionField()->toPlainText(), u" با قطار "_s);
    EXPECT_EQ(editor->dueAt(), DateTime::local(2025, 8, 1));
    EXPECT_TRUE(editor->saveButton()->isEnabled());
    EXPECT_EQ(shows, 1);
    ASSERT_TRUE(feedback->currentItem());
    // The message carries the goal partner key, and the cubit's own error is already cleared, so
    // the same failure is not left in the state to be announced again.
    EXPECT_EQ(feedback->currentItem()->feedbackKey, QString::fromUtf16(goalPartnerMessageKey));
    EXPECT_FALSE(cubit->state().errorMessage.has_value());

    // Saves again with nothing retyped. This time the call succeeds, the sheet closes, and the
    // coroutine that opened it ends.
    wait(editor->save());
    OverlayWindow::settle();
    EXPECT_TRUE(open.done());
    EXPECT_EQ(server.calls.count(u"create goal"_s), 2);
    ASSERT_EQ(server.sentGoals.size(), 1); // the failed call got nowhere
    // Title and description arrive trimmed, while the due date passes through unchanged.
    EXPECT_EQ(server.sentGoals[0].title, u"سفر شمال"_s);
    EXPECT_EQ(server.sentGoals[0].description, u"با قطار"_s);
    EXPECT_EQ(server.sentGoals[0].dueAt, DateTime::local(2025, 8, 1));
}

TEST_F(GoalPartnerSurfaceTest, Editor_EditingStartsFromTheGoal_RemovingTheDateSendsNone)
{
    server.sharedGoals = {PartnerSharedGoal{
        .id = u"s1"_s, .title = u"سفر"_s, .description = u"شمال"_s, .dueAt = DateTime::local(2025, 7, 1)}};
    wait(cubit->load());
    GoalPartnerSurface *surface = show(GoalOwnershipScope::shared);
    // The first menu entry opens the editor filled from the goal, so saving goes out as an update
    // and not as a create.
    surface->sharedCards()[0]->menu()->actions()[0]->trigger();
    OverlayWindow::settle();
    auto *editor = topSheet<GoalSharedGoalEditorSheet>();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->isCreating());
    EXPECT_PERSIAN_EQ(editor->saveButton()->text(), u"ذخیره تغییرات"_s);
    EXPECT_EQ(editor->titleField()->text(), u"سفر"_s);
    EXPECT_EQ(editor->descriptionField()->toPlainText(), u"شمال"_s);
    EXPECT_EQ(editor->dueAt(), DateTime::local(2025, 7, 1));
    EXPECT_NE(editor->dateButton()->text(), u"موعد اختیاری"_s);
    // Clearing must send an absent date; leaving the old one in place would make the removal
    // impossible to store.
    editor->clearDateButton()->click();
    editor->saveButton()->click();
    ASSERT_TRUE(testing::pumpUntil([&] { return !server.sentGoals.isEmpty(); }));
    EXPECT_EQ(server.sentGoals[0].call, u"update"_s);
    EXPECT_FALSE(server.sentGoals[0].dueAt.has_value());
}

TEST_F(GoalPartnerSurfaceTest, Editor_TheDatePickerRunsFromLastYearToTenYearsAhead)
{
    loadReady();
    window.setContent(new QWidget);
    // Held in a variable because the editor's coroutine has to stay alive while the date picker is
    // open on top of it.
    Running<void> open(GoalPartnerSurface::showCreateSharedGoal(window.host, cubit, clock));
    OverlayWindow::settle();
    auto *editor = topSheet<GoalSharedGoalEditorSheet>();
    ASSERT_NE(editor, nullptr);
    Running<void> picking(editor->pickDueDate());
    OverlayWindow::settle();
    auto *picker = topSheet<AppCalendarPickerSheet>();
    ASSERT_NE(picker, nullptr);
    // The limits go by calendar year, not by day: from the clock's 2025 they run from 1 January
    // 2024 to 1 January 2035.
    EXPECT_EQ(picker->firstDate(), QDate(2024, 1, 1));
    EXPECT_EQ(picker->lastDate(), QDate(2035, 1, 1));
    picker->selectDay(QDate(2025, 9, 3));
    auto *confirm = picker->findChild<AppButton *>(u"calendarConfirm"_s);
    ASSERT_NE(confirm, nullptr);
    confirm->click();
    ASSERT_TRUE(testing::pumpUntil([&] { return picking.done(); }));
    EXPECT_EQ(editor->dueAt(), DateTime::local(2025, 9, 3));
}

// --- the partner's goals ----------------------------------------------------------------------

TEST_F(GoalPartnerSurfaceTest, PartnerGoals_NamedHeadingCountAndProgressOnlyWhenTheProjectionHasOne)
{
    // The first record has a progress of 45.5, shown as 46 percent; the second has no progress
    // key, so its card has no percentage at all instead of a zero.
    server.feed = {received(u"r1"_s, {{Value(u"title"_s), Value(u"دویدن"_s)}, {Value(u"progress"_s), Value(45.5)}}),
                   received(u"r2"_s, {{Value(u"title"_s), Value(u"کتاب"_s)}})};
    wait(cubit->load());
    GoalPartnerSurface *surface = show(GoalOwnershipScope::partner);
    ASSERT_EQ(surface->shownKind(), u"partner"_s);
    EXPECT_PERSIAN_EQ(surface->texts().value(0), u"هدف‌های مریم"_s);
    EXPECT_PERSIAN_EQ(surface->texts().value(1), u"۲ هدف قابل مشاهده"_s);
    ASSERT_EQ(surface->partnerCards().size(), 2);
    ASSERT_NE(surface->partnerCards()[0]->percentText(), nullptr);
    EXPECT_PERSIAN_EQ(surface->partnerCards()[0]->percentText()->text(), u"۴۶٪"_s);
    EXPECT_EQ(surface->partnerCards()[1]->percentText(), nullptr);
    EXPECT_TRUE(surface->partnerCards()[1]->footerText()->text().startsWith(u"فقط برای مشاهده • "_s));
    // The partner's goals can be looked at but not changed, so this scope offers no buttons.
    EXPECT_TRUE(surface->buttons().isEmpty()); // read only
}

TEST_F(GoalPartnerSurfaceTest, PartnerWithoutADisplayName_IsCalledHamrahat)
{
    // A name made of blanks is treated like a missing one, and the general word for a companion
    // takes its place.
    server.space->partnerDisplayName = u"  "_s;
    wait(cubit->load());
    GoalPartnerSurface *surface = show(GoalOwnershipScope::partner);
    EXPECT_TRUE(hasText(
        surface->texts(),
        u"وقتی همراهت هدف یا پیشرفت یک هدف را با تو به اشتراک بگذارد، اینجا ظاهر می‌شود."_s));
    EXPECT_PERSIAN_EQ(GoalPartnerSurface::partnerName(std::nullopt), u"همراهت"_s);
}

struct ProjectionCase {
    const char *name;
    ValueMap projection;
    // Empty means that no key gave a usable value, which differs from a progress of 0.
    std::optional<int> progress;
};

class GoalProjectionProgress : public ::testing::TestWithParam<ProjectionCase> {};

TEST_P(GoalProjectionProgress, TheFirstKeyThatYieldsAWholeNumberWins)
{
    EXPECT_EQ(GoalPartnerSurface::projectionProgress(GetParam().projection), GetParam().progress);
}

// Numbers are rounded, 45.5 to 46, but text must be a whole number: "45.5" is skipped and the next
// key's 30 is taken. Results are limited to 0 through 100, so -3 gives 0 and "120" gives 100. For
// 1e300 the limit has to apply before the conversion, since turning a double outside the range of
// int into an int is undefined in C++. A NaN gives no progress.
INSTANTIATE_TEST_SUITE_P(
    Keys, GoalProjectionProgress,
    ::testing::Values(ProjectionCase{"NumberRounded", {{Value(u"progress"_s), Value(45.5)}}, 46},
                      ProjectionCase{"FractionTextPassesOn",
                                     {{Value(u"progress"_s), Value(u"45.5"_s)}, {Value(u"percentage"_s), Value(30)}},
                                     30},
                      ProjectionCase{"TextAboveTheTopIsKept", {{Value(u"completionPercent"_s), Value(u"120"_s)}}, 100},
                      ProjectionCase{"BelowZero", {{Value(u"progress"_s), Value(-3)}}, 0},
                      ProjectionCase{"HugeNumber", {{Value(u"progressPercent"_s), Value(1e300)}}, 100},
                      ProjectionCase{"NotANumberIsNone",
                                     {{Value(u"progress"_s), Value(std::numeric_limits<double>::quiet_NaN())}},
                                     std::nullopt},
                      ProjectionCase{"NoKey", {{Value(u"title"_s), Value(u"x"_s)}}, std::nullopt}),
    [](const ::testing::TestParamInfo<ProjectionCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace vevuvi
