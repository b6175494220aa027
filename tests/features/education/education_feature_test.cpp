// The registered education services: the store's repository once, the setup read through it.
#include "features/education/education_feature.h"

#include "core/di/service_locator.h"
#include "core/events/event_bus.h"
#include "features/education/data/repositories/education_repository_impl.h"
#include "features/education/domain/usecases/get_education_setup.h"
#include "support/store_scope_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

class EducationFeatureTest : public testing::StoreScopeFixture {};

TEST_F(EducationFeatureTest, RegistersTheStoreOnceAndReadsTheSetupThroughIt)
{
    initialize();
    ServiceLocator container;
    container.registerSingleton<AppDatabase>(database);
    container.registerSingleton(std::make_shared<EventBus>());
    registerEducationFeature(container);
    // The second call must leave the container usable: the two lookups below have to yield the
    // same repository pointer, so registering again neither adds a second store nor replaces the
    // first between them.
    registerEducationFeature(container);
    const auto repository = container.get<EducationRepository>();
    EXPECT_NE(std::dynamic_pointer_cast<EducationRepositoryImpl>(repository), nullptr);
    EXPECT_EQ(container.get<EducationRepository>(), repository);
    // Before onboarding the use case returns an empty setup rather than failing, which gives the
    // baseline for the second read.
    EXPECT_TRUE(testing::waitFor((*container.get<GetEducationSetup>())()).isEmpty());

    // The write goes through the repository and the read below through the use case, so the course
    // can come back only if both reach the same store.
    testing::waitFor(repository->completeOnboarding(
        EducationProfile{.id = u"pr"_s, .createdAt = DateTime::utc(2024, 1, 1), .updatedAt = DateTime::utc(2024, 1, 1)},
        EducationCourse{.id = u"c1"_s,
                        .title = u"فیزیک"_s,
                        .createdAt = DateTime::utc(2024, 1, 1),
                        .updatedAt = DateTime::utc(2024, 1, 1)}));
    const EducationSetup setup = testing::waitFor((*container.get<GetEducationSetup>())(true));
    // Fatal on purpose of the next line, which indexes courses[0] and would run past an empty
    // list.
    ASSERT_EQ(setup.courses.size(), 1);
    EXPECT_EQ(setup.courses[0].title, u"فیزیک"_s);
}

} // namespace
} // namespace vevuvi
