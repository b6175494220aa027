/*
 * Wires the onboarding use cases, the notification scheduler and the bloc over in-memory fakes, so
 * that a test can script a fake, run the code and read what was recorded. Everything made from one
 * fixture object shares the same profile store, settings, clock and scheduler, so two blocs in one
 * test see the same stored data. Notifications are initialized before a test body starts, and
 * events go through send(), which works the queue off before the test goes on.
 */
#pragma once

#include "core/notifications/local_notification_service.h"
#include "core/notifications/notification_scheduler.h"
#include "core/permissions/notification_permission.h"
#include "core/permissions/permission_service.h"
#include "features/energy_map/domain/save_energy_profile.h"
#include "features/onboarding/domain/onboarding_account_name.h"
#include "features/onboarding/domain/usecases/complete_onboarding.h"
#include "features/onboarding/domain/usecases/get_onboarding_status.h"
#include "features/onboarding/domain/usecases/save_onboarding_profile.h"
#include "features/onboarding/presentation/onboarding_bloc.h"
#include "features/settings/domain/repositories/settings_repository.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_notification_facility.h"
#include "support/fake_permission_platform.h"
#include "support/fake_uuid_service.h"
#include "support/scripted_onboarding_profiles.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace vevuvi::testing {

// The settings record in memory; saves can be made to fail.
class RecordingSettings final : public SettingsRepository {
public:
    // Open to the tests, which set starting values here and read the outcome from the same place.
    AppSettings settings;
    // Counts the saves that went through; one that throws is not counted.
    int saves = 0;
    bool failSaves = false;

    QCoro::Task<AppSettings> getSettings() override
    {
        // The caller gets a copy, so changing it leaves the record alone until saveSettings() is
        // called.
        const AppSettings copy = settings;
        co_return copy;
    }
    QCoro::Task<AppSettings> saveSettings(AppSettings next) override
    {
        // Checked before the counter and the record change, so a failed save leaves both as they
        // were. The exception is kept in the task and reaches whoever awaits it.
        if (failSaves)
            throw std::runtime_error("settings not saved");
        ++saves;
        settings = next;
        co_return next;
    }
};

// The account's name, with every name it was given kept.
class RecordingAccountName final : public OnboardingAccountName {
public:
    QStringList adopted;

    QCoro::Task<void> adopt(QString displayName) override
    {
        // Names are kept exactly as they arrive, so trimming has to happen before this call.
        adopted << displayName;
        co_return;
    }
};

// The energy profile save, with every accepted call kept and nothing stored.
class RecordingEnergyProfile final : public SaveEnergyProfile {
public:
    // The base class gets null dependencies. That works because the call() below replaces the base
    // version and never hands over to it; an override that did so would meet the null pointers.
    RecordingEnergyProfile() : SaveEnergyProfile(nullptr, nullptr, nullptr) {}

    struct Call {
        int baselineEnergy;
        QList<EnergyTimeBlock> blocks;
        Chronotype chronotype;
        QString userId;
    };
    QList<Call> calls;

    QCoro::Task<EnergyProfile> call(int baselineEnergy, QList<EnergyTimeBlock> blocks, Chronotype chronotype,
                                    QString userId) override
    {
        // Validation comes before the recording, so a refused energy such as 0 throws and leaves
        // no entry in calls.
        validateBaseline(baselineEnergy);
        calls.append({baselineEnergy, blocks, chronotype, userId});
        // The result repeats the input under a fixed id, since nothing is stored that could supply
        // one.
        co_return EnergyProfile({.id = QStringLiteral("p"),
                                 .userId = userId,
                                 .chronotype = chronotype,
                                 .baselineEnergy = baselineEnergy,
                                 .timeBlocks = blocks});
    }
};

// The onboarding use cases and machine over fakes: the profile store, the settings record,
// the energy profile, the local notifications of a fake facility and the permission prompt.
class OnboardingMachineFixture : public ::testing::Test {
protected:
    // The members below have their initial values by the time this body runs, so notifications
    // already exists here.
    OnboardingMachineFixture() { testing::waitFor(notifications->initialize()); }

    // Each call builds a new use case, but over the same fakes, so results are read from the
    // fixture's members.
    std::shared_ptr<CompleteOnboarding> makeComplete()
    {
        return std::make_shared<CompleteOnboarding>(profiles, energy, scheduler, clock, settings, accountName);
    }

    // Without an argument the machine asks the fixture's own fake platform. A test that passes
    // another platform must not expect requestCount on the fake to move.
    std::shared_ptr<OnboardingBloc> makeBloc(std::shared_ptr<PermissionPlatform> permissionPlatform = nullptr)
    {
        // One service is shared by the permission use case and the bloc, so both talk to the same
        // platform.
        const auto service = std::make_shared<PermissionService>(permissionPlatform ? permissionPlatform : platform);
        OnboardingBloc::Dependencies d;
        d.getOnboardingStatus = std::make_shared<GetOnboardingStatus>(profiles);
        d.saveOnboardingProfile = std::make_shared<SaveOnboardingProfile>(profiles);
        d.completeOnboarding = makeComplete();
        d.notificationPermission = std::make_shared<NotificationPermission>(service);
        d.permissionService = service;
        d.uuids = uuids;
        d.clock = clock;
        return std::make_shared<OnboardingBloc>(std::move(d));
    }

    // Adds the event and works the queue off.
    static void send(OnboardingBloc &bloc, OnboardingEvent event)
    {
        bloc.add(std::move(event));
        // ASSERT leaves just this helper: if the queue does not drain, the test is marked as
        // failed but its body goes on.
        ASSERT_TRUE(pumpUntil([&bloc] { return bloc.pendingEvents() == 0; }));
    }

    // A stored profile of user "u1" on the given step.
    OnboardingProfile storedProfile(OnboardingStep step)
    {
        OnboardingProfile p;
        p.id = QStringLiteral("00000000-0000-7000-8000-0000000000aa");
        p.userId = QStringLiteral("u1");
        p.currentStep = step;
        p.createdAt = DateTime::utc(2024, 3, 19, 6, 0);
        p.updatedAt = p.createdAt;
        // The store gets its own copy. Changes made to the returned profile stay local until the
        // test assigns it to profiles->stored again.
        profiles->stored = p;
        return p;
    }

    // Gives the time of the first scheduled entry with this id, or nothing when none is planned.
    std::optional<DateTime> plannedAt(int id) const
    {
        for (const auto &scheduled : facility->scheduled) {
            if (scheduled.notification.id == id)
                return scheduled.at;
        }
        return std::nullopt;
    }

    // Late in the evening on purpose: 08:00 and 21:00 are both over, so the next occurrence of
    // either is on 21 March.
    std::shared_ptr<FakeClockService> clock = std::make_shared<FakeClockService>(DateTime::local(2024, 3, 20, 22, 0));
    std::shared_ptr<ScriptedOnboardingProfiles> profiles = std::make_shared<ScriptedOnboardingProfiles>();
    std::shared_ptr<RecordingSettings> settings = std::make_shared<RecordingSettings>();
    std::shared_ptr<RecordingAccountName> accountName = std::make_shared<RecordingAccountName>();
    std::shared_ptr<RecordingEnergyProfile> energy = std::make_shared<RecordingEnergyProfile>();
    std::shared_ptr<FakePermissionPlatform> platform = std::make_shared<FakePermissionPlatform>();
    std::shared_ptr<FakeNotificationFacility> facility = std::make_shared<FakeNotificationFacility>();
    // Members are initialized in the order of declaration, so this has to stay below facility and
    // clock, and scheduler below this. Moved up, it would be built from pointers that are not set
    // yet.
    std::shared_ptr<LocalNotificationService> notifications =
        std::make_shared<LocalNotificationService>(facility, clock);
    std::shared_ptr<NotificationScheduler> scheduler = std::make_shared<NotificationScheduler>(notifications, clock);
    std::shared_ptr<FakeUuidService> uuids = std::make_shared<FakeUuidService>();
};

} // namespace vevuvi::testing
