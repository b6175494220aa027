/*
 * Declares a history page and the card it shows for one day. The page keeps the last state it
 * rendered and the days its rows are built from, while each card owns its day and the texts it
 * displays. Taps travel from a card's rows to the page's callback set, and bloc states reach the
 * widgets through render().
 */
#pragma once

#include "features/fitness/presentation/fitness_history_bloc.h"

#include <QWidget>

#include <functional>
#include <memory>

class QStackedWidget;

namespace vevuvi {

class FitnessRangeChips;
class LazyRowColumn;

// One day of the timeline: the date (and a step pill), its activities and completed workouts.
class FitnessHistoryDayCard final : public QWidget {
    Q_OBJECT

public:
    // Each callback serves all rows of its kind and takes no argument, so it cannot tell which row
    // was tapped.
    FitnessHistoryDayCard(FitnessHistoryDay day, std::function<void()> onActivityTap,
                          std::function<void()> onWorkoutTap, QWidget *parent = nullptr);

    static QString activityDetail(const FitnessActivity &activity);
    static QString workoutDetail(const WorkoutSession &workout);
    const FitnessHistoryDay &day() const noexcept { return _day; }
    QString headerText() const;
    // Empty without steps.
    QString stepPillText() const;
    // In display order: activities, then workouts.
    QStringList rowTitles() const;

private:
    FitnessHistoryDay _day;
    QString _header;
    QString _pill;
    QStringList _titles;
};

// Any of these may be left empty; the matching tap then does nothing.
struct FitnessHistoryPageCallbacks {
    std::function<void()> onActivityTap;
    std::function<void()> onWorkoutTap;
    std::function<void()> onCalendarTap;
};

// "/life/fitness/history": the range chips, then the days newest first (built as they scroll
// in), or the loading, error and empty views.
class FitnessHistoryPage final : public QWidget {
    Q_OBJECT

public:
    using Callbacks = FitnessHistoryPageCallbacks;

    FitnessHistoryPage(std::shared_ptr<FitnessHistoryBloc> history, Callbacks callbacks = {},
                       QWidget *parent = nullptr);
    ~FitnessHistoryPage() override;

    enum class Body { loading, failure, empty, days };
    Body body() const noexcept { return _body; }
    FitnessRangeChips *rangeChips() const noexcept { return _chips; }
    LazyRowColumn *list() const noexcept { return _list; }
    QWidget *bodyWidget() const noexcept { return _bodyWidget; }
    // Counts the states that were rendered, not those skipped as unchanged.
    int rebuilds() const noexcept { return _rebuilds; }

private:
    void render(const FitnessHistoryState &state);

    std::shared_ptr<FitnessHistoryBloc> _history;
    Callbacks _callbacks;
    // Has no value until the first render, so that one is never skipped.
    std::optional<FitnessHistoryState> _shown;
    // Indexed by list row; replaced just before the list is reset.
    QList<FitnessHistoryDay> _days;
    Body _body = Body::loading;
    int _rebuilds = 0;
    FitnessRangeChips *_chips;
    QWidget *_bodyHolder;
    // Null while the days are shown.
    QWidget *_bodyWidget = nullptr;
    LazyRowColumn *_list;
};

} // namespace vevuvi
