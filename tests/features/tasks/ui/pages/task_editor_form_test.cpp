/*
 * Exercises the editor's form as a plain value, with no widgets. A form is opened from inputs with
 * initial(), changed through its fields and setters, and then read back as a create input, an
 * updated task, a schedule, a reminder or an alarm. The update tests hand over the inputs the form
 * was opened from and, separately, the task to build on, because the two may differ by the time of
 * saving.
 */
#include "features/tasks/ui/pages/task_editor_form.h"

#include "features/tasks/task_samples.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

Task taskWith(TaskFields fields)
{
    return Task(std::move(fields));
}

TEST(TaskEditorFormTest, NewTaskStartsAtTheDefaults)
{
    const TaskEditorForm form = TaskEditorForm::initial({});
    EXPECT_TRUE(form.title.isEmpty());
    EXPECT_EQ(form.priority, TaskPriority::medium);
    EXPECT_EQ(form.energyRequirement, TaskEnergyRequirement::routine);
    EXPECT_FALSE(form.hasEstimate);
    // The 30 minutes are there while the estimate is off: they wait as the starting value, and
    // estimateWholeMinutes() stays empty until hasEstimate is set.
    EXPECT_EQ(form.estimateMinutes, 30);
    EXPECT_FALSE(form.goalId);
    EXPECT_FALSE(form.scheduledAt());
    EXPECT_FALSE(form.reminderEnabled);
    EXPECT_FALSE(form.alarmEnabled);
    EXPECT_FALSE(form.estimateWholeMinutes());
}

TEST(TaskEditorFormTest, PrefillGivesItsEstimateAndTags)
{
    TaskEditorInputs inputs;
    inputs.prefill = TaskEditorPrefill::forCourse(u"ریاضی"_s, {u"source:education"_s, u"education:course:c1"_s});
    TaskEditorForm form = TaskEditorForm::initial(inputs);
    EXPECT_TRUE(form.hasEstimate);
    EXPECT_EQ(form.estimateMinutes, 45);
    form.title = u"  درس  "_s;
    const CreateTaskInput input = form.createInput(inputs);
    // createInput() passes the title on with its outer spaces; trimming is not the form's job.
    EXPECT_EQ(input.title, u"  درس  "_s);
    EXPECT_EQ(input.estimatedDuration, std::chrono::duration_cast<Duration>(45min));
    // The prefill named the source tag first, yet the course tag is expected first, so the order
    // of the input's tags is not the order they were given in.
    EXPECT_EQ(input.tags, (QStringList{u"education:course:c1"_s, u"source:education"_s}));
}

TEST(TaskEditorFormTest, EstimateIsClampedToTheSliderRange)
{
    struct Case {
        std::chrono::minutes stored;
        double opened;
    };
    // 5 minutes opens at the lower end, 15, and 20 hours (1200 minutes) at the upper end, 960,
    // while 75 passes unchanged. estimateWholeMinutes() reports the clamped value, so the stored
    // one is not carried along by the form.
    for (const Case &c : {Case{5min, 15}, Case{20h, 960}, Case{75min, 75}}) {
        TaskFields fields = testing::sampleFields();
        fields.estimatedDuration = std::chrono::duration_cast<Duration>(c.stored);
        TaskEditorInputs inputs;
        inputs.task = taskWith(fields);
        const TaskEditorForm form = TaskEditorForm::initial(inputs);
        EXPECT_TRUE(form.hasEstimate);
        EXPECT_EQ(form.estimateMinutes, c.opened) << c.stored.count();
        EXPECT_EQ(form.estimateWholeMinutes(), int(c.opened));
    }
}

TEST(TaskEditorFormTest, DurationLabelRoundsItsDecimalHalfUp)
{
    struct Case {
        int minutes;
        const char16_t *label;
    };
    // Below 60 the label counts minutes, from 60 on hours with at most one decimal. 75 / 60 = 1.25
    // becomes 1.3 and 135 / 60 = 2.25 becomes 2.3, where rounding half to even would give 1.2 and
    // 2.2. 957 / 60 = 15.95 rounds to 16 and loses its decimal.
    for (const Case &c : {Case{15, u"۱۵ دقیقه"}, Case{59, u"۵۹ دقیقه"}, Case{60, u"۱ ساعت"}, Case{75, u"۱٫۳ ساعت"},
                          Case{90, u"۱٫۵ ساعت"}, Case{120, u"۲ ساعت"}, Case{135, u"۲٫۳ ساعت"}, Case{957, u"۱۶ ساعت"},
                          Case{960, u"۱۶ ساعت"}}) {
        EXPECT_PERSIAN_EQ(taskEditorDurationLabel(c.minutes), QString::fromUtf16(c.label)) << c.minutes;
    }
}

TEST(TaskEditorFormTest, UpdateRecomputesOnlyInboxAndPlanned)
{
    struct Case {
        TaskStatus status;
        bool withDay;
        TaskStatus expected;
    };
    // A day turns inbox into planned and the loss of the day turns planned into inbox. Work in
    // progress keeps its status in both directions.
    for (const Case &c :
         {Case{TaskStatus::inbox, true, TaskStatus::planned}, Case{TaskStatus::planned, false, TaskStatus::inbox},
          Case{TaskStatus::planned, true, TaskStatus::planned},
          Case{TaskStatus::inProgress, false, TaskStatus::inProgress},
          Case{TaskStatus::inProgress, true, TaskStatus::inProgress}}) {
        TaskFields fields = testing::sampleFields();
        fields.status = c.status;
        if (c.status == TaskStatus::planned)
            fields.scheduledAt = DateTime::local(2025, 6, 16, 9, 0);
        TaskEditorInputs inputs;
        inputs.task = taskWith(fields);
        TaskEditorForm form = TaskEditorForm::initial(inputs);
        // Each row sets or removes the day explicitly, so the schedule in the sample fields has no
        // say in the result.
        if (c.withDay)
            form.setDay(DateTime::local(2025, 6, 17));
        else
            form.removeDay();
        const Task updated = form.updatedTask(*inputs.task, inputs);
        EXPECT_EQ(updated.status(), c.expected) << int(c.status) << c.withDay;
        // The schedule follows the form in all rows, including those where the status stays put.
        EXPECT_EQ(updated.scheduledAt().has_value(), c.withDay);
    }
}

TEST(TaskEditorFormTest, MilestoneTagsAreReplacedByTheChosenOne)
{
    TaskFields fields = testing::sampleFields();
    // Two milestone tags are stored, one of them matching no current milestoneId. Both must go,
    // since replacing just the tag of the old id would leave "milestone:older" behind.
    fields.tags = {u"keep"_s, u"milestone:old"_s, u"milestone:older"_s};
    fields.goalId = u"g1"_s;
    fields.milestoneId = u"old"_s;
    TaskEditorInputs inputs;
    inputs.task = taskWith(fields);
    TaskEditorForm form = TaskEditorForm::initial(inputs);
    form.milestoneId = u"m2"_s;
    EXPECT_EQ(form.updatedTask(*inputs.task, inputs).tags(), (QStringList{u"keep"_s, u"milestone:m2"_s}));

    // Clearing the goal clears the milestone with it, so the next update drops the tag and both
    // ids.
    form.setGoal(std::nullopt);
    EXPECT_FALSE(form.milestoneId);
    const Task unlinked = form.updatedTask(*inputs.task, inputs);
    EXPECT_EQ(unlinked.tags(), QStringList{u"keep"_s});
    EXPECT_FALSE(unlinked.goalId());
    EXPECT_FALSE(unlinked.milestoneId());
}

TEST(TaskEditorFormTest, UpdateIsBuiltOnTheTaskAsHeldNow)
{
    TaskFields fields = testing::sampleFields();
    TaskEditorInputs inputs;
    inputs.task = taskWith(fields);
    TaskEditorForm form = TaskEditorForm::initial(inputs);
    form.title = u"Renamed"_s;
    TaskPatch completion;
    completion.status = TaskStatus::completed;
    completion.completedAt = DateTime::utc(2025, 6, 15, 6, 0);
    completion.revision = inputs.task->revision() + 1;
    // The held task is completed and one revision ahead of the copy the form was opened from.
    const Task held = inputs.task->copyWith(completion);
    const Task updated = form.updatedTask(held, inputs);
    EXPECT_EQ(updated.status(), TaskStatus::completed);
    EXPECT_TRUE(updated.completedAt());
    // updatedTask() takes the revision from the held task and does not raise it itself.
    EXPECT_EQ(updated.revision(), held.revision());
    EXPECT_EQ(updated.title(), u"Renamed"_s);
}

TEST(TaskEditorFormTest, RemovingTheDayTurnsReminderAndAlarmOffKeepingOffsets)
{
    TaskEditorForm form;
    form.setDay(DateTime::local(2025, 6, 16));
    form.setTime({14, 30});
    form.reminderEnabled = true;
    form.reminderOffsetMinutes = 30;
    form.alarmEnabled = true;
    form.alarmOffsetMinutes = 10;
    form.alarmPrivacy = AlarmPrivacyMode::full;
    // Without a day there is no moment to count back from, so both switches go off. The offsets
    // and the privacy mode survive and are there again when the switches are turned back on.
    form.removeDay();
    EXPECT_FALSE(form.hasDate);
    EXPECT_FALSE(form.hasTime);
    EXPECT_FALSE(form.date);
    EXPECT_FALSE(form.time);
    EXPECT_FALSE(form.reminderEnabled);
    EXPECT_FALSE(form.alarmEnabled);
    EXPECT_EQ(form.reminderOffsetMinutes, 30);
    EXPECT_EQ(form.alarmOffsetMinutes, 10);
    EXPECT_EQ(form.alarmPrivacy, AlarmPrivacyMode::full);
}

TEST(TaskEditorFormTest, MidnightIsDateOnlyAndReopensWithoutATime)
{
    TaskEditorForm form;
    form.setDay(DateTime::local(2025, 6, 16));
    form.setTime({0, 0});
    const std::optional<DateTime> schedule = form.scheduledAt();
    ASSERT_TRUE(schedule);
    // Midnight stands for "no time" in a schedule, so a chosen 00:00 cannot be told apart from a
    // day alone.
    EXPECT_FALSE(isTimedSchedule(*schedule));
    form.reminderEnabled = true;
    // For such a schedule the reminder falls at 9:00 on the day instead of being counted back from
    // midnight.
    EXPECT_EQ(form.taskReminder().resolve(schedule), DateTime::local(2025, 6, 16, 9, 0));

    TaskFields fields = testing::sampleFields();
    fields.scheduledAt = *schedule;
    TaskEditorInputs inputs;
    inputs.task = taskWith(fields);
    const TaskEditorForm reopened = TaskEditorForm::initial(inputs);
    EXPECT_TRUE(reopened.hasDate);
    EXPECT_FALSE(reopened.hasTime);
}

TEST(TaskEditorFormTest, AlarmMomentFollowsTheSchedule)
{
    TaskEditorForm form;
    EXPECT_FALSE(form.alarmAt());
    form.alarmEnabled = true;
    // The switch alone gives no moment; the alarm needs a day as well.
    EXPECT_FALSE(form.alarmAt());
    form.setDay(DateTime::local(2025, 6, 16));
    form.alarmMinuteOfDay = 8 * 60 + 15;
    EXPECT_EQ(form.alarmAt(), DateTime::local(2025, 6, 16, 8, 15));
    form.setTime({14, 0});
    form.alarmOffsetMinutes = 30;
    // Once a time is set, the alarm is 14:00 less 30 minutes, and alarmMinuteOfDay no longer
    // counts. It is still kept: the draft below carries 8 * 60 + 15 = 495.
    EXPECT_EQ(form.alarmAt(), DateTime::local(2025, 6, 16, 13, 30));
    EXPECT_EQ(form.linkedAlarmDraft(), (LinkedAlarmDraft{true, 30, 495, AlarmPrivacyMode::discreet}));
}

} // namespace
} // namespace vevuvi
