/*
 * Lists how far each success criterion has come, one row per entry with its icon, name, percentage
 * and bar. The constructor builds the heading and an empty row layout and leaves the card hidden;
 * setProgress() refills the rows and shows the card only if there is at least one ratio.
 */
#include "features/goals/ui/details/goal_criterion_breakdown.h"

#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "features/goals/presentation/details/goal_progress_explanation_texts.h"
#include "features/goals/ui/details/goal_details_sheet_parts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

GoalCriterionBreakdown::GoalCriterionBreakdown(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"goal-criterion-breakdown"_s);
    setAttribute(Qt::WA_StyledBackground, true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);
    column->addWidget(goal_details::text(u"اجزای پیشرفت نتیجه"_s, TypeRole::titleSmall, this));
    column->addWidget(goal_details::text(
        u"هر معیار جداگانه محاسبه می‌شود تا معلوم باشد پیشرفت دقیقاً از کجا آمده است."_s,
        TypeRole::bodySmall, this, true));
    _rows = new QVBoxLayout;
    _rows->setSpacing(10);
    column->addLayout(_rows);
    column->addStretch(1);
    // Hidden explicitly, so showing the parent does not reveal a heading without rows before the
    // first setProgress().
    hide();
}

// Can be called repeatedly: the old rows are cleared first, otherwise each update would append a
// second set. The colours are read again as well, so rows and background follow the theme in force
// at the call.
void GoalCriterionBreakdown::setProgress(const GoalProgress &progress)
{
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    setStyleSheet(u"#goal-criterion-breakdown { background: %1; border-radius: 16px; }"_s.arg(
        scheme.surfaceContainerLow.value_or(scheme.surface).name(QColor::HexArgb)));
    goal_details::clearLayout(_rows);
    // Rows follow the container's own iteration order; nothing is sorted here.
    for (auto it = progress.criterionRatios.cbegin(); it != progress.criterionRatios.cend(); ++it) {
        auto *row = new QVBoxLayout;
        row->setSpacing(4);
        auto *head = new QHBoxLayout;
        auto *icon = new AppIconView(goal_explanation::icon(it.key()), 18, this);
        icon->setColor(scheme.primary);
        head->addWidget(icon);
        // Stretch 1 on the name pushes the percentage to the far end of the row.
        head->addWidget(goal_details::text(goal_explanation::breakdownName(it.key()), TypeRole::bodyMedium, this), 1);
        head->addWidget(
            goal_details::text(goal_explanation::percentText(it.value()), TypeRole::labelLarge, this, false, false));
        row->addLayout(head);
        // The bar takes the same ratio as the percentage text above it, so the two cannot
        // disagree.
        row->addWidget(new goal_details::RatioBar(it.value(), scheme.primary, this));
        _rows->addLayout(row);
    }
    // Nothing at all without criteria.
    setVisible(!progress.criterionRatios.isEmpty());
}

} // namespace vevuvi
