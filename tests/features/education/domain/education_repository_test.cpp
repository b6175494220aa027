/*
 * Registers the education feature in a fresh service locator, then resolves the repository from it
 * and checks that its setup starts with no courses and no study sessions.
 */
#include "features/education/domain/education_repository.h"

#include "core/di/service_locator.h"
#include "features/education/education_feature.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

namespace vevuvi {
namespace {

TEST(EducationRepositoryTest, RegisteredLeastFormHasNoCoursesOrStudySessions)
{
    ServiceLocator container;
    registerEducationFeature(container);
    const EducationSetup setup = testing::waitFor(container.get<EducationRepository>()->getSetup());
    EXPECT_TRUE(setup.courses.isEmpty());
    EXPECT_TRUE(setup.studySessions.isEmpty());
}

} // namespace
} // namespace vevuvi
