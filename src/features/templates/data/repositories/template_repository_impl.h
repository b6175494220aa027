/*
 * Declares the template repository that shares ownership of a local and a remote data source.
 * Forward declarations are enough for the shared_ptr members, so users of this header do not pull
 * in the data source header, which the .cpp includes.
 */
#pragma once

#include "features/templates/domain/repositories/template_repository.h"

#include <memory>

namespace vevuvi {

class TemplateLocalDataSource;
class TemplateRemoteDataSource;

class TemplateRepositoryImpl final : public TemplateRepository {
public:
    TemplateRepositoryImpl(std::shared_ptr<TemplateLocalDataSource> local,
                           std::shared_ptr<TemplateRemoteDataSource> remote);

    QList<PlannerTemplate> getTemplates() override;
    std::optional<PlannerTemplate> getById(const QString &id) override;
    PlannerTemplate create(const PlannerTemplate &plannerTemplate) override;
    void deleteTemplate(const QString &id) override;

private:
    std::shared_ptr<TemplateLocalDataSource> _local;
    std::shared_ptr<TemplateRemoteDataSource> _remote;
};

} // namespace vevuvi
