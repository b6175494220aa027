#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vevuvi {

// The sources page labels these by position.
enum class CycleEvidenceType {
    predictionModel,
    observationalStudy,
    clinicalGuideline,
    professionalGuidance,
    literatureReview,
    systematicReview,
    metaAnalysis,
    randomizedControlledTrial,
    interventionStudy
};
constexpr auto enumNameTable(CycleEvidenceType)
{
    return enumNames(u"predictionModel", u"observationalStudy", u"clinicalGuideline", u"professionalGuidance",
                     u"literatureReview", u"systematicReview", u"metaAnalysis", u"randomizedControlledTrial",
                     u"interventionStudy");
}

// One published source that a cycle estimate rests on.
struct CycleEvidenceSource {
    QString id;
    QString title;
    std::optional<int> year;
    QString publisher;
    CycleEvidenceType type = CycleEvidenceType::observationalStudy;
    QString link;
    // Data sources, company involvement or conflicts of interest.
    std::optional<QString> note;

    bool operator==(const CycleEvidenceSource &) const = default;
};

// The fixed table of sources the cycle estimates cite by id, built on first use.
class CycleEvidenceRegistry {
public:
    CycleEvidenceRegistry() = delete;

    // Every source in the table's order.
    static const QList<CycleEvidenceSource> &sources();
    // The source with that id, or none.
    static const CycleEvidenceSource *source(const QString &id);
    // The sources of the ids in their order, as often as given; unknown ids are dropped.
    static QList<CycleEvidenceSource> resolve(const QStringList &ids);
    // 30 August 2026, UTC.
    static DateTime lastReviewedAt();
};

} // namespace vevuvi
