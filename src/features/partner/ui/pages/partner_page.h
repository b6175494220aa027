#pragma once

#include "features/partner/presentation/partner_cubit.h"
#include "features/partner/ui/pages/partner_dashboard_view.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace vevuvi {

class Clipboard;
class ClockService;
class PartnerAvatarSource;
class PartnerDashboardCubit;
class PartnerDashboardView;
class PartnerInvalidationSource;
class PartnerInviteStore;
class PartnerRepository;
class PartnerSharedLifeRepository;
class PartnerSharingRepository;
class TimerSource;

// The partner space («همراه»): without a space the invitation, with an active one the
// dashboard, with a paused one who paused it; the settings page from the top bar. Makes the
// partner and dashboard machines when built and closes both when it goes.
class PartnerPage final : public QWidget {
    Q_OBJECT

public:
    struct Inputs {
        QString userId;
        std::shared_ptr<PartnerRepository> repository;
        std::shared_ptr<PartnerInviteStore> invites;
        std::shared_ptr<PartnerSharedLifeRepository> sharedLife;
        std::shared_ptr<PartnerSharingRepository> sharing;
        std::shared_ptr<PartnerAvatarSource> avatars;
        std::shared_ptr<PartnerInvalidationSource> invalidations;
        std::shared_ptr<TimerSource> timers;
        std::shared_ptr<ClockService> clock;
        // The system clipboard when null.
        std::shared_ptr<Clipboard> clipboard;
        std::function<QWidget *()> calendarView;
        std::function<QWidget *()> sharedTasksView;
        std::function<QWidget *()> sharedGrowthView;
        // The sharing settings page; a PartnerSharingPage over the inputs when empty.
        std::function<QWidget *()> sharingPage;
    };

    explicit PartnerPage(Inputs inputs, QWidget *parent = nullptr);
    ~PartnerPage() override;

    const std::shared_ptr<PartnerCubit> &cubit() const noexcept { return _cubit; }
    const std::shared_ptr<PartnerDashboardCubit> &dashboard() const noexcept { return _dashboard; }
    PartnerDashboardView *dashboardView() const noexcept { return _dashboardView; }
    QString subtitle() const;

    // The actions behind the buttons, for the page's own tests.
    QCoro::Task<void> openAcceptSheet();
    QCoro::Task<void> openSettings();
    QCoro::Task<void> copyInvite();
    QCoro::Task<void> confirmRevoke();

private:
    void onState();
    void render();
    void reactToDashboard(const PartnerState &state);
    void showMessage(const PartnerState &state);
    QCoro::Task<void> refresh();
    QCoro::Task<void> openPage(std::function<QWidget *()> builder, QString name);
    QCoro::Task<void> createSharedTask();
    void reloadDashboardSilently(bool avatars = false);
    QWidget *buildBody(const PartnerState &state);
    QWidget *noSpaceBody(const PartnerState &state);
    QWidget *pausedBody(const PartnerState &state);

    Inputs _inputs;
    std::shared_ptr<PartnerCubit> _cubit;
    std::shared_ptr<PartnerDashboardCubit> _dashboard;
    QVBoxLayout *_holder = nullptr;
    class CompactPageAppBar *_bar = nullptr;
    QWidget *_refresh = nullptr;
    QWidget *_settings = nullptr;
    QPointer<QWidget> _body;
    QPointer<PartnerDashboardView> _dashboardView;
    QList<QPointer<QWidget>> _retired;
    PartnerState _last;
    // What the body was built for: a status class and the space's id and status.
    QString _bodyKey;
};

// The partner settings: the sharing link, pause or resume, disconnect and block. Closes itself
// when the space goes.
class PartnerSettingsPage final : public QWidget {
    Q_OBJECT

public:
    PartnerSettingsPage(std::shared_ptr<PartnerCubit> cubit, std::function<void()> openSharing,
                        QWidget *parent = nullptr);
    ~PartnerSettingsPage() override;

    bool sideBySide() const noexcept { return _sideBySide; }

    QCoro::Task<void> confirmDisconnect();
    QCoro::Task<void> confirmBlock();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();

    std::shared_ptr<PartnerCubit> _cubit;
    std::function<void()> _openSharing;
    QVBoxLayout *_holder = nullptr;
    QPointer<QWidget> _body;
    QList<QPointer<QWidget>> _retired;
    bool _hadSpace = false;
    bool _sideBySide = false;
    bool _closing = false;
};

} // namespace vevuvi
