/*
 * Checks how raw connectivity results become snapshots, how those reach listeners, and how Qt's
 * network data is mapped to results. A scripted plug-in feeds ConnectivityService, whose watches
 * turn its events into snapshots and drop repeats; DefaultNetworkInfo sits on top and adds
 * readings on demand. Events from the scripted plug-in are delivered synchronously, so a test can
 * compare what a listener collected right after sending. The mapping functions are checked with
 * tables, and the real platform plug-in gets only a smoke test because its results depend on the
 * machine.
 */
#include "core/network/connectivity_platform.h"
#include "core/network/connectivity_service.h"
#include "core/network/network_info.h"

#include "support/fake_timer_source.h"
#include "support/network/fake_network_info.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <optional>

using namespace vevuvi;
using namespace vevuvi::testing;
using namespace Qt::StringLiterals;

namespace vevuvi {
// Must be in the namespace of ConnectivitySnapshot for GoogleTest to find it by argument-dependent
// lookup; the tests themselves are outside that namespace.
inline void PrintTo(const ConnectivitySnapshot &snapshot, std::ostream *os)
{
    *os << snapshot.toString().toStdString();
}
} // namespace vevuvi

namespace {

using R = ConnectivityResult;
using T = NetworkConnectionType;

// A plug-in whose results the test sets and whose change events it sends.
class ScriptedConnectivityPlugin : public ConnectivityPlugin {
public:
    // Answers the next check. A test may set it directly to change the reading without sending an
    // event.
    QList<R> results{R::wifi};
    int checks = 0;

    // Updates the stored results before sending, so a check made from inside a listener already
    // sees the new state. The copy has to come first, since the list is moved into the event.
    void change(QList<R> next)
    {
        results = next;
        _changes.add(std::move(next));
    }

    QCoro::Task<QList<R>> checkConnectivity() override
    {
        ++checks;
        // QCoro moves from an lvalue given to co_return: hand it a copy.
        co_return QList<R>(results);
    }
    Broadcast<QList<R>> &onConnectivityChanged() override { return _changes; }

private:
    // With sync delivery the listeners run inside add, so no event loop turn is needed between
    // change and the checks.
    Broadcast<QList<R>> _changes{BroadcastDelivery::sync};
};

TEST(ConnectivitySnapshot_FromResults_SetSemantics, Snapshot)
{
    const ConnectivitySnapshot a = ConnectivitySnapshot::fromResults({R::wifi, R::vpn});
    // Order and duplicates do not count: vpn, wifi, vpn becomes a set of two, and types lists wifi
    // before vpn whichever came first.
    const ConnectivitySnapshot b = ConnectivitySnapshot::fromResults({R::vpn, R::wifi, R::vpn});
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.hash(), b.hash());
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_EQ(b.size(), 2);
    EXPECT_EQ(b.types(), (QList<T>{T::wifi, T::vpn}));
    EXPECT_NE(a, ConnectivitySnapshot::fromResults({R::wifi}));

    const ConnectivitySnapshot none = ConnectivitySnapshot::fromResults({R::none});
    EXPECT_TRUE(none.isOffline());
    EXPECT_FALSE(none.hasNetworkInterface());
    // An empty result list means the same as none: offline.
    EXPECT_EQ(none, ConnectivitySnapshot::fromResults({}));

    // A none beside a real connection is ignored, so the snapshot holds bluetooth alone and is not
    // offline.
    const ConnectivitySnapshot bluetooth = ConnectivitySnapshot::fromResults({R::bluetooth, R::none});
    EXPECT_TRUE(bluetooth.hasNetworkInterface());
    EXPECT_FALSE(bluetooth.isOffline());
    EXPECT_EQ(bluetooth, (ConnectivitySnapshot{T::bluetooth}));

    // Every result but none has its own type.
    const ConnectivitySnapshot all = ConnectivitySnapshot::fromResults(
        {R::bluetooth, R::wifi, R::ethernet, R::mobile, R::none, R::vpn, R::satellite, R::other});
    // Eight results go in and none adds no type, which leaves seven.
    EXPECT_EQ(all.size(), 7);
    EXPECT_EQ(toString(T::satellite), u"NetworkConnectionType.satellite"_s);
    EXPECT_EQ(a.toString(), u"ConnectivitySnapshot(NetworkConnectionType.wifi, NetworkConnectionType.vpn)"_s);
}

TEST(ConnectivityService_Watch_DropsRepeatsPerStream, Watch)
{
    auto plugin = std::make_shared<ScriptedConnectivityPlugin>();
    ConnectivityService service(plugin);
    std::unique_ptr<ConnectivityWatch> watch = service.watch();
    QList<ConnectivitySnapshot> seen;
    const Subscription subscription = watch->changes().listen([&](const ConnectivitySnapshot &s) { seen.append(s); });

    plugin->change({R::wifi});
    plugin->change({R::wifi, R::none});
    plugin->change({R::vpn, R::wifi});
    plugin->change({R::wifi, R::vpn});
    plugin->change({R::none});
    plugin->change({});
    plugin->change({R::wifi});
    // Seven changes give four events. The second change equals the first once none is dropped, the
    // fourth is the third in another order, and the empty list repeats the offline state before
    // it.
    EXPECT_EQ(seen, (QList<ConnectivitySnapshot>{{T::wifi}, {T::wifi, T::vpn}, {}, {T::wifi}}));

    // A second watch is a new stream: its first event is not measured against the first watch.
    std::unique_ptr<ConnectivityWatch> second = service.watch();
    QList<ConnectivitySnapshot> secondSeen;
    const Subscription secondSubscription =
        second->changes().listen([&](const ConnectivitySnapshot &s) { secondSeen.append(s); });
    // The first watch last saw wifi and drops this event, so its list stays at four. The second
    // has seen nothing yet and reports it.
    plugin->change({R::wifi});
    EXPECT_EQ(secondSeen, (QList<ConnectivitySnapshot>{{T::wifi}}));
    EXPECT_EQ(seen.size(), 4);

    // A closed watch stops listening to the plug-in.
    watch.reset();
    second.reset();
    EXPECT_FALSE(plugin->onConnectivityChanged().hasListener());
}

TEST(DefaultNetworkInfo_Readings_AskThePlatformEachTime, NetworkInfo)
{
    auto plugin = std::make_shared<ScriptedConnectivityPlugin>();
    DefaultNetworkInfo info(std::make_shared<ConnectivityService>(plugin));

    plugin->results = {R::ethernet, R::vpn};
    EXPECT_EQ(vevuvi::testing::waitFor(info.current()), (ConnectivitySnapshot{T::ethernet, T::vpn}));
    EXPECT_TRUE(vevuvi::testing::waitFor(info.hasNetworkInterface()));
    plugin->results = {R::none};
    EXPECT_FALSE(vevuvi::testing::waitFor(info.hasNetworkInterface()));
    // One check for current and one for each of the two hasNetworkInterface calls: no reading is
    // answered from an earlier one.
    EXPECT_EQ(plugin->checks, 3);

    QList<ConnectivitySnapshot> seen;
    const Subscription subscription = info.changes().listen([&](const ConnectivitySnapshot &s) { seen.append(s); });
    plugin->change({R::mobile});
    plugin->change({R::mobile});
    plugin->change({R::none});
    // Repeats are dropped here as in a watch: the second mobile is missing, and none arrives as an
    // empty snapshot.
    EXPECT_EQ(seen, (QList<ConnectivitySnapshot>{{T::mobile}, {}}));
    // The same stream each time.
    EXPECT_EQ(&info.changes(), &info.changes());
}

TEST(FakeNetworkInfo_SetSnapshot_SendsOnlyChanges, Fake)
{
    FakeNetworkInfo info;
    EXPECT_TRUE(vevuvi::testing::waitFor(info.hasNetworkInterface()));
    QList<ConnectivitySnapshot> seen;
    const Subscription subscription = info.changes().listen([&](const ConnectivitySnapshot &s) { seen.append(s); });
    // The fake starts online, so this changes nothing and sends nothing. Of the three calls only
    // the first switch to offline gives an event.
    info.setOnline(true);
    info.setOnline(false);
    info.setOnline(false);
    EXPECT_FALSE(vevuvi::testing::waitFor(info.hasNetworkInterface()));
    EXPECT_EQ(seen, (QList<ConnectivitySnapshot>{{}}));
    EXPECT_EQ(info.checkCount(), 2);
}

struct QtMappingCase {
    QNetworkInformation::Reachability reachability;
    QNetworkInformation::TransportMedium medium;
    // No value means the pair gives no answer at all, which differs from a list holding none, a
    // definite offline.
    std::optional<QList<R>> results;
};

TEST(ConnectivityPlatform_QtReachability_MapsToResults, Table)
{
    using Reach = QNetworkInformation::Reachability;
    using Medium = QNetworkInformation::TransportMedium;
    // Reachability is decided first: Unknown gives no answer even with WiFi, and Disconnected
    // gives none even with Ethernet. Only the other states look at the medium, and there an
    // unknown medium becomes other. Local counts as connected just like Online.
    const QList<QtMappingCase> table{
        {Reach::Unknown, Medium::WiFi, std::nullopt},
        {Reach::Unknown, Medium::Unknown, std::nullopt},
        {Reach::Disconnected, Medium::Ethernet, QList<R>{R::none}},
        {Reach::Disconnected, Medium::Unknown, QList<R>{R::none}},
        {Reach::Local, Medium::Ethernet, QList<R>{R::ethernet}},
        {Reach::Site, Medium::WiFi, QList<R>{R::wifi}},
        {Reach::Online, Medium::Cellular, QList<R>{R::mobile}},
        {Reach::Online, Medium::Bluetooth, QList<R>{R::bluetooth}},
        {Reach::Online, Medium::Unknown, QList<R>{R::other}},
        {Reach::Local, Medium::Unknown, QList<R>{R::other}},
    };
    for (const QtMappingCase &c : table) {
        EXPECT_EQ(connectivityResultsFor(c.reachability, c.medium), c.results)
            << int(c.reachability) << '/' << int(c.medium);
    }
}

struct InterfaceCase {
    QNetworkInterface::InterfaceType type;
    QNetworkInterface::InterfaceFlags flags;
    // No value means the interface is left out and does not count as a connection.
    std::optional<R> result;
};

TEST(ConnectivityPlatform_Interface_CountsOnlyUpRunningNonLoopback, Table)
{
    using I = QNetworkInterface;
    // The flags of a usable interface. The rows below take some away or add one to show which of
    // them matter.
    const I::InterfaceFlags live = I::IsUp | I::IsRunning | I::CanBroadcast;
    // An interface needs both IsUp and IsRunning, and either the loopback flag or the loopback
    // type is enough to leave it out. After that the type decides: Virtual gives vpn, while Ppp
    // gives other although it is point-to-point too. A type Qt cannot name still counts as other,
    // but CanBus is left out.
    const QList<InterfaceCase> table{
        {I::Ethernet, live, R::ethernet},
        {I::Ethernet, I::IsUp, std::nullopt},      // no carrier
        {I::Ethernet, I::IsRunning, std::nullopt}, // administratively down
        {I::Ethernet, live | I::IsLoopBack, std::nullopt},
        {I::Loopback, live, std::nullopt},
        {I::Wifi, live, R::wifi},
        {I::Ieee80216, live, R::mobile},
        {I::Phonet, live, R::mobile},
        {I::Virtual, live | I::IsPointToPoint, R::vpn},
        {I::Ppp, live | I::IsPointToPoint, R::other},
        {I::Fddi, live, R::ethernet},
        {I::Unknown, live, R::other},
        {I::CanBus, live, std::nullopt},
    };
    for (const InterfaceCase &c : table)
        EXPECT_EQ(connectivityResultForInterface(c.type, c.flags), c.result) << int(c.type) << '/' << c.flags.toInt();
}

TEST(ConnectivityPlatform_Create_GivesAWorkingPlugin, Smoke)
{
    auto timers = std::make_shared<FakeTimerSource>();
    std::shared_ptr<ConnectivityPlugin> plugin = createPlatformConnectivityPlugin(timers);
    ASSERT_NE(plugin, nullptr);
    const QList<R> results = vevuvi::testing::waitFor(plugin->checkConnectivity());
    // The actual results vary with the machine, but there must be at least one; a machine without
    // a network is expected to report none rather than an empty list.
    EXPECT_FALSE(results.isEmpty());
    const Subscription subscription = plugin->onConnectivityChanged().listen([](const QList<R> &) {});
    // Moves the fake clock while a listener is attached, so timers the plug-in has set through
    // this source can fire. The test only requires that this runs without failing.
    timers->advance(std::chrono::seconds(10));
}

} // namespace
