#include "features/partner/shared/domain/partner_shared_life_repository.h"

#include "core/errors/core_error.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

[[noreturn]] void noSpace()
{
    throw StateError(u"There is no partner space."_s);
}

} // namespace

QCoro::Task<QList<PartnerSharedTask>> NoPartnerSharedLifeRepository::getTasks()
{
    co_return QList<PartnerSharedTask>{};
}

QCoro::Task<PartnerSharedTask> NoPartnerSharedLifeRepository::createTask(PartnerSharedTaskAssignment, QString,
                                                                         std::optional<DateTime>, QString)
{
    noSpace();
    co_return PartnerSharedTask{};
}

QCoro::Task<PartnerSharedTask> NoPartnerSharedLifeRepository::updateTask(PartnerSharedTask, PartnerSharedTaskAssignment,
                                                                         QString, std::optional<DateTime>, QString)
{
    noSpace();
    co_return PartnerSharedTask{};
}

QCoro::Task<void> NoPartnerSharedLifeRepository::deleteTask(PartnerSharedTask)
{
    co_return;
}

QCoro::Task<PartnerSharedTask> NoPartnerSharedLifeRepository::acceptTask(PartnerSharedTask)
{
    noSpace();
    co_return PartnerSharedTask{};
}

QCoro::Task<PartnerSharedTask> NoPartnerSharedLifeRepository::declineTask(PartnerSharedTask)
{
    noSpace();
    co_return PartnerSharedTask{};
}

QCoro::Task<PartnerSharedTask> NoPartnerSharedLifeRepository::completeTask(PartnerSharedTask)
{
    noSpace();
    co_return PartnerSharedTask{};
}

} // namespace vevuvi
