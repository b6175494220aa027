#include "features/templates/data/datasources/template_local_data_source.h"

#include "core/database/app_database.h"
#include "core/errors/app_exception.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {
const QString kTemplates = u"vevuvi_planner_templates"_s;
} // namespace

VorrelTemplateLocalDataSource::VorrelTemplateLocalDataSource(std::shared_ptr<AppDatabase> database)
    : _database(std::move(database))
{
}

QList<TemplateModel> VorrelTemplateLocalDataSource::getAll() const
{
    QList<TemplateModel> models;
    for (const Value &value : _database->values(kTemplates)) {
        if (value.isMap())
            models.append(TemplateModel::fromMap(value.toMap()));
    }
    return models;
}

std::optional<TemplateModel> VorrelTemplateLocalDataSource::getById(const QString &id) const
{
    const std::optional<Value> stored = _database->get(kTemplates, Value(id));
    if (!stored)
        return std::nullopt;
    if (!stored->isMap())
        throw CacheException(u"فرمت قالب معتبر نیست."_s);
    return TemplateModel::fromMap(stored->toMap());
}

void VorrelTemplateLocalDataSource::put(const TemplateModel &model)
{
    const QString id = model.id();
    if (id.isEmpty())
        throw ValidationException(u"شناسهٔ قالب معتبر نیست."_s);
    _database->put(kTemplates, Value(id), Value(model.toMap()));
}

void VorrelTemplateLocalDataSource::deleteTemplate(const QString &id)
{
    _database->deleteKey(kTemplates, Value(id));
}

} // namespace vevuvi
