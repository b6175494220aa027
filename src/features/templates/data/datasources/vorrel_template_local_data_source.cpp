/*
 * Stores planner templates as maps in one named box of the app database. Reads go through
 * recordOf(), which turns a stored value into a model, and writes hand over the model's map under
 * its id.
 */
#include "features/templates/data/datasources/template_local_data_source.h"

#include "core/database/app_database.h"
#include "core/errors/app_exception.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString kTemplates = u"vevuvi_planner_templates"_s;

// An empty result marks a value that is no map.
std::optional<TemplateModel> recordOf(const Value &stored)
{
    if (!stored.isMap())
        return std::nullopt;
    return TemplateModel::fromMap(stored.toMap());
}

} // namespace

VorrelTemplateLocalDataSource::VorrelTemplateLocalDataSource(std::shared_ptr<AppDatabase> database)
    : _templates(std::make_unique<ModelBox<TemplateModel>>(std::move(database), kTemplates, &recordOf))
{
}

VorrelTemplateLocalDataSource::~VorrelTemplateLocalDataSource() = default;

QList<TemplateModel> VorrelTemplateLocalDataSource::getAll() const
{
    return _templates->all();
}

std::optional<TemplateModel> VorrelTemplateLocalDataSource::getById(const QString &id) const
{
    std::optional<TemplateModel> model = _templates->get(id);
    // Tells the two reasons for an empty result apart: an id with nothing stored returns nullopt,
    // while a stored value of another shape throws.
    if (!model && _templates->holdsOther(id))
        throw CacheException(u"فرمت قالب معتبر نیست."_s);
    return model;
}

void VorrelTemplateLocalDataSource::put(const TemplateModel &model)
{
    const QString id = model.id();
    // Checked before the write, so a record without an id never reaches the box.
    if (id.isEmpty())
        throw ValidationException(u"شناسهٔ قالب معتبر نیست."_s);
    _templates->put(id, Value(model.toMap()));
}

void VorrelTemplateLocalDataSource::deleteTemplate(const QString &id)
{
    _templates->remove(id);
}

} // namespace vevuvi
