/*
 * Edits the amount and the moment of an existing intake and hands both back as a draft, storing
 * nothing itself. The amount lives in the text field and the moment in the MomentButtons; submit()
 * reads the two together, so a changed date or time reaches the caller only through a successful
 * submit.
 */
#include "features/water/ui/sheets/water_sheets.h"

#include "core/datetime/date_formatter.h"
#include "core/datetime/time_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/spawn.h"
#include "features/water/presentation/water_amount_text.h"
#include "features/water_weight/ui/health_sheet_parts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace sheets = health_sheets;

WaterEntrySheet::WaterEntrySheet(const WaterIntake &intake, DateTime now, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"water-entry-sheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 0, 4, 8);
    column->setSpacing(14);

    // The field starts with the stored amount as text and submit() parses that text again, so
    // saving without an edit still passes the range check and returns what the text says, not
    // intake.amountMl itself.
    _amount = sheets::numberField(sheets::persianWhole(intake.amountMl), u"مقدار آب"_s, waterUnit(),
                                  // Digits of the three sets (ascii-digits).
                                  QRegularExpression(u"[0-9۰-۹٠-٩.٫,]"_s), this);
    _amount->setOnSubmitted([this](const QString &) { submit(); });
    column->addWidget(_amount);

    _moment = new sheets::MomentButtons(
        intake.consumedAt, now, {u"تاریخ نوشیدن آب"_s, u"ساعت نوشیدن آب"_s},
        [](const DateTime &day) { return DateFormatter::format(day, AppDateFormatStyle::compact); }, this);
    _moment->addTo(column);

    auto *save = new AppButton(
        AppButtonVariant::primary, u"ذخیره تغییرات"_s, [this] { submit(); }, this);
    save->setIconName(u"check_rounded"_s);
    save->setFullWidth(true);
    column->addWidget(save);
}

void WaterEntrySheet::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    QTimer::singleShot(0, _amount->lineEdit(), qOverload<>(&QWidget::setFocus));
}

std::optional<WaterEntryDraft> WaterEntrySheet::submit()
{
    const std::optional<double> amount = sheets::readNumber(_amount->text());
    // The bounds match those of WaterAmountSheet::submit() but are written out separately, as is
    // the error text, so a new range has to be set in both sheets.
    if (!amount || *amount < 50 || *amount > 5000) {
        _amount->setErrorText(u"مقدار باید بین ۵۰ تا ۵۰۰۰ میلی‌لیتر باشد."_s);
        return std::nullopt;
    }
    _amount->setErrorText(std::nullopt);
    // The draft carries no id: whoever opened the sheet must remember which intake it belongs to.
    const WaterEntryDraft draft{*amount, _moment->moment()};
    sheets::closeSurface(this, std::any(draft));
    return draft;
}

QCoro::Task<std::optional<WaterEntryDraft>> WaterEntrySheet::show(QWidget *context, WaterIntake intake, DateTime now)
{
    // The intake is moved into the builder, so the parameter must not be read in show() after this
    // line.
    std::function<QWidget *()> builder = [intake = std::move(intake), now] { return new WaterEntrySheet(intake, now); };
    QCoro::Task<std::optional<WaterEntryDraft>> shown =
        BottomSheetContainer::show<WaterEntryDraft>(context, u"ویرایش مصرف آب"_s, std::move(builder));
    co_return co_await std::move(shown);
}

} // namespace vevuvi
