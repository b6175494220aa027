#pragma once

#include "features/partner/period_pages/period_partner_pages.h"

#include "core/datetime/date_time.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace vevuvi {

class AppFirstVisibleReveal;
class AppIconButton;
class AppPullToRefresh;
class AppTextField;
class ClockService;
class CyclePageFrame;
class PartnerRepository;
class PartnerSharedLifeRepository;
struct PartnerSharedStatus;
class PeriodPartnerCubit;
class PeriodPartnerInviteStore;
class PeriodPartnerRepository;

// The services the partner's cycle page is built over.
struct PeriodPartnerPageServices {
    std::shared_ptr<PeriodPartnerRepository> repository;
    std::shared_ptr<PartnerRepository> partners;
    std::shared_ptr<PeriodPartnerInviteStore> invites;
    std::shared_ptr<ClockService> clock;
    // The other person's direct status; none leaves its card out.
    std::shared_ptr<PartnerSharedLifeRepository> sharedLife;
};

// The viewing partner's read-only page of a shared cycle: today, the prediction, recent
// periods and records, support advice, the choice between several shares, ending one, and
// connecting an old-style share by its code. Its machine starts loading at once and closes
// with the page.
class PeriodPartnerPage final : public QWidget {
    Q_OBJECT

public:
    PeriodPartnerPage(PeriodPartnerPageInputs inputs, PeriodPartnerPageServices services, QWidget *parent = nullptr);
    ~PeriodPartnerPage() override;

    PeriodPartnerCubit *cubit() const noexcept { return _cubit.get(); }
    // Null until a body without a share asks for a code.
    AppTextField *inviteCodeField() const noexcept { return _code; }
    AppIconButton *refreshButton() const noexcept { return _refresh; }
    AppIconButton *changeExperienceButton() const noexcept { return _change; }
    // The entrance of the shared-cycle bodies, and the pull that refreshes the snapshot.
    AppFirstVisibleReveal *bodyReveal() const noexcept { return _reveal; }
    AppPullToRefresh *pullToRefresh() const noexcept { return _pull; }

private:
    void onState();
    void rebuild();
    QWidget *connectedBody(QWidget *parent);
    QWidget *connectBody();
    // The snapshot's cards, made under the column's widget.
    void addSnapshotCards(QVBoxLayout *column);
    void confirmRevoke(const QString &connectionId);
    // The direct status card for the shown snapshot; fetches the statuses again for each new one.
    QWidget *directStatusCard(const DateTime &generatedAt);

    PeriodPartnerPageInputs _inputs;
    std::shared_ptr<PeriodPartnerCubit> _cubit;
    CyclePageFrame *_frame;
    AppIconButton *_refresh;
    AppIconButton *_change = nullptr;
    // Made with the first body that asks for a code, kept across rebuilds so a typed code
    // survives them.
    AppTextField *_code = nullptr;
    QPointer<QWidget> _body;
    // The connect and connected bodies stand in this host, inside the reveal; the spinner and
    // the failure card stand beside it and appear at once.
    QWidget *_revealHost;
    AppFirstVisibleReveal *_reveal;
    AppPullToRefresh *_pull;
    // While the first load runs in the constructor: states are only noted, the body is built once after.
    bool _holdRebuild = false;
    std::shared_ptr<PartnerSharedLifeRepository> _sharedLife;
    std::shared_ptr<ClockService> _clock;
    // The snapshot the statuses were fetched for, and what came back (none while running or failed).
    std::optional<QString> _statusesFor;
    std::optional<QList<PartnerSharedStatus>> _statuses;
};

// Builds the real partner page over the registered services.
class CyclePeriodPartnerPages final : public PeriodPartnerPages {
public:
    explicit CyclePeriodPartnerPages(PeriodPartnerPageServices services);
    QWidget *buildPartnerPage(const PeriodPartnerPageInputs &inputs) override;

private:
    PeriodPartnerPageServices _services;
};

} // namespace vevuvi
