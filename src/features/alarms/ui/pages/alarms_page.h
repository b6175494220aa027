#pragma once

#include "core/shared/broadcast.h"
#include "features/alarms/domain/entities/alarm_entry.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QBoxLayout;
class QStackedWidget;

namespace vevuvi {

class AlarmAnimatedList;
class AlarmCubit;
class AppMotionPresence;
class AppSegmentedControl;
class AppText;
class AppIconView;
class PermissionService;
class WindowLifecycle;

// The alarms page: what the platform can do, the next alarm, the default privacy of linked
// alarms and the account's alarms. Everything shown comes from the cubit's state; the page
// reloads when the window resumes, on pull-to-refresh and after the editor closes. The editor
// it opens checks a steps mission's permission through `permissions`.
class AlarmsPage final : public QWidget {
    Q_OBJECT

public:
    AlarmsPage(std::shared_ptr<AlarmCubit> cubit, std::shared_ptr<WindowLifecycle> lifecycle = nullptr,
               std::shared_ptr<PermissionService> permissions = nullptr, QWidget *parent = nullptr);
    ~AlarmsPage() override;

    const std::shared_ptr<AlarmCubit> &cubit() const noexcept { return _cubit; }
    AlarmAnimatedList *list() const noexcept { return _list; }
    QWidget *unsupportedCard() const noexcept { return _unsupported; }
    // The exact-scheduling, full-screen and battery cards, shown only with an alarm engine.
    QList<QWidget *> permissionCards() const { return {_exactCard, _fullScreenCard, _batteryCard}; }
    QWidget *failureCard() const noexcept { return _failure; }
    QWidget *heroCard() const noexcept { return _hero; }
    QWidget *privacyCard() const noexcept { return _privacy; }
    AppText *heroTitle() const noexcept { return _heroTitle; }
    AppText *countText() const noexcept { return _count; }
    AppMotionPresence *emptyState() const noexcept { return _empty; }
    AppSegmentedControl *privacyChoice() const noexcept { return _privacyChoice; }
    // Whether the hero and the privacy card stand side by side.
    bool heroBesidePrivacy() const;
    // From 900 of available width on they do.
    static bool heroesSideBySide(int availableWidth);
    QWidget *heroRow() const noexcept { return _heroRow; }

    // Opens the editor for a new or personal alarm, the linked-alarm sheet otherwise.
    QCoro::Task<void> openEditor(std::optional<AlarmEntry> alarm);
    QCoro::Task<void> confirmDelete(AlarmEntry alarm);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void render();
    void showMessageOnce();
    QCoro::Task<void> showLinkedAlarmInfo(AlarmEntry alarm);
    QWidget *buildContent();
    QWidget *buildHero();
    QWidget *buildPrivacyCard();
    QWidget *buildFailure();
    void arrangeHeroRow();

    std::shared_ptr<AlarmCubit> _cubit;
    std::shared_ptr<WindowLifecycle> _lifecycle;
    std::shared_ptr<PermissionService> _permissions;
    Subscription _lifecycleSubscription;
    quint64 _lastMessageNumber = 0;
    QStackedWidget *_stack = nullptr;
    QWidget *_loading = nullptr;
    QWidget *_failure = nullptr;
    QWidget *_content = nullptr;
    QWidget *_unsupported = nullptr;
    QWidget *_exactCard = nullptr;
    QWidget *_fullScreenGap = nullptr;
    QWidget *_fullScreenCard = nullptr;
    QWidget *_batteryGap = nullptr;
    QWidget *_batteryCard = nullptr;
    QWidget *_heroRow = nullptr;
    QBoxLayout *_heroLayout = nullptr;
    QWidget *_hero = nullptr;
    AppIconView *_heroIcon = nullptr;
    AppText *_heroTitle = nullptr;
    AppText *_heroLabel = nullptr;
    AppText *_heroText = nullptr;
    AppText *_heroClock = nullptr;
    QWidget *_privacy = nullptr;
    AppSegmentedControl *_privacyChoice = nullptr;
    AppText *_privacyExplanation = nullptr;
    AppText *_count = nullptr;
    AlarmAnimatedList *_list = nullptr;
    AppMotionPresence *_empty = nullptr;
};

} // namespace vevuvi
