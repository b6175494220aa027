#pragma once

#include "features/habit_tracker/domain/entities/habit.h"
#include "features/habit_tracker/presentation/bloc/habit_state.h"
#include "features/habit_tracker/ui/partner/habit_ownership_scope.h"
#include "features/habit_tracker/ui/widgets/habit_today_list.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QBoxLayout;
class QScrollArea;
class QVBoxLayout;

namespace vevuvi {

class AppButton;
class AppGuideScope;
class AppIconButton;
class AppPullToRefresh;
class AppSegmentedControl;
class AppText;
class AppTextField;
class ClockService;
class CompactPageAppBar;
class HabitBloc;
class HabitDayCard;
class HabitOwnershipSelector;
class HabitPartnerCubit;
class HabitPartnerSurface;
class HabitWeekNavigator;
class ProgramQuickTrendCard;

enum class HabitListViewMode { today, days, all };

// "امروز", "هفته", "همه".
QString habitListViewModeLabel(HabitListViewMode mode);

// The three personal views as equal choices, each announced as "نمای <label>".
class HabitListViewSelector final : public QWidget {
    Q_OBJECT

public:
    HabitListViewSelector(HabitListViewMode current, std::function<void(HabitListViewMode)> onChanged,
                          QWidget *parent = nullptr);

    void setCurrent(HabitListViewMode mode);
    HabitListViewMode current() const noexcept { return _current; }
    AppSegmentedControl *control() const noexcept { return _control; }

private:
    HabitListViewMode _current;
    AppSegmentedControl *_control;
};

// The seven-day adherence of some habits: each day's done share of those due, oldest first.
struct HabitTrendSnapshot {
    QList<double> values;
    QStringList labels;
    // The mean over the days with something due; 0 when none had.
    double average = 0;
    // Habits due over the seven days.
    int recordedCount = 0;

    static HabitTrendSnapshot of(const QList<Habit> &habits, const QList<HabitCompletion> &completions, HabitDay today);
};

// What the host gives the habit list page, fixed for the life of the page.
struct HabitListPageConfig {
    std::function<void()> onCreateHabit;
    std::function<void(const QString &habitId)> onOpenHabit;
    // The editor of a habit; none leaves "ویرایش" out of the row menus.
    std::function<void(const Habit &habit)> onEditHabit;
    std::optional<QString> goalId;
    bool showAppBar = true;
    bool showCreateButton = true;
    HabitOwnershipScope initialOwnershipScope = HabitOwnershipScope::personal;
    AppGuideScope *guideScope = nullptr;
};

// The habit screen: today's habits, a week of days and all habits, with search, a context
// header and a seven-day adherence card; the shared and partner habits in their scopes. Steps,
// deletions and edits go to the shared HabitBloc, sharing to the partner cubit.
class HabitListPage final : public QWidget {
    Q_OBJECT

public:
    static constexpr int wideWidth = 1100;

    HabitListPage(HabitListPageConfig config, HabitBloc *bloc, std::shared_ptr<HabitPartnerCubit> partner,
                  std::shared_ptr<ClockService> clock = {}, QWidget *parent = nullptr);
    ~HabitListPage() override;

    // The program hub changes it while the page lives.
    Q_INVOKABLE void setShowCreateButton(bool show);

    HabitListViewMode viewMode() const noexcept { return _mode; }
    void setViewMode(HabitListViewMode mode);
    HabitOwnershipScope ownershipScope() const noexcept { return _scope; }
    void setOwnershipScope(HabitOwnershipScope scope);
    const QString &searchText() const noexcept { return _search; }
    void setSearchText(const QString &text);
    HabitDay weekAnchor() const noexcept { return _weekAnchor; }
    HabitDay selectedDay() const noexcept { return _selectedDay; }
    void moveWeek(int weeks);
    void selectAndScrollToDay(HabitDay day);
    // The scroll position the last day selection aimed at.
    std::optional<int> lastScrollTarget() const noexcept { return _lastScrollTarget; }
    QCoro::Task<void> confirmDelete(Habit habit);
    // The habits the views list: goal filter and search, by title.
    QList<Habit> filteredHabits() const;

    // "<due> عادت امروز · <done> انجام‌شده" and the like, per view.
    QString contextTitle() const;
    QString contextLine() const;
    QString summaryLine() const;

    CompactPageAppBar *appBar() const noexcept { return _appBar; }
    // Null while hidden.
    AppButton *floatingButton() const;
    HabitListViewSelector *viewSelector() const noexcept { return _viewSelector; }
    AppTextField *searchField() const noexcept { return _searchField; }
    // Null while hidden.
    AppIconButton *searchClearButton() const;
    AppIconButton *searchToggle() const noexcept { return _searchToggle; }
    ProgramQuickTrendCard *trendCard() const noexcept { return _trend; }
    QWidget *daySummary() const noexcept { return _summary; }
    bool summaryBeside() const noexcept { return _summaryBeside; }
    // The lists of the shown view; the today view's pending and done lists (null while hidden).
    HabitTodayList *pendingList() const;
    HabitTodayList *doneList() const;
    HabitTodayList *todayEmptyList() const;
    HabitTodayList *allList() const noexcept { return _allList; }
    QList<AppText *> sectionHeaders() const;
    HabitWeekNavigator *weekNavigator() const noexcept { return _weekNavigator; }
    QList<HabitDayCard *> dayCards() const { return _dayCards; }
    QWidget *emptyState() const noexcept { return _emptyState; }
    QWidget *failureState() const noexcept { return _failureState; }
    QWidget *loadingIndicator() const noexcept { return _loading; }
    HabitOwnershipSelector *ownershipSelector() const noexcept { return _ownershipSelector; }
    HabitPartnerSurface *partnerSurface() const noexcept { return _partnerSurface; }
    QScrollArea *scrollArea() const noexcept { return _scroll; }
    AppPullToRefresh *pullToRefresh() const noexcept { return _pull; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void onHabitState();
    void onPartnerState();
    void buildScroll();
    void buildPartnerArea();
    QVBoxLayout *buildPersonalArea();
    void buildControls(QVBoxLayout *habits);
    void buildContextAndTrend(QVBoxLayout *habits);
    void buildTodayView(QVBoxLayout *habits);
    void buildDaysView(QVBoxLayout *habits);
    void buildScaffold();
    void render();
    void renderControls();
    void renderToday(const QList<Habit> &habits, const HabitState &state, HabitDay today);
    void renderDays(const QList<Habit> &habits, const HabitState &state, HabitDay today);
    void renderAll(const QList<Habit> &habits);
    void renderContext(const QList<Habit> &habits, const HabitState &state, HabitDay today);
    void updateFloatingButton();
    HabitRowActions rowActions(std::optional<HabitDay> stepDay);
    HabitDay today() const;
    void step(const Habit &habit, HabitDay day, int delta);

    HabitListPageConfig _config;
    QPointer<HabitBloc> _bloc;
    std::shared_ptr<HabitPartnerCubit> _partner;
    std::shared_ptr<ClockService> _clock;

    HabitListViewMode _mode = HabitListViewMode::today;
    HabitOwnershipScope _scope = HabitOwnershipScope::personal;
    QString _search;
    bool _searchOpen = false;
    std::optional<QString> _goalFilter;
    HabitDay _weekAnchor;
    HabitDay _selectedDay;
    bool _wide = false;
    bool _summaryBeside = false;
    std::optional<int> _lastScrollTarget;

    // What the last render showed.
    std::optional<HabitState> _shown;
    quint64 _lastMessageNumber = 0;
    quint64 _lastPartnerNumber = 0;

    CompactPageAppBar *_appBar = nullptr;
    AppButton *_fab = nullptr;
    QScrollArea *_scroll;
    QWidget *_content;
    QVBoxLayout *_column;
    AppPullToRefresh *_pull;
    HabitOwnershipSelector *_ownershipSelector;
    QWidget *_ownershipGap;
    QWidget *_personal;
    QWidget *_partnerArea;
    AppTextField *_partnerSearch;
    HabitPartnerSurface *_partnerSurface = nullptr;
    QWidget *_loading;
    QWidget *_emptyState;
    QWidget *_failureState;
    QWidget *_failureHolder;
    QWidget *_habitsContent;
    QBoxLayout *_controls;
    HabitListViewSelector *_viewSelector;
    AppTextField *_searchField;
    AppIconButton *_searchClear;
    QWidget *_searchLine;
    AppText *_searchSummary;
    AppIconButton *_searchToggle;
    AppText *_contextTitle;
    AppText *_contextLine;
    ProgramQuickTrendCard *_trend;
    // Today view.
    QWidget *_todayView;
    QBoxLayout *_todayLayout;
    QWidget *_summary;
    AppText *_summaryPercent;
    AppText *_summaryLine;
    QWidget *_pendingHeader;
    AppText *_pendingTitle;
    AppText *_pendingCount;
    HabitTodayList *_pendingList;
    HabitTodayList *_todayEmpty;
    QWidget *_doneHeader;
    AppText *_doneTitle;
    AppText *_doneCount;
    HabitTodayList *_doneList;
    // Days view.
    QWidget *_daysView;
    HabitWeekNavigator *_weekNavigator;
    QWidget *_dayGrid;
    QList<HabitDayCard *> _dayCards;
    int _dayGridColumns = 0;
    // All view.
    HabitTodayList *_allList;
};

} // namespace vevuvi
