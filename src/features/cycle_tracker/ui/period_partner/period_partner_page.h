#pragma once

#include "features/partner/period_pages/period_partner_pages.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace vevuvi {

class AppIconButton;
class AppTextField;
class ClockService;
class CyclePageFrame;
class PartnerRepository;
class PeriodPartnerCubit;
class PeriodPartnerInviteStore;
class PeriodPartnerRepository;

// The services the partner's cycle page is built over.
struct PeriodPartnerPageServices {
    std::shared_ptr<PeriodPartnerRepository> repository;
    std::shared_ptr<PartnerRepository> partners;
    std::shared_ptr<PeriodPartnerInviteStore> invites;
    std::shared_ptr<ClockService> clock;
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
    AppTextField *inviteCodeField() const noexcept { return _code; }
    AppIconButton *refreshButton() const noexcept { return _refresh; }
    AppIconButton *changeExperienceButton() const noexcept { return _change; }

private:
    void onState();
    void rebuild();
    QWidget *connectedBody();
    QWidget *connectBody();
    QWidget *snapshotCards();
    void confirmRevoke(const QString &connectionId);

    PeriodPartnerPageInputs _inputs;
    std::shared_ptr<PeriodPartnerCubit> _cubit;
    CyclePageFrame *_frame;
    AppIconButton *_refresh;
    AppIconButton *_change = nullptr;
    // Kept across rebuilds so a typed code survives them.
    AppTextField *_code;
    QPointer<QWidget> _body;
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
