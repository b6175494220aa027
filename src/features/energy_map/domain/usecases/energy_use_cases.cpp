/*
 * Stores a morning check-in through the repository and reads an energy profile from it. A
 * submission is checked first, then merged with the record already kept for the user's local day,
 * then saved. A night's sleep, when given, goes out as a second record after the check-in. Failed
 * checks throw inside the coroutine, so the caller meets them when it awaits the task.
 */
#include "features/energy_map/domain/usecases/energy_use_cases.h"

#include "core/errors/app_exception.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/energy_map/domain/repositories/energy_repository.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

SubmitMorningCheckIn::SubmitMorningCheckIn(std::shared_ptr<EnergyRepository> repository,
                                           std::shared_ptr<UuidService> uuid, std::shared_ptr<ClockService> clock)
    : _repository(std::move(repository)), _uuid(std::move(uuid)), _clock(std::move(clock))
{
}

QCoro::Task<MorningCheckIn> SubmitMorningCheckIn::call(int moodScore, int energyScore, int stressScore, int focusScore,
                                                       QString note, std::optional<int> sleepMinutes,
                                                       std::optional<int> sleepQuality, QString userId)
{
    for (const int score : {moodScore, energyScore, stressScore, focusScore}) {
        if (score < 1 || score > 10)
            throw ValidationException(u"امتیازها باید بین ۱ تا ۱۰ باشند."_s);
    }
    // Duration and quality come as a pair: 420 minutes without a quality is rejected, and so is a
    // quality alone. The dereferences below rely on this, because withSleep looks at the minutes
    // alone.
    if (sleepMinutes.has_value() != sleepQuality.has_value())
        throw ValidationException(u"مدت و کیفیت خواب باید با هم ثبت شوند."_s);
    const bool withSleep = sleepMinutes.has_value();
    if (withSleep && (*sleepQuality < 1 || *sleepQuality > 10))
        throw ValidationException(u"کیفیت خواب باید بین ۱ تا ۱۰ باشد."_s);
    if (withSleep && (*sleepMinutes < 0 || *sleepMinutes > 1440))
        throw ValidationException(u"مدت خواب معتبر نیست."_s);

    const DateTime now = _clock->utcNow();
    const DateTime localNow = now.toLocal();
    // The record found here lends its id and its first submittedAt to the new one, so a correction
    // at noon still shows the time of the morning submission.
    const std::optional<MorningCheckIn> existing = _repository->getCheckInForDate(userId, localNow);
    MorningCheckIn checkIn;
    checkIn.id = existing ? existing->id : _uuid->generateSortable();
    checkIn.userId = userId;
    checkIn.date = localNow;
    // A later submission without sleep keeps the sleep entered earlier that day.
    checkIn.sleepMinutes = withSleep ? sleepMinutes : (existing ? existing->sleepMinutes : std::nullopt);
    checkIn.sleepQuality = withSleep ? sleepQuality : (existing ? existing->sleepQuality : std::nullopt);
    checkIn.moodScore = moodScore;
    checkIn.energyScore = energyScore;
    checkIn.stressScore = stressScore;
    checkIn.focusScore = focusScore;
    checkIn.note = note.trimmed();
    checkIn.submittedAt = existing ? existing->submittedAt : now;
    QCoro::Task<MorningCheckIn> saving = _repository->saveCheckIn(checkIn);
    const MorningCheckIn stored = co_await std::move(saving);

    // Zero minutes is valid input and stays in the check-in, but makes no night. With 450 minutes
    // submitted at 07:00 local time, the night runs from 23:30 to 07:00.
    if (withSleep && *sleepMinutes > 0) {
        SleepRecord night{_uuid->generateSortable(),
                          userId,
                          localNow.subtract(std::chrono::minutes(*sleepMinutes)),
                          localNow,
                          *sleepQuality,
                          0,
                          now};
        QCoro::Task<SleepRecord> sleeping = _repository->saveSleepRecord(std::move(night));
        co_await std::move(sleeping);
    }
    co_return stored;
}

std::optional<EnergyProfile> GetEnergyProfile::call(const QString &userId) const
{
    return _repository->getProfile(userId);
}

} // namespace vevuvi
