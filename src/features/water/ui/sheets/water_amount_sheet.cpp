/*
 * Builds a form for a single water amount and returns the chosen value to the coroutine that
 * opened it. The preset chips only fill the text field; the add button and the field's own submit
 * both lead to submit(), the one place where the range is checked. A valid amount closes the
 * surface with that value, and a bad one leaves the form open with an error.
 */
#include "features/water/ui/sheets/water_sheets.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/adaptive_quick_surface.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/typography/app_text.h"
#include "features/water/presentation/water_amount_text.h"
#include "features/water_weight/ui/health_sheet_parts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace sheets = health_sheets;

namespace {

const QString amountError = u"مقدار باید بین ۵۰ تا ۵۰۰۰ میلی‌لیتر باشد."_s;

} // namespace

WaterAmountSheet::WaterAmountSheet(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"water-amount-sheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 0, 4, 8);
    column->setSpacing(14);

    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(sheets::iconTile(u"water_drop_rounded"_s, 44, this), 0, Qt::AlignVCenter);
    header->addWidget(sheets::text(u"مقداری که همین حالا نوشیدی"_s, TypeRole::bodyMedium, this, true), 1,
                      Qt::AlignVCenter);
    column->addLayout(header);

    // Digits of the three sets (ascii-digits).
    _amount = sheets::numberField(QString(), u"مقدار"_s, waterUnit(), QRegularExpression(u"[0-9۰-۹٠-٩.٫, ]"_s), this);
    _amount->setOnSubmitted([this](const QString &) { submit(); });
    column->addWidget(_amount);

    auto *chips = new WrappingRow(8, this);
    chips->setPackedAtStart(true);
    for (const int preset : presets) {
        // The callback ignores the chip's bool, so a tap is a plain text fill and the user still
        // has to submit. `preset` is captured by value because the loop variable ends with each
        // pass.
        auto *chip =
            new AppSelectionChip(waterMillilitres(preset), false, [this, preset](bool) { choosePreset(preset); });
        chips->addWidget(chip);
        _chips << chip;
    }
    column->addWidget(chips);

    _add = new AppButton(
        AppButtonVariant::primary, u"اضافه کردن"_s, [this] { submit(); }, this);
    _add->setIconName(u"add_rounded"_s);
    _add->setFullWidth(true);
    column->addWidget(_add);
}

void WaterAmountSheet::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Focus is set on a later turn of the event loop, after this show event is handled. The line
    // edit is the timer's context object, so the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, _amount->lineEdit(), qOverload<>(&QWidget::setFocus));
}

void WaterAmountSheet::choosePreset(int amountMl)
{
    _amount->setText(sheets::persianWhole(amountMl));
    _amount->setErrorText(std::nullopt);
}

std::optional<double> WaterAmountSheet::submit()
{
    const std::optional<double> amount = sheets::readNumber(_amount->text());
    // The empty optional is tested first, since the comparisons read its value. Both ends are
    // allowed: 50 and 5000 pass, 49.9 and 5000.5 do not.
    if (!amount || *amount < 50 || *amount > 5000) {
        _amount->setErrorText(amountError);
        return std::nullopt;
    }
    _amount->setErrorText(std::nullopt);
    // The payload is a plain double, the same type show() names when it opens the surface; the two
    // must change together.
    sheets::closeSurface(this, std::any(*amount));
    return amount;
}

QCoro::Task<std::optional<double>> WaterAmountSheet::show(QWidget *context)
{
    AdaptiveQuickSurfaceOptions options;
    options.maxWidth = 480;
    options.maxHeight = 520;
    options.barrierLabel = u"بستن ثبت آب"_s;
    // Worked out here and captured by value, so the builder does not need `context` when it runs.
    const bool handle = !AppBreakpoints::isDesktop(context);
    std::function<QWidget *()> builder = [handle] {
        return new BottomSheetContainer(new WaterAmountSheet, u"ثبت مقدار آب"_s, handle, 0.92);
    };
    QCoro::Task<std::optional<double>> shown = showAdaptiveQuickSurface<double>(context, std::move(builder), options);
    co_return co_await std::move(shown);
}

} // namespace vevuvi
