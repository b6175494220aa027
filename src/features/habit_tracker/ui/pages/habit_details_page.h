#pragma once

#include "features/habit_tracker/domain/entities/habit.h"
#include "features/habit_tracker/presentation/bloc/habit_state.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace vevuvi {

class AppButton;
class AppDialog;
class AppText;
class ClockService;
class HabitBloc;

// The current streak as "<days> روز" (plain digits) with a flame.
class StreakBadge final : public QWidget {
    Q_OBJECT

public:
    explicit StreakBadge(int days, QWidget *parent = nullptr);
    AppText *label() const noexcept { return _label; }

private:
    AppText *_label;
};

// The last `days` days up to today as small squares coloured by the day's met completion.
class HabitHeatmap final : public QWidget {
    Q_OBJECT

public:
    static constexpr int cellSize = 18;

    HabitHeatmap(QHash<HabitDay, HabitCompletion> metDays, HabitDay today, int days = 84, QWidget *parent = nullptr);

    QList<QWidget *> cells() const { return _cells; }
    // A cell's colour and tooltip, by its index (0 the oldest).
    QColor colorAt(int index) const;
    QString tooltipAt(int index) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    QList<QWidget *> _cells;
    QList<QColor> _colors;
};

// The minimum version of a habit: its title, description and minutes; yes to record it.
class MinimumVersionDialog {
public:
    MinimumVersionDialog() = delete;

    static QCoro::Task<bool> show(QWidget *context, Habit habit);
    static AppDialog *build(const Habit &habit);
};

// One habit: header with streak and schedule, description, facts, linked goal, the last
// twelve weeks and the actions. Shows only the habit of its id.
class HabitDetailsPage final : public QWidget {
    Q_OBJECT

public:
    struct Inputs {
        QString habitId;
        // Pushes the editor for the habit; completes when it closes.
        std::function<QCoro::Task<void>(QWidget *page, Habit habit)> openEditor;
    };

    HabitDetailsPage(Inputs inputs, HabitBloc *bloc, std::shared_ptr<ClockService> clock = {},
                     QWidget *parent = nullptr);
    ~HabitDetailsPage() override;

    // "هر روز", "روزهای 1، 15 هر ماه شمسی", weekday names from Monday.
    static QString scheduleText(const HabitSchedule &schedule);
    static QString reminderText(const HabitSchedule &schedule);
    // Completions that meet the target, by day; the later one wins a day.
    static QHash<HabitDay, HabitCompletion> metDays(const Habit &habit, const QList<HabitCompletion> &completions);

    // The habit shown, or none.
    const std::optional<Habit> &shownHabit() const noexcept { return _shown; }
    bool showsNotFound() const noexcept { return _notFound; }
    bool showsLoading() const noexcept { return _loading; }
    // The texts shown, top to bottom (buttons aside).
    const QStringList &texts() const noexcept { return _texts; }
    StreakBadge *streakBadge() const noexcept { return _streak; }
    HabitHeatmap *heatmap() const noexcept { return _heatmap; }
    QWidget *goalCard() const noexcept { return _goalCard; }
    QList<AppButton *> actionButtons() const { return _actions; }
    AppButton *stepButton() const noexcept { return _step; }
    int factCount() const noexcept { return _factCount; }

    QCoro::Task<void> editHabit();
    QCoro::Task<void> recordMinimum();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void onState();
    void render();
    void select();
    AppText *addText(QVBoxLayout *column, const QString &text, int role, bool bold, bool muted, QWidget *parent);
    // An icon beside a bold title, the head of a card.
    void addCardHead(QVBoxLayout *column, const QString &icon, const QString &title, const QColor &color,
                     QWidget *parent);
    void buildHeader(QVBoxLayout *column, const Habit &habit, const QColor &color, int streak);
    void buildDescription(QVBoxLayout *column, const Habit &habit, const QColor &color);
    void buildFacts(QVBoxLayout *column, const Habit &habit, const QColor &color);
    void buildGoal(QVBoxLayout *column, const Habit &habit, const QColor &color);
    void buildProgress(QVBoxLayout *column, const QHash<HabitDay, HabitCompletion> &met, HabitDay today,
                       const QColor &color);
    void buildActions(QVBoxLayout *column, const Habit &habit, bool doneToday);

    Inputs _inputs;
    QPointer<HabitBloc> _bloc;
    std::shared_ptr<ClockService> _clock;
    std::optional<HabitViewStatus> _lastStatus;
    std::optional<HabitState> _rendered;
    std::optional<Habit> _shown;
    bool _notFound = false;
    bool _loading = true;
    bool _shownOnce = false;
    QVBoxLayout *_column;
    QWidget *_body = nullptr;
    QStringList _texts;
    StreakBadge *_streak = nullptr;
    HabitHeatmap *_heatmap = nullptr;
    QWidget *_goalCard = nullptr;
    QList<AppButton *> _actions;
    AppButton *_step = nullptr;
    int _factCount = 0;
};

} // namespace vevuvi
