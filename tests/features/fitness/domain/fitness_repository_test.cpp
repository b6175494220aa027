/*
 * Runs the repository that the feature registers in a service container, with nothing stored,
 * through its three reads over a date range and its settings read. The ranged reads return
 * different record types, so each is wrapped in a function that waits for the result and returns
 * its size, and the same three tests then run for all of them. Every test builds its own
 * container, and the feature must be registered in it before the repository is asked for.
 */
#include "features/fitness/domain/fitness_repository.h"

#include "core/di/service_locator.h"
#include "core/errors/core_error.h"
#include "features/fitness/fitness_feature.h"
#include "support/expect_throws.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

const DateTime jan1 = DateTime::local(2024, 1, 1);
const DateTime jan31 = DateTime::local(2024, 1, 31);

// Each ranged read of the registered least form, by name.
struct RangedRead {
    // Becomes the last part of the test's name, so it must be unique in the list and made of
    // letters, digits or underscores.
    const char *name;
    std::function<int(FitnessRepository &, QString, DateTime, DateTime)> count;
};

class FitnessRangedReadTest : public ::testing::TestWithParam<RangedRead> {
protected:
    FitnessRangedReadTest()
    {
        registerFitnessFeature(container);
        repository = container.get<FitnessRepository>();
    }

    // Declared before the repository so that it is destroyed after it.
    ServiceLocator container;
    std::shared_ptr<FitnessRepository> repository;
};

TEST_P(FitnessRangedReadTest, ListsNothing)
{
    EXPECT_EQ(GetParam().count(*repository, u"u1"_s, jan1, jan31), 0);
    // A range that starts and ends at the same moment is empty but valid; only an end before the
    // start is refused.
    EXPECT_EQ(GetParam().count(*repository, u"u1"_s, jan1, jan1), 0);
}

TEST_P(FitnessRangedReadTest, BlankUserIdIsRefusedByName)
{
    // The call and the wait are both inside the lambda, so the refusal is caught whether it is
    // thrown at once or comes with the result.
    const auto error =
        testing::expectThrows<ArgumentError>([&] { GetParam().count(*repository, u"  "_s, jan1, jan31); });
    EXPECT_EQ(error.name(), u"userId"_s);
}

TEST_P(FitnessRangedReadTest, EndBeforeStartIsRefused)
{
    const auto error =
        testing::expectThrows<ArgumentError>([&] { GetParam().count(*repository, u"u1"_s, jan31, jan1); });
    EXPECT_EQ(error.message(), u"to cannot be before from."_s);
}

INSTANTIATE_TEST_SUITE_P(
    Reads, FitnessRangedReadTest,
    ::testing::Values(
        RangedRead{"steps", [](FitnessRepository &r, QString u, DateTime f,
                               DateTime t) { return int(testing::waitFor(r.getStepRecords(u, f, t)).size()); }},
        RangedRead{"activities", [](FitnessRepository &r, QString u, DateTime f,
                                    DateTime t) { return int(testing::waitFor(r.getActivities(u, f, t)).size()); }},
        RangedRead{"workouts", [](FitnessRepository &r, QString u, DateTime f,
                                  DateTime t) { return int(testing::waitFor(r.getWorkoutSessions(u, f, t)).size()); }}),
    [](const ::testing::TestParamInfo<RangedRead> &info) { return std::string(info.param.name); });

TEST(FitnessSettingsReadTest, NoneStoredAndBlankUserIdRefused)
{
    ServiceLocator container;
    registerFitnessFeature(container);
    const std::shared_ptr<FitnessRepository> repository = container.get<FitnessRepository>();
    // A user without settings gives an empty result, not a set of defaults.
    EXPECT_FALSE(testing::waitFor(repository->getSettings(u"u1"_s)).has_value());
    const auto error = testing::expectThrows<ArgumentError>([&] { testing::waitFor(repository->getSettings(u""_s)); });
    EXPECT_EQ(error.name(), u"userId"_s);
}

} // namespace
} // namespace vevuvi
