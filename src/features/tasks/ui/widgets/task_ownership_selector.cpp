/*
 * Shows a horizontally scrolling strip of buttons, one per ownership scope, and reports the scope
 * of a clicked one through a callback. The segments come from taskOwnershipSegments(), and
 * setState() builds the buttons anew from them on each call. The strip keeps no current scope of
 * its own, so the owner passes it in with the partner state.
 */
#include "features/tasks/ui/widgets/task_ownership_selector.h"

#include "core/design_system/icons/app_icons.h"
#include "features/tasks/presentation/models/task_ownership_segments.h"
#include "features/tasks/presentation/partner/task_partner_state.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QToolButton>

namespace vevuvi {

// Sets up the empty frame: the scroll area, the content row and an exclusive button group. It
// starts hidden, and setState() makes it visible once there are segments.
TaskOwnershipSelector::TaskOwnershipSelector(std::function<void(TaskOwnershipScope)> onSelected, QWidget *parent)
    : QWidget(parent), _onSelected(std::move(onSelected))
{
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget(scroll);
    _row = new QHBoxLayout(content);
    _row->setContentsMargins(0, 0, 0, 0);
    _row->setSpacing(0);
    scroll->setWidget(content);
    _group = new QButtonGroup(this);
    _group->setExclusive(true);
    outer->addWidget(scroll);
    setVisible(false);
}

void TaskOwnershipSelector::setState(TaskOwnershipScope current, const TaskPartnerState &partner)
{
    for (QAbstractButton *button : _buttons)
        delete button;
    _buttons.clear();
    // takeAt() hands the item over to the caller, so it must be deleted here. This also removes
    // the stretch from the previous call, which would otherwise pile up.
    while (QLayoutItem *item = _row->takeAt(0))
        delete item;

    const QList<TaskOwnershipSegment> segments = taskOwnershipSegments(partner, current);
    // No segments means nothing to choose, so the whole control disappears.
    setVisible(!segments.isEmpty());
    for (const TaskOwnershipSegment &segment : segments) {
        auto *button = new QToolButton(_row->parentWidget());
        button->setText(segment.label);
        button->setIcon(AppIcons::icon(segment.icon, palette().color(QPalette::ButtonText), 18));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setCheckable(true);
        button->setChecked(segment.selected);
        button->setAutoRaise(true);
        // A copy for the lambda, since the segment list ends with this method.
        const TaskOwnershipScope scope = segment.scope;
        _group->addButton(button);
        connect(button, &QToolButton::clicked, this, [this, scope] {
            if (_onSelected)
                _onSelected(scope);
        });
        _row->addWidget(button);
        _buttons << button;
    }
    // Takes up the spare width so the buttons stay together at the leading edge.
    _row->addStretch(1);
}

} // namespace vevuvi
