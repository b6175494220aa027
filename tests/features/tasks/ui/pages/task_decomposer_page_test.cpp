/*
 * Tests the model that splits a task into parts, by slicing a total of minutes or by a number of
 * steps, and the page that edits and saves that list. The model tests build a state by hand and
 * read the resulting parts as plain lists of minutes and titles. The page tests store a task, send
 * events to the fixture's TaskBloc, open the page on a stack and then read the store and the stack
 * depth, where 1 means the page has closed. The bloc answers asynchronously, so the event loop has
 * to run between an action and its checks. Much of the later code is about that gap, when saves of
 * other screens and of this page overlap.
 */
#include "features/tasks/ui/pages/task_decomposer_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/typography/app_text.h"
#include "features/tasks/presentation/bloc/task_bloc_fixture.h"
#include "features/tasks/presentation/bloc/task_state.h"
#include "features/tasks/task_samples.h"
#include "features/tasks/ui/widgets/task_block_editor.h"
#include "support/persian_text.h"
#include "support/test_page_stack.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi::testing {
namespace {

using SplitMode = TaskDecomposerModel::SplitMode;

Duration minutes(int m)
{
    return std::chrono::duration_cast<Duration>(std::chrono::minutes(m));
}

// Leaving mins out keeps estimatedDuration unset, which the model treats differently from zero.
// The task id is fixed to t1, the id the model and page tests open by default.
TaskBlock part(const QString &id, int order, QString title, std::optional<int> mins = std::nullopt, bool done = false)
{
    TaskBlock b;
    b.id = id;
    b.taskId = u"t1"_s;
    b.title = std::move(title);
    b.order = order;
    if (mins)
        b.estimatedDuration = minutes(*mins);
    b.isCompleted = done;
    return b;
}

// A part without a duration shows up as -1, so a list such as {-1, 15, -1} tells a missing
// duration apart from one of 0 minutes.
QList<int> partMinutes(const QList<TaskBlock> &blocks)
{
    QList<int> out;
    for (const TaskBlock &b : blocks)
        out << (b.estimatedDuration ? TaskDecomposerModel::wholeMinutes(*b.estimatedDuration) : -1);
    return out;
}

QStringList titles(const QList<TaskBlock> &blocks)
{
    QStringList out;
    for (const TaskBlock &b : blocks)
        out << b.title;
    return out;
}

// A model over a task of the given fields, taken over from a state holding it.
TaskDecomposerModel modelFor(TaskFields fields)
{
    TaskDecomposerModel model;
    int next = 0;
    // The counter lives inside the lambda, so a model made here numbers its new parts from new-1
    // and a test can tell by id which parts were created and which were kept.
    model.newId = [next]() mutable { return u"new-%1"_s.arg(++next); };
    TaskState state;
    state.status = TaskViewStatus::ready;
    state.tasks = {Task(std::move(fields))};
    // The result is not checked here, so fields must keep the id t1. With another id the lookup
    // finds nothing and the model comes back uninitialized.
    model.initializeFrom(state, u"t1"_s);
    return model;
}

TEST(TaskDecomposerModelTest, Texts)
{
    // Hours and minutes are both named only when both are present: 75 is 60 + 15 and gives one
    // hour and 15 minutes, 180 gives just three hours, and 0 still gives a text, in minutes.
    struct Case {
        int minutes;
        QString text;
    };
    for (const Case &c :
         {Case{0, u"۰ دقیقه"_s}, Case{45, u"۴۵ دقیقه"_s}, Case{59, u"۵۹ دقیقه"_s}, Case{60, u"۱ ساعت"_s},
          Case{75, u"۱ ساعت و ۱۵ دقیقه"_s}, Case{180, u"۳ ساعت"_s}, Case{600, u"۱۰ ساعت"_s}})
        EXPECT_PERSIAN_EQ(TaskDecomposerModel::durationText(c.minutes), c.text) << c.minutes;
    // The argument is a zero-based index, so 20 gives the title numbered 21.
    EXPECT_EQ(TaskDecomposerModel::defaultStepTitle(20), u"بخش ۲۱"_s);
}

TEST(TaskDecomposerModelTest, DefaultTitles)
{
    // A default title may be renumbered when the parts are regenerated, while any other title
    // counts as the user's own, so a wrong match here would overwrite typed text. Both words are
    // accepted before digits, with loose whitespace around and between. Number words are accepted
    // after the second word alone, with a single space, and "twenty and one" is already outside
    // the set. A missing space, trailing text or a null string makes the title not a default.
    struct Case {
        QString title;
        bool isDefault;
    };
    for (const Case &c :
         {Case{u"بخش ۳"_s, true}, Case{u"گام ۳"_s, true}, Case{u"  بخش \t ۱۲ "_s, true}, Case{u"بخش ۱۲"_s, true},
          Case{u"گام سه"_s, true}, Case{u"گام بیست"_s, true}, Case{u"گام یک"_s, true}, Case{u"بخش سه"_s, false},
          Case{u"گام  سه"_s, false}, Case{u"گام بیست و یک"_s, false}, Case{u"بخش۳"_s, false},
          Case{u"بخش ۳ الف"_s, false}, Case{u"مرحله ۳"_s, false}, Case{u"Step 3"_s, false}, Case{QString(), false}})
        EXPECT_EQ(TaskDecomposerModel::isDefaultStepTitle(c.title), c.isDefault) << c.title.toStdString();
}

TEST(TaskDecomposerModelTest, TimeModeSlicesTheTotal)
{
    TaskFields fields = sampleFields();
    fields.estimatedDuration = minutes(50);
    TaskDecomposerModel model = modelFor(fields);
    ASSERT_TRUE(model.initialized);
    // An estimate by itself does not choose a mode. The user has to pick one before parts appear.
    EXPECT_FALSE(model.mode);
    model.selectMode(SplitMode::time);
    // The block size starts at 45, and the last part takes what is left: 50 gives 45 and 5.
    EXPECT_EQ(partMinutes(model.blocks), (QList<int>{45, 5}));
    EXPECT_EQ(titles(model.blocks), (QStringList{u"بخش ۱"_s, u"بخش ۲"_s}));
    EXPECT_PERSIAN_EQ(model.previewLine(), u"۲ بخش · ۵۰ دقیقه"_s);

    // 600 minutes at 25: 24 parts, beyond the manual limit of 20.
    fields.estimatedDuration = minutes(600);
    model = modelFor(fields);
    // This first slices at 45, giving 13 full parts and one of 15. Choosing 25 then slices the
    // same total again into 600 / 25 = 24.
    model.selectMode(SplitMode::time);
    model.chooseBlockSize(25);
    EXPECT_EQ(model.blocks.size(), 24);
    EXPECT_PERSIAN_EQ(model.previewLine(), u"۲۴ بخش · ۱۰ ساعت"_s);
    // The add button does nothing beyond 20.
    model.addStep();
    EXPECT_EQ(model.blocks.size(), 24);
}

TEST(TaskDecomposerModelTest, RegenerationKeepsIdsFlagsAndOwnTitlesAndRenumbersDefaults)
{
    TaskFields fields = sampleFields();
    // The list mixes titles that get renumbered (a, b, c) with the user's own (d, e) and a blank
    // one (f). The title of d looks like a default but pairs the first word with a number word,
    // which is not one of the accepted forms.
    fields.blocks = {part(u"a"_s, 0, u"گام سه"_s), part(u"b"_s, 1, u"بخش ۳"_s, std::nullopt, true),
                     part(u"c"_s, 2, u"گام ۳"_s),  part(u"d"_s, 3, u"بخش سه"_s),
                     part(u"e"_s, 4, u" Mine "_s), part(u"f"_s, 5, u"  "_s)};
    TaskDecomposerModel model = modelFor(fields);
    // The parts have no durations, so the model opens in steps mode and has no total until the
    // test sets one.
    ASSERT_EQ(model.mode, SplitMode::steps);
    EXPECT_FALSE(model.total);
    model.total = 150;
    model.selectMode(SplitMode::time); // 45, 45, 45, 15
    EXPECT_EQ(partMinutes(model.blocks), (QList<int>{45, 45, 45, 15}));
    EXPECT_EQ(titles(model.blocks), (QStringList{u"بخش ۱"_s, u"بخش ۲"_s, u"بخش ۳"_s, u"بخش سه"_s}));
    EXPECT_TRUE(model.blocks[1].isCompleted);
    model.chooseBlockSize(25); // six parts: the ids beyond the old ones are new
    // Slicing at 45 left four parts and dropped e and f for good. Going up to six therefore
    // creates the fifth as new-1 and does not bring e back.
    ASSERT_EQ(model.blocks.size(), 6);
    EXPECT_EQ(model.blocks[3].id, u"d"_s);
    EXPECT_EQ(model.blocks[4].id, u"new-1"_s);
    EXPECT_EQ(model.blocks[4].title, u"بخش ۵"_s);
    EXPECT_FALSE(model.blocks[4].isCompleted);

    // To steps: durations go, ids, titles and flags stay; back to time: regenerated from the total.
    model.selectMode(SplitMode::steps);
    // The parentheses matter: QList<int>(6, -1) is six entries of -1, while braces would make a
    // list of the two numbers 6 and -1.
    EXPECT_EQ(partMinutes(model.blocks), (QList<int>(6, -1)));
    EXPECT_EQ(model.blocks[1].id, u"b"_s);
    EXPECT_TRUE(model.blocks[1].isCompleted);
    EXPECT_EQ(model.blocks[3].title, u"بخش سه"_s);
    model.blocks.move(3, 0); // the user's own title moved to the front
    model.selectMode(SplitMode::time);
    // Ids and own titles travel with their part, while default titles follow the position. The
    // part that stood first is now second and is renumbered to 2, and d keeps its title at the
    // front.
    EXPECT_EQ(titles(model.blocks),
              (QStringList{u"بخش سه"_s, u"بخش ۲"_s, u"بخش ۳"_s, u"بخش ۴"_s, u"بخش ۵"_s, u"بخش ۶"_s}));
    EXPECT_EQ(model.blocks[0].id, u"d"_s);
}

TEST(TaskDecomposerModelTest, ChoosingTimeWithoutATotalOrBelowAMinuteMakesNothing)
{
    TaskDecomposerModel model = modelFor(sampleFields());
    model.selectMode(SplitMode::time);
    EXPECT_TRUE(model.blocks.isEmpty());
    EXPECT_FALSE(model.total);

    TaskFields fields = sampleFields();
    fields.estimatedDuration = 30s;
    model = modelFor(fields);
    // Thirty seconds give a total that is set but 0, unlike the unset total above. Neither can be
    // sliced.
    EXPECT_EQ(model.total, 0);
    model.selectMode(SplitMode::steps);
    ASSERT_EQ(model.blocks.size(), 3);
    model.selectMode(SplitMode::time);
    // With nothing to slice, switching to time leaves the three step parts in place and does not
    // clear them.
    EXPECT_EQ(partMinutes(model.blocks), (QList<int>{-1, -1, -1}));
}

TEST(TaskDecomposerModelTest, ManualCountStaysWithinOneToTwenty)
{
    TaskDecomposerModel model = modelFor(sampleFields());
    model.selectMode(SplitMode::steps);
    EXPECT_EQ(titles(model.blocks), (QStringList{u"بخش ۱"_s, u"بخش ۲"_s, u"بخش ۳"_s}));
    // Counts out of range are pulled to the nearest limit and not refused: 0 becomes 1 and 25
    // becomes 20.
    model.setManualCount(0);
    EXPECT_EQ(model.blocks.size(), 1);
    model.setManualCount(25);
    EXPECT_EQ(model.blocks.size(), 20);
    model.addStep();
    EXPECT_EQ(model.blocks.size(), 20);
    model.setManualCount(2);
    model.blocks[1].estimatedDuration = minutes(15);
    model.addStep(); // durations of the existing parts stay
    EXPECT_EQ(partMinutes(model.blocks), (QList<int>{-1, 15, -1}));
    // The order of an added part is its position in the list, so the third part gets 2.
    EXPECT_EQ(model.blocks[2].order, 2);
    model.setManualCount(4); // the whole list loses its durations
    EXPECT_EQ(partMinutes(model.blocks), (QList<int>{-1, -1, -1, -1}));

    TaskDecomposerModel none; // nothing taken over: nothing happens
    none.setManualCount(3);
    none.addStep();
    EXPECT_TRUE(none.blocks.isEmpty());
}

TEST(TaskDecomposerModelTest, TakingOverAndSaving)
{
    TaskFields fields = sampleFields();
    // The stored order of 7 checks that taking over renumbers the parts by position, from 0.
    fields.blocks = {part(u"only"_s, 7, u"Only"_s, 40)};
    TaskDecomposerModel model;
    TaskState state;
    // A failed lookup leaves the model uninitialized, so the same call can succeed later, once the
    // state holds the task.
    EXPECT_FALSE(model.initializeFrom(state, u"t1"_s));
    EXPECT_FALSE(model.initialized);
    fields.status = TaskStatus::completed;
    fields.completedAt = DateTime::utc(2024, 3, 2, 8, 0);
    // The task is put in completedTasks alone, so the lookup has to search that list too.
    state.completedTasks = {Task(fields)};
    ASSERT_TRUE(model.initializeFrom(state, u"t1"_s));
    EXPECT_EQ(model.mode, SplitMode::time);
    // The task has no estimate, so the total comes from its one part of 40 minutes. That part has
    // a duration, which is why the model opens in time mode.
    EXPECT_EQ(model.total, 40);
    EXPECT_EQ(model.blocks[0].order, 0);
    state.completedTasks.clear();
    EXPECT_FALSE(model.initializeFrom(state, u"t1"_s)); // once only
    EXPECT_TRUE(model.task);

    // Trimmed titles, blank ones by position; the total becomes the estimate of a task without one.
    model.blocks = {part(u"x"_s, 5, u"  First "_s, 30), part(u"y"_s, 9, u"   "_s, 10)};
    // updatedTask builds on the task passed to it and changes its parts and, where needed, its
    // estimate. Status and title come through unchanged.
    const Task saved = model.updatedTask(*model.task);
    EXPECT_EQ(titles(saved.blocks()), (QStringList{u"First"_s, u"بخش ۲"_s}));
    EXPECT_EQ(saved.blocks()[1].order, 1);
    EXPECT_EQ(saved.estimatedDuration(), std::optional<Duration>(minutes(40)));
    EXPECT_EQ(saved.status(), TaskStatus::completed);
    EXPECT_EQ(saved.title(), u"Write"_s);

    // A task with an estimate keeps it, whatever the parts add up to; steps mode never sets one.
    TaskFields estimated = sampleFields();
    estimated.estimatedDuration = minutes(90);
    EXPECT_EQ(model.updatedTask(Task(estimated)).estimatedDuration(), std::optional<Duration>(minutes(90)));
    model.mode = SplitMode::steps;
    EXPECT_FALSE(model.updatedTask(*model.task).estimatedDuration());
}

// The page on a page stack over the fixture's TaskBloc.
class TaskDecomposerPageTest : public TaskBlocFixture {
protected:
    void SetUp() override
    {
        // The base comes first here and last in TearDown, because the pages hold a raw pointer to
        // its bloc.
        TaskBlocFixture::SetUp();
        window = std::make_unique<QWidget>();
        window->resize(1100, 900);
        stack = new TestPageStack(window.get());
        stack->host()->resize(window->size());
        stack->setRoot(new QWidget);
        // Qt reports a child of a hidden window as not visible, so without this the isVisible
        // checks on the page would fail.
        window->show();
    }

    void TearDown() override
    {
        // The window goes before the base cleans up, so that no page is left using the bloc. The
        // loop then runs once more to handle events still queued.
        window.reset();
        runLoop();
        TaskBlocFixture::TearDown();
    }

    TaskDecomposerPage *open(const QString &taskId = u"t1"_s)
    {
        TaskDecomposerPage *page = nullptr;
        // The lambda writes the page into a local variable by reference, so the route has to build
        // the page before open returns. If it did not, open would return null.
        auto route = std::make_unique<AppPageRoute>([&page, taskId, this] {
            page = new TaskDecomposerPage(taskId, bloc.get());
            return page;
        });
        // Kept in a member so that the task returned by push outlives this function, while the
        // page is still open.
        pushed = stack->push(std::move(route));
        stack->finishTransitions();
        runLoop();
        return page;
    }

    // Sends the request and waits for the answer. Tests that need the moment in between call
    // page->save() themselves and run the loop later.
    void save(TaskDecomposerPage *page)
    {
        page->save();
        runLoop(20);
    }

    std::unique_ptr<QWidget> window;
    TestPageStack *stack = nullptr;
    std::optional<QCoro::Task<std::any>> pushed;
};

TEST_F(TaskDecomposerPageTest, TaskWithoutPartsOrEstimateOpensWithoutModeThenSavesTimedParts)
{
    store(sampleFields());
    send(TaskStarted{});
    TaskDecomposerPage *page = open();
    ASSERT_FALSE(page->isWaiting());
    EXPECT_FALSE(page->model().mode);
    ASSERT_TRUE(page->currentPanel());
    EXPECT_EQ(page->currentPanel()->objectName(), u"taskDecomposerHintPanel"_s);
    EXPECT_FALSE(page->saveButton()->isEnabled());
    EXPECT_FALSE(page->previewSection()->isVisible());

    auto *timeCard = static_cast<AppCard *>(page->modeCard(SplitMode::time));
    ASSERT_TRUE(timeCard->isTappable());
    page->selectMode(SplitMode::time);
    runLoop();
    EXPECT_TRUE(timeCard->property("highlighted").toBool());
    EXPECT_EQ(page->currentPanel()->objectName(), u"taskDecomposerTimePanel"_s);
    // Choosing time without a total leaves the list empty. The page then shows a hint in place of
    // the division, and an empty list cannot be saved.
    EXPECT_TRUE(page->model().blocks.isEmpty());
    ASSERT_TRUE(page->divisionEmptyHint());
    EXPECT_TRUE(page->divisionEmptyHint()->isVisible());
    EXPECT_FALSE(page->saveButton()->isEnabled());

    page->chooseTotal(60);
    runLoop();
    // Choosing the total is enough to slice, with no second choice of mode: 60 gives 45 and 15.
    // The bar, the preview and the save button follow from the parts.
    EXPECT_EQ(partMinutes(page->model().blocks), (QList<int>{45, 15}));
    EXPECT_TRUE(page->divisionBar()->isVisible());
    EXPECT_TRUE(page->previewSection()->isVisible());
    EXPECT_PERSIAN_EQ(page->previewLine()->text(), u"۲ بخش · ۱ ساعت"_s);
    EXPECT_EQ(page->blockEditor()->rowCount(), 2);
    ASSERT_TRUE(page->saveButton()->isEnabled());

    page->saveButton()->click();
    runLoop(20);
    const std::optional<Task> after = stored(u"t1"_s);
    ASSERT_TRUE(after);
    EXPECT_EQ(partMinutes(after->blocks()), (QList<int>{45, 15}));
    EXPECT_EQ(after->estimatedDuration(), std::optional<Duration>(minutes(60)));
    EXPECT_EQ(stack->depth(), 1);
}

TEST_F(TaskDecomposerPageTest, PushOpensItOverTheOpenersBloc)
{
    store(sampleFields());
    send(TaskStarted{});
    QCoro::Task<std::any> opened = TaskDecomposerPage::push(stack->topPage(), u"t1"_s, bloc.get());
    stack->finishTransitions();
    runLoop();
    ASSERT_EQ(stack->depth(), 2);
    auto *page = qobject_cast<TaskDecomposerPage *>(stack->topPage());
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->isWaiting());
    stack->pop();
    stack->finishTransitions();
    runLoop();
    // The task returned by push becomes ready when the page is popped, so the opener can wait on
    // it.
    EXPECT_TRUE(opened.isReady());

    // A widget outside any page stack has nowhere to open the page. The push then finishes at
    // once, so the caller is not left waiting.
    QWidget outside;
    QCoro::Task<std::any> nowhere = TaskDecomposerPage::push(&outside, u"t1"_s, bloc.get());
    EXPECT_TRUE(nowhere.isReady());
}

TEST_F(TaskDecomposerPageTest, WaitsForTheTaskThenTakesItOverOnce)
{
    send(TaskStarted{});
    TaskDecomposerPage *page = open();
    EXPECT_TRUE(page->isWaiting());
    TaskFields fields = sampleFields();
    fields.blocks = {part(u"a"_s, 0, u"A"_s), part(u"b"_s, 1, u"B"_s, 20)};
    store(fields);
    send(TaskExternalRefreshRequested{});
    ASSERT_FALSE(page->isWaiting());
    // One part has 20 minutes and the other none. A partly timed list opens in steps mode, and the
    // preview below gives the count without a sum.
    EXPECT_EQ(page->model().mode, SplitMode::steps);
    EXPECT_EQ(page->currentPanel()->objectName(), u"taskDecomposerStepsPanel"_s);
    EXPECT_PERSIAN_EQ(page->previewLine()->text(), u"۲ بخش"_s);

    // Later changes of the task are not taken over.
    TaskPatch patch;
    patch.blocks = QList<TaskBlock>{};
    send(TaskUpdateRequested{stored(u"t1"_s)->copyWith(patch), std::nullopt, u"other"_s});
    EXPECT_EQ(page->model().blocks.size(), 2);
}

TEST_F(TaskDecomposerPageTest, TitleFieldKeepsFocusWhileTypingAndSavingKeepsWhatHappenedMeanwhile)
{
    TaskFields fields = sampleFields();
    fields.blocks = {part(u"a"_s, 0, u"بخش ۱"_s), part(u"b"_s, 1, u"بخش ۲"_s)};
    const Task task = store(fields);
    send(TaskStarted{});
    TaskDecomposerPage *page = open();
    QLineEdit *edit = page->blockEditor()->rowFor(u"b"_s)->titleField()->lineEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, u"Draft"_s);
    runLoop();
    EXPECT_EQ(page->model().blocks[1].title, u"Draft"_s);
    // Each key changes the model. If that rebuilt the row, this would be a new field and the focus
    // and the cursor position after the five typed letters would be lost.
    EXPECT_EQ(page->blockEditor()->rowFor(u"b"_s)->titleField()->lineEdit(), edit);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->cursorPosition(), 5);

    // Completed on another screen meanwhile: the save keeps the completion.
    send(TaskStatusChangeRequested{task, TaskStatus::completed});
    // The page still holds the task as it was when opened. A save built on that copy would set the
    // status back, so it has to start from the task's current state.
    ASSERT_EQ(stored(u"t1"_s)->status(), TaskStatus::completed);
    save(page);
    const std::optional<Task> after = stored(u"t1"_s);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->status(), TaskStatus::completed);
    EXPECT_EQ(titles(after->blocks()), (QStringList{u"بخش ۱"_s, u"Draft"_s}));
    EXPECT_EQ(stack->depth(), 1);
}

TEST_F(TaskDecomposerPageTest, OnlyItsOwnReadyClosesItAndADroppedRequestReopensSaving)
{
    const Task other = store(sampleFields(u"other"_s, u"Other"_s));
    TaskFields fields = sampleFields();
    fields.blocks = {part(u"a"_s, 0, u"بخش ۱"_s)};
    store(fields);
    send(TaskStarted{});
    TaskDecomposerPage *page = open();
    page->setManualCount(3);

    // Another screen's save: "کار ذخیره شد." but not ours, the page stays.
    TaskPatch patch;
    patch.title = u"Elsewhere"_s;
    send(TaskUpdateRequested{other.copyWith(patch), std::nullopt, u"someone-else"_s});
    EXPECT_PERSIAN_EQ(bloc->state().message.value_or(QString()), u"کار ذخیره شد."_s);
    EXPECT_EQ(stack->depth(), 2);

    // Saving is off while TaskBloc saves for someone else.
    SharedFuture<> byId;
    // The gate holds the other save open until byId completes, which keeps the bloc in saving long
    // enough to check that the page blocks its own button.
    gated->byIdGate = byId;
    patch.title = u"Again"_s;
    bloc->add(TaskUpdateRequested{other.copyWith(patch), std::nullopt, u"someone-else"_s});
    runLoop();
    ASSERT_EQ(bloc->state().status, TaskViewStatus::saving);
    EXPECT_TRUE(page->isSavingBlocked());
    EXPECT_FALSE(page->saveButton()->isEnabled());
    byId.complete();
    runLoop(20);
    EXPECT_FALSE(page->isSavingBlocked());

    // Sent while another screen's save is still being handled: dropped by TaskBloc; once that
    // save is ready saving is open again and nothing was stored.
    SharedFuture<> held;
    gated->byIdGate = held;
    patch.title = u"Third"_s;
    bloc->add(TaskUpdateRequested{other.copyWith(patch), std::nullopt, u"someone-else"_s});
    // Called before the loop runs, so the page has not yet seen the bloc go to saving and still
    // sends its request.
    page->save();
    ASSERT_TRUE(page->pendingRequestId());
    runLoop(20);
    ASSERT_EQ(bloc->state().status, TaskViewStatus::saving);
    EXPECT_TRUE(page->pendingRequestId());
    held.complete();
    runLoop(20);
    EXPECT_FALSE(page->pendingRequestId());
    EXPECT_TRUE(page->saveButton()->isEnabled());
    // The store still has the one original part, while the page keeps its three. That is why the
    // same save can simply be repeated below.
    EXPECT_EQ(stored(u"t1"_s)->blocks().size(), 1);
    EXPECT_EQ(stack->depth(), 2);

    save(page);
    EXPECT_EQ(stored(u"t1"_s)->blocks().size(), 3);
    EXPECT_EQ(stack->depth(), 1);
}

// Here no gate holds the other save, so its ready state can reach the page while the page's own
// request is still queued. Even if the page has given that request up by then, it must recognize
// the answer when it comes and close.
TEST_F(TaskDecomposerPageTest, ARequestTakenForDroppedThatWentThroughStillCloses)
{
    const Task other = store(sampleFields(u"other"_s, u"Other"_s));
    store(sampleFields());
    send(TaskStarted{});
    TaskDecomposerPage *page = open();
    page->selectMode(SplitMode::steps);
    // The other save is answered before TaskBloc takes up ours, which then goes through.
    TaskPatch patch;
    patch.title = u"Elsewhere"_s;
    bloc->add(TaskUpdateRequested{other.copyWith(patch), std::nullopt, u"someone-else"_s});
    page->save();
    runLoop(20);
    EXPECT_EQ(stored(u"t1"_s)->blocks().size(), 3);
    EXPECT_EQ(stack->depth(), 1);
}

TEST_F(TaskDecomposerPageTest, FailureOfItsRequestKeepsTheWorkingList)
{
    store(sampleFields());
    send(TaskStarted{});
    TaskDecomposerPage *page = open();
    page->selectMode(SplitMode::steps);
    // Gone meanwhile: the update of the opening copy fails.
    send(TaskDeleteRequested{u"t1"_s});
    ASSERT_FALSE(stored(u"t1"_s));
    save(page);
    EXPECT_EQ(bloc->state().status, TaskViewStatus::failure);
    EXPECT_EQ(stack->depth(), 2);
    // The failure has to clear the pending id, or saving would stay blocked. The three parts
    // remain, so the user loses no work.
    EXPECT_FALSE(page->pendingRequestId());
    EXPECT_EQ(page->model().blocks.size(), 3);
    EXPECT_TRUE(page->saveButton()->isEnabled());
}

} // namespace
} // namespace vevuvi::testing
