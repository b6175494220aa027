/*
 * Pins the outward form of the domain events: type name, event name, source, aggregate and the
 * exact payload with its key order. A table of rows pairs a factory for an event with the values
 * expected from it, and one test walks that table. The remaining tests cover what the table can't
 * show well: typed accessors, the completion ratio, local times written as UTC, goal matching and
 * enum names. The time constants below are shared by the table and several of these tests.
 */
#include "core/events/education_data_changed_event.h"
#include "core/events/energy_events.h"
#include "core/events/feature_data_changed_event.h"
#include "core/events/focus_session_completed_event.h"
#include "core/events/goal_connection_changed_event.h"
#include "core/events/habit_events.h"
#include "core/events/nightly_review_submitted_event.h"
#include "core/events/task_events.h"
#include "core/events/wellness_data_changed_event.h"

#include "support/value_printer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// 2024-03-20 08:30 UTC, given as a local value: payloads must show the UTC instant.
const DateTime kLocalMorning = DateTime::utc(2024, 3, 20, 8, 30).toLocal();
// The payload text keeps three millisecond digits even when they are zero, and ends in Z. On a
// machine at +03:30 the local value above reads 12:00, yet 08:30 must be written.
const QString kMorningText = u"2024-03-20T08:30:00.000Z"_s;
// The 250 milliseconds are there so that a payload which dropped or rounded fractions of a second
// would fail the comparison.
const DateTime kNoon = DateTime::utc(2024, 3, 21, 12, 0, 0, 250);
const QString kNoonText = u"2024-03-21T12:00:00.250Z"_s;

// One expected event. The fields after the factory are written out as literals instead of being
// derived from the event, so a changed name or key shows up as a failure. Rows are filled by
// position, and most fields are QString, so reordering the members would silently shift the
// expected values.
struct CatalogueRow {
    // Used only in the failure trace, to tell apart rows that share an event type, such as the two
    // for TaskCreatedEvent.
    QString label;
    // Builds the event when the test reaches the row, so a problem in construction is reported
    // under that row's trace.
    std::function<DomainEventPtr()> make;
    QString typeName;
    // For feature data the prefix follows the kind, giving habit.data_changed or
    // focus_session.data_changed. Wellness data uses wellness.data_changed for both kinds in the
    // table, so there the kind has to be read from the source or the payload.
    QString name;
    // Not always equal to the aggregate type: a completed habit has source habit_tracker and
    // aggregate habit, and a morning check-in has energy_map and morning_check_in. For wellness
    // data the source is the enum name, such as morningCheckIn, while the aggregate stays
    // wellness.
    QString source;
    // For a goal connection this is the type of the connected item, habit or task, and not the
    // goal.
    QString aggregateType;
    // The id of the thing the event is about. A completed habit gives the habit id h-1 and not the
    // completion id hc-1, and a goal connection gives the item id and not a goal id.
    QString aggregateId;
    // An absent optional is handled in two ways, and a row fixes which one applies. Times,
    // courseId, the focus session's taskId and the goal and milestone ids leave their key out. An
    // unset userId, sleepMinutes or sleepQuality keeps its key with a null value.
    ValueMap payload; // keys in their required order
};

// E::Fields can't be deduced, so callers must name the event type; in return they can pass a
// braced list with designated initializers. The lambda owns a copy of the fields, which lets it
// outlive the call and build a fresh event on each invocation.
template <typename E>
std::function<DomainEventPtr()> make(typename E::Fields fields)
{
    return [fields]() -> DomainEventPtr { return std::make_shared<const E>(fields); };
}

// Optional inputs appear both set and unset where the difference changes the payload. Some
// expected numbers are derived: 90 s + 999 ms is written as 90 because the fraction is cut off, 10
// of 25 minutes gives 600 / 1500 = 0.4, and 30 of 25 minutes is capped at 1.0. The repeated
// peakHours is listed once. Payload order is not the order of the Fields members: feature data
// starts with kind, although changeType is declared first. A new event or optional field needs its
// row here to be covered.
std::vector<CatalogueRow> catalogue()
{
    return {
        {u"feature data, focus session, with time"_s,
         make<FeatureDataChangedEvent>({.changeType = u"created"_s,
                                        .entityId = u"s-1"_s,
                                        .kind = FeatureDataKind::focusSession,
                                        .effectiveAt = kLocalMorning}),
         u"FeatureDataChangedEvent"_s,
         u"focus_session.data_changed"_s,
         u"focus_session"_s,
         u"focus_session"_s,
         u"s-1"_s,
         {{u"kind"_s, u"focusSession"_s},
          {u"changeType"_s, u"created"_s},
          {u"entityId"_s, u"s-1"_s},
          {u"effectiveAt"_s, kMorningText}}},
        {u"feature data, habit, no time"_s,
         make<FeatureDataChangedEvent>(
             {.changeType = u"completion_deleted"_s, .entityId = u"h-1"_s, .kind = FeatureDataKind::habit}),
         u"FeatureDataChangedEvent"_s,
         u"habit.data_changed"_s,
         u"habit"_s,
         u"habit"_s,
         u"h-1"_s,
         {{u"kind"_s, u"habit"_s}, {u"changeType"_s, u"completion_deleted"_s}, {u"entityId"_s, u"h-1"_s}}},
        {u"wellness data, morning check-in"_s,
         make<WellnessDataChangedEvent>({.changeType = u"check_in_saved"_s,
                                         .entityId = u"c-1"_s,
                                         .kind = WellnessDataKind::morningCheckIn,
                                         .effectiveAt = kNoon}),
         u"WellnessDataChangedEvent"_s,
         u"wellness.data_changed"_s,
         u"morningCheckIn"_s,
         u"wellness"_s,
         u"c-1"_s,
         {{u"kind"_s, u"morningCheckIn"_s},
          {u"changeType"_s, u"check_in_saved"_s},
          {u"entityId"_s, u"c-1"_s},
          {u"effectiveAt"_s, kNoonText}}},
        {u"wellness data, cycle, no time"_s,
         make<WellnessDataChangedEvent>(
             {.changeType = u"cycle_user_data_cleared"_s, .entityId = u"u-1"_s, .kind = WellnessDataKind::cycle}),
         u"WellnessDataChangedEvent"_s,
         u"wellness.data_changed"_s,
         u"cycle"_s,
         u"wellness"_s,
         u"u-1"_s,
         {{u"kind"_s, u"cycle"_s}, {u"changeType"_s, u"cycle_user_data_cleared"_s}, {u"entityId"_s, u"u-1"_s}}},
        {u"education data with course"_s,
         make<EducationDataChangedEvent>(
             {.changeType = u"agenda_saved"_s, .entityId = u"a-1"_s, .courseId = u"course-1"_s}),
         u"EducationDataChangedEvent"_s,
         u"education.data_changed"_s,
         u"education"_s,
         u"education"_s,
         u"a-1"_s,
         {{u"changeType"_s, u"agenda_saved"_s}, {u"entityId"_s, u"a-1"_s}, {u"courseId"_s, u"course-1"_s}}},
        {u"education data without course"_s,
         make<EducationDataChangedEvent>({.changeType = u"setup_saved"_s, .entityId = u"e-1"_s}),
         u"EducationDataChangedEvent"_s,
         u"education.data_changed"_s,
         u"education"_s,
         u"education"_s,
         u"e-1"_s,
         {{u"changeType"_s, u"setup_saved"_s}, {u"entityId"_s, u"e-1"_s}}},
        {u"task created, all times"_s,
         make<TaskCreatedEvent>({.taskId = u"t-1"_s,
                                 .title = u"خرید نان"_s,
                                 .createdAt = kLocalMorning,
                                 .priority = u"high"_s,
                                 .energyRequirement = u"medium"_s,
                                 .scheduledAt = kNoon,
                                 .dueAt = kNoon.add(24h)}),
         u"TaskCreatedEvent"_s,
         u"task.created"_s,
         u"tasks"_s,
         u"task"_s,
         u"t-1"_s,
         {{u"taskId"_s, u"t-1"_s},
          {u"title"_s, u"خرید نان"_s},
          {u"createdAt"_s, kMorningText},
          {u"priority"_s, u"high"_s},
          {u"energyRequirement"_s, u"medium"_s},
          {u"scheduledAt"_s, kNoonText},
          {u"dueAt"_s, u"2024-03-22T12:00:00.250Z"_s}}},
        {u"task created, due only"_s,
         make<TaskCreatedEvent>({.taskId = u"t-2"_s,
                                 .title = u"x"_s,
                                 .createdAt = kNoon,
                                 .priority = u"low"_s,
                                 .energyRequirement = u"low"_s,
                                 .dueAt = kLocalMorning}),
         u"TaskCreatedEvent"_s,
         u"task.created"_s,
         u"tasks"_s,
         u"task"_s,
         u"t-2"_s,
         {{u"taskId"_s, u"t-2"_s},
          {u"title"_s, u"x"_s},
          {u"createdAt"_s, kNoonText},
          {u"priority"_s, u"low"_s},
          {u"energyRequirement"_s, u"low"_s},
          {u"dueAt"_s, kMorningText}}},
        {u"task completed"_s,
         make<TaskCompletedEvent>({.taskId = u"t-1"_s,
                                   .completedAt = kLocalMorning,
                                   .actualDuration = 90s + 999ms,
                                   .deferCount = 2,
                                   .wasMinimumVersion = true}),
         u"TaskCompletedEvent"_s,
         u"task.completed"_s,
         u"tasks"_s,
         u"task"_s,
         u"t-1"_s,
         {{u"taskId"_s, u"t-1"_s},
          {u"completedAt"_s, kMorningText},
          {u"actualDurationSeconds"_s, 90},
          {u"deferCount"_s, 2},
          {u"wasMinimumVersion"_s, true}}},
        {u"task rescheduled from a time"_s,
         make<TaskRescheduledEvent>({.taskId = u"t-1"_s,
                                     .previousScheduledAt = kLocalMorning,
                                     .newScheduledAt = kNoon,
                                     .deferCount = 1,
                                     .reason = u"deferred"_s}),
         u"TaskRescheduledEvent"_s,
         u"task.rescheduled"_s,
         u"tasks"_s,
         u"task"_s,
         u"t-1"_s,
         {{u"taskId"_s, u"t-1"_s},
          {u"previousScheduledAt"_s, kMorningText},
          {u"newScheduledAt"_s, kNoonText},
          {u"deferCount"_s, 1},
          {u"reason"_s, u"deferred"_s}}},
        {u"task rescheduled, first time"_s,
         make<TaskRescheduledEvent>(
             {.taskId = u"t-3"_s, .newScheduledAt = kNoon, .deferCount = 0, .reason = u"rescheduled"_s}),
         u"TaskRescheduledEvent"_s,
         u"task.rescheduled"_s,
         u"tasks"_s,
         u"task"_s,
         u"t-3"_s,
         {{u"taskId"_s, u"t-3"_s},
          {u"newScheduledAt"_s, kNoonText},
          {u"deferCount"_s, 0},
          {u"reason"_s, u"rescheduled"_s}}},
        {u"habit completed"_s,
         make<HabitCompletedEvent>({.habitId = u"h-1"_s,
                                    .completionId = u"hc-1"_s,
                                    .completedForDate = kLocalMorning,
                                    .level = HabitCompletionLevel::excellent,
                                    .streakAfterCompletion = 4}),
         u"HabitCompletedEvent"_s,
         u"habit.completed"_s,
         u"habit_tracker"_s,
         u"habit"_s,
         u"h-1"_s,
         {{u"habitId"_s, u"h-1"_s},
          {u"completionId"_s, u"hc-1"_s},
          {u"completedForDate"_s, kMorningText},
          {u"level"_s, u"excellent"_s},
          {u"streakAfterCompletion"_s, 4}}},
        {u"focus session with task"_s,
         make<FocusSessionCompletedEvent>({.sessionId = u"f-1"_s,
                                           .taskId = u"t-1"_s,
                                           .plannedDuration = 25min,
                                           .actualDuration = 10min,
                                           .completedAt = kNoon,
                                           .interruptionCount = 3}),
         u"FocusSessionCompletedEvent"_s,
         u"focus_session.completed"_s,
         u"focus_timer"_s,
         u"focus_session"_s,
         u"f-1"_s,
         {{u"sessionId"_s, u"f-1"_s},
          {u"taskId"_s, u"t-1"_s},
          {u"plannedSeconds"_s, 1500},
          {u"actualSeconds"_s, 600},
          {u"completedAt"_s, kNoonText},
          {u"interruptionCount"_s, 3},
          {u"completionRatio"_s, 0.4}}},
        {u"focus session without task"_s,
         make<FocusSessionCompletedEvent>({.sessionId = u"f-2"_s,
                                           .plannedDuration = 25min,
                                           .actualDuration = 30min,
                                           .completedAt = kLocalMorning,
                                           .interruptionCount = 0}),
         u"FocusSessionCompletedEvent"_s,
         u"focus_session.completed"_s,
         u"focus_timer"_s,
         u"focus_session"_s,
         u"f-2"_s,
         {{u"sessionId"_s, u"f-2"_s},
          {u"plannedSeconds"_s, 1500},
          {u"actualSeconds"_s, 1800},
          {u"completedAt"_s, kMorningText},
          {u"interruptionCount"_s, 0},
          {u"completionRatio"_s, 1.0}}},
        {u"morning check-in, all values"_s,
         make<MorningCheckInSubmittedEvent>({.checkInId = u"c-1"_s,
                                             .userId = u"u-1"_s,
                                             .sleepMinutes = 420,
                                             .sleepQuality = 4,
                                             .moodScore = 3,
                                             .energyScore = 5,
                                             .submittedAt = kLocalMorning}),
         u"MorningCheckInSubmittedEvent"_s,
         u"morning_check_in.submitted"_s,
         u"energy_map"_s,
         u"morning_check_in"_s,
         u"c-1"_s,
         {{u"checkInId"_s, u"c-1"_s},
          {u"userId"_s, u"u-1"_s},
          {u"sleepMinutes"_s, 420},
          {u"sleepQuality"_s, 4},
          {u"moodScore"_s, 3},
          {u"energyScore"_s, 5},
          {u"submittedAt"_s, kMorningText}}},
        {u"morning check-in, empty values stay as null"_s,
         make<MorningCheckInSubmittedEvent>(
             {.checkInId = u"c-2"_s, .moodScore = 1, .energyScore = 2, .submittedAt = kNoon}),
         u"MorningCheckInSubmittedEvent"_s,
         u"morning_check_in.submitted"_s,
         u"energy_map"_s,
         u"morning_check_in"_s,
         u"c-2"_s,
         {{u"checkInId"_s, u"c-2"_s},
          {u"userId"_s, nullptr},
          {u"sleepMinutes"_s, nullptr},
          {u"sleepQuality"_s, nullptr},
          {u"moodScore"_s, 1},
          {u"energyScore"_s, 2},
          {u"submittedAt"_s, kNoonText}}},
        {u"nightly review"_s,
         make<NightlyReviewSubmittedEvent>({.reviewId = u"r-1"_s,
                                            .reviewDate = kLocalMorning,
                                            .moodScore = 4,
                                            .focusScore = 3,
                                            .anxietyScore = 2,
                                            .unfinishedTaskCount = 5,
                                            .submittedAt = kNoon}),
         u"NightlyReviewSubmittedEvent"_s,
         u"nightly_review.submitted"_s,
         u"nightly_review"_s,
         u"nightly_review"_s,
         u"r-1"_s,
         {{u"reviewId"_s, u"r-1"_s},
          {u"userId"_s, nullptr},
          {u"reviewDate"_s, kMorningText},
          {u"moodScore"_s, 4},
          {u"focusScore"_s, 3},
          {u"anxietyScore"_s, 2},
          {u"unfinishedTaskCount"_s, 5},
          {u"submittedAt"_s, kNoonText}}},
        {u"energy profile"_s,
         make<EnergyProfileUpdatedEvent>({.profileId = u"p-1"_s,
                                          .userId = u"u-1"_s,
                                          .previousRevision = 3,
                                          .currentRevision = 4,
                                          .changedFields = {u"peakHours"_s, u"chronotype"_s, u"peakHours"_s}}),
         u"EnergyProfileUpdatedEvent"_s,
         u"energy_profile.updated"_s,
         u"energy_map"_s,
         u"energy_profile"_s,
         u"p-1"_s,
         {{u"profileId"_s, u"p-1"_s},
          {u"userId"_s, u"u-1"_s},
          {u"previousRevision"_s, 3},
          {u"currentRevision"_s, 4},
          {u"changedFields"_s, Value::stringList({u"peakHours"_s, u"chronotype"_s})}}},
        {u"goal connection, every id"_s,
         make<GoalConnectionChangedEvent>({.itemType = GoalConnectionItemType::habit,
                                           .itemId = u"h-1"_s,
                                           .changeType = GoalConnectionChangeType::transferred,
                                           .previousGoalId = u"g-1"_s,
                                           .currentGoalId = u"g-2"_s,
                                           .previousMilestoneId = u"m-1"_s,
                                           .currentMilestoneId = u"m-2"_s}),
         u"GoalConnectionChangedEvent"_s,
         u"goal.connection_changed"_s,
         u"goal_connections"_s,
         u"habit"_s,
         u"h-1"_s,
         {{u"itemType"_s, u"habit"_s},
          {u"changeType"_s, u"transferred"_s},
          {u"itemId"_s, u"h-1"_s},
          {u"previousGoalId"_s, u"g-1"_s},
          {u"currentGoalId"_s, u"g-2"_s},
          {u"previousMilestoneId"_s, u"m-1"_s},
          {u"currentMilestoneId"_s, u"m-2"_s}}},
        {u"goal connection, linked: no previous goal key at all"_s,
         make<GoalConnectionChangedEvent>({.itemType = GoalConnectionItemType::task,
                                           .itemId = u"t-1"_s,
                                           .changeType = GoalConnectionChangeType::linked,
                                           .currentGoalId = u"g-2"_s,
                                           .currentMilestoneId = u"m-2"_s}),
         u"GoalConnectionChangedEvent"_s,
         u"goal.connection_changed"_s,
         u"goal_connections"_s,
         u"task"_s,
         u"t-1"_s,
         {{u"itemType"_s, u"task"_s},
          {u"changeType"_s, u"linked"_s},
          {u"itemId"_s, u"t-1"_s},
          {u"currentGoalId"_s, u"g-2"_s},
          {u"currentMilestoneId"_s, u"m-2"_s}}},
    };
}

TEST(DomainEventCatalogue, EveryEvent_NameSourceAggregateAndPayloadInOrder)
{
    // The loop keeps the returned vector alive until it ends, so the row references stay valid.
    for (const CatalogueRow &row : catalogue()) {
        // Adds the label to the failures below; without it they would point at the same line for
        // whichever row broke.
        SCOPED_TRACE(row.label.toStdString());
        const DomainEventPtr event = row.make();
        EXPECT_EQ(event->typeName(), row.typeName);
        EXPECT_EQ(event->name(), row.name);
        EXPECT_EQ(event->source(), row.source);
        EXPECT_EQ(event->aggregateType(), row.aggregateType);
        EXPECT_EQ(event->aggregateId(), row.aggregateId);
        // No row passes any metadata, so the default must be an empty map and not one with preset
        // entries.
        EXPECT_TRUE(event->metadata().isEmpty());
        // Taken once and reused, so the order check, the kind check and the map check below look
        // at the same value.
        const ValueMap payload = event->payload();
        // A plain map comparison would not state that order matters, so the ordered one is used.
        // It is a non-fatal check: the loop after it still runs and is bounded by both sizes, so a
        // payload that is too short reports a failure here without an index past its end.
        EXPECT_TRUE(payload.equalsInOrder(row.payload)) << "payload " << Value(payload).debugString().toStdString();
        // Payload values keep their kinds (7 is not 7.0, null is a present key).
        for (qsizetype i = 0; i < row.payload.size() && i < payload.size(); ++i)
            EXPECT_EQ(payload.valueAt(i).kind(), row.payload.valueAt(i).kind())
                << row.payload.keyAt(i).debugString().toStdString();
        const ValueMap map = event->toMap();
        // The full map nests the payload under its own key instead of merging its entries into the
        // top level, where keys could clash.
        EXPECT_EQ(map.value(u"payload"_s), Value(payload));
        // Spot checks only: the other entries of the full map are not compared here.
        EXPECT_EQ(map.value(u"aggregateType"_s), Value(row.aggregateType));
        // Only the start is fixed, for instance TaskCreatedEvent({ for a created task. The rest of
        // the text is left open.
        EXPECT_TRUE(event->toString().startsWith(row.typeName + u"({"_s));
    }
}

// The payload is a converted view of an event. This test covers the typed accessors, which return
// what was passed in, apart from the removal of repeated field names.
TEST(DomainEventCatalogue, TypedFieldsKeptAsGiven)
{
    const TaskRescheduledEvent rescheduled(
        {.taskId = u"t"_s, .newScheduledAt = kLocalMorning, .deferCount = 3, .reason = u"deferred"_s});
    // A field left out of the initializer must read as no value, not as some default time.
    EXPECT_FALSE(rescheduled.previousScheduledAt().has_value());
    // The same input would appear in the payload as the UTC text; the conversion belongs to the
    // payload and must not leak into the accessor.
    EXPECT_EQ(rescheduled.newScheduledAt(), kLocalMorning); // the local value itself, not converted
    EXPECT_EQ(rescheduled.deferCount(), 3);

    const EnergyProfileUpdatedEvent profile({.profileId = u"p"_s,
                                             .previousRevision = 1,
                                             .currentRevision = 2,
                                             .changedFields = {u"b"_s, u"a"_s, u"b"_s, u"c"_s, u"a"_s}});
    // Repeats are dropped and the first occurrence keeps its place: b, a, b, c, a becomes b, a, c.
    // Sorting or going through an unordered set would break this.
    EXPECT_EQ(profile.changedFields(), (QStringList{u"b"_s, u"a"_s, u"c"_s}));
    // The accessor reports no value here, while the payload in the table represents the same state
    // as a present key with null.
    EXPECT_FALSE(profile.userId().has_value());
}

// The ratio is actual over planned, both cut to whole seconds first, then limited to the range 0
// to 1. A planned time with no whole positive second gives 0 instead of a division.
TEST(FocusSessionCompletedEvent, CompletionRatio_WholeSecondsClampedZeroWhenUnderASecondPlanned)
{
    struct Case {
        Duration planned;
        Duration actual;
        double ratio;
    };
    // 30 of 25 minutes is 1800 / 1500 = 1.2 and is held at 1.0. A plan of 999 ms counts as 0
    // seconds, so the result is 0.0 whatever the actual time. With 10.9 s and 5.9 s the cut values
    // give 5 / 10 = 0.5, where the uncut ones would give about 0.54. A negative actual time is
    // raised to 0, and a negative plan is treated like a zero one.
    const Case cases[] = {
        {25min, 30min, 1.0},
        {0s, 10min, 0.0},
        {999ms, 10s, 0.0},
        {60s, 30s, 0.5},
        {10s + 900ms, 5s + 900ms, 0.5}, // 5 whole seconds of 10
        {25min, 0s, 0.0},
        {60s, -5s, 0.0},
        {-30s, 10s, 0.0},
    };
    for (const Case &c : cases) {
        // The interruption count is left to its default, since it plays no part in the ratio.
        const FocusSessionCompletedEvent event(
            {.sessionId = u"f"_s, .plannedDuration = c.planned, .actualDuration = c.actual, .completedAt = kNoon});
        // The message prints the raw tick counts of the inputs, because the cases have no label to
        // identify them.
        EXPECT_DOUBLE_EQ(event.completionRatio(), c.ratio) << c.planned.count() << " / " << c.actual.count();
        const Value inPayload = event.payload().value(u"completionRatio"_s);
        // The results 0 and 1 must stay doubles as well. If they turned into integers, the kind of
        // this payload value would depend on the session.
        EXPECT_TRUE(inPayload.isDouble());
        EXPECT_DOUBLE_EQ(inPayload.toDouble(), c.ratio);
    }
}

TEST(HabitCompletedEvent, LocalMidnight_WrittenAsTheUtcInstant)
{
    // Midnight in the time zone of the machine running the test, so the matching UTC instant
    // varies with the environment.
    const DateTime localMidnight = DateTime::local(2024, 3, 24);
    const HabitCompletedEvent event({.habitId = u"h"_s,
                                     .completionId = u"c"_s,
                                     .completedForDate = localMidnight,
                                     .level = HabitCompletionLevel::standard,
                                     .streakAfterCompletion = 1});
    // Read as text, since payload times are stored as strings and not as date values.
    const QString text = event.payload().value(u"completedForDate"_s).toString();
    // The literal below is correct for an offset of 210 minutes only: 00:00 on 24 March minus 3:30
    // is 20:30 on 23 March. The calendar day in the payload can thus differ from the local day. In
    // other zones this check is skipped and the two general ones after it still apply.
    if (localMidnight.timeZoneOffset() == 210min) { // Asia/Tehran
        EXPECT_EQ(text, u"2024-03-23T20:30:00.000Z"_s);
    }
    EXPECT_TRUE(text.endsWith(u'Z'));
    // Parsing the text back must give the same instant, which holds in whatever zone the test
    // runs. It compares moments, because the parsed value comes from UTC text and the original is
    // local.
    EXPECT_TRUE(DateTime::parse(text).isAtSameMomentAs(localMidnight));
    // The level is written as its enum name, not as a number.
    EXPECT_EQ(event.payload().value(u"level"_s), Value(u"standard"_s));
}

// A goal is affected when its id equals the previous or the current goal id; milestone ids are not
// looked at.
TEST(GoalConnectionChangedEvent, AffectsGoal_PreviousOrCurrentOnly)
{
    // With two different goals set, both the one that lost the item and the one that gained it
    // must match.
    const GoalConnectionChangedEvent moved({.itemType = GoalConnectionItemType::task,
                                            .itemId = u"t"_s,
                                            .changeType = GoalConnectionChangeType::transferred,
                                            .previousGoalId = u"g-1"_s,
                                            .currentGoalId = u"g-2"_s,
                                            .previousMilestoneId = u"m-1"_s});
    EXPECT_TRUE(moved.affectsGoal(u"g-1"_s));
    EXPECT_TRUE(moved.affectsGoal(u"g-2"_s));
    EXPECT_FALSE(moved.affectsGoal(u"g-3"_s));
    // m-1 is present in the event, but as a milestone, so asking for it as a goal must fail.
    EXPECT_FALSE(moved.affectsGoal(u"m-1"_s));

    const GoalConnectionChangedEvent unlinked({.itemType = GoalConnectionItemType::habit,
                                               .itemId = u"h"_s,
                                               .changeType = GoalConnectionChangeType::unlinked,
                                               .previousGoalId = u"g-1"_s});
    EXPECT_TRUE(unlinked.affectsGoal(u"g-1"_s));
    // No current goal is set here. An empty id must not be taken as equal to that missing value,
    // or events without a goal on one side would match a lookup with an empty id.
    EXPECT_FALSE(unlinked.affectsGoal(QString()));
}

// These strings end up in event names, sources and payloads, so renaming an enumerator changes the
// outward form of the events.
TEST(DomainEventCatalogue, EnumNamesAndKeys)
{
    // Keys use underscores while enum names keep their camel case. The two differ for
    // focusSession, which has the key focus_session and the name focusSession; the table shows
    // both in one event, the key in its name and source and the name in its payload.
    EXPECT_EQ(
        (QStringList{featureDataKindKey(FeatureDataKind::task), featureDataKindKey(FeatureDataKind::habit),
                     featureDataKindKey(FeatureDataKind::focusSession), featureDataKindKey(FeatureDataKind::alarm)}),
        (QStringList{u"task"_s, u"habit"_s, u"focus_session"_s, u"alarm"_s}));
    EXPECT_EQ(enumName(FeatureDataKind::focusSession), u"focusSession"_s);

    // The order must follow the enumerators of WellnessDataKind, counted from 0, because the loop
    // turns an index into a kind. Index 5, for example, has to be morningCheckIn. A new enumerator
    // needs its name at the matching position.
    const QStringList wellnessNames{u"fitness"_s,        u"nutrition"_s,     u"hydration"_s, u"weight"_s,    u"sleep"_s,
                                    u"morningCheckIn"_s, u"nightlyReview"_s, u"cycle"_s,     u"medication"_s};
    // Checks both directions per kind: from value to name through the event's source, and from
    // name back to value. Inserting or moving an enumerator without changing the list makes the
    // pairs after it disagree.
    for (int i = 0; i < wellnessNames.size(); ++i) {
        const auto kind = static_cast<WellnessDataKind>(i);
        const WellnessDataChangedEvent event({.changeType = u"saved"_s, .entityId = u"e"_s, .kind = kind});
        EXPECT_EQ(event.source(), wellnessNames[i]);
        EXPECT_EQ(enumFromName<WellnessDataKind>(wellnessNames[i]), kind);
    }
    // These three change types don't occur in the table, so their spelling is fixed here.
    EXPECT_EQ(enumName(GoalConnectionChangeType::milestoneChanged), u"milestoneChanged"_s);
    EXPECT_EQ(enumName(GoalConnectionChangeType::completionChanged), u"completionChanged"_s);
    EXPECT_EQ(enumName(GoalConnectionChangeType::itemUpdated), u"itemUpdated"_s);
    // The table covers only the step from level to name; this is the way back, for a level that no
    // row uses.
    EXPECT_EQ(enumFromName<HabitCompletionLevel>(u"minimum"), HabitCompletionLevel::minimum);
}

} // namespace
} // namespace vevuvi
