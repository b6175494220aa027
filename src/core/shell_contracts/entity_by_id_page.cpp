/*
 * Keeps one child in a layout without margins, and rebuilds it only when the view changes or the
 * editor gets another entity.
 */
#include "core/shell_contracts/entity_by_id_page.h"

#include <QVBoxLayout>

namespace vevuvi {

EntityByIdPageBase::EntityByIdPageBase(QWidget *parent) : QWidget(parent), _layout(new QVBoxLayout(this))
{
    _layout->setContentsMargins(0, 0, 0, 0);
}

void EntityByIdPageBase::show(EntityPageView view, const QString &entityId, const std::function<QWidget *()> &build)
{
    if (_shown && view == _view && (view != EntityPageView::editor || entityId == _entityId))
        return;
    _shown = true;
    _view = view;
    _entityId = entityId;
    if (_child) {
        _layout->removeWidget(_child);
        // Deferred deletion lets a swap started from inside the old child return first.
        _child->deleteLater();
    }
    _child = build();
    _layout->addWidget(_child);
}

} // namespace vevuvi
