#pragma once

#include "features/partner/shared/domain/partner_shared_task.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

// The tasks the two partners share, on the server.
class PartnerSharedLifeRepository {
public:
    virtual ~PartnerSharedLifeRepository() = default;

    // Completed ones included.
    virtual QCoro::Task<QList<PartnerSharedTask>> getTasks() = 0;
    virtual QCoro::Task<PartnerSharedTask> createTask(PartnerSharedTaskAssignment assignment, QString description,
                                                      std::optional<DateTime> scheduledAt, QString title) = 0;
    virtual QCoro::Task<PartnerSharedTask> updateTask(PartnerSharedTask task, PartnerSharedTaskAssignment assignment,
                                                      QString description, std::optional<DateTime> scheduledAt,
                                                      QString title) = 0;
    // A task the server no longer knows counts as deleted.
    virtual QCoro::Task<void> deleteTask(PartnerSharedTask task) = 0;
    virtual QCoro::Task<PartnerSharedTask> acceptTask(PartnerSharedTask task) = 0;
    virtual QCoro::Task<PartnerSharedTask> declineTask(PartnerSharedTask task) = 0;
    virtual QCoro::Task<PartnerSharedTask> completeTask(PartnerSharedTask task) = 0;
};

// While the partner space is not part of the program: no shared tasks; changes cannot be
// sent (StateError), and a delete has nothing to remove.
class NoPartnerSharedLifeRepository final : public PartnerSharedLifeRepository {
public:
    QCoro::Task<QList<PartnerSharedTask>> getTasks() override;
    QCoro::Task<PartnerSharedTask> createTask(PartnerSharedTaskAssignment assignment, QString description,
                                              std::optional<DateTime> scheduledAt, QString title) override;
    QCoro::Task<PartnerSharedTask> updateTask(PartnerSharedTask task, PartnerSharedTaskAssignment assignment,
                                              QString description, std::optional<DateTime> scheduledAt,
                                              QString title) override;
    QCoro::Task<void> deleteTask(PartnerSharedTask task) override;
    QCoro::Task<PartnerSharedTask> acceptTask(PartnerSharedTask task) override;
    QCoro::Task<PartnerSharedTask> declineTask(PartnerSharedTask task) override;
    QCoro::Task<PartnerSharedTask> completeTask(PartnerSharedTask task) override;
};

} // namespace vevuvi
