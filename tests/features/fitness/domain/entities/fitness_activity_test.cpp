// The construction checks and copies of activities and settings.
#include "features/fitness/domain/entities/fitness_activity.h"

#include "core/errors/core_error.h"
#include "features/fitness/domain/entities/fitness_settings.h"
#include "support/expect_throws.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// A valid activity to start from. The refusal cases spoil a copy of it, so what is thrown comes
// from the spoiled part and not from the baseline.
FitnessActivity walk()
{
    return FitnessActivity{.id = u"a"_s,
                           .userId = u"u"_s,
                           .type = FitnessActivityType::walking,
                           .title = u"Morning"_s,
                           .startedAt = DateTime::local(2024, 3, 21, 7),
                           .duration = 30min,
                           .distanceMeters = 1200.0,
                           .createdAt = DateTime::local(2024, 3, 21, 8),
                           .updatedAt = DateTime::local(2024, 3, 21, 8)};
}

// One way to break a valid activity and the error expected from it. An empty field means the rule
// spans more than one field and names none; an empty message means the error carries only the
// field name.
struct Refusal {
    const char *name;
    std::function<void(FitnessActivity &)> spoil;
    const char *field;
    const char *message;
};

TEST(FitnessActivityTest, ChecksRunInOrderAndNameTheField)
{
    const Refusal cases[] = {
        {"blank id", [](FitnessActivity &a) { a.id = u"  "_s; }, "id", ""},
        {"blank user", [](FitnessActivity &a) { a.userId = QString(); }, "userId", ""},
        {"negative duration", [](FitnessActivity &a) { a.duration = -1us; }, "duration", "Cannot be negative."},
        {"infinite distance", [](FitnessActivity &a) { a.distanceMeters = std::numeric_limits<double>::infinity(); },
         "distanceMeters", "Must be finite and non-negative."},
        {"negative calories", [](FitnessActivity &a) { a.estimatedCalories = -1.0; }, "estimatedCalories",
         "Must be finite and non-negative."},
        {"other without a label",
         [](FitnessActivity &a) {
             // This type is the one that needs a label of its own, and a label of a single blank
             // counts as missing.
             a.type = FitnessActivityType::other;
             a.customTypeLabel = u" "_s;
         },
         "", "customTypeLabel is required when activity type is other."},
        {"blank id is reported before a bad distance",
         [](FitnessActivity &a) {
             // Two faults at once: the id is checked first, so the distance is never reported.
             // Reordering the checks would make this case fail.
             a.id = QString();
             a.distanceMeters = -1.0;
         },
         "id", ""},
    };
    for (const Refusal &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that one case's damage does not reach the next.
        FitnessActivity activity = walk();
        c.spoil(activity);
        const auto error = testing::expectThrows<ArgumentError>([&] { activity.validated(); });
        EXPECT_EQ(error.name(), QString::fromLatin1(c.field));
        EXPECT_EQ(error.message(), QString::fromLatin1(c.message));
    }
    FitnessActivity accepted = walk();
    // Edges that must pass. Zero is not a negative duration, and negative zero compares equal to
    // zero, so a check written as less than zero lets it through.
    accepted.duration = 0s;
    accepted.distanceMeters = -0.0;
    EXPECT_NO_THROW(accepted.validated());
}

TEST(FitnessActivityTest, CopyClearsWinAndKeptFieldsStay)
{
    // The type is changed first so that the second copy has something to keep that differs from
    // the baseline.
    const FitnessActivity base = walk().copyWith({.type = FitnessActivityType::yoga});
    // Title and distance are given a new value and a clear flag in the same call. The flag wins,
    // so both end up empty and not as the new values.
    const FitnessActivity copy = base.copyWith({.title = u"New"_s,
                                                .distanceMeters = 5.0,
                                                .updatedAt = DateTime::local(2024, 4, 1),
                                                .clearTitle = true,
                                                .clearDistanceMeters = true});
    EXPECT_FALSE(copy.title.has_value());
    EXPECT_FALSE(copy.distanceMeters.has_value());
    // Yoga was not passed to the second copy, so it can only have come from the activity being
    // copied.
    EXPECT_EQ(copy.type, FitnessActivityType::yoga);
    EXPECT_EQ(copy.updatedAt, DateTime::local(2024, 4, 1));
    EXPECT_EQ(copy.createdAt, base.createdAt);
    // Clearing happens before the checks: the label given here is dropped by its flag, which
    // leaves the type that requires one without it. The throw also shows that a copy is validated
    // before it is returned.
    const auto error = testing::expectThrows<ArgumentError>([&] {
        walk().copyWith(
            {.type = FitnessActivityType::other, .customTypeLabel = u"Climb"_s, .clearCustomTypeLabel = true});
    });
    EXPECT_EQ(error.message(), u"customTypeLabel is required when activity type is other."_s);
}

// The smallest settings that pass validation; the fields not set here keep their defaults.
FitnessSettings settings()
{
    return FitnessSettings{
        .userId = u"u"_s, .createdAt = DateTime::local(2024, 1, 1), .updatedAt = DateTime::local(2024, 1, 1)};
}

TEST(FitnessSettingsTest, RangesNameTheFieldAndBounds)
{
    struct Case {
        const char *name;
        std::function<void(FitnessSettings &)> spoil;
        const char *field;
        // An absent bound means the check has no limit on that side. For the upper one the
        // comparison below puts the largest 64-bit value in its place, because that is what the
        // error reports.
        std::optional<qint64> minimum;
        std::optional<qint64> maximum;
    };
    // The lead is limited to 24 · 60 = 1440 minutes, so 1441 is the first value refused. A step
    // goal starts at 1, while a rest of 0 seconds lies within its bounds.
    const Case cases[] = {
        {"negative rest", [](FitnessSettings &s) { s.defaultRestSeconds = -1; }, "defaultRestSeconds", 0, std::nullopt},
        {"step goal of zero", [](FitnessSettings &s) { s.personalStepGoal = 0; }, "personalStepGoal", 1, std::nullopt},
        {"lead beyond a day", [](FitnessSettings &s) { s.routineReminderMinutesBefore = 1441; },
         "routineReminderMinutesBefore", 0, 1440},
        {"negative lead", [](FitnessSettings &s) { s.routineReminderMinutesBefore = -1; },
         "routineReminderMinutesBefore", 0, 1440},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FitnessSettings s = settings();
        c.spoil(s);
        const auto error = testing::expectThrows<RangeError>([&] { s.validated(); });
        EXPECT_EQ(error.name(), QString::fromLatin1(c.field));
        // Just the prefix is compared here, since the bounds are read from the error's own fields
        // below.
        EXPECT_TRUE(error.message().startsWith(u"Invalid value"_s));
        EXPECT_EQ(error.minimum(), c.minimum);
        EXPECT_EQ(error.maximum(), c.maximum.value_or(std::numeric_limits<qint64>::max()));
    }
    // Both bounds are inclusive: a lead of exactly one day and a goal of one step are accepted.
    FitnessSettings edges = settings();
    edges.routineReminderMinutesBefore = 1440;
    edges.personalStepGoal = 1;
    EXPECT_NO_THROW(edges.validated());
}

TEST(FitnessSettingsTest, CopyKeepsFixedFieldsAndClearsTheGoal)
{
    FitnessSettings base = settings();
    base.weightUnit = FitnessWeightUnit::pounds;
    base.personalStepGoal = 8000;
    // The update time is an argument of its own and not one of the optional changes, so a caller
    // cannot copy settings without stating it.
    const FitnessSettings copy =
        base.copyWith(DateTime::local(2024, 5, 1), {.personalStepGoal = 9000, .clearPersonalStepGoal = true});
    EXPECT_FALSE(copy.personalStepGoal.has_value());
    EXPECT_EQ(copy.weightUnit, FitnessWeightUnit::pounds);
    EXPECT_EQ(copy.updatedAt, DateTime::local(2024, 5, 1));
    // 2000 minutes is past the limit of 1440, so the copy is refused as the original would be.
    // Passing the old update time does not matter to that.
    EXPECT_THROW(base.copyWith(base.updatedAt, {.routineReminderMinutesBefore = 2000}), RangeError);
}

} // namespace
} // namespace vevuvi
