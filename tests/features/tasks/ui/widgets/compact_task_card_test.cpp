/*
 * Checks the compact task card: its style, texts, menu, state button, checklist and partner
 * button. The helpers at the top build tasks with a given status, priority, schedule and parts,
 * and the fixture supplies inputs that write down which callback ran. Tests create a card from a
 * task and such inputs, act on its widgets and compare the recorded calls, haptics and block
 * lists. The card reports actions through its inputs and takes new task values through setTask, so
 * several tests check what it shows between the two.
 */
#include "features/tasks/ui/widgets/compact_task_card.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/completion/app_completion_indicator.h"
#include "core/design_system/motion/app_haptics.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/typography/app_text.h"
#include "features/tasks/task_samples.h"
#include "support/fake_clock.h"
#include "support/persian_text.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Casts to whatever unit Duration counts in, so the tests can speak in minutes.
Duration minutes(int m)
{
    return std::chrono::duration_cast<Duration>(std::chrono::minutes(m));
}

// Unscheduled and of medium priority unless told otherwise. The sample's id "t" is also what the
// blocks refer to and what ends the checklist's object name, "task-steps-t".
TaskFields fieldsWith(TaskStatus status, TaskPriority priority = TaskPriority::medium,
                      std::optional<DateTime> scheduledAt = std::nullopt)
{
    TaskFields fields = testing::sampleFields(u"t"_s, u"نوشتن گزارش"_s);
    fields.status = status;
    fields.priority = priority;
    fields.scheduledAt = scheduledAt;
    return fields;
}

Task taskWith(TaskStatus status, TaskPriority priority = TaskPriority::medium,
              std::optional<DateTime> scheduledAt = std::nullopt)
{
    return Task(fieldsWith(status, priority, scheduledAt));
}

// Builds blocks from pairs of title and done flag, with ids counted from one: b1, b2 and so on.
QList<TaskBlock> parts(const QList<std::pair<QString, bool>> &list)
{
    QList<TaskBlock> out;
    for (int i = 0; i < list.size(); ++i) {
        TaskBlock block;
        block.id = u"b%1"_s.arg(i + 1);
        block.taskId = u"t"_s;
        block.title = list.at(i).first;
        // Orders start at 10 so that they differ from the positions. Two parts go in with 10 and
        // 11, and the tick test can see them come back as 0 and 1.
        block.order = i + 10;
        block.isCompleted = list.at(i).second;
        out << block;
    }
    return out;
}

// Scheduled at 09:00 on the day of `now`. The revision matters to setTask, which uses it to decide
// whether a local tick is kept or replaced.
Task withParts(TaskStatus status, const QList<std::pair<QString, bool>> &list, int revision = 1)
{
    TaskFields fields = fieldsWith(status, TaskPriority::medium, DateTime::local(2025, 6, 15, 9, 0));
    fields.blocks = parts(list);
    fields.revision = revision;
    return Task(fields);
}

// Today is Sunday 2025-06-15 (25 Khordad 1404).
const DateTime now = DateTime::local(2025, 6, 15, 10, 0);

// Collects what the cards report in `calls`, `changes` and `haptics`. These keep growing within a
// test, so loops that compare whole lists clear them on each round.
class CompactTaskCardTest : public ::testing::Test {
protected:
    // Reduced motion is forced for the whole suite, and the application state is kept from
    // overriding it, so tests can look at a card right after a click instead of waiting for an
    // animation.
    static void SetUpTestSuite()
    {
        AppMotionPolicy::setFollowApplicationState(false);
        AppMotionPolicy::setPlatformReduceMotion(true);
    }
    // Undoes both settings in reverse order, since they are static and would carry over into other
    // suites.
    static void TearDownTestSuite()
    {
        AppMotionPolicy::setPlatformReduceMotion(false);
        AppMotionPolicy::setFollowApplicationState(true);
    }
    void SetUp() override
    {
        // The player captures this fixture, so TearDown has to replace it before the fixture is
        // gone.
        AppHaptics::setPlayer([this](AppHapticKind kind) { haptics << kind; });
    }
    void TearDown() override { AppHaptics::setPlayer({}); }

    // Every input records its name.
    CompactTaskCardInputs recording(bool withDecompose = true, bool withTicks = true)
    {
        CompactTaskCardInputs inputs;
        // Makes a callback that appends its name to `calls`. The name is captured as a pointer,
        // which is fine for the string literals passed here, as they live for the whole program.
        const auto record = [this](const char *name) { return [this, name] { calls << QString::fromLatin1(name); }; };
        inputs.onTap = record("tap");
        inputs.onEdit = record("edit");
        // Leaving the callback empty is how a card learns that it has no decomposer: the menu
        // entry and the checklist's edit button then go away.
        if (withDecompose)
            inputs.onDecompose = record("decompose");
        inputs.onSchedule = record("schedule");
        inputs.onStart = record("start");
        inputs.onFocus = record("focus");
        inputs.onComplete = record("complete");
        inputs.onNotCompleted = record("notCompleted");
        inputs.onCancel = record("cancel");
        inputs.onReopen = record("reopen");
        inputs.onDelete = record("delete");
        // Without this callback the checklist can be read but not ticked.
        if (withTicks)
            inputs.onBlocksChanged = [this](QList<TaskBlock> list) { changes << list; };
        inputs.clock = clock;
        return inputs;
    }

    // The menu's entries in order, without separators, so that positions and counts match the
    // actions a user can pick.
    static QList<QAction *> items(const CompactTaskCard &card)
    {
        QList<QAction *> out;
        for (QAction *action : card.menu()->actions())
            if (!action->isSeparator())
                out << action;
        return out;
    }

    // Finds a row's title from its tick: the tick's parent is the row, and the first AppText in it
    // holds the title. A closed checklist gives an empty list.
    static QStringList rowTitles(const CompactTaskCard &card)
    {
        QStringList titles;
        // Has to come before the call to ticks(), which uses the panel without checking it.
        if (!card.stepsPanel())
            return titles;
        for (QAbstractButton *tick : ticks(card))
            titles << tick->parentWidget()->findChildren<AppText *>().first()->text();
        return titles;
    }

    // Needs an open checklist, because stepsPanel() is null while it is closed.
    static QList<QAbstractButton *> ticks(const CompactTaskCard &card)
    {
        QList<QAbstractButton *> out;
        for (QAbstractButton *button : card.stepsPanel()->findChildren<QAbstractButton *>())
            if (button->findChild<AppCompletionIndicator *>() && !qobject_cast<AppButton *>(button))
                out << button;
        return out;
    }

    // Needs an open checklist as well. The strip can exist and be hidden, so callers test its
    // visibility and not the pointer.
    static QWidget *doneStrip(const CompactTaskCard &card)
    {
        return card.stepsPanel()->findChild<QWidget *>(u"stepsDoneStrip"_s);
    }

    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>(now);
    QStringList calls;
    QList<QList<TaskBlock>> changes;
    QList<AppHapticKind> haptics;
};

// One row of the style table. `scheduled` stands for 09:00 on the day of `now`, and `accent` is
// written with full alpha because QColor::rgb() reports colours as opaque.
struct StyleCase {
    TaskStatus status;
    TaskPriority priority;
    bool scheduled;
    QString label;
    QRgb accent;
};

// Several rules can fit one task and the first wins: completed, cancelled and archived come before
// priority, critical and high priority before the other statuses, and those before plain
// scheduling. An inProgress task of critical priority therefore gets the urgent label, while a
// scheduled one of medium priority gets the in-progress label.
TEST_F(CompactTaskCardTest, VisualStyle_FirstRowThatApplies)
{
    const StyleCase cases[] = {
        {TaskStatus::completed, TaskPriority::critical, true, u"انجام‌شده"_s, 0xFF5F9F84},
        {TaskStatus::cancelled, TaskPriority::high, false, u"لغوشده"_s, 0xFFB67A7A},
        {TaskStatus::archived, TaskPriority::critical, true, u"بایگانی"_s, 0xFF8D8D8D},
        {TaskStatus::inProgress, TaskPriority::critical, true, u"فوری"_s, 0xFFD85C5C},
        {TaskStatus::inbox, TaskPriority::high, false, u"اولویت زیاد"_s, 0xFFE39A3B},
        {TaskStatus::inProgress, TaskPriority::medium, true, u"در حال انجام"_s, 0xFFD59A3D},
        {TaskStatus::notCompleted, TaskPriority::low, true, u"انجام نشده"_s, 0xFF9A8F7A},
        {TaskStatus::planned, TaskPriority::low, true, u"برنامه‌ریزی‌شده"_s, 0xFF657FC6},
        {TaskStatus::inbox, TaskPriority::medium, true, u"برنامه‌ریزی‌شده"_s, 0xFF657FC6},
        // Not scheduled: the status no longer counts, only the priority.
        {TaskStatus::inProgress, TaskPriority::medium, false, u"بدون زمان"_s, 0xFF5D87A8},
        {TaskStatus::inbox, TaskPriority::low, false, u"بدون زمان"_s, 0xFF78A58B},
    };
    for (const StyleCase &c : cases) {
        const Task task = taskWith(c.status, c.priority,
                                   c.scheduled ? std::optional(DateTime::local(2025, 6, 15, 9, 0)) : std::nullopt);
        const TaskVisualStyle style = TaskVisualStyle::of(task);
        EXPECT_PERSIAN_EQ(style.label, c.label);
        EXPECT_EQ(style.accent.rgb(), c.accent) << c.label.toStdString();
        // Only the presence of an icon is checked, not which one it is.
        EXPECT_FALSE(style.icon.isEmpty());
    }
}

// The line joins its pieces with " · " in a fixed order: style label, date, lateness, then the
// goal link or the deferral count. Lateness goes by calendar days: with `now` on 15 June, 14 June
// reads as since yesterday, and 13 June at 23:30 as from earlier days, although that is less than
// 48 hours back.
TEST_F(CompactTaskCardTest, MetadataText_Table)
{
    const DateTime yesterday = DateTime::local(2025, 6, 14, 9, 0);
    // Scheduled at midnight, which the expected text shows as a date without a time; the other
    // dates in the table carry a time and show it.
    TaskFields goal = fieldsWith(TaskStatus::planned, TaskPriority::medium, DateTime::local(2025, 6, 16));
    goal.goalId = u"g1"_s;
    TaskFields deferred = fieldsWith(TaskStatus::planned, TaskPriority::medium, yesterday);
    deferred.deferCount = 2;
    const struct {
        Task task;
        QString text;
    } cases[] = {
        // One "بدون زمان" when the label already says it.
        {taskWith(TaskStatus::inbox), u"بدون زمان"_s},
        {taskWith(TaskStatus::inbox, TaskPriority::high), u"اولویت زیاد · بدون زمان"_s},
        {taskWith(TaskStatus::planned, TaskPriority::medium, yesterday),
         u"برنامه‌ریزی‌شده · شنبه، ۲۴ خرداد ۱۴۰۴ ۰۹:۰۰ · از دیروز"_s},
        {taskWith(TaskStatus::notCompleted, TaskPriority::medium, DateTime::local(2025, 6, 13, 23, 30)),
         u"انجام نشده · جمعه، ۲۳ خرداد ۱۴۰۴ ۲۳:۳۰ · از روزهای قبل"_s},
        // Later today and closed tasks are not late.
        {taskWith(TaskStatus::planned, TaskPriority::medium, DateTime::local(2025, 6, 15, 23, 0)),
         u"برنامه‌ریزی‌شده · یکشنبه، ۲۵ خرداد ۱۴۰۴ ۲۳:۰۰"_s},
        {taskWith(TaskStatus::completed, TaskPriority::medium, yesterday),
         u"انجام‌شده · شنبه، ۲۴ خرداد ۱۴۰۴ ۰۹:۰۰"_s},
        {Task(goal),
         u"برنامه‌ریزی‌شده · دوشنبه، ۲۶ خرداد ۱۴۰۴ · متصل به هدف"_s},
        // The deferral count keeps its Western digit.
        {Task(deferred),
         u"برنامه‌ریزی‌شده · شنبه، ۲۴ خرداد ۱۴۰۴ ۰۹:۰۰ · از دیروز · ۲ تعویق"_s},
    };
    // The function is static and takes the current time as an argument, so the table needs no
    // card.
    for (const auto &c : cases)
        EXPECT_PERSIAN_EQ(CompactTaskCard::metadataText(c.task, TaskVisualStyle::of(c.task), now), c.text);

    // The same text must reach the label of a real card, which gets its time from the clock in its
    // inputs.
    CompactTaskCard card(Task(deferred), recording());
    EXPECT_TRUE(card.metadataLabel()->text().endsWith(u" · ۲ تعویق"_s));
}

// Whole hours and plain minutes are spelled out, mixed values use the short form, and seconds are
// dropped: 125 minutes and 59 seconds is 2 hours and 5 minutes. Step numbers are words up to
// twenty; 21 and 0 fall back to Persian digits.
TEST_F(CompactTaskCardTest, DurationAndStepNumberLabels)
{
    EXPECT_PERSIAN_EQ(CompactTaskCard::durationLabel(minutes(5)), u"۵ دقیقه"_s);
    EXPECT_PERSIAN_EQ(CompactTaskCard::durationLabel(minutes(45)), u"۴۵ دقیقه"_s);
    EXPECT_PERSIAN_EQ(CompactTaskCard::durationLabel(minutes(60)), u"۱ ساعت"_s);
    EXPECT_PERSIAN_EQ(CompactTaskCard::durationLabel(minutes(90)), u"۱س ۳۰د"_s);
    EXPECT_PERSIAN_EQ(CompactTaskCard::durationLabel(minutes(120)), u"۲ ساعت"_s);
    EXPECT_PERSIAN_EQ(CompactTaskCard::durationLabel(minutes(125) + std::chrono::seconds(59)), u"۲س ۵د"_s);

    EXPECT_EQ(CompactTaskCard::persianStepNumber(1), u"یک"_s);
    EXPECT_EQ(CompactTaskCard::persianStepNumber(3), u"سه"_s);
    EXPECT_EQ(CompactTaskCard::persianStepNumber(18), u"هجده"_s);
    EXPECT_EQ(CompactTaskCard::persianStepNumber(20), u"بیست"_s);
    EXPECT_EQ(CompactTaskCard::persianStepNumber(21), u"۲۱"_s);
    EXPECT_EQ(CompactTaskCard::persianStepNumber(0), u"۰"_s);
}

// Twenty-one parts take the numbering just past its last word. Part 1 has a padded title and is
// shown trimmed, part 3 has only spaces and counts as untitled, and part 21 is named with digits.
TEST_F(CompactTaskCardTest, UntitledPartsAreNamedByPosition)
{
    QList<std::pair<QString, bool>> list;
    for (int i = 0; i < 21; ++i)
        list << std::pair{i == 0 ? u"  جمع‌آوری  "_s : QString(), false};
    list[2].first = u"   "_s;
    CompactTaskCard card(withParts(TaskStatus::planned, list), recording());
    card.setExpanded(true);
    const QStringList titles = rowTitles(card);
    ASSERT_EQ(titles.size(), 21);
    EXPECT_EQ(titles.at(0), u"جمع‌آوری"_s);
    EXPECT_EQ(titles.at(2), u"بخش سه"_s);
    EXPECT_EQ(titles.at(20), u"بخش ۲۱"_s);
}

// Checks entries and their order for each status in the table, with and without a decomposer. Only
// inbox offers scheduling, and only inProgress offers focus.
TEST_F(CompactTaskCardTest, MenuItemsFollowTheStatus)
{
    using A = TaskMenuAction;
    const struct {
        TaskStatus status;
        QList<A> actions;
    } cases[] = {
        {TaskStatus::inbox, {A::edit, A::decompose, A::schedule, A::start, A::cancel, A::delete_}},
        {TaskStatus::planned, {A::edit, A::decompose, A::start, A::cancel, A::delete_}},
        {TaskStatus::inProgress, {A::edit, A::decompose, A::focus, A::notCompleted, A::cancel, A::delete_}},
        {TaskStatus::notCompleted, {A::edit, A::decompose, A::start, A::cancel, A::delete_}},
        {TaskStatus::completed, {A::edit, A::decompose, A::restore, A::notCompleted, A::delete_}},
        {TaskStatus::cancelled, {A::edit, A::decompose, A::restore, A::delete_}},
        {TaskStatus::archived, {A::edit, A::decompose, A::delete_}},
    };
    for (const auto &c : cases) {
        QList<A> shown;
        for (const CompactTaskCard::MenuItem &item : CompactTaskCard::menuItems(taskWith(c.status), true))
            shown << item.action;
        EXPECT_EQ(shown, c.actions) << int(c.status);
        // Removing the one action from the expected list shows that the other entries keep their
        // order when there is no decomposer.
        QList<A> withoutDecompose = c.actions;
        withoutDecompose.removeAll(A::decompose);
        shown.clear();
        for (const CompactTaskCard::MenuItem &item : CompactTaskCard::menuItems(taskWith(c.status), false))
            shown << item.action;
        EXPECT_EQ(shown, withoutDecompose) << int(c.status);
    }
    // Gives an empty string when the action is not on the menu, so a missing entry fails the
    // comparison with its label.
    const auto labelOf = [](TaskStatus status, A action) {
        for (const CompactTaskCard::MenuItem &item : CompactTaskCard::menuItems(taskWith(status), false))
            if (item.action == action)
                return item.label;
        return QString();
    };
    // The same action is worded by status: start becomes start again after notCompleted, and
    // restore differs between cancelled and completed.
    EXPECT_PERSIAN_EQ(labelOf(TaskStatus::notCompleted, A::start), u"شروع دوباره"_s);
    EXPECT_PERSIAN_EQ(labelOf(TaskStatus::planned, A::start), u"شروع"_s);
    EXPECT_PERSIAN_EQ(labelOf(TaskStatus::cancelled, A::restore), u"فعال‌سازی دوباره"_s);
    EXPECT_PERSIAN_EQ(labelOf(TaskStatus::completed, A::restore), u"بازگردانی"_s);
}

// Triggers the entries from top to bottom, so the recorded names prove both the wiring and the
// order. The restore entry arrives as "reopen", since it is tied to onReopen.
TEST_F(CompactTaskCardTest, EachMenuItemCallsItsInput_DeleteSetApart)
{
    const struct {
        TaskStatus status;
        QStringList calls;
    } cases[] = {
        {TaskStatus::inbox, {u"edit"_s, u"decompose"_s, u"schedule"_s, u"start"_s, u"cancel"_s, u"delete"_s}},
        {TaskStatus::inProgress, {u"edit"_s, u"decompose"_s, u"focus"_s, u"notCompleted"_s, u"cancel"_s, u"delete"_s}},
        {TaskStatus::completed, {u"edit"_s, u"decompose"_s, u"reopen"_s, u"notCompleted"_s, u"delete"_s}},
    };
    for (const auto &c : cases) {
        calls.clear();
        CompactTaskCard card(taskWith(c.status), recording());
        for (QAction *action : items(card))
            action->trigger();
        EXPECT_EQ(calls, c.calls) << int(c.status);
        const QList<QAction *> all = card.menu()->actions();
        // Guards the index below, which reads the second entry from the end.
        ASSERT_GE(all.size(), 2);
        EXPECT_TRUE(all.at(all.size() - 2)->isSeparator());
        EXPECT_PERSIAN_EQ(all.last()->text(), u"حذف کار"_s);
    }
    EXPECT_PERSIAN_EQ(CompactTaskCard(taskWith(TaskStatus::planned), recording()).menuButton()->toolTip(),
                      u"گزینه‌های بیشتر"_s);
}

// An archived task can be edited, split or deleted but not completed or reopened, so its state
// button is disabled and the body is dimmed to 0.72, as for a completed task.
TEST_F(CompactTaskCardTest, ArchivedTask_MenuIsEditDecomposeDelete_StateButtonDisabled)
{
    CompactTaskCard card(taskWith(TaskStatus::archived), recording());
    QStringList labels;
    for (QAction *action : items(card))
        labels << action->text();
    ASSERT_EQ(labels.size(), 3);
    EXPECT_PERSIAN_EQ(labels.at(0), u"ویرایش"_s);
    EXPECT_PERSIAN_EQ(labels.at(1), u"تقسیم کار"_s);
    EXPECT_PERSIAN_EQ(labels.at(2), u"حذف کار"_s);
    EXPECT_FALSE(card.stateButton()->isEnabled());
    EXPECT_PERSIAN_EQ(card.stateButton()->toolTip(), u"بایگانی‌شده"_s);
    EXPECT_DOUBLE_EQ(card.bodyOpacity(), 0.72);

    CompactTaskCard bare(taskWith(TaskStatus::archived), recording(false));
    // Without a decomposer, only edit and delete remain.
    EXPECT_EQ(items(bare).size(), 2);
}

// The button completes an open task and reopens a completed or cancelled one. The haptic tells
// closing from restoring differently: reopening a completed task gives selection, reactivating a
// cancelled one gives success.
TEST_F(CompactTaskCardTest, StateButton_ActionAndHapticPerState)
{
    const struct {
        TaskStatus status;
        QString call;
        AppHapticKind haptic;
        QString label;
        bool checked;
    } cases[] = {
        {TaskStatus::planned, u"complete"_s, AppHapticKind::success,
         u"علامت‌گذاری به‌عنوان انجام‌شده"_s, false},
        {TaskStatus::completed, u"reopen"_s, AppHapticKind::selection, u"بازگردانی کار"_s, true},
        {TaskStatus::cancelled, u"reopen"_s, AppHapticKind::success, u"فعال‌سازی دوباره"_s, false},
    };
    for (const auto &c : cases) {
        calls.clear();
        haptics.clear();
        CompactTaskCard card(taskWith(c.status), recording());
        // The click below is a simulated mouse event at the button's centre, so the card needs a
        // real size and has to be shown first.
        card.resize(390, card.sizeHint().height());
        card.show();
        EXPECT_PERSIAN_EQ(card.stateButton()->accessibleName(), c.label);
        EXPECT_EQ(card.stateButton()->isChecked(), c.checked);
        QTest::mouseClick(card.stateButton(), Qt::LeftButton);
        EXPECT_EQ(calls, QStringList{c.call});
        EXPECT_EQ(haptics, QList<AppHapticKind>{c.haptic});
        // A click does not flip the button: the owner's new task value does.
        EXPECT_EQ(card.stateButton()->isChecked(), c.checked);
    }
}

// With no parts there is nothing to open: the summary exists but is hidden, the panel is null, and
// setExpanded(true) leaves the card closed.
TEST_F(CompactTaskCardTest, WithoutParts_WholeCardTaps_NoSummary)
{
    CompactTaskCard card(taskWith(TaskStatus::planned), recording());
    EXPECT_TRUE(card.card()->isTappable());
    EXPECT_FALSE(card.stepsSummary()->isVisibleTo(&card));
    EXPECT_EQ(card.stepsPanel(), nullptr);
    card.setExpanded(true);
    EXPECT_FALSE(card.isExpanded());
}

// Once a task has parts, the tap moves from the whole card to the header, which leaves the summary
// free to open and close the checklist with its own clicks.
TEST_F(CompactTaskCardTest, WithParts_HeaderTaps_SummaryOpensChecklist)
{
    CompactTaskCard card(withParts(TaskStatus::inProgress, {{u"الف"_s, true}, {u"ب"_s, false}, {u"پ"_s, false}}),
                         recording());
    card.resize(390, 400);
    card.show();
    EXPECT_FALSE(card.card()->isTappable());
    QTest::mouseClick(card.header(), Qt::LeftButton, {}, QPoint(card.header()->width() / 2, 4));
    EXPECT_EQ(calls, QStringList{u"tap"_s});

    EXPECT_PERSIAN_EQ(card.stepsSummary()->findChild<AppText *>(u"stepsCount"_s)->text(), u"۱ از ۳ بخش"_s);
    // The panel exists only while the checklist is open, so pointers to it or its children must
    // not be kept across a close.
    EXPECT_EQ(card.stepsPanel(), nullptr);
    QTest::mouseClick(card.stepsSummary(), Qt::LeftButton);
    ASSERT_NE(card.stepsPanel(), nullptr);
    EXPECT_EQ(card.stepsPanel()->objectName(), u"task-steps-t"_s);
    EXPECT_EQ(rowTitles(card), (QStringList{u"الف"_s, u"ب"_s, u"پ"_s}));
    EXPECT_NE(card.stepsPanel()->findChild<AppButton *>(u"stepsEdit"_s), nullptr);
    QTest::mouseClick(card.stepsSummary(), Qt::LeftButton);
    EXPECT_EQ(card.stepsPanel(), nullptr);
}

// The strip offers to record the task as done when all its parts are ticked but the task is not
// completed. Cancelled with 2 of 2 shows it, completed with 2 of 2 does not, and neither does
// planned with 1 of 2.
TEST_F(CompactTaskCardTest, DoneStrip_OnCancelledAllDone_NotOnCompleted)
{
    const QList<std::pair<QString, bool>> allDone{{u"الف"_s, true}, {u"ب"_s, true}};
    CompactTaskCard cancelled(withParts(TaskStatus::cancelled, allDone), recording());
    cancelled.setExpanded(true);
    ASSERT_NE(cancelled.stepsPanel(), nullptr);
    // These cards are never shown, so isVisible() would be false regardless; isVisibleTo() tells
    // whether the strip would appear along with the panel.
    EXPECT_TRUE(doneStrip(cancelled)->isVisibleTo(cancelled.stepsPanel()));
    cancelled.stepsPanel()->findChild<AppButton *>(u"stepsRecordDone"_s)->click();
    EXPECT_EQ(calls, QStringList{u"complete"_s});

    CompactTaskCard completed(withParts(TaskStatus::completed, allDone), recording());
    completed.setExpanded(true);
    EXPECT_FALSE(doneStrip(completed)->isVisibleTo(completed.stepsPanel()));

    CompactTaskCard partly(withParts(TaskStatus::planned, {{u"الف"_s, true}, {u"ب"_s, false}}), recording(false));
    partly.setExpanded(true);
    EXPECT_FALSE(doneStrip(partly)->isVisibleTo(partly.stepsPanel()));
    // recording(false) leaves out onDecompose, and the checklist's edit button goes with it.
    EXPECT_EQ(partly.stepsPanel()->findChild<AppButton *>(u"stepsEdit"_s), nullptr);
}

// Follows one tick through the card's local copy of the blocks: shown at once, kept when the owner
// sends revision 4 again, and dropped when revision 5 arrives with the part still open.
TEST_F(CompactTaskCardTest, Tick_ShowsAtOnce_SurvivesSameRevision_YieldsToNewOne)
{
    const QList<std::pair<QString, bool>> list{{u"الف"_s, false}, {u"ب"_s, false}};
    CompactTaskCard card(withParts(TaskStatus::planned, list, 4), recording());
    card.setExpanded(true);
    // ticks() is asked again for each use, so the test does not depend on a row's button surviving
    // an update.
    ticks(card).at(1)->click();

    // The local copy shows the tick before the owner saved it; orders are the positions.
    ASSERT_EQ(changes.size(), 1);
    // The callback receives the full list and not just the changed part, with orders 10 and 11
    // rewritten to 0 and 1.
    ASSERT_EQ(changes.at(0).size(), 2);
    EXPECT_FALSE(changes.at(0).at(0).isCompleted);
    EXPECT_TRUE(changes.at(0).at(1).isCompleted);
    EXPECT_EQ(changes.at(0).at(0).order, 0);
    EXPECT_EQ(changes.at(0).at(1).order, 1);
    EXPECT_TRUE(card.blocks().at(1).isCompleted);
    EXPECT_TRUE(ticks(card).at(1)->isChecked());
    EXPECT_EQ(haptics, QList<AppHapticKind>{AppHapticKind::success});
    EXPECT_PERSIAN_EQ(card.stepsSummary()->findChild<AppText *>(u"stepsCount"_s)->text(), u"۱ از ۲ بخش"_s);

    // A state of the same revision (the save not yet through) keeps the tick.
    card.setTask(withParts(TaskStatus::planned, list, 4));
    EXPECT_TRUE(card.blocks().at(1).isCompleted);
    EXPECT_TRUE(ticks(card).at(1)->isChecked());

    // A new revision replaces the local copy, whatever it says.
    card.setTask(withParts(TaskStatus::planned, list, 5));
    EXPECT_FALSE(card.blocks().at(1).isCompleted);
    EXPECT_FALSE(ticks(card).at(1)->isChecked());
    // Replacing the blocks does not close a checklist the user has opened.
    EXPECT_TRUE(card.isExpanded());

    // Untick asks for the selection haptic.
    haptics.clear();
    // Revision 5 left the second part open, so the first click ticks it and the second unticks it,
    // giving success and then selection.
    ticks(card).at(1)->click();
    ticks(card).at(1)->click();
    EXPECT_EQ(haptics, (QList<AppHapticKind>{AppHapticKind::success, AppHapticKind::selection}));

    // Without parts the checklist closes.
    card.setTask(taskWith(TaskStatus::planned).copyWith({.revision = 6}));
    EXPECT_FALSE(card.isExpanded());
    EXPECT_EQ(card.stepsPanel(), nullptr);
}

// With onBlocksChanged unset the ticks are disabled. click() does nothing on a disabled button, so
// no change is reported and the part stays done.
TEST_F(CompactTaskCardTest, WithoutBlocksChanged_ChecklistIsReadOnly)
{
    CompactTaskCard card(withParts(TaskStatus::completed, {{u"الف"_s, true}}), recording(false, false));
    card.setExpanded(true);
    QAbstractButton *tick = ticks(card).at(0);
    EXPECT_FALSE(tick->isEnabled());
    tick->click();
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_TRUE(card.blocks().at(0).isCompleted);
}

// A completed title is struck through and its body dimmed; a cancelled one is not struck through
// and differs from an open one by colour.
TEST_F(CompactTaskCardTest, TitleStyleAndOpacityFollowTheStatus)
{
    CompactTaskCard open(taskWith(TaskStatus::planned), recording());
    CompactTaskCard done(taskWith(TaskStatus::completed), recording());
    CompactTaskCard cancelled(taskWith(TaskStatus::cancelled), recording());
    EXPECT_FALSE(open.titleText()->effectiveStyle().strikeOut);
    EXPECT_TRUE(done.titleText()->effectiveStyle().strikeOut);
    EXPECT_FALSE(cancelled.titleText()->effectiveStyle().strikeOut);
    EXPECT_NE(open.titleText()->effectiveStyle().color, cancelled.titleText()->effectiveStyle().color);
    EXPECT_DOUBLE_EQ(open.bodyOpacity(), 1.0);
    EXPECT_DOUBLE_EQ(done.bodyOpacity(), 0.72);
    // Reopened: full opacity again.
    done.setTask(taskWith(TaskStatus::planned).copyWith({.revision = 2}));
    // The new task value came in through setTask on the same card, so this shows that the dimming
    // and strike-out are worked out again and not fixed at construction.
    EXPECT_DOUBLE_EQ(done.bodyOpacity(), 1.0);
    EXPECT_FALSE(done.titleText()->effectiveStyle().strikeOut);
}

// The button is hidden unless onTogglePartnerVisibility is set. `sharedWithPartner` only picks the
// tooltip, stop showing or show; a click runs the same callback either way.
TEST_F(CompactTaskCardTest, PartnerButton_OnlyWhenGiven_TooltipBySharing)
{
    CompactTaskCard none(taskWith(TaskStatus::planned), recording());
    EXPECT_FALSE(none.partnerButton()->isVisibleTo(&none));

    for (const bool shared : {true, false}) {
        calls.clear();
        CompactTaskCardInputs inputs = recording();
        inputs.sharedWithPartner = shared;
        inputs.onTogglePartnerVisibility = [this] { calls << u"partner"_s; };
        CompactTaskCard card(taskWith(TaskStatus::planned), inputs);
        EXPECT_TRUE(card.partnerButton()->isVisibleTo(&card));
        EXPECT_PERSIAN_EQ(card.partnerButton()->toolTip(),
                          shared ? u"توقف نمایش این کار به همراه"_s : u"نمایش این کار به همراه"_s);
        card.partnerButton()->click();
        EXPECT_EQ(calls, QStringList{u"partner"_s});
    }
}

} // namespace
} // namespace vevuvi
