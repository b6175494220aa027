// The focus setup on a real FocusBloc: what the route's arguments show, the form's values and
// the start, the direct start and the unfinished-session question.
#include "features/focus_timer/ui/pages/focus_setup_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_slider.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/typography/app_text.h"
#include "features/goals/presentation/goal_reference_cubit.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "features/tasks/presentation/models/all_tasks_holder.h"

#include "../focus_page_fixture.h"
#include "support/goal_doubles.h"
#include "support/persian_text.h"
#include "support/row_lines.h"

#include <QComboBox>
#include <QSlider>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::pumpTurns;
using testing::pumpUntil;

// Every task of a list through a watch the test can fire again.
class WatchedTasks final : public TaskRepository {
public:
    // The full list the double answers with. Both getTasks and watchTasks ignore their filter, so
    // the narrowing to open tasks that the tests see happens above this class.
    QList<Task> tasks;
    // Holds one listener at a time: a second watchTasks call would replace the first. It is empty
    // before a watch starts and after the watch's callback has cleared it.
    TasksListener listener;
    // Replaces the list and tells the listener within the same call, so a test can look at the
    // result on its next line. Without a watch it only stores the list.
    void changeTo(QList<Task> next)
    {
        tasks = std::move(next);
        if (listener)
            listener(tasks);
    }
    QCoro::Task<QList<Task>> getTasks(TaskFilter) override
    {
        QList<Task> copy = tasks;
        co_return copy;
    }
    // Hands over the current list before it returns, so a watcher has its first data without any
    // event turn.
    TaskWatch watchTasks(TaskFilter, TasksListener onData, ErrorListener) override
    {
        listener = std::move(onData);
        listener(tasks);
        // The callback writes to this object, so the repository has to be alive when the watch
        // runs it.
        return TaskWatch([this] { listener = {}; });
    }
    QCoro::Task<std::optional<Task>> getTaskById(QString) override { co_return std::nullopt; }
    QCoro::Task<Task> createTask(Task task) override { co_return task; }
    QCoro::Task<Task> updateTask(Task task) override { co_return task; }
    QCoro::Task<void> deleteTask(QString) override { co_return; }
    // The body has no co_ keyword, so it is a plain function and the exception leaves the call
    // itself, not a later co_await. A page that reordered tasks would fail the test at once.
    QCoro::Task<Task> reorderKanbanTask(TaskStatus, QString, double) override { throw std::logic_error("unused"); }
};

// Builds the title from the id, "t1" giving "کار t1", which is the text the combo box expectations
// look for.
Task taskOf(const QString &id, TaskStatus status)
{
    TaskFields f;
    f.id = id;
    f.title = u"کار "_s + id;
    f.status = status;
    return Task(f);
}

// Reads the rows in the order shown, the no-task row at index 0 included, so that a joined string
// checks content and order together.
QStringList items(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

class FocusSetupPageTest : public testing::FocusPageFixture {
protected:
    // Builds the page with callbacks that count and with no task holder, so no task is ever listed
    // in these tests. The pages that need a list are built in the tests themselves.
    FocusSetupPage *open(FocusSetupArguments arguments)
    {
        FocusSetupPage::Inputs inputs{std::move(arguments), [this] { ++timerOpened; }, [this] { ++closed; }, nullptr};
        return show(new FocusSetupPage(std::move(inputs), bloc, nullptr));
    }
    // Counters, not flags, so that a callback running twice shows up as 2.
    int timerOpened = 0;
    int closed = 0;
};

// One set of route arguments and what the page should make of it. sourceCard stands for two
// checks: true expects the source label and no task field, false the reverse.
struct ArgumentsCase {
    const char *name;
    FocusSetupArguments arguments;
    QString title;
    bool sourceCard;
    int focusMinutes;
};

class FocusSetupArgumentsTest : public FocusSetupPageTest, public ::testing::WithParamInterface<ArgumentsCase> {};

TEST_P(FocusSetupArgumentsTest, TheRouteArgumentsSetTitleSourceCardAndMinutes)
{
    const ArgumentsCase &c = GetParam();
    FocusSetupPage *setup = open(c.arguments);
    EXPECT_PERSIAN_EQ(setup->appBar()->titleText()->text(), c.title);
    EXPECT_EQ(setup->sourceLabel() != nullptr, c.sourceCard);
    EXPECT_EQ(setup->taskField() != nullptr, !c.sourceCard);
    EXPECT_EQ(setup->numbers().focusMinutes, c.focusMinutes);
    EXPECT_EQ(setup->numbers().rounds, 4);
}

// The minutes cases sit on both sides of the accepted range: 5 and 960 are kept, 4 and 961 fall
// back to 25. A source id of blanks counts as none, so that case keeps the reading title but shows
// the task field and no source card.
INSTANTIATE_TEST_SUITE_P(
    Arguments, FocusSetupArgumentsTest,
    ::testing::Values(
        ArgumentsCase{"none", {}, u"شروع تمرکز"_s, false, 25},
        ArgumentsCase{"task", {.taskId = u"t1"_s}, u"تمرکز روی کار"_s, false, 25},
        ArgumentsCase{"book",
                      {.sourceType = u"book"_s, .sourceId = u"b1"_s, .minutesPerSession = 25},
                      u"مطالعه متمرکز"_s,
                      true,
                      25},
        ArgumentsCase{"bookWithoutId", {.sourceType = u"book"_s, .sourceId = u"  "_s}, u"مطالعه متمرکز"_s, false, 25},
        ArgumentsCase{"tooShort", {.minutesPerSession = 4}, u"شروع تمرکز"_s, false, 25},
        ArgumentsCase{"tooLong", {.minutesPerSession = 961}, u"شروع تمرکز"_s, false, 25},
        ArgumentsCase{"shortest", {.minutesPerSession = 5}, u"شروع تمرکز"_s, false, 5},
        ArgumentsCase{"longest", {.minutesPerSession = 960}, u"شروع تمرکز"_s, false, 960}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(FocusSetupPageTest, APresetSetsAllFourASliderOneAndTheStartCarriesTheUnlistedTaskAndOpensTheTimer)
{
    FocusSetupPage *setup = open({.taskId = u"done-task"_s});
    EXPECT_PERSIAN_EQ(setup->startButton()->label(), u"شروع ۴ راند تمرکز"_s);
    // The task is not listed (no open task of that id): the field shows no task, the id stays.
    EXPECT_PERSIAN_EQ(setup->taskField()->comboBox()->currentText(), u"بدون کار مشخص"_s);
    // The second preset replaces all four numbers at once, beginning with 3 rounds of 50 minutes
    // and a 10 minute short break.
    setup->applyPreset(1);
    EXPECT_EQ(setup->numbers(), (FocusSetupPage::Numbers{3, 50, 10, 20}));
    EXPECT_PERSIAN_EQ(setup->startButton()->label(), u"شروع ۳ راند تمرکز"_s);
    // The slider is moved relative to its present value, so the test needs no knowledge of its
    // scale. Two steps take the break from 10 to 12 minutes and must leave the other three numbers
    // alone.
    QSlider *shortBreak = setup->numberSliders()[2]->slider();
    shortBreak->setValue(shortBreak->value() + 2);
    EXPECT_EQ(setup->numbers(), (FocusSetupPage::Numbers{3, 50, 12, 20}));
    EXPECT_PERSIAN_EQ(setup->numberSliders()[2]->shownValue(), u"۱۲ دقیقه"_s);

    // The bloc handles the start over later event turns, so the state is read after settle and not
    // straight after the click.
    setup->startButton()->click();
    settle();
    // Stops the test here when there is no session, because the next line dereferences the
    // optional.
    ASSERT_TRUE(bloc->state().activeSession);
    const FocusSession session = *bloc->state().activeSession;
    EXPECT_EQ(session.totalRounds, 3);
    EXPECT_EQ(session.plannedDuration, std::chrono::minutes(50));
    EXPECT_EQ(session.shortBreakDuration, std::chrono::minutes(12));
    // The id from the route reaches the session even though the field showed no task for it.
    EXPECT_EQ(session.taskId, u"done-task"_s);
    EXPECT_EQ(timerOpened, 1);
}

// The preset chips read from the start edge, the right one in right-to-left, on every line they
// wrap to.
TEST_F(FocusSetupPageTest, PresetChipsReadFromTheRightEdgeOnEveryLine)
{
    FocusSetupPage *setup = open({});
    setup->setLayoutDirection(Qt::RightToLeft);
    // The same result is expected with little room and with plenty, so the check does not depend
    // on where the lines break.
    for (const int width : {300, 900}) {
        setup->resize(width, 900);
        settle();
        const auto *chip = setup->findChild<QWidget *>(u"focus-preset-0"_s);
        ASSERT_NE(chip, nullptr);
        // Measures the chips' common parent and gives one gap per line of chips.
        const QList<int> gaps = testing::lineStartGaps(chip->parentWidget());
        // An empty list would equal the empty list built below and the test would pass without
        // having measured a chip.
        ASSERT_FALSE(gaps.isEmpty());
        EXPECT_EQ(gaps, QList<int>(gaps.size(), 0)) << width;
    }
}

TEST_F(FocusSetupPageTest, TheTaskChoiceListsOpenTasksOfEveryTaskAndFollowsTheirChanges)
{
    auto repository = std::make_shared<WatchedTasks>();
    // One task for each of four statuses: planned and in progress are offered, completed and
    // cancelled are left out. The later change adds not completed and inbox to the offered ones.
    repository->tasks = {taskOf(u"t1"_s, TaskStatus::planned), taskOf(u"t2"_s, TaskStatus::completed),
                         taskOf(u"t3"_s, TaskStatus::inProgress), taskOf(u"t4"_s, TaskStatus::cancelled)};
    FocusSetupPage::Inputs inputs{{.taskId = u"t3"_s}, {}, {}, nullptr};
    auto *setup = show(new FocusSetupPage(std::move(inputs), bloc, std::make_shared<AllTasksHolder>(repository)));
    QComboBox *box = setup->taskField()->comboBox();
    EXPECT_PERSIAN_EQ(items(box).join(u'|'), u"بدون کار مشخص|کار t1|کار t3"_s);
    EXPECT_PERSIAN_EQ(box->currentText(), u"کار t3"_s);
    // The double calls its listener directly, so the new rows are there without pumping. t1
    // disappears, t5 arrives, and the rows follow the order of the new list.
    repository->changeTo({taskOf(u"t5"_s, TaskStatus::notCompleted), taskOf(u"t3"_s, TaskStatus::inbox)});
    // The box is fetched again, so the test holds even if the page built a new one for the changed
    // list.
    box = setup->taskField()->comboBox();
    EXPECT_PERSIAN_EQ(items(box).join(u'|'), u"بدون کار مشخص|کار t5|کار t3"_s);
    // QComboBox sends activated for a user's choice and not for setCurrentIndex, so the signal is
    // emitted by hand to reach the page's handler.
    Q_EMIT box->activated(0); // the user picks the no-task item
    EXPECT_EQ(setup->selectedTaskId(), std::nullopt);
}

TEST_F(FocusSetupPageTest, ATaskOfAGoalNamesItsGoal_AndFollowsTheGoalsTitle)
{
    auto goals = std::make_shared<testing::FeedableGoalRepository>();
    goals->goals = {testing::sampleGoal(u"g1"_s, u"دویدن"_s, {{u"m1"_s, u"ده کیلومتر"_s}})};
    auto references = std::make_shared<GoalReferenceCubit>(goals);
    // Started before the page is built, so the goal titles can be known when the rows are first
    // made, and closed again at the end of the test.
    references->start();
    auto repository = std::make_shared<WatchedTasks>();
    TaskFields withGoal;
    withGoal.id = u"t1"_s;
    withGoal.title = u"تمرین"_s;
    withGoal.status = TaskStatus::planned;
    withGoal.goalId = u"g1"_s;
    withGoal.milestoneId = u"m1"_s;
    // A copy that keeps the milestone id but points to a goal the repository does not have. Its
    // row must show the bare title, with no goal part and no milestone part.
    TaskFields unknownGoal = withGoal;
    unknownGoal.id = u"t2"_s;
    unknownGoal.title = u"مطالعه"_s;
    unknownGoal.goalId = u"gone"_s;
    repository->tasks = {Task(withGoal), Task(unknownGoal)};
    FocusSetupPage::Inputs inputs{{}, {}, {}, nullptr, references};
    auto *setup = show(new FocusSetupPage(std::move(inputs), bloc, std::make_shared<AllTasksHolder>(repository)));
    EXPECT_PERSIAN_EQ(items(setup->taskField()->comboBox()).join(u'|'),
                      u"بدون کار مشخص|تمرین · هدف: دویدن · ده کیلومتر|مطالعه"_s);

    // The goal comes back with a new title and without milestones. The row then takes the new
    // title and drops its milestone part, because m1 can no longer be found.
    goals->listener({testing::sampleGoal(u"g1"_s, u"دوی صبح"_s)});
    EXPECT_PERSIAN_EQ(items(setup->taskField()->comboBox()).join(u'|'), u"بدون کار مشخص|تمرین · هدف: دوی صبح|مطالعه"_s);
    references->close();
}

TEST_F(FocusSetupPageTest, DirectStartShowsOnlyTheWaitingCardAndStartsOneRoundOnce)
{
    FocusSetupPage *setup = open({.sourceType = u"education_test_capture"_s,
                                  .sourceId = u"c1"_s,
                                  .minutesPerSession = 30,
                                  .startImmediately = true});
    // This source type has no title of its own here, so the general one is shown, unlike the book
    // type.
    EXPECT_PERSIAN_EQ(setup->appBar()->titleText()->text(), u"شروع تمرکز"_s);
    // Checked before settle, while the page still waits for its session: the form and its start
    // button must not be there.
    EXPECT_EQ(setup->startButton(), nullptr);
    ASSERT_NE(setup->directStartLine(), nullptr);
    EXPECT_PERSIAN_EQ(setup->directStartLine()->text(), u"۳۰ دقیقه • یک جلسه مستقیم"_s);
    auto *label = setup->findChild<AppText *>(u"direct-start-label"_s);
    ASSERT_NE(label, nullptr);
    EXPECT_PERSIAN_EQ(label->text(), u"تمرکز"_s);
    // Nothing is clicked. Letting the event turns run is enough for the page to send its own
    // start.
    settle();
    ASSERT_TRUE(bloc->state().activeSession);
    // A direct start is a single round, where the form would begin with 4.
    EXPECT_EQ(bloc->state().activeSession->totalRounds, 1);
    EXPECT_EQ(bloc->state().activeSession->sourceType, u"education_test_capture"_s);
    EXPECT_EQ(timerOpened, 1);
    // One stored session and one opened timer together show that the start was not sent twice.
    EXPECT_EQ(repository->getSessions().size(), 1);
}

TEST_F(FocusSetupPageTest, AStartOverAnUnfinishedSessionAsks_CancelLeavesTheFormContinueOpensTheTimer)
{
    // Puts a running session in the bloc before the page exists, which is what makes the later
    // start a conflict.
    send(FocusSessionStartRequested{25, 5, 15, 2});
    const QString previous = bloc->state().activeSession->id;
    FocusSetupPage *setup = open({});
    EXPECT_EQ(timerOpened, 0); // an active session alone does not move the page
    // Clicks start, waits for the dialog and presses the named button. An ASSERT inside the lambda
    // leaves just the lambda, so the lines after a failed answer still run.
    const auto answer = [&](const QString &button) {
        setup->startButton()->click();
        settle();
        OverlayHost *host = OverlayHost::of(setup);
        ASSERT_NE(host, nullptr);
        ASSERT_TRUE(host->hasModal());
        auto *dialog = host->topSurface()->findChild<QWidget *>(u"focus-conflict-dialog"_s);
        ASSERT_NE(dialog, nullptr);
        // The question cannot be dismissed from outside, so one of its buttons has to be used.
        EXPECT_FALSE(host->topSurface()->isDismissible());
        dialog->findChild<AppButton *>(button)->click();
        settle();
    };
    // Cancel goes first: it leaves the form usable, so the same start button can raise the
    // question a second time.
    answer(u"conflict-cancel"_s);
    EXPECT_EQ(timerOpened, 0);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(bloc->state().activeSession->id, previous);
    answer(u"conflict-continue"_s);
    EXPECT_EQ(timerOpened, 1);
    EXPECT_EQ(bloc->state().activeSession->id, previous);
    // Neither answer stored a second session; continue went back to the one already running.
    EXPECT_EQ(repository->getSessions().size(), 1);
}

} // namespace
} // namespace vevuvi
