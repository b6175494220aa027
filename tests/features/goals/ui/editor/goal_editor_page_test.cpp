/*
 * Runs the goal editor page inside a page stack with a fake clock, fake timers and an in-memory
 * draft store, so autosave and draft age depend on the test alone. A save request from the page is
 * merely recorded in sent; the page keeps submitting until a test passes an outcome to it through
 * answer(). The result task set by open() ends when the page closes, and closedWith() reads it.
 * Tests pump the event loop after each action that resumes a coroutine, since dialogs and closing
 * happen in later turns.
 */
#include "features/goals/ui/editor/goal_editor_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/navigation/adaptive_editor_surface.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/typography/app_text.h"
#include "core/errors/app_database_exception.h"
#include "core/shared/json.h"
#include "core/shared/spawn.h"
#include "features/goals/data/datasources/local/goal_editor_draft_local_data_source.h"
#include "features/goals/goal_test_support.h"
#include "features/goals/presentation/editor/goal_editor_cubit.h"
#include "features/goals/ui/editor/goal_editor_steps.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"
#include "support/persian_text.h"
#include "support/row_lines.h"
#include "support/test_page_stack.h"
#include "support/wait_for.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using Status = GoalEditorSaveState::Status;

// Drafts in memory; a write can be made to fail.
class MemoryDrafts final : public GoalEditorDraftLocalDataSource {
public:
    std::optional<GoalEditorDraftRecord> read(const QString &key) override
    {
        if (!records.contains(key))
            return std::nullopt;
        return records.value(key);
    }
    // A record is stamped with the fake clock's UTC time, so the clock must be set before the
    // first save; SetUp does this.
    void save(const QString &key, const ValueMap &payload) override
    {
        // Counted before the failure check, so a save that throws still raises the count while the
        // records stay as they were.
        ++writes;
        if (failWrites)
            throw StateError(u"store closed"_s);
        records.insert(key, GoalEditorDraftRecord{clock->utcNow(), payload});
    }
    void remove(const QString &key) override { records.remove(key); }

    std::shared_ptr<testing::FakeClockService> clock;
    QHash<QString, GoalEditorDraftRecord> records;
    int writes = 0;
    bool failWrites = false;
};

class GoalEditorPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppMotionPolicy::setFollowApplicationState(false);
        // Motion settings are static and outlive a test, which is why TearDown switches this one
        // off again.
        AppMotionPolicy::setPlatformReduceMotion(true);
        clock->setNow(DateTime::local(2026, 5, 10, 14, 5));
        drafts->clock = clock;
        window = std::make_unique<QWidget>();
        window->resize(1100, 900);
        stack = new testing::TestPageStack(window.get());
        stack->setRoot(new QWidget);
        window->show();
    }
    void TearDown() override
    {
        // Order matters: overlays are dismissed while the page still exists, and a pump lets
        // coroutines waiting on them finish. After that the window is destroyed, and a second pump
        // handles work that this leaves in the event queue.
        stack->host()->dismissAll();
        testing::pumpTurns();
        window.reset();
        testing::pumpTurns();
        AppMotionPolicy::setPlatformReduceMotion(false);
    }

    // Opens the editor for a new goal, or for the given one, and returns the page. A stored draft
    // may already have raised its dialog by then, because the event loop is pumped before
    // returning.
    GoalEditorPage *open(std::optional<Goal> goal = std::nullopt)
    {
        GoalEditorPageServices services;
        services.drafts = drafts;
        services.timers = timers;
        services.clock = clock;
        // Nothing answers the request here, which is how tests hold the page in its submitting
        // state.
        services.send = [this](GoalEditorSaveRequest request) { sent.append(request); };
        services.openDetails = [this](QWidget *, QString id, GoalPostCreateAction action) {
            opened = std::pair{id, action};
        };
        services.newRequestId = [this] { return u"request-"_s + QString::number(++requests); };
        // page is assigned when the route runs the builder, so it must not be used before the
        // push. The services are captured by value because the builder may run after the local
        // variable is gone.
        auto route = std::make_unique<AppPageRoute>(
            AppPageRoute::PlainBuilder([this, goal, services] { return page = new GoalEditorPage(goal, services); }));
        result.emplace(stack->push(std::move(route)));
        stack->finishTransitions();
        testing::pumpTurns();
        return page;
    }

    void type(const QString &text)
    {
        QLineEdit *edit = page->identityStep()->titleField()->lineEdit();
        edit->setFocus();
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // Returns null both when no overlay is open and when the top one holds no dialog.
    AppDialog *dialog() const
    {
        OverlaySurface *top = stack->host()->topSurface();
        return top ? top->findChild<AppDialog *>() : nullptr;
    }
    QStringList dialogButtons() const
    {
        QStringList labels;
        if (AppDialog *d = dialog()) {
            for (AppButton *button : d->findChildren<AppButton *>())
                labels.append(button->label());
        }
        return labels;
    }
    // Fatal assertions leave this helper alone, so after a failed press the calling test goes on
    // with its next line.
    void press(const QString &label)
    {
        AppDialog *d = dialog();
        ASSERT_NE(d, nullptr);
        for (AppButton *button : d->findChildren<AppButton *>()) {
            if (samePersianText(button->label(), label)) {
                button->click();
                testing::pumpTurns();
                // Returns right after the click, since pumping may have destroyed the dialog and
                // with it the other buttons in the list.
                return;
            }
        }
        FAIL() << "no button " << label.toStdString();
    }
    // Goes straight into the records, so writes still counts saves made by the page alone.
    void storeDraft(const QString &key, const DateTime &savedAt, ValueMap payload)
    {
        drafts->records.insert(key, GoalEditorDraftRecord{savedAt.toUtc(), std::move(payload)});
    }
    // A saved close carries the bool true; leaving without saving carries no bool at all. While
    // the task is unfinished both closedWith(true) and closedWith(false) return false, so a page
    // that stays open cannot pass for one that closed.
    bool closedWith(bool value)
    {
        if (!result || !result->isReady())
            return false;
        const std::any any = testing::wait(*result);
        const bool *saved = std::any_cast<bool>(&any);
        return value ? (saved && *saved) : !saved;
    }
    // Its id g1 is also the key under which its draft is stored, and the update time of 1 May is
    // what a draft's age is compared with.
    static Goal goal(GoalStatus status = GoalStatus::active)
    {
        GoalFields f = testing::goalFields(u"g1"_s, u"دویدن صبح"_s);
        f.status = status;
        f.updatedAt = DateTime::local(2026, 5, 1);
        return Goal::create(f);
    }
    // Plays the part of the save logic by handing the page an outcome. The request id must be the
    // one in sent for the page to accept it.
    void answer(Status status, const QString &requestId, std::optional<QString> message = std::nullopt,
                std::optional<QString> created = std::nullopt)
    {
        GoalEditorSaveState state;
        state.status = status;
        state.requestId = requestId;
        state.message = std::move(message);
        state.createdGoalId = std::move(created);
        page->onSaveState(state);
        testing::pumpTurns();
    }

    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>();
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<MemoryDrafts> drafts = std::make_shared<MemoryDrafts>();
    std::unique_ptr<QWidget> window;
    testing::TestPageStack *stack = nullptr;
    GoalEditorPage *page = nullptr;
    // Empty until a page has been opened; closedWith() treats that as not closed.
    std::optional<QCoro::Task<std::any>> result;
    QList<GoalEditorSaveRequest> sent;
    std::optional<std::pair<QString, GoalPostCreateAction>> opened;
    int requests = 0;
};

TEST_F(GoalEditorPageTest, TheCategoryChipsReadFromTheRightEdgeOnEveryLine)
{
    open();
    for (const int width : {1100, 390}) {
        window->resize(width, 900);
        testing::pumpTurns();
        const QList<AppSelectionChip *> chips = page->identityStep()->categoryChips();
        ASSERT_EQ(chips.size(), 6);
        const QWidget *row = chips.first()->parentWidget();
        EXPECT_EQ(row->layoutDirection(), Qt::RightToLeft);
        const QList<int> gaps = testing::lineStartGaps(row);
        ASSERT_FALSE(gaps.isEmpty());
        // One gap per line of chips, measured at both window widths. All must be 0, so a last line
        // that is not full still begins at the right edge.
        EXPECT_EQ(gaps, QList<int>(gaps.size(), 0)) << width;
    }
}

TEST_F(GoalEditorPageTest, Typing_WritesTheDraftOnly700msAfterTheLastKey)
{
    open();
    type(u"دو"_s);
    EXPECT_EQ(page->draftSaveStatus(), GoalDraftSaveStatus::pending);
    timers->advance(std::chrono::milliseconds(600));
    type(u"یدن"_s);
    // By now 1200 ms have passed since the first keys but 600 since the last, so nothing may be
    // written. The next 100 ms complete the 700 and cause a single write holding the whole title.
    timers->advance(std::chrono::milliseconds(600));
    EXPECT_EQ(drafts->writes, 0);
    timers->advance(std::chrono::milliseconds(100));
    testing::pumpTurns();
    EXPECT_EQ(drafts->writes, 1);
    EXPECT_EQ(page->draftSaveStatus(), GoalDraftSaveStatus::saved);
    EXPECT_EQ(drafts->records.value(u"new-goal"_s).payload.value(u"title"_s), Value(u"دویدن"_s));
}

TEST_F(GoalEditorPageTest, ATapOutsideItsSurface_AsksBeforeLeavingAnEditedGoal)
{
    GoalEditorPageServices services;
    services.drafts = drafts;
    services.timers = timers;
    services.clock = clock;
    std::function<QWidget *()> builder = [this, services] { return page = new GoalEditorPage(std::nullopt, services); };
    // Bypasses open() because the page must sit in an adaptive surface, whose barrier takes the
    // click outside it.
    result.emplace(showAdaptiveEditorSurfaceAny(stack->container(), builder, 900));
    testing::pumpTurns();
    OverlaySurface *surface = stack->host()->topSurface();
    ASSERT_NE(surface, nullptr);
    type(u"دویدن"_s);
    QTest::mouseClick(surface->barrier(), Qt::LeftButton, {}, QPoint(5, 5));
    testing::pumpTurns();
    // The tap raises the question and does not close the surface; it ends after the discard
    // button, which also deletes the draft.
    EXPECT_FALSE(result->isReady());
    ASSERT_NE(dialog(), nullptr);
    EXPECT_PERSIAN_EQ(dialog()->title(), u"از ویرایش هدف خارج شوی؟"_s);
    press(u"حذف تغییرات"_s);
    EXPECT_TRUE(result->isReady());
    EXPECT_FALSE(drafts->records.contains(u"new-goal"_s));
}

TEST_F(GoalEditorPageTest, ClosingTheWindow_WritesThePendingDraftAtOnce)
{
    open();
    type(u"دویدن"_s);
    EXPECT_EQ(drafts->writes, 0);
    // The fake timers are not advanced and the event loop is not pumped, so the write has to
    // happen within the close event itself.
    window->close();
    EXPECT_EQ(drafts->writes, 1);
    EXPECT_TRUE(drafts->records.contains(u"new-goal"_s));
}

TEST_F(GoalEditorPageTest, AStoredDraftLikeTheFreshState_AsksNothingAndStays)
{
    // The draft equals what a fresh editor would hold, so there is nothing to offer, yet the
    // record is kept.
    storeDraft(u"new-goal"_s, clock->now(), GoalEditorState::initial(std::nullopt, clock->now()).toDraftMap());
    open();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(drafts->records.contains(u"new-goal"_s));
}

class GoalEditorDraftAgeTest : public GoalEditorPageTest, public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(GoalEditorDraftAgeTest, ADraftOfThirtyDaysIsOffered_AnOlderOneDeleted)
{
    const auto [extraSeconds, offered] = GetParam();
    // Tests the limit on both sides: a draft of exactly 30 days is offered, and one second more
    // deletes it without a question.
    storeDraft(u"new-goal"_s, clock->utcNow() - std::chrono::hours(24 * 30) - std::chrono::seconds(extraSeconds),
               ValueMap{{u"title"_s, u"قدیمی"_s}});
    open();
    EXPECT_EQ(dialog() != nullptr, offered);
    EXPECT_EQ(drafts->records.contains(u"new-goal"_s), offered);
}

INSTANTIATE_TEST_SUITE_P(Ages, GoalEditorDraftAgeTest, ::testing::Values(std::pair{0, true}, std::pair{1, false}));

TEST_F(GoalEditorPageTest, ADraftOlderThanTheGoalsLastUpdate_IsDeleted)
{
    // Ten days old on the fake clock, so the 30-day limit does not apply; it goes because 30 April
    // precedes the goal's update on 1 May.
    storeDraft(u"g1"_s, DateTime::local(2026, 4, 30), ValueMap{{u"title"_s, u"قدیمی"_s}});
    open(goal());
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_FALSE(drafts->records.contains(u"g1"_s));
}

TEST_F(GoalEditorPageTest, Restore_FillsTheFields_ShowsTheDraftsTime_AndStartsNoAutosave)
{
    GoalEditorState typed = GoalEditorState::initial(std::nullopt, clock->now());
    typed.title = u"کتاب خواندن"_s;
    typed.currentStep = GoalEditorStep::progress;
    typed.type = GoalType::numeric;
    typed.successCriteria = {GoalSuccessCriterion::numericTarget};
    typed.targetValueText = u"12"_s;
    // Earlier than the clock's 14:05, which shows that the page reports the stored time and not
    // the moment of restoring.
    const DateTime savedAt = DateTime::local(2026, 5, 10, 9, 30);
    storeDraft(u"new-goal"_s, savedAt, typed.toDraftMap());
    open();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogButtons().size(), 2);
    press(u"بازیابی و ادامه"_s);
    EXPECT_EQ(page->cubit()->state().currentStep, GoalEditorStep::progress);
    EXPECT_EQ(page->progressStep()->targetValue()->text(), u"12"_s);
    EXPECT_EQ(page->identityStep()->titleField()->text(), u"کتاب خواندن"_s);
    EXPECT_EQ(page->draftSaveStatus(), GoalDraftSaveStatus::saved);
    EXPECT_EQ(page->lastDraftSavedAt(), savedAt);
    // Filling the fields from a draft must not count as editing; otherwise the draft would be
    // written again and its time replaced.
    EXPECT_EQ(timers->activeTimerCount(), 0);
}

TEST_F(GoalEditorPageTest, LeavingWhileASaveRuns_IsRefusedWithoutADialog)
{
    open();
    type(u"دویدن"_s);
    page->submit(true);
    ASSERT_TRUE(page->isSubmitting());
    // The save is still unanswered, so leaving is refused at once. A dialog would keep this wait
    // from finishing.
    EXPECT_FALSE(testing::wait(page->confirmExit()));
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(GoalEditorPageTest, Leaving_AfterAFailedDraftWrite_OffersNoKeepDraft)
{
    open();
    type(u"دویدن"_s);
    // Set after typing and before closing, so the write that the close attempts is the one that
    // fails.
    drafts->failWrites = true;
    // Started without waiting, since the close cannot finish until a dialog button is pressed.
    spawnReported(page->requestClose());
    testing::pumpTurns();
    EXPECT_PERSIAN_EQ(dialog()->title(), u"پیش‌نویس ذخیره نشد"_s);
    // With nothing stored there is no draft to keep, so the dialog has two buttons; after a
    // successful write it has three.
    EXPECT_EQ(dialogButtons().size(), 2);
    press(u"خروج بدون ذخیره"_s);
    EXPECT_TRUE(closedWith(false));
}

TEST_F(GoalEditorPageTest, Leaving_WithAStoredDraft_CanKeepIt)
{
    open();
    type(u"دویدن"_s);
    spawnReported(page->requestClose());
    testing::pumpTurns();
    EXPECT_EQ(dialogButtons().size(), 3);
    press(u"خروج و ادامه در آینده"_s);
    EXPECT_TRUE(closedWith(false));
    EXPECT_TRUE(drafts->records.contains(u"new-goal"_s));
}

TEST_F(GoalEditorPageTest, ANewGoalSavedAsDraft_ClosesWithTrue)
{
    open();
    type(u"دویدن"_s);
    page->draftButton()->click();
    ASSERT_EQ(sent.size(), 1);
    ASSERT_TRUE(sent[0].create);
    EXPECT_EQ(sent[0].create->status, GoalStatus::draft);
    answer(Status::ready, sent[0].requestId, u"هدف ذخیره شد."_s, u"g9"_s);
    EXPECT_TRUE(closedWith(true));
    EXPECT_FALSE(opened);
    // Once the goal itself is saved, the local draft is removed so that it is not offered for the
    // next new goal.
    EXPECT_FALSE(drafts->records.contains(u"new-goal"_s));
}

TEST_F(GoalEditorPageTest, ANewGoal_OpensItsDetailsWithTheChosenFirstAction)
{
    open();
    type(u"دویدن"_s);
    // The choice must survive the save: it is passed to openDetails along with the id from the
    // answer, g9.
    page->cubit()->updatePostCreateAction(GoalPostCreateAction::habit);
    page->cubit()->goToStep(GoalEditorStep::review);
    page->bottomBar()->primary()->click();
    ASSERT_EQ(sent.size(), 1);
    answer(Status::ready, sent[0].requestId, u"هدف ساخته شد."_s, u"g9"_s);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->first, u"g9"_s);
    EXPECT_EQ(opened->second, GoalPostCreateAction::habit);
}

class GoalEditorEditedSaveTest : public GoalEditorPageTest,
                                 public ::testing::WithParamInterface<std::pair<GoalStatus, bool>> {};

// A goal that was a draft goes on to its details after the save; a paused one closes the page with
// true. The two outcomes exclude each other, hence the negation in the last check.
TEST_P(GoalEditorEditedSaveTest, AnEditedDraftGoal_OpensItsDetails_OthersClose)
{
    const auto [status, toDetails] = GetParam();
    open(goal(status));
    page->cubit()->updateDescription(u"تازه"_s);
    page->submit(false);
    ASSERT_EQ(sent.size(), 1);
    ASSERT_TRUE(sent[0].update);
    answer(Status::ready, sent[0].requestId, u"هدف به‌روزرسانی شد."_s);
    EXPECT_EQ(opened.has_value(), toDetails);
    EXPECT_EQ(closedWith(true), !toDetails);
}

INSTANTIATE_TEST_SUITE_P(Statuses, GoalEditorEditedSaveTest,
                         ::testing::Values(std::pair{GoalStatus::draft, true}, std::pair{GoalStatus::paused, false}));

TEST_F(GoalEditorPageTest, AnotherRequestsOutcome_LeavesTheEditorSubmitting)
{
    open();
    type(u"دویدن"_s);
    page->submit(true);
    // Neither a failure nor a success under a foreign id may end this page's save, since other
    // editors' outcomes can carry their own ids.
    answer(Status::failure, u"someone-else"_s);
    answer(Status::ready, u"someone-else"_s, u"ذخیره شد"_s);
    EXPECT_TRUE(page->isSubmitting());
    EXPECT_FALSE(result->isReady());

    // The page's own failure frees it for another try: it stays open and the draft is kept.
    answer(Status::failure, sent[0].requestId);
    EXPECT_FALSE(page->isSubmitting());
    EXPECT_FALSE(result->isReady());
    EXPECT_TRUE(drafts->records.contains(u"new-goal"_s));
}

} // namespace
} // namespace vevuvi
