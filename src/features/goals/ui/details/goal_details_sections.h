#pragma once

#include "core/datetime/date_time.h"
#include "features/goals/domain/entities/goal.h"
#include "features/goals/domain/usecases/get_goal_connections.h"
#include "features/goals/domain/usecases/goal_progress_engine.h"
#include "features/goals/presentation/bloc/goal_state.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace vevuvi {

class AppButton;
class AppIconButton;
class GoalAdvancedPlanningCard;
class GoalChangeHistory;
class GoalCriterionBreakdown;
class GoalProgressComparisonChart;
class GoalWeeklyReviewCard;
class GoalWeeklyReviewHistory;
class AppText;
class MilestoneTimeline;

// An outlined card with one tile that folds its content away; starts folded.
class GoalExpandableSection final : public QWidget {
    Q_OBJECT

public:
    GoalExpandableSection(QString icon, QString title, QWidget *parent = nullptr);

    void setSubtitle(const QString &subtitle);
    QString subtitle() const;
    QString title() const;
    // The content holder; what it holds is the caller's.
    QWidget *content() const noexcept { return _content; }
    QVBoxLayout *contentLayout() const noexcept { return _contentLayout; }
    bool isExpanded() const noexcept { return _expanded; }
    void setExpanded(bool expanded);
    QWidget *header() const noexcept { return _header; }

private:
    class Header;
    bool _expanded = false;
    QWidget *_header;
    AppText *_title;
    AppText *_subtitle;
    QWidget *_divider;
    QWidget *_content;
    QVBoxLayout *_contentLayout;
    class Chevron;
    Chevron *_chevron;
};

// The weekly performance and the velocity charts: side by side from 760 wide, else stacked,
// the weekly one first.
class GoalAnalyticsGrid final : public QWidget {
    Q_OBJECT

public:
    static constexpr int sideBySideWidth = 760;

    explicit GoalAnalyticsGrid(const GoalProgress &progress, QWidget *parent = nullptr);

    bool isSideBySide() const noexcept { return _sideBySide; }
    QWidget *weeklyChart() const noexcept { return _weekly; }
    QWidget *velocityChart() const noexcept { return _velocity; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place(int width);

    QWidget *_weekly;
    QWidget *_velocity;
    bool _sideBySide = false;
};

// "مسیر رسیدن به هدف": the milestone count, the way to the path manager and the timeline, or
// the card that invites the first milestone.
class GoalPathSection final : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        std::function<void()> onCreateMilestone;
        std::function<void()> onOpenManager;
    };

    explicit GoalPathSection(QWidget *parent = nullptr);

    void setContent(const GoalConnections &connections, const Goal &goal, const std::optional<GoalProgress> &progress,
                    Actions actions);

    QString subtitleText() const;
    // Null when not shown.
    AppIconButton *addButton() const;
    AppButton *managerButton() const;
    AppButton *firstMilestoneButton() const;
    MilestoneTimeline *timeline() const noexcept { return _timeline; }
    QWidget *emptyCard() const noexcept { return _empty; }

private:
    Actions _actions;
    AppText *_subtitle;
    AppIconButton *_add;
    AppButton *_manager;
    QWidget *_timelineCard;
    MilestoneTimeline *_timeline = nullptr;
    QWidget *_empty;
    AppButton *_first;
};

// "پیشرفت و تحلیل": the indicator, the breakdown, the planning card, the charts, the weekly
// review and the histories; a skeleton until the progress is known.
class GoalAnalysisSection final : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        std::function<void()> onExplain;
        std::function<void()> onEditPlanning;
        std::function<void()> onRedistribute;
        std::function<void(const GoalWeeklyReviewSummary &)> onWeeklyReview;
    };

    explicit GoalAnalysisSection(QWidget *parent = nullptr);

    void setContent(const Goal &goal, const GoalState &state, const std::optional<GoalProgress> &progress,
                    Actions actions);

    GoalExpandableSection *section() const noexcept { return _section; }
    QWidget *skeleton() const noexcept { return _skeleton; }
    // The shown parts' object names, in order.
    QStringList parts() const;
    GoalAnalyticsGrid *grid() const noexcept { return _grid; }
    GoalAdvancedPlanningCard *planningCard() const noexcept { return _planning; }
    GoalWeeklyReviewCard *weeklyReviewCard() const noexcept { return _weekly; }

private:
    Actions _actions;
    GoalExpandableSection *_section;
    QWidget *_skeleton;
    QWidget *_body;
    QWidget *_indicatorHolder;
    GoalCriterionBreakdown *_breakdown;
    GoalAdvancedPlanningCard *_planning = nullptr;
    GoalProgressComparisonChart *_comparison;
    QWidget *_gridHolder;
    GoalAnalyticsGrid *_grid = nullptr;
    GoalWeeklyReviewCard *_weekly;
    QWidget *_historyHolder;
    GoalWeeklyReviewHistory *_reviews;
    GoalChangeHistory *_changes;
};

// "درباره هدف": why it matters, the description and the goal's main settings.
class GoalAboutSection final : public QWidget {
    Q_OBJECT

public:
    explicit GoalAboutSection(std::function<void()> onEdit, QWidget *parent = nullptr);

    void setGoal(const Goal &goal);

    GoalExpandableSection *section() const noexcept { return _section; }
    // "label: value" of each info row, in order.
    QStringList rows() const;
    // The titles of the text blocks, in order.
    QStringList blockTitles() const;
    AppButton *editButton() const noexcept { return _edit; }

private:
    GoalExpandableSection *_section;
    QWidget *_body = nullptr;
    QStringList _rows;
    QStringList _blocks;
    AppButton *_edit = nullptr;
    std::function<void()> _onEdit;
};

} // namespace vevuvi
