/*
 * Shows a hidden child explicitly when its parent's own show has already happened or would pass it
 * over.
 */
#include "core/design_system/layout/show_with_parent.h"

#include <QWidget>

namespace vevuvi {

void showWithParent(QWidget *child)
{
    if (!child || !child->isHidden())
        return;
    const QWidget *parent = child->parentWidget();
    if (!parent)
        return;
    if (parent->isVisible() || child->testAttribute(Qt::WA_WState_ExplicitShowHide))
        child->show();
}

} // namespace vevuvi
