/*
 * Answers how far the cycle forecast should shift a day's capacity. loadContext reads the settings
 * and profile first, then the recorded cycles and day logs, computes a prediction and feeds it
 * into the forecast. The result is the forecast's adjustment with a Persian note, whose wording
 * depends on whether a signal rests on the user's own data. An empty result means there is nothing
 * to apply.
 */
#include "features/cycle_tracker/adapters/vevuvi_cycle_capacity_context_adapter.h"

#include "features/cycle_tracker/domain/cycle_body_mood_forecast.h"
#include "features/cycle_tracker/domain/cycle_repository.h"
#include "features/cycle_tracker/domain/cycle_use_cases.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Tells the user's own records, today's observation included, from general population patterns.
// The switch has no default, so a compiler can warn when a new basis is added; the final return
// covers values outside the enum.
bool restsOnOwnData(const CycleForecastSignal &signal)
{
    switch (signal.basis) {
    case CycleForecastBasis::personalEmerging:
    case CycleForecastBasis::personalRepeated:
    case CycleForecastBasis::currentObservation:
    case CycleForecastBasis::pillRegimenPersonal:
        return true;
    case CycleForecastBasis::pillRegimenPopulationPrior:
    case CycleForecastBasis::populationPrior:
        return false;
    }
    return false;
}

} // namespace

VevuviCycleCapacityContextAdapter::VevuviCycleCapacityContextAdapter(
    std::shared_ptr<CycleRepository> repository, std::shared_ptr<CalculateCyclePrediction> prediction,
    std::shared_ptr<CalculateCycleBodyMoodForecast> forecast)
    : _repository(std::move(repository)), _prediction(std::move(prediction)), _forecast(std::move(forecast))
{
}

QCoro::Task<std::optional<DailyCapacityContext>> VevuviCycleCapacityContextAdapter::loadContext(DateTime date,
                                                                                                QString userId)
{
    // Held for the whole load: the adapter may be dropped while it waits.
    const auto repository = _repository;
    const auto calculatePrediction = _prediction;
    const auto calculateForecast = _forecast;

    const CycleSettings settings = co_await repository->getSettings(userId);
    const std::optional<CycleProfile> profile = co_await repository->getProfile(userId);
    // A missing profile does not count as pregnancy, so it goes on as long as predictions are
    // shown. Checking here spares the reads of cycles and logs when no answer is wanted.
    if ((profile && profile->mode() == CycleTrackingMode::pregnancy) || !settings.showPredictions())
        co_return std::nullopt;

    const QList<MenstrualCycle> cycles = co_await repository->getCycles(userId);
    const QList<CycleDayLog> dayLogs = co_await repository->getDayLogs(userId);
    const CyclePrediction prediction = calculatePrediction->call(cycles, date, dayLogs, profile, settings);
    const CycleBodyMoodForecast forecast = co_await calculateForecast->call(cycles, date, prediction, settings, userId);
    if (!forecast.isNotEmpty())
        co_return std::nullopt;
    const double adjustment = forecast.capacityAdjustment();
    // Compared exactly: zero alone means no effect, and even a tiny adjustment is passed on,
    // unrounded and with its note.
    if (adjustment == 0.0)
        co_return std::nullopt;

    // One personal signal is enough: two populationPrior signals and one personalEmerging give the
    // note about the personal pattern. With general signals alone, the note speaks of a merely
    // possible condition.
    const bool personal = std::any_of(forecast.signals.cbegin(), forecast.signals.cend(), restsOnOwnData);
    co_return DailyCapacityContext{
        .capacityAdjustment = adjustment,
        .note =
            personal
                ? u"الگوی شخصی سیکل هم کمی در برآورد ظرفیت امروز در نظر گرفته شده."_s
                : u"وضعیت جسمی احتمالی نزدیک این روزها فقط به‌عنوان یک زمینه کوچک در نظر گرفته شده."_s,
    };
}

} // namespace vevuvi
