// Reads the fuzzer's bytes as the body of each cycle-sharing answer, as the client does: the
// snapshot from the answer's bytes, the connections and a connection from its JSON. A reader
// refuses a body only with the core's errors, and what it takes in holds what the partner's
// pages rely on.

#include "fuzz_support.h"

#include "core/shared/json.h"
#include "features/cycle_tracker/data/period_partner/period_partner_models.h"

using namespace vevuvi;

namespace {

using fuzz::keptText;

void checkSnapshot(const PeriodPartnerSnapshot &snapshot)
{
    VEVUVI_FUZZ_CHECK(keptText(snapshot.connectionId));
    VEVUVI_FUZZ_CHECK(keptText(snapshot.today.currentPhase));
    if (const std::optional<PeriodPartnerPrediction> &p = snapshot.prediction) {
        VEVUVI_FUZZ_CHECK(p->mostLikelyStart.isValid() && p->windowStart.isValid() && p->windowEnd.isValid());
        VEVUVI_FUZZ_CHECK(keptText(p->confidence));
    }
    for (const PeriodPartnerCalendarCycle &cycle : snapshot.calendar) {
        VEVUVI_FUZZ_CHECK(cycle.startDate.isValid());
        VEVUVI_FUZZ_CHECK(!cycle.periodEndDate || cycle.periodEndDate->isValid());
    }
    for (const PeriodPartnerDailyInsight &insight : snapshot.dailyInsights) {
        VEVUVI_FUZZ_CHECK(insight.date.isValid());
        for (const PeriodPartnerSymptom &symptom : insight.symptoms.value_or(QList<PeriodPartnerSymptom>()))
            VEVUVI_FUZZ_CHECK(keptText(symptom.type));
        for (const PeriodPartnerPain &pain : insight.pain.value_or(QList<PeriodPartnerPain>()))
            VEVUVI_FUZZ_CHECK(keptText(pain.location) && keptText(pain.intensity));
    }
}

void checkConnection(const PeriodPartnerConnection &connection)
{
    VEVUVI_FUZZ_CHECK(keptText(connection.id));
    VEVUVI_FUZZ_CHECK(keptText(connection.partnerSpaceId) && keptText(connection.counterpartyDisplayName));
    // The flags go back to the server as they came.
    const PeriodPartnerPermissions &flags = connection.permissions;
    VEVUVI_FUZZ_CHECK(PeriodPartnerPermissionsModel::fromJson(PeriodPartnerPermissionsModel::toJson(flags)) == flags);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::quietApplication();
    const QByteArray bytes = fuzz::bytesOf(data, size);
    fuzz::refusedOnlyAsFormat("a cycle-sharing answer",
                              [&] { checkSnapshot(PeriodPartnerSnapshotModel::fromAnswer(Value::bytes(bytes))); });
    Value body;
    try {
        body = parseJsonUtf8(bytes);
    } catch (...) {
        return 0;
    }
    fuzz::refusedOnlyAsFormat("a cycle-sharing answer",
                              [&] { checkSnapshot(PeriodPartnerSnapshotModel::fromAnswer(body)); });
    fuzz::refusedOnlyAsFormat("a cycle-sharing answer", [&] {
        for (const PeriodPartnerConnection &connection : PeriodPartnerConnectionsModel::fromJson(body))
            checkConnection(connection);
    });
    fuzz::refusedOnlyAsFormat("a cycle-sharing answer",
                              [&] { checkConnection(PeriodPartnerConnectionModel::fromJson(body)); });
    return 0;
}
