#pragma once

#include "features/partner/cycle_link/period_partner_records.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vevuvi {

// What a piece of advice rests on: the owner's own record of the day, only her period being
// under way, or nothing of the day.
enum class PeriodPartnerAdviceBasis { directObservation, periodContext, general };

// One of the six fixed pieces of advice.
struct PeriodPartnerSupportAdvice {
    QString title;
    QString message;
    QStringList tips;
    PeriodPartnerAdviceBasis basis = PeriodPartnerAdviceBasis::general;

    friend bool operator==(const PeriodPartnerSupportAdvice &, const PeriodPartnerSupportAdvice &) = default;
};

// Chooses the advice from what the owner recorded for the snapshot's day (pain, then fatigue,
// then sleep trouble, then mood), else from her period being under way, else general advice.
// Never guesses from the cycle phase.
class PeriodPartnerSupportAdviceResolver {
public:
    static PeriodPartnerSupportAdvice resolve(const PeriodPartnerSnapshot &snapshot);
    // The last insight dated the local day of `generatedAt`.
    static std::optional<PeriodPartnerDailyInsight> todayInsight(const PeriodPartnerSnapshot &snapshot);
    // The card's closing line for the basis.
    static QString footerFor(PeriodPartnerAdviceBasis basis);
};

} // namespace vevuvi
