#pragma once

#include "features/templates/domain/entities/planner_template.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

// The planner templates of the active scope. Synchronous; publishes no events.
class TemplateRepository {
public:
    virtual ~TemplateRepository() = default;

    // Built-in templates first, then the last updated first. A record that breaks the
    // entities' rules fails the whole listing.
    virtual QList<PlannerTemplate> getTemplates() = 0;
    virtual std::optional<PlannerTemplate> getById(const QString &id) = 0;
    // ConflictException "این قالب از قبل وجود دارد." when the id is taken.
    virtual PlannerTemplate create(const PlannerTemplate &plannerTemplate) = 0;
    // ValidationException "قالب داخلی قابل حذف نیست." for a built-in template; an unknown id
    // is no error.
    virtual void deleteTemplate(const QString &id) = 0;
};

} // namespace vevuvi
