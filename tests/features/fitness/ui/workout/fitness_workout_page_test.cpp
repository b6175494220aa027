// The workout screen on a real logger: its two faces, the recovery card, typing through the
// machine's answers, drops, the rest card and the summary before the message.
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/layout/app_reorderable_list.h"
#include "core/design_system/layout/lazy_row_column.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/spawn.h"
#include "features/fitness/ui/workout/fitness_workout_page.h"
#include "features/fitness/ui/workout/workout_cards.h"
#include "workout_page_fixture.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Drives the workout page over a bloc and a store from the shared fixture, through clicks, typed
// text and bloc events. Sessions that should already exist are stored before open(), which creates
// the page the other steps use. Each action is followed by settle(), so the bloc's answer has
// reached the widgets before they are checked, and wait() moves on to work that depends on time.
// Dialogs and sheets are found as the top surface of the host, and results are read from the page,
// the bloc state or the store.
class FitnessWorkoutPageTest : public ::testing::Test, public testing::WorkoutPageFixture {};

TEST_F(FitnessWorkoutPageTest, StartViewWithRecoveryLeavesOnlyTheRecoveryButtonsUsable)
{
    // A finished session gives the history list a card whose repeat button can be pressed.
    storedSession(u"done"_s, DateTime::local(2025, 6, 14, 8), DateTime::local(2025, 6, 14, 9),
                  WorkoutSessionStatus::completed);
    // The unfinished session is what raises the recovery question. From 18:00 to 18:40 it covers
    // the 40 minutes shown in the summary.
    storedSession(u"open"_s, DateTime::local(2025, 6, 14, 18), DateTime::local(2025, 6, 14, 18, 40),
                  WorkoutSessionStatus::inProgress);
    open();
    ASSERT_EQ(page->face(), FitnessWorkoutPage::Face::start);
    ASSERT_NE(page->recoveryCard(), nullptr);
    EXPECT_TRUE(page->recoveryCard()->summary().endsWith(u" • ۴۰ دقیقه ثبت‌شده"_s));
    // Each way to start another workout is shut until the question is answered, so the open
    // session cannot be replaced by accident.
    EXPECT_FALSE(page->freeStartButton()->isEnabled());
    EXPECT_FALSE(page->routinesButton()->isEnabled());
    EXPECT_FALSE(page->floatingButton()->isVisible());
    EXPECT_FALSE(page->bottomBar()->isVisible());
    // The history card's repeat does nothing while the question stands.
    ASSERT_NE(page->historyList(), nullptr);
    // Rows are built lazily, so row(0) could be missing until the visible ones are built.
    page->historyList()->buildVisibleRows();
    auto *history = qobject_cast<WorkoutHistoryCard *>(page->historyList()->row(0));
    ASSERT_NE(history, nullptr);
    history->repeatButton()->click();
    settle();
    EXPECT_FALSE(bloc->state().activeSession.has_value());

    page->recoveryCard()->continueButton()->click();
    settle();
    EXPECT_EQ(page->face(), FitnessWorkoutPage::Face::active);
    // Continuing takes up the stored session under its own id instead of creating a new one.
    EXPECT_EQ(bloc->state().activeSession->id, u"open"_s);
    EXPECT_TRUE(page->floatingButton()->isVisible());
    EXPECT_TRUE(page->bottomBar()->isVisible());
}

TEST_F(FitnessWorkoutPageTest, EmptyHistoryOffersAStartThatOpensTheActiveView)
{
    open();
    ASSERT_NE(page->emptyState(), nullptr);
    ASSERT_NE(page->emptyState()->actionButton(), nullptr);
    page->emptyState()->actionButton()->click();
    settle();
    ASSERT_EQ(page->face(), FitnessWorkoutPage::Face::active);
    EXPECT_EQ(bloc->state().activeSession->title, u"تمرین آزاد"_s);
    EXPECT_EQ(page->exerciseCards().size(), 0);
    // With no exercises yet, this button stays hidden.
    EXPECT_FALSE(page->addExerciseButton()->isVisible());
}

TEST_F(FitnessWorkoutPageTest, TypingKeepsTheFieldThroughTheAnswersAndTheAutosaveStoresIt)
{
    open();
    startWith(1);
    ASSERT_EQ(page->exerciseCards().size(), 1);
    // value(0) gives null when there is no row, so the assertion below can report it.
    WorkoutSetRow *row = page->exerciseCards()[0]->setRows().value(0);
    ASSERT_NE(row, nullptr);
    QLineEdit *edit = row->field(WorkoutSetRow::Field::weight)->lineEdit();
    edit->setFocus();
    // Starting the workout may already have written to the store, so the writes are counted from
    // here.
    const int writes = store->sessionWrites;
    // Four characters, each followed by a full answer from the bloc. After the third the text ends
    // in a bare decimal separator, which an answer must not tidy away while the user is typing.
    for (const QChar c : u"۶۲٫۵"_s) {
        testing::typeWorkoutText(edit, QString(c));
        settle();
    }
    // The same row and field, with the text as typed.
    ASSERT_EQ(page->exerciseCards()[0]->setRows().value(0), row);
    EXPECT_EQ(row->field(WorkoutSetRow::Field::weight)->lineEdit(), edit);
    EXPECT_EQ(edit->text(), u"۶۲٫۵"_s);
    // Nothing is written while typing. After the delay the four edits end in a single write.
    EXPECT_EQ(store->sessionWrites, writes);
    wait(FitnessWorkoutBloc::autosaveDelay);
    EXPECT_EQ(store->sessionWrites, writes + 1);
    const WorkoutSession saved = store->sessions.value(bloc->state().activeSession->id);
    // The Persian digits and separator are stored as the number 62.5, which a double holds
    // exactly.
    EXPECT_EQ(saved.exercises.first().sets.first().weightKg, 62.5);
}

TEST_F(FitnessWorkoutPageTest, HandlesOnlyFromTwoExercisesAndADropMovesByItsOffset)
{
    open();
    startWith(1);
    // A single exercise has nowhere to move, so it gets no handle.
    EXPECT_EQ(page->exerciseCards()[0]->dragHandle(), nullptr);
    send(FitnessWorkoutExerciseAddRequested{libraryExercise(ExerciseMeasurementType::weightAndReps)});
    send(FitnessWorkoutExerciseAddRequested{libraryExercise(ExerciseMeasurementType::weightAndReps)});
    ASSERT_EQ(page->exerciseCards().size(), 3);
    for (WorkoutExerciseCard *card : page->exerciseCards())
        EXPECT_NE(card->dragHandle(), nullptr);
    const QString first = bloc->state().activeSession->exercises[0].id;
    // The second argument is a gap between cards, counted before the move. With A, B, C, gap 1
    // lies right after A, so dropping A there changes nothing.
    page->exerciseList()->drop(0, 1); // its own place
    settle();
    EXPECT_EQ(bloc->state().activeSession->exercises[0].id, first);
    // Gap 3 is the end of the list. Taking A out shifts the others up, so the order becomes B, C,
    // A and A lands at index 2, not 3.
    page->exerciseList()->drop(0, 3); // below the third
    settle();
    EXPECT_EQ(bloc->state().activeSession->exercises[2].id, first);
    EXPECT_EQ(page->exerciseCards()[2]->exerciseId(), first);
}

TEST_F(FitnessWorkoutPageTest, RestCardFollowsTheCountdownAndGoesWithASkip)
{
    open();
    startWith(1);
    const QString exercise = bloc->state().activeSession->exercises[0].id;
    // Set before the set is completed, because completing it starts the countdown with this value:
    // 90 seconds show as 01:30.
    send(FitnessWorkoutExerciseRestChanged{exercise, 90});
    WorkoutSetRow *row = page->exerciseCards()[0]->setRows().value(0);
    // Weight and reps are filled in before the set is ticked off as done.
    testing::typeWorkoutText(row->field(WorkoutSetRow::Field::weight)->lineEdit(), u"40"_s);
    testing::typeWorkoutText(row->field(WorkoutSetRow::Field::reps)->lineEdit(), u"8"_s);
    settle();
    row->toggleCompletion();
    settle();
    ASSERT_NE(page->restCard(), nullptr);
    EXPECT_EQ(page->restCard()->remainingText(), u"۰۱:۳۰"_s);
    // One second of waiting takes the countdown from 90 to 89, shown as 01:29.
    wait(1s);
    EXPECT_EQ(page->restCard()->remainingText(), u"۰۱:۲۹"_s);
    send(FitnessWorkoutRestSkipped{});
    EXPECT_EQ(page->restCard(), nullptr);
}

TEST_F(FitnessWorkoutPageTest, FinishingShowsTheSummaryFirstAndTheMessageOnlyOnceItIsClosed)
{
    open();
    startWith(1);
    WorkoutSetRow *row = page->exerciseCards()[0]->setRows().value(0);
    testing::typeWorkoutText(row->field(WorkoutSetRow::Field::reps)->lineEdit(), u"8"_s);
    // A weight of 0 is a valid entry, so the set counts as done, but its volume is 8 times 0 and
    // gets no tile in the summary.
    testing::typeWorkoutText(row->field(WorkoutSetRow::Field::weight)->lineEdit(), u"0"_s);
    settle();
    row->toggleCompletion();
    settle();
    page->finishButton()->click();
    settle();
    ASSERT_TRUE(page->isShowingSummary());
    OverlaySurface *surface = host.topSurface();
    ASSERT_NE(surface, nullptr);
    auto *content = surface->findChild<WorkoutSummaryContent *>();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->metrics().size(), 3); // a volume of 0 kg has no tile
    // The message waits for the sheet.
    EXPECT_TRUE(bloc->state().message.has_value());
    // The page has already gone back to its start face under the open sheet.
    EXPECT_EQ(page->face(), FitnessWorkoutPage::Face::start);

    surface->dismiss(); // dragged away counts like "تمام"
    settle();
    EXPECT_FALSE(page->isShowingSummary());
    // Closing the sheet clears the summary, and only then is the waiting message shown and cleared
    // as well.
    EXPECT_FALSE(bloc->state().completionSummary.has_value());
    EXPECT_FALSE(bloc->state().message.has_value());
}

TEST_F(FitnessWorkoutPageTest, FinishingWithoutADoneSetShowsTheMachinesErrorAndStays)
{
    open();
    startWith(1);
    // The exercise has a set, but none is completed, so the bloc refuses to finish.
    page->finishButton()->click();
    settle();
    EXPECT_FALSE(page->isShowingSummary());
    EXPECT_EQ(page->face(), FitnessWorkoutPage::Face::active);
    // Shown and acknowledged.
    EXPECT_FALSE(bloc->state().errorMessage.has_value());
}

TEST_F(FitnessWorkoutPageTest, TheMenusDialogsSendOnlyWhatWasConfirmed)
{
    open();
    startWith(1);
    // Fills in and answers the open text dialog. A fatal assertion in here returns only from the
    // lambda, so the caller wraps the call to stop the test.
    const auto answerText = [this](const QString &text, bool save) {
        OverlaySurface *surface = host.topSurface();
        ASSERT_NE(surface, nullptr);
        auto *field = surface->findChild<AppTextField *>(u"workoutTextField"_s);
        ASSERT_NE(field, nullptr);
        field->setText(text);
        surface->findChild<AppButton *>(save ? u"workoutTextSave"_s : u"workoutTextCancel"_s)->click();
        settle();
    };
    // The cases run one after another on the same session. The successful rename comes last, so
    // the first two still expect the original title; its surrounding spaces are trimmed.
    const struct {
        QString typed;
        bool save;
        QString title;
    } renames[] = {
        {u"   "_s, true, u"تمرین آزاد"_s},       // spaces only: nothing sent
        {u"جلسه صبح"_s, false, u"تمرین آزاد"_s}, // cancelled
        {u"  جلسه صبح "_s, true, u"جلسه صبح"_s},
    };
    for (const auto &r : renames) {
        SCOPED_TRACE(r.typed.toStdString());
        // rename() finishes only once its dialog is answered, so it is started without waiting and
        // answered in the next step.
        spawnBestEffort(page->rename());
        settle();
        ASSERT_NO_FATAL_FAILURE(answerText(r.typed, r.save));
        EXPECT_EQ(bloc->state().activeSession->title, r.title);
    }
    EXPECT_EQ(page->appBar()->titleText()->text(), u"جلسه صبح"_s);

    // The display options change only on "ذخیره".
    spawnBestEffort(page->editDisplayOptions());
    settle();
    OverlaySurface *sheet = host.topSurface();
    ASSERT_NE(sheet, nullptr);
    const QList<QAbstractButton *> switches = sheet->findChildren<QAbstractButton *>(u"workoutDisplaySwitch"_s);
    ASSERT_EQ(switches.size(), 3);
    // The test relies on the first switch being the one for RPE. The click changes only the sheet
    // until the save button is pressed.
    switches[0]->click();
    sheet->findChild<AppButton *>(u"workoutDisplaySave"_s)->click();
    settle();
    EXPECT_TRUE(bloc->state().settings->showRpe);
    // The saved option reaches the open workout at once: its existing set now has an RPE field.
    ASSERT_NE(page->exerciseCards()[0]->setRows()[0]->field(WorkoutSetRow::Field::rpe), nullptr);

    // The discard asks first; "انصراف" keeps the workout.
    spawnBestEffort(page->confirmDiscard());
    settle();
    ASSERT_NE(host.topSurface(), nullptr);
    // Closing the question without choosing counts as keeping the workout.
    host.topSurface()->dismiss();
    settle();
    EXPECT_TRUE(bloc->state().activeSession.has_value());
}

} // namespace
} // namespace vevuvi
