/*
 * Runs a FeatureManagerBloc over the real repository, wrapped so that calls can be held, failed
 * and counted, with a scheduler that posts to a fake notification facility. Tests send events
 * through run, which pumps the event loop until nothing is pending, then look at the bloc's state
 * and at the statuses recorded on each change. The started helpers bring the bloc to ready first
 * and clear that record.
 */
#pragma once

#include "core/errors/core_error.h"
#include "core/notifications/local_notification_service.h"
#include "core/notifications/notification_scheduler.h"
#include "core/shared/shared_future.h"
#include "features/feature_manager/feature_store_fixture.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "support/event_pump.h"
#include "support/fake_notification_facility.h"
#include "support/wait_for.h"

#include <QObject>

#include <memory>
#include <optional>

namespace vevuvi::testing {

// The real repository, with a gate before loads and failures on request.
class GatedFeatureRepository final : public FeatureRepository {
public:
    explicit GatedFeatureRepository(std::shared_ptr<FeatureRepository> inner) : _inner(std::move(inner)) {}

    std::optional<SharedFuture<void>> loadGate;
    std::optional<SharedFuture<void>> saveGate;
    bool failSaves = false;
    // The fail flags are read after the gate opens, so a test can still set one while a call is
    // being held.
    bool failLoads = false;
    int loads = 0;
    // Counts updateFeature calls, failed ones included; resets are not counted.
    int saves = 0;

    QCoro::Task<QList<AppFeature>> getFeatures() override
    {
        // Counted before the gate, so a test can wait for this number to know that a load is under
        // way.
        ++loads;
        if (loadGate) {
            // The copy lives in the coroutine's frame, so the test may reset or replace the member
            // during the wait.
            SharedFuture<void> gate = *loadGate;
            co_await gate;
        }
        if (failLoads)
            throw StateError(QStringLiteral("load failed"));
        co_return co_await _inner->getFeatures();
    }
    QCoro::Task<AppFeature> updateFeature(AppFeature feature) override
    {
        ++saves;
        if (saveGate) {
            SharedFuture<void> gate = *saveGate;
            co_await gate;
        }
        if (failSaves)
            throw StateError(QStringLiteral("save failed"));
        co_return co_await _inner->updateFeature(std::move(feature));
    }
    QCoro::Task<QList<AppFeature>> resetFeatures() override
    {
        // Resets share the save flag but do not wait at a gate.
        if (failSaves)
            throw StateError(QStringLiteral("reset failed"));
        co_return co_await _inner->resetFeatures();
    }

private:
    std::shared_ptr<FeatureRepository> _inner;
};

class FeatureManagerBlocFixture : public FeatureStoreFixture {
protected:
    void SetUp() override
    {
        FeatureStoreFixture::SetUp();
        gated = std::make_shared<GatedFeatureRepository>(repository);
        testing::waitFor(service->initialize());
        bloc = std::make_shared<FeatureManagerBloc>(gated, scheduler);
        QObject::connect(bloc.get(), &StateMachineBase::changed, [this] { statuses.append(bloc->state().status); });
    }
    void TearDown() override { bloc->close(); }

    // Adds the event and waits until the machine has handled it.
    void run(FeatureManagerEvent event)
    {
        bloc->add(std::move(event));
        ASSERT_TRUE(testing::pumpUntil([this] { return bloc->pendingEvents() == 0; }));
    }
    void started()
    {
        run(FeatureManagerStarted{});
        ASSERT_EQ(bloc->state().status, FeatureManagerStatus::ready);
        // Drops loading and ready, so later checks see only what the test itself caused.
        statuses.clear();
    }
    // Stores a feature as given, then loads.
    void startedWith(const AppFeature &feature)
    {
        // Goes past the gated wrapper, so saves stays at zero and failSaves has no effect here.
        testing::waitFor(repository->updateFeature(feature));
        started();
    }
    // The id must be in the loaded list, as the result is dereferenced unchecked.
    AppFeature feature(const QString &id) const { return *bloc->state().feature(id); }
    // Members are initialised in the order they are declared, and each of these three takes the
    // one above it.
    std::shared_ptr<FakeNotificationFacility> facility = std::make_shared<FakeNotificationFacility>();
    std::shared_ptr<LocalNotificationService> service = std::make_shared<LocalNotificationService>(facility, clock);
    std::shared_ptr<NotificationScheduler> scheduler = std::make_shared<NotificationScheduler>(service, clock);
    std::shared_ptr<GatedFeatureRepository> gated;
    std::shared_ptr<FeatureManagerBloc> bloc;
    QList<FeatureManagerStatus> statuses;
};

} // namespace vevuvi::testing
