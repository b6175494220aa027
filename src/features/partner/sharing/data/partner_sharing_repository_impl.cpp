/*
 * Implements the sharing repository on top of the remote data source. Reads of item lists wrap one
 * remote call in a FetchPage closure and let collectPages decide how often to run it. Writes build
 * the JSON body from enum names and send it. Each method copies the shared pointer to the remote
 * into its coroutine frame before awaiting, so a call in flight does not depend on this object
 * staying alive.
 */
#include "features/partner/sharing/data/partner_sharing_repository_impl.h"

#include "core/errors/core_error.h"
#include "features/partner/sharing/data/partner_sharing_remote_data_source.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace vevuvi {

PartnerSharingRepositoryImpl::PartnerSharingRepositoryImpl(std::shared_ptr<PartnerSharingRemoteDataSource> remote)
    : _remote(std::move(remote))
{
}

// Static and given the closure by value: the closure lives in this frame across all waits, and
// nothing refers back to a repository object.
QCoro::Task<QList<PartnerShareItem>> PartnerSharingRepositoryImpl::collectPages(FetchPage fetch, bool fetchAll)
{
    if (!fetchAll) {
        // A single request with the page's items returned as they came: hasMore is ignored and
        // duplicates stay.
        PartnerShareItemPage page = co_await fetch(std::nullopt, 100);
        co_return page.items;
    }
    QList<PartnerShareItem> result;
    QSet<QString> seen;
    std::optional<QString> cursor;
    for (;;) {
        QCoro::Task<PartnerShareItemPage> fetching = fetch(cursor, 200);
        PartnerShareItemPage page = co_await std::move(fetching);
        for (PartnerShareItem &item : page.items) {
            // The feature is part of the key because a feed can mix features: "a:7" and "b:7" are
            // different items, while a second "a:7" is dropped. The key must be built before the
            // item is moved into the result.
            const QString key = item.featureId + u":"_s + item.recordId;
            if (seen.contains(key))
                continue;
            seen.insert(key);
            result.append(std::move(item));
        }
        if (!page.hasMore)
            co_return result;
        // Continuing needs a cursor that differs from the one just sent. If the request for "p2"
        // answers with "p2" again, the same page would be fetched without end, so this throws
        // instead, and the items gathered so far are lost. On the first round cursor is nullopt,
        // so any non-empty value passes.
        if (!page.nextCursor || page.nextCursor->isEmpty() || page.nextCursor == cursor)
            throw FormatError(u"Invalid companion sharing pagination."_s);
        cursor = page.nextCursor;
    }
}

QCoro::Task<PartnerSharingOverview> PartnerSharingRepositoryImpl::getOverview()
{
    const std::shared_ptr<PartnerSharingRemoteDataSource> remote = _remote;
    co_return co_await remote->getOverview();
}

QCoro::Task<QList<PartnerShareItem>> PartnerSharingRepositoryImpl::getItems(QString featureId, bool fetchAll)
{
    const std::shared_ptr<PartnerSharingRemoteDataSource> remote = _remote;
    // Captures copies and not `this`, since collectPages may call it again after long waits.
    FetchPage fetch = [remote, featureId](std::optional<QString> cursor, int limit) {
        return remote->getItems(featureId, std::move(cursor), limit);
    };
    QCoro::Task<QList<PartnerShareItem>> collecting = collectPages(std::move(fetch), fetchAll);
    co_return co_await std::move(collecting);
}

QCoro::Task<QList<PartnerShareItem>> PartnerSharingRepositoryImpl::getFeed(QString featureId, bool fetchAll)
{
    // An empty id means no feature filter and becomes nullopt. The limit of 100 matters only
    // without fetchAll.
    QCoro::Task<QList<PartnerShareItem>> feed =
        getFeed(featureId.isEmpty() ? std::nullopt : std::optional<QString>(featureId), 100, fetchAll);
    co_return co_await std::move(feed);
}

QCoro::Task<QList<PartnerShareItem>> PartnerSharingRepositoryImpl::getFeed(std::optional<QString> featureId, int limit,
                                                                           bool fetchAll)
{
    const std::shared_ptr<PartnerSharingRemoteDataSource> remote = _remote;
    FetchPage fetch = [remote, featureId, limit, fetchAll](std::optional<QString> cursor, int pageLimit) {
        // collectPages passes 100 for a single page and 200 when following all. The caller's limit
        // replaces the 100: with limit 20 one request for 20 items is made, but with fetchAll the
        // 20 is ignored and 200 is asked for.
        return remote->getFeed(std::move(cursor), featureId, fetchAll ? pageLimit : limit);
    };
    QCoro::Task<QList<PartnerShareItem>> collecting = collectPages(std::move(fetch), fetchAll);
    co_return co_await std::move(collecting);
}

QCoro::Task<void> PartnerSharingRepositoryImpl::setItemDecision(PartnerShareItem item, PartnerShareDecision decision)
{
    const std::shared_ptr<PartnerSharingRemoteDataSource> remote = _remote;
    // The decision travels as its enumerator name, the same form in which the models read it back.
    const Value body(ValueMap{{u"decision"_s, enumName(decision)}});
    co_await remote->setItem(item.featureId, item.recordId, body);
}

QCoro::Task<PartnerSharingOverview> PartnerSharingRepositoryImpl::setPaused(bool paused)
{
    const std::shared_ptr<PartnerSharingRemoteDataSource> remote = _remote;
    co_return co_await remote->setPaused(paused);
}

QCoro::Task<PartnerSharePolicy> PartnerSharingRepositoryImpl::setPolicy(PartnerSharePolicy policy,
                                                                        PartnerShareMode mode, bool includeFuture,
                                                                        PartnerShareDetailLevel detailLevel)
{
    const std::shared_ptr<PartnerSharingRemoteDataSource> remote = _remote;
    // All three settings are sent each time, taken from the arguments; of the policy passed in,
    // only the feature id is used. To change one setting, pass the current values of the others.
    const Value body(ValueMap{
        {u"mode"_s, enumName(mode)}, {u"includeFuture"_s, includeFuture}, {u"detailLevel"_s, enumName(detailLevel)}});
    co_return co_await remote->setPolicy(policy.feature.id, body);
}

QCoro::Task<void> PartnerSharingRepositoryImpl::setItemsBulk(QString featureId,
                                                             QList<std::pair<QString, PartnerShareDecision>> decisions)
{
    const std::shared_ptr<PartnerSharingRemoteDataSource> remote = _remote;
    // Entries keep the order given and are not checked for repeated record ids. An empty list
    // still sends a request, with an empty "items" array.
    ValueList items;
    for (const auto &[recordId, decision] : decisions)
        items.append(Value(ValueMap{{u"recordId"_s, recordId}, {u"decision"_s, enumName(decision)}}));
    const Value body(ValueMap{{u"items"_s, Value(items)}});
    co_await remote->setItemsBulk(featureId, body);
}

} // namespace vevuvi
