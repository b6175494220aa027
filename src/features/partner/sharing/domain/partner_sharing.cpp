/*
 * Supplies the default answers of the sharing repository. In the null repository every read
 * resolves at once to an empty value, while a decision throws StateError; the base class refuses
 * pausing, policy and bulk changes in the same way. Each function is a coroutine, so the error is
 * stored in the task and reaches the caller at co_await.
 */
#include "features/partner/sharing/domain/partner_sharing_repository.h"

#include "core/errors/core_error.h"
#include "core/shared/plain_value.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

QString PartnerShareItem::title() const
{
    // A title that is missing, null or only spaces falls back to the feature's label: "  " trims
    // to an empty string.
    const Value *stored = projection.find(Value(u"title"_s));
    const QString text = stored && !stored->isNull() ? plainText(*stored).trimmed() : QString();
    return text.isEmpty() ? featureLabel : text;
}

QCoro::Task<PartnerSharingOverview> NoPartnerSharingRepository::getOverview()
{
    co_return PartnerSharingOverview{};
}

QCoro::Task<QList<PartnerShareItem>> NoPartnerSharingRepository::getItems(QString, bool)
{
    co_return QList<PartnerShareItem>{};
}

QCoro::Task<QList<PartnerShareItem>> NoPartnerSharingRepository::getFeed(QString, bool)
{
    co_return QList<PartnerShareItem>{};
}

QCoro::Task<QList<PartnerShareItem>> PartnerSharingRepository::getFeed(std::optional<QString> featureId, int,
                                                                       bool fetchAll)
{
    // The limit is dropped, and nullopt becomes an empty id, which means every feature.
    co_return co_await getFeed(featureId.value_or(QString()), fetchAll);
}

QCoro::Task<PartnerSharingOverview> PartnerSharingRepository::setPaused(bool)
{
    throw StateError(u"There is no partner space."_s);
    // The co_return after the throw is never reached, but it makes the function a coroutine;
    // without it the error would leave the call itself.
    co_return PartnerSharingOverview{};
}

QCoro::Task<PartnerSharePolicy> PartnerSharingRepository::setPolicy(PartnerSharePolicy, PartnerShareMode, bool,
                                                                    PartnerShareDetailLevel)
{
    throw StateError(u"There is no partner space."_s);
    co_return PartnerSharePolicy{};
}

QCoro::Task<void> PartnerSharingRepository::setItemsBulk(QString, QList<std::pair<QString, PartnerShareDecision>>)
{
    throw StateError(u"There is no partner space."_s);
    co_return;
}

QCoro::Task<void> NoPartnerSharingRepository::setItemDecision(PartnerShareItem, PartnerShareDecision)
{
    throw StateError(u"There is no partner space."_s);
    co_return;
}

} // namespace vevuvi
