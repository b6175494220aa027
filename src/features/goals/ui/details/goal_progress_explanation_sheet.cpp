/*
 * Builds the content of a bottom sheet that explains how a goal's progress percentage comes about.
 * The constructor stacks a summary with the overall ratio, a box for each criterion in the
 * progress, a note on how several sources combine, and buttons for recording progress where the
 * goal allows it. The wording comes from goal_explanation and GoalProgressPresentation, the shared
 * look from goal_details. The close row and the buttons end in finish(), which keeps the choice in
 * _result and closes the surface; recording the progress is left to the caller of show().
 */
#include "features/goals/ui/details/goal_progress_explanation_sheet.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "features/goals/domain/services/goal_number_text.h"
#include "features/goals/presentation/details/goal_progress_explanation_texts.h"
#include "features/goals/presentation/goal_progress_presentation.h"
#include "features/goals/ui/details/goal_details_sheet_parts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// One criterion: its icon and name, its percentage, a bar and the sentence from the goal.
QWidget *criterionExplanation(const Goal &goal, const GoalProgress &progress, GoalSuccessCriterion criterion,
                              double ratio, QWidget *parent)
{
    // Colours are read from the parent's theme because the widgets made here have no parent of
    // their own yet; they join the box through its layout.
    const AppColorScheme &scheme = AppTheme::of(parent).colorScheme;
    auto *column = new QVBoxLayout;
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(6);
    auto *head = new QHBoxLayout;
    auto *icon = new AppIconView(goal_explanation::icon(criterion), 20);
    icon->setColor(scheme.primary);
    head->addWidget(icon);
    head->addWidget(goal_details::text(goal_explanation::sheetName(criterion), TypeRole::titleSmall, nullptr), 1);
    AppText *percent =
        goal_details::text(goal_explanation::percentText(ratio), TypeRole::labelLarge, nullptr, false, false);
    // Each criterion's label gets this same name, so a lookup by name across the whole sheet can
    // match several labels.
    percent->setObjectName(u"criterion-percent"_s);
    percent->setColor(scheme.primary);
    head->addWidget(percent);
    column->addLayout(head);
    column->addWidget(new goal_details::RatioBar(ratio, scheme.primary));
    column->addWidget(goal_details::text(goal_explanation::criterionDetail(goal, progress, criterion),
                                         TypeRole::bodySmall, nullptr, true));
    // surfaceContainerLow is optional in the scheme; without it the box falls back to the plain
    // surface colour.
    return goal_details::box(column, scheme.surfaceContainerLow.value_or(scheme.surface), scheme.outlineVariant, 14,
                             parent);
}

// Uses the tertiary colour, with a tint of 8 percent, to set this note apart from the criterion
// boxes with their primary colour. The invalid QColor stands where those boxes pass an outline
// colour.
QWidget *combinationExplanation(const Goal &goal, QWidget *parent)
{
    const AppColorScheme &scheme = AppTheme::of(parent).colorScheme;
    auto *line = new QHBoxLayout;
    line->setContentsMargins(12, 10, 12, 10);
    line->setSpacing(10);
    auto *icon = new AppIconView(u"calculate_rounded"_s, 20);
    icon->setColor(scheme.tertiary);
    line->addWidget(icon, 0, Qt::AlignTop);
    line->addWidget(goal_details::text(goal_explanation::combinationText(goal), TypeRole::bodySmall, nullptr), 1);
    return goal_details::box(line, goal_details::withAlpha(scheme.tertiary, 0.08), QColor(), 14, parent);
}

} // namespace

// Both arguments are moved into members, so the body must read _goal and _progress; the parameters
// no longer hold the data.
GoalProgressExplanationSheet::GoalProgressExplanationSheet(Goal goal, GoalProgress progress, QWidget *parent)
    : QWidget(parent), _goal(std::move(goal)), _progress(std::move(progress))
{
    setObjectName(u"goal-progress-explanation-sheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addLayout(goal_details::closeRow([this] { finish(std::nullopt); }, this));

    const GoalProgressPresentation presentation(_goal);
    // The summary takes the goal's own colour for its ring and tint, while the boxes below use the
    // theme's colours.
    const QColor colour = goal_details::goalColour(_goal.colorValue());
    auto *summary = new QHBoxLayout;
    summary->setContentsMargins(14, 12, 14, 12);
    summary->setSpacing(14);
    // The arc follows resultRatio, but the label comes from percentage(), so a change to how
    // either is computed has to keep the two in step.
    summary->addWidget(new goal_details::RatioRing(
        _progress.resultRatio, colour, StringX::toPersianDigits(QString::number(_progress.percentage())) + u"٪"_s, 72));
    auto *source = new QVBoxLayout;
    source->setSpacing(4);
    source->addWidget(goal_details::text(presentation.progressSourceTitle(), TypeRole::titleSmall, nullptr));
    source->addWidget(goal_details::text(presentation.progressSourceDescription(), TypeRole::bodySmall, nullptr, true));
    summary->addLayout(source, 1);
    column->addWidget(goal_details::box(summary, goal_details::withAlpha(colour, 0.10), QColor(), 16, this));

    // Without any criterion ratio, one sentence takes the place of the boxes. Otherwise each entry
    // gets its own box, in the container's order.
    if (_progress.criterionRatios.isEmpty()) {
        column->addWidget(
            goal_details::text(u"هنوز داده کافی برای محاسبه پیشرفت وجود ندارد."_s, TypeRole::bodyMedium, this, true));
    } else {
        for (auto it = _progress.criterionRatios.cbegin(); it != _progress.criterionRatios.cend(); ++it)
            column->addWidget(criterionExplanation(_goal, _progress, it.key(), it.value(), this));
    }
    // This asks the goal's presentation rather than counting criterionRatios, so the note can
    // appear even under the sentence about missing data.
    if (presentation.hasMultipleProgressSources())
        column->addWidget(combinationExplanation(_goal, this));

    const bool numeric = presentation.supportsNumericProgressEntry();
    const bool manual = presentation.supportsManualProgressEntry();
    // The two kinds of entry are independent, so one or both buttons may appear. The row is
    // created only when at least one will go in; an empty layout would still take up column
    // spacing.
    if (!_goal.isFinished() && (numeric || manual)) {
        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(8);
        if (numeric) {
            _recordNumeric = new AppButton(
                AppButtonVariant::secondary, u"ثبت مقدار جدید"_s,
                [this] { finish(GoalProgressExplanationAction::recordNumeric); }, this);
            _recordNumeric->setIconName(u"edit_rounded"_s);
            buttons->addWidget(_recordNumeric);
        }
        if (manual) {
            _recordManual = new AppButton(
                AppButtonVariant::secondary, u"ثبت پیشرفت دستی"_s,
                [this] { finish(GoalProgressExplanationAction::recordManual); }, this);
            _recordManual->setIconName(u"edit_note_rounded"_s);
            buttons->addWidget(_recordManual);
        }
        column->addLayout(buttons);
    }
    // Takes up spare height, so the sections stay together at the top when the sheet is taller
    // than its content.
    column->addStretch(1);
}

QCoro::Task<std::optional<GoalProgressExplanationAction>>
GoalProgressExplanationSheet::show(QWidget *context, Goal goal, GoalProgress progress)
{
    QCoro::Task<std::optional<GoalProgressExplanationAction>> shown =
        BottomSheetContainer::show<GoalProgressExplanationAction>(
            context, u"این درصد از کجا آمده؟"_s,
            [goal = std::move(goal), progress = std::move(progress)]() -> QWidget * {
                // The captures are const in this lambda, so the constructor gets copies, which it
                // then moves into its members.
                return new GoalProgressExplanationSheet(goal, progress);
            });
    co_return co_await std::move(shown);
}

// A missing action becomes an empty std::any, which is how the close row reports that nothing was
// chosen. A chosen one must be held as GoalProgressExplanationAction, the type show() requests
// from the container.
void GoalProgressExplanationSheet::finish(std::optional<GoalProgressExplanationAction> action)
{
    _result = action;
    goal_details::closeSurface(this, action ? std::any(*action) : std::any());
}

} // namespace vevuvi
