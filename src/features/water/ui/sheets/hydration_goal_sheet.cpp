/*
 * Asks for one daily goal in millilitres and hands it back as an optional number. The field starts
 * with the current goal, and both the save button and submitting the field run the same check. A
 * refused value leaves the sheet open with an error; an accepted one closes the surface and
 * becomes the result awaited in show.
 */
#include "features/water/ui/sheets/water_sheets.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/typography/app_text.h"
#include "features/water/presentation/water_amount_text.h"
#include "features/water_weight/ui/health_sheet_parts.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace sheets = health_sheets;

HydrationGoalSheet::HydrationGoalSheet(double currentGoalMl, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"hydration-goal-sheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 0, 4, 8);
    column->setSpacing(14);
    column->addWidget(sheets::text(
        u"این مقدار فقط هدف شخصی شماست و هر زمان می‌توانی تغییرش بدهی."_s,
        TypeRole::bodyMedium, this, true));
    _goal = sheets::numberField(sheets::persianWhole(currentGoalMl), u"هدف روزانه"_s, waterUnit(),
                                // Digits of the three sets (ascii-digits).
                                QRegularExpression(u"[0-9۰-۹٠-٩.٫, ]"_s), this);
    _goal->setOnSubmitted([this](const QString &) { submit(); });
    column->addWidget(_goal);
    auto *save = new AppButton(
        AppButtonVariant::primary, u"ذخیره هدف"_s, [this] { submit(); }, this);
    save->setFullWidth(true);
    column->addWidget(save);
}

void HydrationGoalSheet::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The zero timer puts focus off until control is back in the event loop, after this show event
    // is handled. With the line edit as its context, the call is dropped if the field is destroyed
    // first.
    QTimer::singleShot(0, _goal->lineEdit(), qOverload<>(&QWidget::setFocus));
}

std::optional<double> HydrationGoalSheet::submit()
{
    const std::optional<double> goal = sheets::readNumber(_goal->text());
    if (!goal || *goal < 250 || *goal > 10000) {
        _goal->setErrorText(
            u"هدف روزانه باید بین ۲۵۰ تا ۱۰۰۰۰ میلی‌لیتر باشد."_s);
        return std::nullopt;
    }
    _goal->setErrorText(std::nullopt);
    // The any must hold a plain double, the type show asks the container for.
    sheets::closeSurface(this, std::any(*goal));
    return goal;
}

QCoro::Task<std::optional<double>> HydrationGoalSheet::show(QWidget *context, double currentGoalMl)
{
    std::function<QWidget *()> builder = [currentGoalMl] { return new HydrationGoalSheet(currentGoalMl); };
    QCoro::Task<std::optional<double>> shown =
        BottomSheetContainer::show<double>(context, u"هدف روزانه آب"_s, std::move(builder), false);
    co_return co_await std::move(shown);
}

} // namespace vevuvi
