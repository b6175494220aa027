#include "features/books/books_feature.h"

#include "core/di/service_locator.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/books/domain/book_reading_plan.h"
#include "features/books/domain/book_repository.h"
#include "features/books/presentation/books_blocs.h"
#include "support/event_pump.h"
#include "support/store_scope_fixture.h"

#include <gtest/gtest.h>

namespace vevuvi {
namespace {

class BooksFeatureTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override
    {
        initialize();
        container.registerSingleton<AppDatabase>(database);
        container.registerSingleton<ClockService>(clock);
        container.registerSingleton<UuidService>(DefaultUuidService::shared());
    }

    ServiceLocator container;
};

TEST_F(BooksFeatureTest, RegistersOnceSharesTheServicesAndGivesEachScreenItsOwnMachines)
{
    registerBooksFeature(container);
    const QStringList first = container.registeredTypeNames();
    registerBooksFeature(container);
    EXPECT_EQ(container.registeredTypeNames(), first);
    for (const bool registered :
         {container.isRegistered<RecordBookProgress>(), container.isRegistered<BookReadingGoalRepository>(),
          container.isRegistered<BookTodaySummaryBuilder>(), container.isRegistered<BookReadingPlanBlocPort>()})
        EXPECT_TRUE(registered);

    EXPECT_EQ(container.get<BookRepository>(), container.get<BookRepository>());
    const auto one = container.get<BooksBloc>();
    const auto two = container.get<BooksBloc>();
    EXPECT_NE(one, two);
    const auto port = container.get<BooksBlocPort>();
    port->add(BooksStarted{});
    ASSERT_TRUE(testing::pumpUntil([&] { return port->state().status == BooksStatus::ready; }));
    EXPECT_TRUE(port->state().books.isEmpty());
    port->close();
    one->close();
    two->close();
}

} // namespace
} // namespace vevuvi
