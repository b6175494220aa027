#pragma once

#include "core/database/model_box.h"
#include "features/templates/data/models/template_model.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

class AppDatabase;

// The planner template records of the active scope.
class TemplateLocalDataSource {
public:
    virtual ~TemplateLocalDataSource() = default;

    // Every map value; other values are skipped.
    virtual QList<TemplateModel> getAll() const = 0;
    // CacheException "فرمت قالب معتبر نیست." for a stored value that is no map.
    virtual std::optional<TemplateModel> getById(const QString &id) const = 0;
    // ValidationException "شناسهٔ قالب معتبر نیست." without an id.
    virtual void put(const TemplateModel &model) = 0;
    virtual void deleteTemplate(const QString &id) = 0;
};

// Templates in vevuvi_planner_templates, through the store facade.
class VorrelTemplateLocalDataSource final : public TemplateLocalDataSource {
public:
    explicit VorrelTemplateLocalDataSource(std::shared_ptr<AppDatabase> database);
    ~VorrelTemplateLocalDataSource() override;

    QList<TemplateModel> getAll() const override;
    std::optional<TemplateModel> getById(const QString &id) const override;
    void put(const TemplateModel &model) override;
    void deleteTemplate(const QString &id) override;

private:
    std::unique_ptr<ModelBox<TemplateModel>> _templates;
};

// Templates have no server part: the port has no operations.
class TemplateRemoteDataSource {
public:
    virtual ~TemplateRemoteDataSource() = default;
};

class DisabledTemplateRemoteDataSource final : public TemplateRemoteDataSource {};

} // namespace vevuvi
