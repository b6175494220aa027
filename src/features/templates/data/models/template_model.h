#pragma once

#include "core/shared/value.h"
#include "features/templates/domain/entities/planner_template.h"

namespace vevuvi {

// One stored planner template record.
class TemplateModel {
public:
    // Any stored map, its keys turned into text.
    static TemplateModel fromMap(const ValueMap &map);
    static TemplateModel fromEntity(const PlannerTemplate &plannerTemplate);

    // Lenient per field; the entities' rules then decide (ArgumentError, RangeError).
    PlannerTemplate toEntity() const;
    ValueMap toMap() const { return _map; }
    // The text of "id", "" when missing.
    QString id() const;
    // True only for the boolean true under "isBuiltIn"; nothing is decoded.
    bool isBuiltIn() const;

private:
    explicit TemplateModel(ValueMap map) : _map(std::move(map)) {}
    ValueMap _map;
};

struct TemplateMapper {
    static TemplateModel toModel(const PlannerTemplate &plannerTemplate)
    {
        return TemplateModel::fromEntity(plannerTemplate);
    }
    static PlannerTemplate toEntity(const TemplateModel &model) { return model.toEntity(); }
};

} // namespace vevuvi
