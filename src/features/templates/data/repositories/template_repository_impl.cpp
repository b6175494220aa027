/*
 * Serves planner templates out of the local data source, with TemplateMapper converting between
 * stored models and entities in both directions. Listing maps every record and then sorts, while
 * creating and deleting first look the id up and throw before anything is written. Only the local
 * source is called here; the remote one is just held.
 */
#include "features/templates/data/repositories/template_repository_impl.h"

#include "core/errors/app_exception.h"
#include "features/templates/data/datasources/template_local_data_source.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

TemplateRepositoryImpl::TemplateRepositoryImpl(std::shared_ptr<TemplateLocalDataSource> local,
                                               std::shared_ptr<TemplateRemoteDataSource> remote)
    : _local(std::move(local)), _remote(std::move(remote))
{
}

QList<PlannerTemplate> TemplateRepositoryImpl::getTemplates()
{
    QList<PlannerTemplate> templates;
    for (const TemplateModel &model : _local->getAll())
        templates.append(TemplateMapper::toEntity(model));
    // Equal flags fall through to the date test, and templates with equal dates keep the data
    // source's order because the sort is stable.
    std::stable_sort(templates.begin(), templates.end(), [](const PlannerTemplate &a, const PlannerTemplate &b) {
        if (a.isBuiltIn() != b.isBuiltIn())
            return a.isBuiltIn();
        return a.updatedAt().isAfter(b.updatedAt());
    });
    return templates;
}

std::optional<PlannerTemplate> TemplateRepositoryImpl::getById(const QString &id)
{
    const std::optional<TemplateModel> model = _local->getById(id);
    if (!model)
        return std::nullopt;
    return TemplateMapper::toEntity(*model);
}

PlannerTemplate TemplateRepositoryImpl::create(const PlannerTemplate &plannerTemplate)
{
    // Looked up first, so put is reached only when the lookup found no record under this id.
    if (_local->getById(plannerTemplate.id()))
        throw ConflictException(u"این قالب از قبل وجود دارد."_s);
    _local->put(TemplateMapper::toModel(plannerTemplate));
    return plannerTemplate;
}

void TemplateRepositoryImpl::deleteTemplate(const QString &id)
{
    // The flag alone decides, so a record that no longer decodes can still be removed.
    const std::optional<TemplateModel> stored = _local->getById(id);
    // An id without a record skips this check and still goes on to the local delete.
    if (stored && stored->isBuiltIn())
        throw ValidationException(u"قالب داخلی قابل حذف نیست."_s);
    _local->deleteTemplate(id);
}

} // namespace vevuvi
