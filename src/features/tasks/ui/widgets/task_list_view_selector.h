#pragma once

#include "features/tasks/presentation/models/task_list_modes.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace vevuvi {

// One choice of the view selector: the mode's label, centred and bold; the selected one on
// the surface colour with a soft shadow and the label in the primary colour.
class TaskListViewChoice : public QAbstractButton {
    Q_OBJECT

public:
    TaskListViewChoice(TaskListViewMode mode, bool selected, QWidget *parent = nullptr);

    TaskListViewMode mode() const noexcept { return _mode; }
    bool isSelected() const noexcept { return _selected; }
    void setSelected(bool selected);
    // 0 unselected … 1 selected, moving over 190 ms.
    double selection() const noexcept { return _t; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TaskListViewMode _mode;
    bool _selected;
    double _t;
    QVariantAnimation *_animation;
};

// The switch between the today, days and all views: three equal choices in one framed strip.
// A tap reports its mode, also the current one.
class TaskListViewSelector : public QWidget {
    Q_OBJECT

public:
    TaskListViewSelector(TaskListViewMode current, std::function<void(TaskListViewMode)> onChanged,
                         QWidget *parent = nullptr);

    void setCurrent(TaskListViewMode mode);
    TaskListViewMode current() const noexcept { return _current; }
    const QList<TaskListViewChoice *> &choices() const noexcept { return _choices; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TaskListViewMode _current;
    std::function<void(TaskListViewMode)> _onChanged;
    QList<TaskListViewChoice *> _choices;
};

} // namespace vevuvi
