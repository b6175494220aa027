#pragma once

#include "features/tasks/presentation/models/task_list_modes.h"

#include <QList>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QButtonGroup;
class QHBoxLayout;

namespace vevuvi {

struct TaskPartnerState;

// The segmented control of whose tasks the list shows. Empty without a partner space;
// else three segments in a horizontal scroll, exactly one selected.
class TaskOwnershipSelector : public QWidget {
    Q_OBJECT

public:
    explicit TaskOwnershipSelector(std::function<void(TaskOwnershipScope)> onSelected, QWidget *parent = nullptr);

    void setState(TaskOwnershipScope current, const TaskPartnerState &partner);
    // The segments shown, in order.
    const QList<QAbstractButton *> &segments() const noexcept { return _buttons; }

private:
    std::function<void(TaskOwnershipScope)> _onSelected;
    QHBoxLayout *_row;
    QButtonGroup *_group;
    QList<QAbstractButton *> _buttons;
};

} // namespace vevuvi
