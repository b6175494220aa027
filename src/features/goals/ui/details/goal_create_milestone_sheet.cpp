/*
 * Puts the milestone form into a bottom sheet and hands back the submitted draft. form() connects
 * submission to closing the surrounding overlay surface with the draft, and show() awaits that
 * close.
 */
#include "features/goals/ui/details/goal_create_milestone_sheet.h"

#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/overlay/overlay_host.h"

#include <QPointer>

#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {

QCoro::Task<std::optional<goal_milestone::GoalMilestoneDraft>>
GoalCreateMilestoneSheet::show(QWidget *context, std::optional<DateTime> targetDate)
{
    QCoro::Task<std::optional<goal_milestone::GoalMilestoneDraft>> shown =
        BottomSheetContainer::show<goal_milestone::GoalMilestoneDraft>(
            context, u"قدم جدید"_s, [targetDate]() -> QWidget * { return form(targetDate); });
    co_return co_await std::move(shown);
}

goal_milestone::GoalCreateMilestoneForm *GoalCreateMilestoneSheet::form(std::optional<DateTime> targetDate,
                                                                        QWidget *parent)
{
    // The submit callback needs the form, which does not exist until its constructor has taken
    // that callback. The shared holder breaks the circle: it is empty at first and filled right
    // after construction. The QPointer inside turns null if the form is destroyed, and a
    // submission then does nothing.
    auto self = std::make_shared<QPointer<QWidget>>();
    auto *made = new goal_milestone::GoalCreateMilestoneForm(
        targetDate,
        [self](goal_milestone::GoalMilestoneDraft draft) {
            if (*self) {
                if (OverlaySurface *surface = OverlaySurface::of(*self))
                    surface->close(std::any(std::move(draft)));
            }
        },
        {}, parent);
    *self = made;
    made->setObjectName(u"goal-create-milestone-sheet"_s);
    return made;
}

} // namespace vevuvi
