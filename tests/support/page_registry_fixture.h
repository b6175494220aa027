#pragma once

// The pages a feature registers, opened through the page registry the way the shell's router
// opens them, with no shell: for the UI tests of the features.
#include "core/connectivity/sync_progress.h"
#include "core/di/service_locator.h"
#include "core/shared/broadcast.h"
#include "core/shell_contracts/app_routes.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/navigator_key.h"
#include "core/shell_contracts/page_inputs.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/recording_navigator.h"
#include "core/shell_contracts/route_wiring.h"
#include "features/feature_manager/domain/repositories/feature_repository.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"

#include "support/event_pump.h"
#include "support/fake_clock.h"

#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

namespace vevuvi::testing {

// A scope that hands out the machines a test put in it.
class TestPageScope final : public PageScope {
public:
    template <typename T>
    void put(std::shared_ptr<T> machine)
    {
        _machines[std::type_index(typeid(T))] = std::move(machine);
    }

protected:
    std::shared_ptr<void> machine(std::type_index type) override
    {
        const auto it = _machines.find(type);
        return it == _machines.end() ? nullptr : it->second;
    }

private:
    std::map<std::type_index, std::shared_ptr<void>> _machines;
};

// A state machine whose state the test sets.
template <typename Port, typename State>
class SettableMachine : public Port {
public:
    void set(State state) { this->emitState(std::move(state)); }
};

// No stored features: a start loads an empty list.
class NoStoredFeatures final : public FeatureRepository {
public:
    QCoro::Task<QList<AppFeature>> getFeatures() override { co_return QList<AppFeature>(); }
    QCoro::Task<AppFeature> updateFeature(AppFeature feature) override { co_return feature; }
    QCoro::Task<QList<AppFeature>> resetFeatures() override { co_return QList<AppFeature>(); }
};

// A feature machine whose states the test sets.
class TestFeatureManager final : public FeatureManagerBloc {
public:
    TestFeatureManager() : FeatureManagerBloc(std::make_shared<NoStoredFeatures>(), nullptr) {}
    void set(FeatureManagerState state) { emitState(std::move(state)); }
};

// Records every event it is sent; the test sets its state.
template <typename Port>
class RecordingMachine final : public Port {
public:
    void add(typename Port::Event event) override { events.push_back(std::move(event)); }
    void set(typename Port::State state) { this->emitState(std::move(state)); }
    std::vector<typename Port::Event> events;
};

// The first widget of type T in `root`'s tree (root included).
template <typename T>
T *findIn(QWidget *root)
{
    if (auto *self = qobject_cast<T *>(root))
        return self;
    return root->findChild<T *>();
}

// Who the pages are opened for.
struct TestSession {
    QString userId;
    std::optional<QString> gender;
};

inline TestSession signedIn(QString userId, std::optional<QString> gender = std::nullopt)
{
    return TestSession{std::move(userId), std::move(gender)};
}

// The sync passes of the active account, as the test reports them.
class SyncPassFeed {
public:
    void report(bool succeeded, int startedSecond, std::optional<int> finishedSecond = 20)
    {
        SyncProgress pass;
        pass.status = succeeded ? SyncStatus::succeeded : SyncStatus::failed;
        pass.startedAt = DateTime::utc(2024, 3, 20, 8, 0, startedSecond);
        if (finishedSecond)
            pass.finishedAt = DateTime::utc(2024, 3, 20, 8, 1, *finishedSecond);
        passes.add(pass);
    }

    QString activeUser = QStringLiteral("u1");
    Broadcast<SyncProgress> passes{BroadcastDelivery::sync};
};

// Holds a page and runs its refresh after each finished, succeeded pass of its user's account.
// The subscription ends with the bridge.
class SyncPassBridge final : public QWidget {
public:
    SyncPassBridge(const std::shared_ptr<SyncPassFeed> &feed, QString userKey, std::function<void()> onRefresh,
                   QWidget *child)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(child);
        std::weak_ptr<SyncPassFeed> weak = feed;
        _subscription = feed->passes.listen([this, weak, userKey, onRefresh](const SyncProgress &pass) {
            const std::shared_ptr<SyncPassFeed> source = weak.lock();
            // On a later turn, as the shell's bridge does.
            if (source && source->activeUser == userKey && pass.status == SyncStatus::succeeded && pass.finishedAt)
                QTimer::singleShot(0, this, onRefresh);
        });
    }

private:
    Subscription _subscription;
};

// A page registry over a container with a fake clock and a recording navigator, whose page
// factories the test registers to capture what the feature's routes hand them.
class PageRegistryFixture : public ::testing::Test {
protected:
    PageRegistryFixture()
    {
        clock = std::make_shared<FakeClockService>(DateTime::utc(2024, 3, 20, 8, 30));
        container.registerSingleton<ClockService>(clock);
        navigation = std::make_shared<NavigationService>(std::make_shared<NavigatorKey>());
        navigation->navigatorKey()->attach(&navigator);
        registry = PageRegistry::of(container);
        registry->setGuideHost([this](QWidget *child, const FeatureGuideRequest &request) {
            guides.push_back(request);
            return child;
        });
        scope = std::make_shared<TestPageScope>();
    }

    ~PageRegistryFixture() override
    {
        pages.clear();
        pumpTurns(5);
        navigation->navigatorKey()->detach(&navigator);
    }

    // Registers a factory for `kind` that keeps every inputs it receives.
    template <typename Inputs>
    std::shared_ptr<std::vector<Inputs>> capture(AppRouteKind kind)
    {
        auto seen = std::make_shared<std::vector<Inputs>>();
        registry->registerPage<Inputs>(kind, [seen, kind](const Inputs &inputs) {
            seen->push_back(inputs);
            auto *page = new QWidget;
            page->setObjectName(toString(kind));
            return page;
        });
        return seen;
    }

    // Makes the container hand out recording machines for `Port`, kept in the returned list.
    template <typename Port>
    std::shared_ptr<std::vector<std::shared_ptr<RecordingMachine<Port>>>> record()
    {
        auto made = std::make_shared<std::vector<std::shared_ptr<RecordingMachine<Port>>>>();
        container.registerFactory<Port>([made] {
            auto machine = std::make_shared<RecordingMachine<Port>>();
            made->push_back(machine);
            return machine;
        });
        return made;
    }

    // Runs the pages' refresh after the passes of user "u1" that the test reports.
    std::shared_ptr<SyncPassFeed> feedSyncs()
    {
        syncs = std::make_shared<SyncPassFeed>();
        return syncs;
    }

    struct Opened {
        QString name;
        std::any arguments;
        QWidget *page = nullptr;
    };

    // The page of the path's route for the session, as the router builds it: the registered
    // route's, else the page of the kind for its context alone, else the placeholder.
    Opened open(const QString &path, std::any arguments, const TestSession &session)
    {
        const AppRouteMatch match = AppRoutes::match(path);
        const PageContext context{scope, navigation, nullptr, session.userId, nullptr, {}, session.gender};
        PageRequest request{match, context, arguments, path, {}, {}};
        const std::shared_ptr<SyncPassFeed> feed = syncs;
        request.syncBridge = [feed](const QString &userKey, QWidget *page, std::function<void()> onRefresh) {
            return feed ? new SyncPassBridge(feed, userKey, std::move(onRefresh), page) : page;
        };
        request.waiting = [] { return new QWidget; };
        QWidget *page = registry->buildRoute(request);
        if (!page)
            page = registry->pageOr(
                match.kind,
                SimplePageInputs{context, path, match.parameters.isEmpty() ? QString() : match.parameters.first()},
                path);
        attachPageScope(page, scope);
        pages.emplace_back(page);
        return Opened{path, std::move(arguments), page};
    }

    ServiceLocator container;
    std::shared_ptr<FakeClockService> clock;
    RecordingNavigator navigator;
    std::shared_ptr<NavigationService> navigation;
    std::shared_ptr<PageRegistry> registry;
    std::shared_ptr<TestPageScope> scope;
    std::shared_ptr<SyncPassFeed> syncs;
    std::vector<FeatureGuideRequest> guides;
    std::vector<std::unique_ptr<QWidget>> pages;
};

} // namespace vevuvi::testing
