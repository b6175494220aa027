#pragma once

#include "features/cycle_tracker/ui/period_partner/period_partner_page.h"
#include "features/partner/cycle_link/period_partner_records.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace vevuvi {

class AppIconButton;
class CyclePageFrame;
class PeriodPartnerCubit;

// How much the owner shares when she turns sharing on.
enum class PeriodSharingLevel { statusOnly, timing, selectedDetails };

// The owner's page of what her partner sees: sharing turned on at a level, the six permissions
// of the share afterwards, ending it, and the older invite-based shares and code kept or ended.
// It never shows cycle data itself.
class PeriodPartnerSharingPage final : public QWidget {
    Q_OBJECT

public:
    PeriodPartnerSharingPage(QString userId, PeriodPartnerPageServices services,
                             std::function<void()> onOpenPartnerSpace, QWidget *parent = nullptr);
    ~PeriodPartnerSharingPage() override;

    // The permissions a level sends; the three details only at `selectedDetails`.
    static PeriodPartnerPermissions selectedPermissions(PeriodSharingLevel level, bool mood, bool symptoms, bool pain);
    // The owner connections listed as older shares: not linked, or linked to a space that is not
    // the current one (so a former partner's share can still be ended).
    static QList<PeriodPartnerConnection> legacyShares(const QList<PeriodPartnerConnection> &owners,
                                                       const std::optional<QString> &currentSpaceId);

    PeriodPartnerCubit *cubit() const noexcept { return _cubit.get(); }
    void chooseLevel(PeriodSharingLevel level);
    void setDetails(bool mood, bool symptoms, bool pain);

private:
    void onState();
    void rebuild();
    QWidget *mainCard();
    QWidget *linkedCard(const PeriodPartnerConnection &connection);
    QWidget *activationCard();
    QWidget *legacyCard(const QList<PeriodPartnerConnection> &shares);
    QWidget *inviteCard(const PeriodPartnerInvite &invite);
    void confirmDisconnect(const QString &connectionId);

    std::function<void()> _onOpenPartnerSpace;
    std::shared_ptr<PeriodPartnerCubit> _cubit;
    CyclePageFrame *_frame;
    AppIconButton *_refresh;
    QPointer<QWidget> _body;
    PeriodSharingLevel _level = PeriodSharingLevel::statusOnly;
    // The level the tiles showed chosen last: a change glides from it.
    PeriodSharingLevel _shownLevel = PeriodSharingLevel::statusOnly;
    bool _mood = false;
    bool _symptoms = false;
    bool _pain = false;
};

// Pushes the sharing page over the context's navigator; done when it is popped (at once without a
// navigator or with a blank user id).
QCoro::Task<> pushPeriodPartnerSharingPage(QWidget *context, QString userId, PeriodPartnerPageServices services,
                                           std::function<void()> onOpenPartnerSpace);

} // namespace vevuvi
