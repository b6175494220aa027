#pragma once

#include "core/shared/state_machine.h"
#include "features/partner/sharing/domain/partner_sharing_types.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace vevuvi {

class PartnerInvalidationSource;
class PartnerLiveRefresh;
class PartnerSharingRepository;
class TimerSource;

enum class PartnerSharingStatus { initial, loading, ready, saving, failure };

// The sharing settings and what the partner shares with me.
struct PartnerSharingState {
    PartnerSharingStatus status = PartnerSharingStatus::initial;
    std::optional<PartnerSharingOverview> overview;
    // Every item the partner shares with me, all features, all pages.
    QList<PartnerShareItem> feed;
    // The feature whose own items are in `selectedItems`.
    std::optional<QString> selectedFeatureId;
    QList<PartnerShareItem> selectedItems;
    // One-shot texts for the page.
    std::optional<QString> errorMessage;
    std::optional<QString> noticeMessage;

    // The first policy of that feature; none without an overview or such a policy.
    std::optional<PartnerSharePolicy> policyFor(const QString &featureId) const;
};

// Drives the sharing pages: loads the overview and the whole feed, opens one feature's own
// items, and runs each change as one save followed by a reload from the server. Writes and
// `openFeature` are dropped while loading or saving; a load while another load runs. A silent
// load that ends while a save runs drops its result (the save reloads itself).
class PartnerSharingCubit final : public Cubit<PartnerSharingState> {
    Q_OBJECT

public:
    PartnerSharingCubit(std::shared_ptr<PartnerSharingRepository> repository,
                        std::shared_ptr<PartnerInvalidationSource> invalidations, std::shared_ptr<TimerSource> timers);
    ~PartnerSharingCubit() override;

    QCoro::Task<void> load(bool silent = false);
    // Reloads silently on "connection" and "sharing_*" and every 300 s, unless loading or
    // saving; a second call restarts it.
    void startAutoRefresh();
    QCoro::Task<void> setPaused(bool paused);
    QCoro::Task<void> updatePolicy(PartnerSharePolicy policy, PartnerShareMode mode, bool includeFuture,
                                   PartnerShareDetailLevel detailLevel);
    QCoro::Task<void> openFeature(QString featureId);
    QCoro::Task<void> setItemDecision(PartnerShareItem item, PartnerShareDecision decision);
    // Nothing at all for an empty list.
    QCoro::Task<void> setItemsBulk(QString featureId, QList<std::pair<QString, PartnerShareDecision>> decisions);
    void clearMessages();

    bool isLoadRunning() const noexcept { return _loadRunning; }

    // The Persian text of a failed sharing request.
    static QString messageFor(const std::exception_ptr &error);

protected:
    void onClose() override;

private:
    using Write = std::function<QCoro::Task<void>()>;
    // Reloads the feed alone when `reopen` is none, else everything with that feature reopened.
    QCoro::Task<void> save(Write write, QString notice, std::optional<QString> reopen);
    bool busy() const;

    std::shared_ptr<PartnerSharingRepository> _repository;
    std::shared_ptr<PartnerInvalidationSource> _invalidations;
    std::shared_ptr<TimerSource> _timers;
    std::unique_ptr<PartnerLiveRefresh> _liveRefresh;
    bool _loadRunning = false;
    // Counts save starts: a silent load that saw another value drops its result.
    quint64 _saveEpoch = 0;
};

} // namespace vevuvi
