/*
 * Holds the bodies of the three onboarding use cases. Reading and saving hand straight over to the
 * repository, while completing spreads one profile over the settings, the energy blocks, the daily
 * check-ins and finally the repository. Each coroutine copies the shared pointers it needs into
 * locals before its first await, because the use case object may be gone when it resumes. Nothing
 * is caught here, so an exception from an awaited step leaves through the task to the caller.
 */
#include "core/notifications/notification_scheduler.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "features/energy_map/domain/save_energy_profile.h"
#include "features/onboarding/domain/onboarding_account_name.h"
#include "features/onboarding/domain/onboarding_repository.h"
#include "features/onboarding/domain/usecases/complete_onboarding.h"
#include "features/onboarding/domain/usecases/get_onboarding_status.h"
#include "features/onboarding/domain/usecases/save_onboarding_profile.h"
#include "features/settings/domain/repositories/settings_repository.h"
#include "features/settings/domain/services/next_daily_occurrence.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

QCoro::Task<std::optional<OnboardingProfile>> GetOnboardingStatus::call(QString userId)
{
    const std::shared_ptr<OnboardingRepository> repository = _repository;
    co_return co_await repository->getProfile(userId);
}

QCoro::Task<OnboardingProfile> SaveOnboardingProfile::call(OnboardingProfile profile)
{
    const std::shared_ptr<OnboardingRepository> repository = _repository;
    co_return co_await repository->saveProfile(std::move(profile));
}

CompleteOnboarding::CompleteOnboarding(std::shared_ptr<OnboardingRepository> repository,
                                       std::shared_ptr<SaveEnergyProfile> saveEnergyProfile,
                                       std::shared_ptr<NotificationScheduler> scheduler,
                                       std::shared_ptr<ClockService> clock,
                                       std::shared_ptr<SettingsRepository> settings,
                                       std::shared_ptr<OnboardingAccountName> accountName)
    : _repository(std::move(repository)),
      _saveEnergyProfile(std::move(saveEnergyProfile)),
      _scheduler(std::move(scheduler)),
      _clock(std::move(clock)),
      _settings(std::move(settings)),
      _accountName(std::move(accountName))
{
}

// Start and end are minutes after midnight, and the three blocks meet without gap or overlap, from
// 360 (06:00) to 1440 (24:00). The chronotype decides where the peak lies: an early bird with
// energy 9 gets 10 (11 clamped), 9 and 7; a night owl with energy 2 gets 1 (0 clamped), 2 and 4.
QList<EnergyTimeBlock> CompleteOnboarding::buildBlocks(Chronotype chronotype, int energy)
{
    const auto block = [](int start, int end, int score, const QString &label) {
        return EnergyTimeBlock{start, end, std::clamp(score, 1, 10), label};
    };
    switch (chronotype) {
    case Chronotype::earlyBird:
        return {block(360, 660, energy + 2, u"اوج صبحگاهی"_s), block(660, 1020, energy, u"انرژی متعادل"_s),
                block(1020, 1440, energy - 2, u"بازیابی عصرگاهی"_s)};
    case Chronotype::nightOwl:
        return {block(360, 720, energy - 2, u"شروع آرام"_s), block(720, 1080, energy, u"انرژی متعادل"_s),
                block(1080, 1440, energy + 2, u"اوج شبانه"_s)};
    // Leaves the switch for the return below it, which also gives a result for a value that
    // matches no case.
    case Chronotype::balanced:
        break;
    }
    return {block(360, 720, energy + 1, u"صبح"_s), block(720, 1080, energy, u"میانهٔ روز"_s),
            block(1080, 1440, energy - 1, u"عصر"_s)};
}

QCoro::Task<OnboardingProfile> CompleteOnboarding::call(OnboardingProfile profile)
{
    const std::shared_ptr<OnboardingRepository> repository = _repository;
    const std::shared_ptr<SaveEnergyProfile> saveEnergyProfile = _saveEnergyProfile;
    const std::shared_ptr<NotificationScheduler> scheduler = _scheduler;
    const std::shared_ptr<ClockService> clock = _clock;
    const std::shared_ptr<SettingsRepository> settingsRepository = _settings;
    const std::shared_ptr<OnboardingAccountName> accountName = _accountName;

    // The name (when one was given) and the reminder choices, so the notification settings
    // start from what the user chose here.
    AppSettings settings = co_await settingsRepository->getSettings();
    // Trimmed first, so a name of blanks counts as none: the name in the settings stays and the
    // account is not asked to adopt one.
    const QString name = profile.displayName.trimmed();
    if (!name.isEmpty())
        settings.displayName = name;
    NotificationPreferences &reminders = settings.notificationPreferences;
    reminders.morningCheckIn = profile.notificationsEnabled;
    reminders.nightlyReview = profile.notificationsEnabled;
    reminders.morningMinuteOfDay = profile.morningReminderMinuteOfDay;
    reminders.nightlyMinuteOfDay = profile.nightlyReminderMinuteOfDay;
    // Switched on but not off here: declining clears the two reminder flags above and leaves this
    // one as it was.
    if (profile.notificationsEnabled)
        reminders.enabled = true;
    co_await settingsRepository->saveSettings(settings);

    const QList<EnergyTimeBlock> blocks = buildBlocks(profile.chronotype, profile.baselineEnergy);
    co_await saveEnergyProfile->call(profile.baselineEnergy, blocks, profile.chronotype, profile.userId);

    // Cancelling comes first so that a retry or changed times leave no earlier check-ins behind;
    // with reminders off, this is the whole step.
    co_await scheduler->cancelDailyCheckIns();
    if (profile.notificationsEnabled) {
        // One reading of the clock serves both reminders, so both are worked out from the same
        // moment.
        const DateTime now = clock->now();
        co_await scheduler->scheduleMorningCheckIn(nextDailyOccurrence(now, profile.morningReminderMinuteOfDay));
        co_await scheduler->scheduleNightlyReview(nextDailyOccurrence(now, profile.nightlyReminderMinuteOfDay));
    }

    // Has to stay behind the steps above: a stored completion time makes the bloc's next start
    // report the flow as completed, so a step failing after it would not be retried.
    const OnboardingProfile completed = co_await repository->complete(profile);
    if (accountName && !name.isEmpty())
        spawnBestEffort(accountName->adopt(name));
    co_return completed;
}

} // namespace vevuvi
