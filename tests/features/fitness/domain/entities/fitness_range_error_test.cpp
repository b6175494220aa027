// Range checks name the field and its bounds; the rejected value stays a field, out of every text.
#include "features/fitness/domain/entities/fitness_range_error.h"

#include "features/fitness/domain/entities/fitness_settings.h"
#include "features/fitness/domain/entities/routine.h"
#include "features/fitness/domain/entities/step_daily_record.h"
#include "features/fitness/domain/entities/workout_session.h"
#include "support/expect_throws.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The upper bound an error reports when the check has only a lower one.
constexpr qint64 widest = std::numeric_limits<qint64>::max();

TEST(FitnessRangeErrorTest, TextsNameFieldAndBoundsButNoValue)
{
    const DateTime day = DateTime::local(2024, 3, 18);
    struct Case {
        const char *name;
        std::function<void()> check;
        // The rejected number is expected in the error's field and searched for in its texts,
        // where it must not appear.
        qint64 value;
        const char *field;
        qint64 minimum;
        qint64 maximum;
        const char *message;
    };
    // The values have digits that do not occur in the bounds or field names. A value such as 14
    // would be found inside 0..1439 and fail the search without having leaked. New cases need the
    // same care.
    const Case cases[] = {
        {"steps", [] { StepDailyRecord{.userId = u"u"_s, .steps = -1234}.validated(); }, -1234, "steps", 0, widest,
         "Invalid value: Must be at least 0"},
        {"sensor total", [] { StepDailyRecord{.userId = u"u"_s, .sensorTotal = -5678}.validated(); }, -5678,
         "sensorTotal", 0, widest, "Invalid value: Must be at least 0"},
        {"reps", [] { WorkoutSet{.id = u"s"_s, .reps = -1234}.validated(); }, -1234, "reps", 0, widest,
         "Invalid value: Must be at least 0"},
        {"rest",
         [] {
             // Ids and name are filled in so that the rest time is the only thing left to refuse.
             RoutineExerciseTemplate{
                 .id = u"x"_s, .exerciseId = u"e"_s, .exerciseNameSnapshot = u"Squat"_s, .restSeconds = -4321}
                 .validated();
         },
         -4321, "restSeconds", 0, widest, "Invalid value: Must be at least 0"},
        {"start minute",
         [&] {
             // Minutes of the day run from 0 to 23 · 60 + 59 = 1439. The lead in the next case may
             // reach 1440, because it is a length of time and not a time of day.
             RoutineSchedule{.weekdays = {RoutineWeekday::monday}, .startMinuteOfDay = 5678, .startsOn = day}
                 .validated();
         },
         5678, "startMinuteOfDay", 0, 1439, "Invalid value: Not in inclusive range 0..1439"},
        {"reminder lead",
         [] {
             FitnessSettings{.userId = u"u"_s,
                             .routineReminderMinutesBefore = 4321,
                             .createdAt = DateTime::local(2024, 1, 1),
                             .updatedAt = DateTime::local(2024, 1, 1)}
                 .validated();
         },
         4321, "routineReminderMinutesBefore", 0, 1440, "Invalid value: Not in inclusive range 0..1440"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto error = testing::expectThrows<RangeError>(c.check);
        EXPECT_EQ(error.name(), QString::fromLatin1(c.field));
        EXPECT_EQ(error.message(), QString::fromLatin1(c.message));
        // Code that needs the rejected number can still read it here, although it is kept out of
        // the texts that may end up in a log.
        EXPECT_EQ(error.invalidValue(), c.value);
        EXPECT_EQ(error.minimum(), c.minimum);
        EXPECT_EQ(error.maximum(), c.maximum);
        const QString value = QString::number(c.value);
        // Both the readable text and the standard exception text are searched, since either can be
        // the one that gets printed.
        EXPECT_FALSE(error.toString().contains(value)) << error.toString().toStdString();
        EXPECT_FALSE(QString::fromUtf8(error.what()).contains(value));
        // The field name must survive in the exception text, or hiding the value would leave
        // nothing to trace the error by.
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QString::fromLatin1(c.field)));
    }
}

} // namespace
} // namespace vevuvi
