#pragma once

#include "features/templates/domain/entities/planner_template.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace vevuvi {

class ClockService;
class TemplateRepository;
class UuidService;

class GetTemplates {
public:
    explicit GetTemplates(std::shared_ptr<TemplateRepository> repository);

    QList<PlannerTemplate> call();

private:
    std::shared_ptr<TemplateRepository> _repository;
};

class DeleteTemplate {
public:
    explicit DeleteTemplate(std::shared_ptr<TemplateRepository> repository);

    void call(const QString &templateId);

private:
    std::shared_ptr<TemplateRepository> _repository;
};

struct CreateTemplateInput {
    QString name;
    QString description;
    QString category;
    QList<TemplateItem> items;
    QStringList tags;
};

// A new user template: the items renumbered in list order, ids given where missing.
class CreateTemplate {
public:
    CreateTemplate(std::shared_ptr<TemplateRepository> repository, std::shared_ptr<UuidService> uuid,
                   std::shared_ptr<ClockService> clock);

    // ValidationException "نام قالب الزامی است." or "قالب باید حداقل یک مورد داشته باشد.".
    PlannerTemplate call(CreateTemplateInput input);

private:
    std::shared_ptr<TemplateRepository> _repository;
    std::shared_ptr<UuidService> _uuid;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
