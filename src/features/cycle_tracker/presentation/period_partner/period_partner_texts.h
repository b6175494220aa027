#pragma once

#include "core/datetime/app_date_format_style.h"
#include "features/partner/cycle_link/period_partner_records.h"
#include "features/partner/shared/domain/partner_shared_status.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vevuvi {

// What the partner's cycle page writes for a snapshot: labels of the wire words, the tiles of
// today, the prediction line and the bounded calendar and insight rows.
namespace period_partner_texts {

QString moodLabel(const QString &tag);
QString symptomLabel(const std::optional<QString> &type);
// The place, then the intensity in parentheses when it is known: "سر (شدید)".
QString painLabel(const PeriodPartnerPain &pain);
QString confidenceLabel(const QString &confidence);

struct Tile {
    QString label;
    QString value;
    friend bool operator==(const Tile &, const Tile &) = default;
};
QList<Tile> todayTiles(const PeriodPartnerToday &today);

// "بازه تخمینی: … • میزان اتکا …", the range left out when the window ends before it starts.
QString predictionLine(const PeriodPartnerPrediction &prediction);

// At most the last four cycles, the newest first.
QList<PeriodPartnerCalendarCycle> shownCycles(const QList<PeriodPartnerCalendarCycle> &calendar);
QString cycleText(const PeriodPartnerCalendarCycle &cycle);

// At most the last seven days, the newest first.
QList<PeriodPartnerDailyInsight> shownInsights(const QList<PeriodPartnerDailyInsight> &insights);
// The lines under a day's date, each only for a list present and not empty.
QStringList insightLines(const PeriodPartnerDailyInsight &insight);

// A civil date at local noon, which every zone has, for the date formatter.
QString formatDate(QDate date, AppDateFormatStyle style);

// The other person's newest status still in force at `now`: the latest `updatedAt`, the first
// of equals; none when there is none.
std::optional<PartnerSharedStatus> partnersStatus(const QList<PartnerSharedStatus> &statuses, const DateTime &now);
// The trimmed note, else the kind's sentence as the partner reads it.
QString partnerStatusText(const PartnerSharedStatus &status);
// The local time of day as "09:05", Latin digits.
QString statusClock(const DateTime &time);

} // namespace period_partner_texts

} // namespace vevuvi
