#pragma once

#include "features/partner/cycle_link/period_partner_records.h"
#include "features/partner/shared/domain/partner_shared_status.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

namespace vevuvi {

class AppButton;
class AppSelectionChip;
class AppTextField;
class ClockService;
class CyclePageFrame;
class PartnerRepository;
class PartnerSharedLifeRepository;
class PeriodPartnerSupportPreferenceStore;

// What the support center is built over.
struct PeriodPartnerSupportServices {
    std::shared_ptr<PeriodPartnerSupportPreferenceStore> preferences;
    std::shared_ptr<PartnerRepository> partners;
    std::shared_ptr<PartnerSharedLifeRepository> sharedLife;
    std::shared_ptr<ClockService> clock;
};

// One of the ready-made direct statuses: the button's text, its icon, and what is sent.
struct SupportStatusChoice {
    QString label;
    QString icon;
    PartnerSharedStatusKind kind = PartnerSharedStatusKind::custom;
    QString message;
};

// The owner's support center: her private list of what helps when she is not well, kept on
// this device, and a direct status for her partner, valid for twelve hours, sent and cleared
// here. It loads once when it opens and never reloads by itself.
class PeriodPartnerSupportCenterPage final : public QWidget {
    Q_OBJECT

public:
    static constexpr int statusMinutes = 720;

    PeriodPartnerSupportCenterPage(QString userId, PeriodPartnerSupportServices services, QWidget *parent = nullptr);
    ~PeriodPartnerSupportCenterPage() override;

    static const std::array<SupportStatusChoice, 5> &statusChoices();
    static QString preferenceLabel(PeriodPartnerSupportPreference preference);
    // The user's own newest status still in force at `now` (the first of equal `updatedAt`).
    static std::optional<PartnerSharedStatus> ownStatus(const QList<PartnerSharedStatus> &statuses,
                                                        const DateTime &now);
    // The trimmed note, else the kind's sentence as the owner says it.
    static QString ownStatusText(const PartnerSharedStatus &status);

    bool isLoading() const noexcept { return _loading; }
    bool isBusy() const noexcept { return _busy; }
    bool hasActiveSpace() const noexcept { return _hasActiveSpace; }
    const PeriodPartnerSupportPreferences &preferences() const noexcept { return _preferences; }
    const std::optional<PartnerSharedStatus> &activeStatus() const noexcept { return _activeStatus; }
    AppTextField *statusField() const noexcept { return _statusField; }
    AppTextField *customPreferenceField() const noexcept { return _customField; }

    void toggle(PeriodPartnerSupportPreference preference);
    QCoro::Task<void> savePreferences();
    QCoro::Task<void> sendStatus(SupportStatusChoice choice);
    QCoro::Task<void> sendCustom();
    QCoro::Task<void> clearActiveStatus();

private:
    QCoro::Task<void> load();
    void show(const QString &message);
    void buildCards();
    void refresh();
    QWidget *introCard();
    QWidget *todayMessageCard();
    QWidget *preferencesCard();
    QWidget *activeStatusBox();

    QString _userId;
    PeriodPartnerSupportServices _services;
    CyclePageFrame *_frame;
    QPointer<QWidget> _progress;
    AppTextField *_statusField;
    AppTextField *_customField;
    QWidget *_statusSlot = nullptr;
    QPointer<QWidget> _statusBox;
    QWidget *_noSpaceNote = nullptr;
    QList<AppButton *> _actions;
    QList<AppSelectionChip *> _chips;
    PeriodPartnerSupportPreferences _preferences;
    std::optional<PartnerSharedStatus> _activeStatus;
    bool _loading = true;
    bool _busy = false;
    bool _hasActiveSpace = false;
};

// Pushes the support center over the context's navigator; done when it is popped (at once
// without a navigator or with a blank user id).
QCoro::Task<> pushPeriodPartnerSupportCenterPage(QWidget *context, QString userId,
                                                 PeriodPartnerSupportServices services);

} // namespace vevuvi
