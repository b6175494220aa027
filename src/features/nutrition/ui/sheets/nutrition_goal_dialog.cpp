/*
 * Asks for a new daily calorie goal in a small dialog and returns it, or nullopt when there is
 * nothing to change. show() opens what build() assembles on the overlay host and awaits an
 * std::any: a double means a new goal, an empty one means cancelled, unreadable or unchanged.
 */
#include "features/nutrition/ui/sheets/nutrition_goal_dialog.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/adaptive_quick_surface.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/extensions/string_x.h"
#include "features/nutrition/presentation/bloc/nutrition_bloc.h"
#include "features/nutrition/presentation/bloc/nutrition_messages.h"
#include "features/water_weight/ui/health_sheet_parts.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

#include <chrono>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace sheets = health_sheets;

// With a current goal of 2000, "۲۱۰۰" gives 2100, while "۲۰۰۰" gives nullopt because it changes
// nothing. The finite check matters for NaN, which equals no number and would otherwise pass as a
// change. The accepted range is checked separately, in save.
std::optional<double> NutritionGoalDialog::parseGoal(const QString &text, double currentGoal)
{
    const std::optional<double> goal = StringX::toDoubleOrNull(StringX::toAsciiDigits(text));
    if (!goal || !std::isfinite(*goal) || *goal == currentGoal)
        return std::nullopt;
    return goal;
}

AppDialog *NutritionGoalDialog::build(double currentGoal)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    static const QRegularExpression anything(u"."_s, QRegularExpression::DotMatchesEverythingOption);
    AppTextField *field =
        sheets::numberField(sheets::persianWhole(currentGoal), QString(), u"kcal"_s, anything, content);
    field->setObjectName(u"nutritionGoalField"_s);
    column->addWidget(field);
    // Becomes null once the content is destroyed, so a late button press or Enter does nothing.
    // The field is a child of the content, so this one check covers the raw field pointer too.
    const QPointer<QWidget> box(content);
    auto *cancel = new AppButton(AppButtonVariant::text, u"انصراف"_s, [box] {
        if (box)
            sheets::closeSurface(box, std::any());
    });
    cancel->setFullWidth(false);
    const auto save = [box, field, currentGoal] {
        if (!box)
            return;
        const std::optional<double> goal = parseGoal(field->text(), currentGoal);
        // A goal the machine would refuse keeps the dialog and what was typed, with the reason.
        if (goal && !NutritionBloc::acceptsGoal(*goal)) {
            field->setErrorText(nutrition_messages::goalOutOfRange);
            return;
        }
        // The value must be stored as a double, since show() casts to exactly that type.
        sheets::closeSurface(box, goal ? std::any(*goal) : std::any());
    };
    auto *confirm = new AppButton(AppButtonVariant::primary, u"ذخیره"_s, save);
    confirm->setObjectName(u"nutritionGoalSave"_s);
    confirm->setFullWidth(false);
    field->setOnSubmitted([save](const QString &) { save(); });
    // Editing removes the refusal, so the message never stays beside text it was not about.
    field->setOnChanged([field](const QString &) { field->setErrorText(std::nullopt); });
    QTimer::singleShot(0, field->lineEdit(), qOverload<>(&QWidget::setFocus));
    return new AppDialog(u"هدف کالری روزانه"_s, u"tune_rounded"_s, content, {cancel, confirm});
}

QCoro::Task<std::optional<double>> NutritionGoalDialog::show(QWidget *context, double currentGoal)
{
    // Without a host nothing opens, and the caller gets the same answer as for a cancel.
    OverlayHost *host = OverlayHost::of(context);
    if (!host)
        co_return std::nullopt;
    OverlaySurfaceOptions options;
    options.barrierColor = QColor(0, 0, 0, 138);
    options.barrierLabel = u"بستن"_s;
    options.entranceDuration = std::chrono::milliseconds(150);
    options.shadowBlur = 24;
    options.placement = [](const QRect &area, QWidget *panel) {
        return dialog_detail::centredPlacement(area, panel, AppDialog::maxWidth, area.height(), AppDialog::windowInset);
    };
    QCoro::Task<std::any> opened = host->open(build(currentGoal), std::move(options));
    const std::any result = co_await opened;
    // The pointer form of any_cast gives null for an empty any instead of throwing.
    if (const double *goal = std::any_cast<double>(&result))
        co_return *goal;
    co_return std::nullopt;
}

} // namespace vevuvi
