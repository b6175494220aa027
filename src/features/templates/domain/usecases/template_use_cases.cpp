/*
 * Lists, deletes and creates templates through a shared TemplateRepository. Listing and deleting
 * pass straight through, so the repository's order and exceptions reach the caller unchanged.
 * Creating checks and tidies the input, then hands the repository a complete entity with a new id.
 */
#include "features/templates/domain/usecases/template_use_cases.h"

#include "core/errors/app_exception.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/templates/domain/repositories/template_repository.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

GetTemplates::GetTemplates(std::shared_ptr<TemplateRepository> repository) : _repository(std::move(repository)) {}

QList<PlannerTemplate> GetTemplates::call()
{
    return _repository->getTemplates();
}

DeleteTemplate::DeleteTemplate(std::shared_ptr<TemplateRepository> repository) : _repository(std::move(repository)) {}

void DeleteTemplate::call(const QString &templateId)
{
    _repository->deleteTemplate(templateId);
}

CreateTemplate::CreateTemplate(std::shared_ptr<TemplateRepository> repository, std::shared_ptr<UuidService> uuid,
                               std::shared_ptr<ClockService> clock)
    : _repository(std::move(repository)), _uuid(std::move(uuid)), _clock(std::move(clock))
{
}

PlannerTemplate CreateTemplate::call(CreateTemplateInput input)
{
    // Trimmed before the test, so a name made only of spaces is refused, and the trimmed form is
    // what gets stored.
    const QString name = input.name.trimmed();
    if (name.isEmpty())
        throw ValidationException(u"نام قالب الزامی است."_s);
    if (input.items.isEmpty())
        throw ValidationException(u"قالب باید حداقل یک مورد داشته باشد."_s);
    // Read once, so a new template has equal createdAt and updatedAt.
    const DateTime now = _clock->utcNow();
    QList<TemplateItem> items;
    for (qsizetype i = 0; i < input.items.size(); ++i) {
        const TemplateItem &item = input.items[i];
        // The list position replaces the item's own order: orders 5, 5, 2 become 0, 1, 2. copyWith
        // returns a new item, so the input list stays as it was.
        items.append(
            item.copyWith(int(i), item.id().isEmpty() ? std::optional<QString>(_uuid->generate()) : std::nullopt));
    }
    const QString category = input.category.trimmed();
    // isBuiltIn and revision are left at their defaults, false and 1, so the template can be
    // deleted later and is listed after the built-in ones. The entity's constructor removes
    // repeated tags.
    return _repository->create(PlannerTemplate({.id = _uuid->generateSortable(),
                                                .name = name,
                                                .description = input.description.trimmed(),
                                                .category = category.isEmpty() ? u"عمومی"_s : category,
                                                .items = items,
                                                .tags = input.tags,
                                                .createdAt = now,
                                                .updatedAt = now}));
}

} // namespace vevuvi
