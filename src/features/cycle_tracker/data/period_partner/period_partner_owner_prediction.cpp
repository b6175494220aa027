/*
 * Works out the owner's next period from her synced record maps and renders it as the map a
 * partner's snapshot carries. Records are decoded leniently; then pregnancy mode or an active pill
 * plan ends the work before anything is calculated. Otherwise CalculateCyclePrediction gets the
 * decoded records, and its result passes through periodPartnerPredictionJson, which can still turn
 * it into no answer.
 */
#include "features/cycle_tracker/data/period_partner/period_partner_owner_prediction.h"

#include "features/cycle_tracker/data/models/cycle_record_models.h"
#include "features/cycle_tracker/domain/cycle_day.h"
#include "features/cycle_tracker/domain/cycle_pill_plan.h"
#include "features/cycle_tracker/domain/cycle_prediction.h"
#include "features/cycle_tracker/domain/cycle_use_cases.h"

#include <QDate>

#include <exception>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

QString dayText(const DateTime &day)
{
    return QDate(day.year(), day.month(), day.day()).toString(Qt::ISODate);
}

// The return type comes from fromMap itself; the call inside decltype is not run. Exceptions
// derived from std::exception become no record, others pass through.
template <typename Model>
std::optional<decltype(Model::fromMap(ValueMap()))> decoded(const ValueMap &map)
{
    try {
        return Model::fromMap(map);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// Keeps the order of the maps and drops failures: three maps with a broken second one give two
// records.
template <typename Model>
auto decodedAll(const QList<ValueMap> &maps)
{
    QList<decltype(Model::fromMap(ValueMap()))> records;
    records.reserve(maps.size());
    for (const ValueMap &map : maps)
        if (auto record = decoded<Model>(map))
            records.append(*std::move(record));
    return records;
}

} // namespace

std::optional<ValueMap> periodPartnerPredictionJson(const std::optional<CyclePrediction> &prediction)
{
    if (!prediction || prediction->confidence() == PredictionConfidence::insufficientData
        || !prediction->mostLikelyNextPeriodStart())
        return std::nullopt;
    const DateTime likely = *prediction->mostLikelyNextPeriodStart();
    return ValueMap{{u"mostLikelyStart"_s, dayText(likely)},
                    {u"windowStart"_s, dayText(prediction->nextPeriodWindowStart().value_or(likely))},
                    {u"windowEnd"_s, dayText(prediction->nextPeriodWindowEnd().value_or(likely))},
                    {u"confidence"_s, enumName(prediction->confidence())},
                    {u"sourceCycleCount"_s, qint64(prediction->sourceCycleCount())}};
}

std::optional<ValueMap> periodPartnerOwnerPrediction(const PeriodPartnerOwnerRecords &records, const DateTime &now)
{
    // One day serves both the pill plan test and the calculation, so they cannot disagree about
    // what today is.
    const DateTime day = calendarDay(now);
    const std::optional<CycleProfile> profile =
        records.profile ? decoded<CycleProfileModel>(*records.profile) : std::nullopt;
    // A profile that does not decode counts as no profile: it does not stop the prediction, and
    // the calculation runs without it.
    if (profile && profile->mode() == CycleTrackingMode::pregnancy)
        return std::nullopt;
    // Settings that do not decode are replaced by the owner's defaults, just as absent ones are.
    const CycleSettings settings = (records.settings ? decoded<CycleSettingsModel>(*records.settings) : std::nullopt)
                                       .value_or(CycleSettings(records.ownerId));
    if (settings.pillPlan() && settings.pillPlan()->activeOn(day))
        return std::nullopt;
    const QList<MenstrualCycle> cycles = decodedAll<MenstrualCycleModel>(records.cycles);
    const QList<CycleDayLog> logs = decodedAll<CycleDayLogModel>(records.dayLogs);
    return periodPartnerPredictionJson(CalculateCyclePrediction().call(cycles, day, logs, profile, settings));
}

} // namespace vevuvi
