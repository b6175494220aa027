/*
 * Checks a container that hands out shared objects by C++ type, under three kinds of registration:
 * a ready object, one built at the first request and then kept, and one built anew for each
 * request. The fixture tests register lambdas that often call back into the same container, then
 * compare pointers, counters or logs to see what was built, kept or disposed. The last test uses
 * the process-wide container instead, so it has to empty it again before it ends.
 */
#include "core/di/service_locator.h"

#include "core/errors/core_error.h"
#include "support/report_capture.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

struct Ticker {
    virtual ~Ticker() = default;
    virtual int now() const = 0;
};
struct FixedTicker : Ticker {
    int now() const override { return 7; }
};
struct Store {
    // Accepts a null ticker; the tests that don't read the ticker rely on this and pass nullptr.
    explicit Store(std::shared_ptr<Ticker> c) : ticker(std::move(c)) {}
    std::shared_ptr<Ticker> ticker;
};
struct Request {
    int id;
};
// The empty types differ by type alone, which is all the container looks at. Unregistered has to
// stay out of every registration, or the test for a missing type loses its subject.
struct Unregistered {};
struct ReadyMarker {};
struct SelfNeeding {};

class ServiceLocatorTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so registrations don't carry over from
    // one test to the next.
    ServiceLocator container;
};

TEST_F(ServiceLocatorTest, ThreeKinds_SameOrNewInstances)
{
    auto clock = std::make_shared<FixedTicker>();
    int storesMade = 0;
    int requestsMade = 0;
    container.registerSingleton<Ticker>(clock);
    // The lambda asks the container for the ticker while the container is itself serving
    // get<Store>(), so nested requests for other types have to work.
    container.registerLazySingleton<Store>([&] {
        ++storesMade;
        return std::make_shared<Store>(container.get<Ticker>());
    });
    container.registerFactory<Request>([&] { return std::make_shared<Request>(Request{++requestsMade}); });

    EXPECT_EQ(container.get<Ticker>(), clock);
    EXPECT_EQ(storesMade, 0); // nothing made before the first get
    const std::shared_ptr<Store> store = container.get<Store>();
    EXPECT_EQ(container.get<Store>(), store);
    EXPECT_EQ(storesMade, 1);
    EXPECT_EQ(store->ticker->now(), 7);
    EXPECT_EQ(container.get<Request>()->id, 1);
    EXPECT_EQ(container.get<Request>()->id, 2);
}

TEST_F(ServiceLocatorTest, LazySingleton_MayUseTypeRegisteredAfterIt)
{
    // Ticker is still unknown here. That is fine because the lambda runs at the first
    // get<Store>(), after the next line has registered it.
    container.registerLazySingleton<Store>([this] { return std::make_shared<Store>(container.get<Ticker>()); });
    container.registerSingleton<Ticker>(std::make_shared<FixedTicker>());
    EXPECT_EQ(container.get<Store>()->ticker, container.get<Ticker>());
}

TEST_F(ServiceLocatorTest, Missing_StateErrorNamingType)
{
    EXPECT_FALSE(container.isRegistered<Unregistered>());
    try {
        container.get<Unregistered>();
        FAIL() << "no error";
    } catch (const StateError &e) {
        // The expected text is the fully qualified name, so moving Unregistered to another
        // namespace means changing this string too.
        EXPECT_TRUE(e.message().contains(u"vevuvi::(anonymous namespace)::Unregistered"_s))
            << e.message().toStdString();
    }
}

TEST_F(ServiceLocatorTest, BadRegistrations_Refused)
{
    container.registerSingleton<ReadyMarker>(std::make_shared<ReadyMarker>());
    EXPECT_TRUE(container.isRegistered<ReadyMarker>());
    // A type can be registered once, whichever kind the second attempt uses.
    EXPECT_THROW(container.registerSingleton<ReadyMarker>(std::make_shared<ReadyMarker>()), StateError);
    EXPECT_THROW(container.registerFactory<ReadyMarker>([] { return std::make_shared<ReadyMarker>(); }), StateError);
    EXPECT_THROW(container.registerSingleton<Ticker>(nullptr), ArgumentError);
    EXPECT_THROW(container.registerLazySingleton<Ticker>({}), ArgumentError);
    EXPECT_FALSE(container.isRegistered<Ticker>());
    // Of the five attempts above, the first succeeded, so the count is 1: a refused call leaves
    // nothing behind.
    EXPECT_EQ(container.registrationCount(), 1);
}

TEST_F(ServiceLocatorTest, LazyFactoryFailsOrLoops_NothingCachedAndStateError)
{
    int attempts = 0;
    container.registerLazySingleton<Store>([&]() -> std::shared_ptr<Store> {
        // The first run throws and the second succeeds. The container must forget the failure and
        // call the lambda again, which brings attempts to 2.
        if (++attempts == 1)
            throw std::runtime_error("first attempt fails");
        return std::make_shared<Store>(nullptr);
    });
    EXPECT_THROW(container.get<Store>(), std::runtime_error);
    EXPECT_NE(container.get<Store>(), nullptr);
    EXPECT_EQ(attempts, 2);

    // This lambda requests the very type it is building. Unless the container notices the loop,
    // the calls would recurse until the stack runs out.
    container.registerLazySingleton<SelfNeeding>([this] {
        container.get<SelfNeeding>();
        return std::make_shared<SelfNeeding>();
    });
    EXPECT_THROW(container.get<SelfNeeding>(), StateError);

    container.registerFactory<Request>([] { return std::shared_ptr<Request>(); });
    EXPECT_THROW(container.get<Request>(), StateError);
}

TEST_F(ServiceLocatorTest, Reset_DisposesExistingInReverseOrder_FailureDoesNotStopOthers)
{
    testing::ReportCapture reports;
    QStringList disposed;
    container.registerSingleton<Ticker>(std::make_shared<FixedTicker>(), [&](Ticker &) { disposed << u"clock"_s; });
    // Store is never requested, so no object exists and its dispose callback must stay silent.
    container.registerLazySingleton<Store>([] { return std::make_shared<Store>(nullptr); },
                                           [&](Store &) { disposed << u"never made"_s; });
    container.registerLazySingleton<Request>([] { return std::make_shared<Request>(Request{3}); },
                                             [&](Request &r) {
                                                 disposed << u"request %1"_s.arg(r.id);
                                                 throw std::runtime_error("dispose failed");
                                             });
    container.registerSingleton<ReadyMarker>(std::make_shared<ReadyMarker>(),
                                             [&](ReadyMarker &) { disposed << u"marker"_s; });
    // Builds the Request with id 3, so that reset() has an object to dispose for this lazy
    // registration.
    container.get<Request>();

    container.reset();
    // The order is the reverse of registration, not of creation: the marker was registered last
    // but existed before the request, and still comes first. The clock follows the request
    // although the request's callback threw.
    EXPECT_EQ(disposed, (QStringList{u"marker"_s, u"request 3"_s, u"clock"_s}));
    EXPECT_EQ(reports.texts(), (QStringList{u"dispose failed"_s}));
    EXPECT_EQ(container.registrationCount(), 0);
    EXPECT_FALSE(container.isRegistered<Ticker>());
    // Empty again: a new configuration starts from scratch.
    container.registerSingleton<Ticker>(std::make_shared<FixedTicker>());
    EXPECT_EQ(container.get<Ticker>()->now(), 7);
}

TEST(ProcessContainer, LocateAndIsLocated_UseTheOneContainer)
{
    // Stops at once if another test left this type in the process-wide container, since the
    // registration below would then be refused.
    ASSERT_FALSE(isLocated<ReadyMarker>());
    serviceLocator().registerSingleton<ReadyMarker>(std::make_shared<ReadyMarker>());
    EXPECT_TRUE(isLocated<ReadyMarker>());
    EXPECT_EQ(locate<ReadyMarker>(), serviceLocator().get<ReadyMarker>());
    serviceLocator().reset();
    EXPECT_FALSE(isLocated<ReadyMarker>());
}

} // namespace
} // namespace vevuvi
