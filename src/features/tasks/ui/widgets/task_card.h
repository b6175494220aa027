#pragma once

#include "features/tasks/domain/entities/task.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QVBoxLayout;

namespace vevuvi {

class AppCard;
class AppText;
class WrappingRow;

// The full-size card of one task: status, title, goal, description, energy, priority,
// schedule, deferrals, and the status's actions shown disabled (status changes are made by
// the card's hosts). Has no tap action of its own.
class TaskCard : public QWidget {
    Q_OBJECT

public:
    struct StatusStyle {
        QString label;
        QColor color;
        QString icon;
    };
    struct Action {
        QString label;
        QString icon;
    };

    explicit TaskCard(Task task, QWidget *parent = nullptr);

    const Task &task() const noexcept { return _task; }
    void setTask(Task task);

    static StatusStyle statusStyle(TaskStatus status);
    // What the status allows, in order; none for an archived task.
    static QList<Action> actions(TaskStatus status);
    // The long weekday date, then " · " and the clock when the hour or minute is not zero.
    static QString formatSchedule(const DateTime &moment);
    // The chips' labels, in order.
    static QStringList chipLabels(const Task &task);

    AppCard *card() const noexcept { return _card; }
    AppText *titleText() const noexcept { return _title; }
    AppText *descriptionText() const noexcept { return _description; }
    WrappingRow *chipRow() const noexcept { return _chips; }
    WrappingRow *actionRow() const noexcept { return _actions; }
    QList<QAbstractButton *> actionButtons() const;

private:
    void render();

    Task _task;
    AppCard *_card = nullptr;
    QWidget *_body = nullptr;
    QVBoxLayout *_column = nullptr;
    AppText *_title = nullptr;
    AppText *_description = nullptr;
    WrappingRow *_chips = nullptr;
    WrappingRow *_actions = nullptr;
};

} // namespace vevuvi
