#pragma once

#include "core/datetime/date_time.h"
#include "features/tasks/domain/entities/task.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace vevuvi {

class AppCard;
class AppText;
class ClockService;
class TaskBloc;

// The tasks of one chosen day as task cards, with the day chosen in the calendar picker. Reads
// the shell's TaskBloc only.
class TaskCalendarPage : public QWidget {
    Q_OBJECT

public:
    using PickDay = std::function<QCoro::Task<std::optional<DateTime>>(QWidget *context, DateTime initial,
                                                                       QString title, DateTime first, DateTime last)>;

    // Without `pickDay`, the design system's calendar picker.
    TaskCalendarPage(TaskBloc *bloc, std::shared_ptr<ClockService> clock, PickDay pickDay = {},
                     QWidget *parent = nullptr);

    // The tasks of `tasks`, in their order, whose scheduled time (else due time) falls on the
    // local calendar day of `day`.
    static QList<Task> tasksOn(const QList<Task> &tasks, const DateTime &day);

    const DateTime &selectedDay() const noexcept { return _selected; }
    void setSelectedDay(const DateTime &day);
    // The panel that opens the picker.
    AppCard *dayPanel() const noexcept { return _panel; }
    AppText *dayText() const noexcept { return _dayText; }
    // The cards shown now, in order (empty when the day has none).
    QList<QWidget *> cards() const { return _cards; }
    // The text shown when the day has no task, null otherwise.
    AppText *emptyText() const noexcept { return _empty; }

    QCoro::Task<void> pickDay();

private:
    void render();

    QPointer<TaskBloc> _bloc;
    PickDay _pickDay;
    DateTime _selected;
    AppCard *_panel = nullptr;
    AppText *_dayText = nullptr;
    QWidget *_listContent = nullptr;
    QVBoxLayout *_list = nullptr;
    QList<QWidget *> _cards;
    AppText *_empty = nullptr;
    std::optional<QList<Task>> _shown;
    std::optional<DateTime> _shownDay;
};

} // namespace vevuvi
