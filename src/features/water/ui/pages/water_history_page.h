#pragma once

#include "features/water/presentation/water_bloc_port.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>

class QStackedWidget;

namespace vevuvi {

class ClockService;
class LazyRowColumn;

// The intakes of one calendar day, newest first, dated with the newest one's time.
struct WaterDayGroup {
    DateTime date;
    QList<WaterIntake> intakes;
    // Local midnight of the day.
    DateTime dayStart;
    double totalMl() const;
};

// Groups intakes, given newest first, by local calendar day; groups newest first.
QList<WaterDayGroup> groupWaterByDay(const QList<WaterIntake> &newestFirst);

// Every intake the water machine holds, by day with each day's total, newest first; a row's
// menu edits or deletes it, and a deletion can be undone. The day cards are built as they
// scroll into view. It reads the scope's machine and never creates or closes it.
class WaterHistoryPage final : public QWidget {
    Q_OBJECT

public:
    WaterHistoryPage(std::shared_ptr<WaterBlocPort> water, std::shared_ptr<ClockService> clock,
                     QWidget *parent = nullptr);
    ~WaterHistoryPage() override;

    bool showsEmpty() const;
    LazyRowColumn *dayList() const noexcept { return _list; }
    const QList<WaterDayGroup> &groups() const noexcept { return _groups; }

    // What a row's menu runs.
    QCoro::Task<void> editIntake(WaterIntake intake);
    QCoro::Task<void> deleteIntake(WaterIntake intake);

private:
    void render(const WaterMachineState &state);
    void feedback(const WaterMachineState &state);
    QWidget *dayCard(int index, QWidget *parent);
    // Brings the list from the shown groups to `next`: one day more or less, or changed days,
    // touch only those cards; anything else builds the list again.
    void patchRows(QList<WaterDayGroup> next);

    std::shared_ptr<WaterBlocPort> _water;
    std::shared_ptr<ClockService> _clock;
    std::optional<QString> _lastMessage;
    std::optional<WaterStatus> _statusShown;
    // The list last shown, kept so that its storage cannot be freed and reused by a new list.
    std::optional<QList<WaterIntake>> _historyShown;
    QList<WaterDayGroup> _groups;
    QStackedWidget *_stack;
    QWidget *_empty;
    QWidget *_listPage;
    QWidget *_listFrame;
    LazyRowColumn *_list;
};

} // namespace vevuvi
