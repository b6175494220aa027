#pragma once

#include "core/datetime/date_time.h"
#include "features/goals/domain/entities/goal.h"
#include "features/goals/presentation/goal_route_arguments.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace vevuvi {

class AppButton;
class AppGuideScope;
class AppIconButton;
class AppPullToRefresh;
class AppSegmentedControl;
class AppText;
class ClockService;
class CompactPageAppBar;
class ErrorState;
class GoalBloc;
class GoalCard;
class GoalPartnerCubit;
class GoalPartnerSurface;
class GoalSection;
class GoalsSummary;

// What the goals page's ownership selector needs of the partner side.
struct GoalPartnerOverview {
    bool hasSpace = false;
    bool paused = false;
    int sharedCount = 0;
    int partnerCount = 0;
};

// "هدف‌های من", "مشترک <n>", "همراه <n>" (Persian digits); nothing without a partner space,
// disabled while the space is paused.
class GoalOwnershipSelector final : public QWidget {
    Q_OBJECT

public:
    GoalOwnershipSelector(GoalOwnershipScope current, GoalPartnerOverview partner,
                          std::function<void(GoalOwnershipScope)> onChanged, QWidget *parent = nullptr);

    void setState(GoalOwnershipScope current, GoalPartnerOverview partner);
    AppSegmentedControl *control() const noexcept { return _control; }

private:
    std::function<void(GoalOwnershipScope)> _onChanged;
    AppSegmentedControl *_control = nullptr;
};

struct GoalsPageConfig {
    std::function<void(const QString &goalId)> onOpenGoal;
    std::function<void()> onCreateGoal;
    GoalOwnershipScope initialScope = GoalOwnershipScope::personal;
    AppGuideScope *guideScope = nullptr;
};

// The "/goals" screen: the user's goals by status with an overview of counts; creating a goal,
// deleting one after confirmation and a pull that reloads; the shared and the partner's goals
// in the other scopes. Runs on the account's GoalBloc and the page's GoalPartnerCubit.
class GoalsPage final : public QWidget {
    Q_OBJECT

public:
    static constexpr int maxContentWidth = 1440;

    GoalsPage(GoalsPageConfig config, std::shared_ptr<GoalBloc> bloc, std::shared_ptr<GoalPartnerCubit> partner,
              std::shared_ptr<ClockService> clock = {}, QWidget *parent = nullptr);
    ~GoalsPage() override;

    GoalOwnershipScope ownershipScope() const noexcept { return _scope; }
    void setOwnershipScope(GoalOwnershipScope scope);

    // Asks, then deletes the goal when confirmed and the page is still open.
    QCoro::Task<void> confirmDelete(Goal goal);
    // Reloads and completes once the goals are loaded or failed.
    QCoro::Task<void> refresh();

    CompactPageAppBar *appBar() const noexcept { return _appBar; }
    // The create control of the window's width: the bar's icon button or the floating
    // button; null in the partner scope.
    QWidget *createControl() const;
    AppIconButton *barCreateButton() const noexcept { return _barCreate; }
    AppButton *floatingButton() const noexcept { return _fab; }
    QWidget *skeleton() const noexcept { return _skeleton; }
    QWidget *errorView() const noexcept { return _error; }
    QWidget *emptyView() const noexcept { return _empty; }
    GoalsSummary *summary() const noexcept { return _summary; }
    GoalOwnershipSelector *ownershipSelector() const noexcept { return _selector; }
    // The shown sections: active, needs a decision, finished (absent ones left out).
    QList<GoalSection *> sections() const;
    GoalCard *cardFor(const QString &goalId) const;
    QScrollArea *scrollArea() const noexcept { return _scroll; }
    // The shared or the partner's goals, in the shared and partner scopes.
    GoalPartnerSurface *partnerSurface() const noexcept { return _partnerSurface; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void onGoalState();
    void onPartnerState();
    void render();
    void updateCreateControl();
    void createForCurrentScope();
    DateTime now() const;

    GoalsPageConfig _config;
    std::shared_ptr<GoalBloc> _bloc;
    std::shared_ptr<GoalPartnerCubit> _partner;
    std::shared_ptr<ClockService> _clock;
    GoalOwnershipScope _scope;
    quint64 _lastMessageNumber = 0;
    std::optional<QString> _lastPartnerError;
    std::optional<QString> _lastPartnerNotice;

    CompactPageAppBar *_appBar;
    AppIconButton *_barCreate;
    AppButton *_fab;
    QScrollArea *_scroll;
    QWidget *_content;
    QVBoxLayout *_column;
    AppPullToRefresh *_pull;
    GoalOwnershipSelector *_selector;
    QWidget *_selectorGap;
    QWidget *_skeleton;
    QWidget *_error;
    ErrorState *_errorState = nullptr;
    QWidget *_empty;
    GoalsSummary *_summary;
    GoalSection *_active;
    GoalSection *_decision;
    GoalSection *_finished;
    QWidget *_partnerArea;
    GoalPartnerSurface *_partnerSurface;
};

} // namespace vevuvi
