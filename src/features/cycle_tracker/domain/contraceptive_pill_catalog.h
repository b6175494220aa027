#pragma once

#include "features/cycle_tracker/domain/cycle_pill_plan.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vevuvi {

// One built-in pill pack the pill setup can start a plan from.
struct ContraceptivePillCatalogEntry {
    QString id;
    QString displayName;
    // Names a user may type or recognise.
    QStringList aliases;
    CycleContraceptionMethod method = CycleContraceptionMethod::combinedPill;
    int activeHormoneDays = 21;
    int inactiveDays = 7;
    CyclePillInactiveDayMode inactiveDayMode = CyclePillInactiveDayMode::pillFree;
    QString ingredientSummary;
    std::optional<QString> note;
    // Ids of the evidence registry.
    QStringList evidenceIds;

    bool operator==(const ContraceptivePillCatalogEntry &) const = default;
};

class ContraceptivePillCatalog {
public:
    ContraceptivePillCatalog() = delete;

    // The five packs, in the order the pill setup shows them.
    static const QList<ContraceptivePillCatalogEntry> &entries();
    // The entry with exactly that id, or none (also for no id).
    static std::optional<ContraceptivePillCatalogEntry> byId(const std::optional<QString> &catalogId);
};

} // namespace vevuvi
