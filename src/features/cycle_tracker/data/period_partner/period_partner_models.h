#pragma once

#include "core/shared/value.h"
#include "features/partner/cycle_link/period_partner_records.h"

#include <QByteArrayView>
#include <QList>

namespace vevuvi {

// Strict readers of the cycle-sharing answers. Each failed check throws FormatError naming the
// key; the first failing check ends the read.

struct PeriodPartnerPermissionsModel {
    static PeriodPartnerPermissions fromJson(const Value &json);
    // The six keys in their order.
    static Value toJson(const PeriodPartnerPermissions &permissions);
};

struct PeriodPartnerConnectionModel {
    static PeriodPartnerConnection fromJson(const Value &json);
};

struct PeriodPartnerConnectionsModel {
    static QList<PeriodPartnerConnection> fromJson(const Value &json);
};

struct PeriodPartnerSnapshotModel {
    static PeriodPartnerSnapshot fromJson(const Value &json);
    // The answer's UTF-8 bytes parsed as JSON, then read by fromJson; FormatError for bytes
    // that are not JSON. A blank body reads as no answer.
    static PeriodPartnerSnapshot fromUtf8(QByteArrayView bytes);
    // An answer as the client hands it over: bytes read by fromUtf8, a decoded value by fromJson.
    static PeriodPartnerSnapshot fromAnswer(const Value &answer);
};

// A "yyyy-MM-dd" text as a civil date: "{key} must be an ISO date." for another shape,
// "{key} must be a valid ISO date." for a day the calendar has not.
QDate periodPartnerCalendarDate(const QString &text, const QString &key);

} // namespace vevuvi
