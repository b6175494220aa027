/*
 * Builds small widgets for the task editor and empties layouts so their contents can be built
 * again. The builders allocate with new and hand back a raw pointer, so a widget lives as long as
 * the parent it was given, and one made without a parent belongs to the caller. Colours are passed
 * as functions of the colour scheme instead of fixed values. Clearing a layout detaches its
 * widgets at once but destroys them later, from the event loop.
 */
#include "features/tasks/ui/pages/task_editor_parts.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_calendar_picker.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/inputs/app_time_picker.h"
#include "core/design_system/motion/app_cross_fade_stack.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/motion/app_motion_size.h"
#include "core/design_system/motion/app_progress_ring.h"
#include "core/design_system/navigation/adaptive_editor_surface.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/navigation/pop_guard.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/scaffold/desktop_form_scaffold.h"
#include "core/design_system/scaffold/desktop_form_section.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/extensions/string_x.h"
#include "core/permissions/notification_permission.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shared/uuid.h"
#include "core/validators/task_validator.h"
#include "features/goals/ui/goal_widgets.h"
#include "features/settings/domain/repositories/settings_repository.h"
#include "features/settings/domain/usecases/update_notifications.h"
#include "features/settings/presentation/settings_bloc.h"
#include "features/tasks/domain/services/task_alarm_coordinator.h"
#include "features/tasks/presentation/bloc/task_bloc.h"
#include "features/tasks/presentation/models/task_lookup.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace vevuvi {

namespace task_editor_parts {

// Empties the layout but keeps the layout object, with its margins and spacing, ready for
// refilling. The pointer must not be null; an empty layout is left as it is, since takeAt(0) then
// returns null.
void clearLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // Out of the tree at once (lookups see only the new controls), deleted once its
            // own signal, which may have started this refresh, has returned.
            widget->hide();
            widget->setParent(nullptr);
            // With no parent left to delete it, the widget depends on this call for its cleanup.
            widget->deleteLater();
        } else if (QLayout *inner = item->layout())
            clearLayout(inner);
        // Deleting a widget's item frees only the wrapper, not the widget. For a nested layout the
        // item is the layout itself, so it has to be emptied first, or its widgets would stay
        // behind under their parent. Spacers need nothing more than this.
        delete item;
    }
}

QColor primaryOf(const AppColorScheme &c)
{
    return c.primary;
}

// What the estimate's box holds while the estimate is off.
QWidget *emptyBlock()
{
    // Created without a parent, so the caller must place it in a parent or delete it.
    auto *empty = new QWidget;
    empty->setObjectName(QStringLiteral("taskEstimateOff"));
    empty->setFixedHeight(0);
    return empty;
}

QFrame *divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setObjectName(QStringLiteral("taskEditorDivider"));
    return line;
}

AppText *text(const QString &value, TypeRole role, QWidget *parent, bool muted)
{
    auto *label = new AppText(value, role, parent);
    label->setMuted(muted);
    return label;
}

TintedBox *badge(const QString &label, QWidget *parent)
{
    // A scheme without a primaryContainer falls back to its primary colour at 0.16 opacity.
    auto *box = new TintedBox(
        [](const AppColorScheme &c) { return c.primaryContainer.value_or(withOpacity(c.primary, 0.16)); }, 10, parent);
    auto *row = new QHBoxLayout(box);
    // A caption with a size hint of 40 by 14 gives a badge of 60 by 20.
    row->setContentsMargins(10, 3, 10, 3);
    auto *caption = text(label, TypeRole::labelSmall, box);
    themed(caption, [](const AppColorScheme &c) { return c.onPrimaryContainer; });
    row->addWidget(caption);
    // Holds the badge at its size hint, so a wider or taller row doesn't stretch the tint beyond
    // the caption.
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return box;
}

} // namespace task_editor_parts
} // namespace vevuvi
