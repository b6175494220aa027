#pragma once

#include "features/tasks/presentation/models/task_list_modes.h"

#include <QAbstractButton>

#include <QCoroTask>

#include <optional>

class QWidget;

namespace vevuvi {

// One tappable choice of the create-choice sheet: an icon on a tinted square, a title and a
// subtitle.
class TaskCreateChoiceTile : public QAbstractButton {
    Q_OBJECT

public:
    TaskCreateChoiceTile(QString iconName, QString title, QString subtitle, QWidget *parent = nullptr);

    const QString &title() const noexcept { return _title; }
    const QString &subtitle() const noexcept { return _subtitle; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _icon;
    QString _title;
    QString _subtitle;
};

// Asks whether a new task is one's own or shared with the partner, in a sheet with a drag
// handle. None when the sheet is dismissed.
QCoro::Task<std::optional<TaskCreateTarget>> showTaskCreateChoiceSheet(QWidget *context);

} // namespace vevuvi
