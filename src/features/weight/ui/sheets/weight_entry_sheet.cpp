/*
 * Collects one weigh-in (weight, moment and optional note) in a sheet that serves both a new entry
 * and the editing of an old one. show puts the sheet on an adaptive surface and waits for it;
 * submit checks the fields and closes that surface with a draft, which goes back to the caller
 * without being stored here. The user reads and types in the chosen unit, while the draft carries
 * kilograms. The parsing and one-decimal helpers also serve the goal sheet, so a change to them
 * affects both.
 */
#include "features/weight/ui/sheets/weight_sheets.h"

#include "core/datetime/persian_date.h"
#include "core/datetime/persian_date_converter.h"
#include "core/datetime/time_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/adaptive_quick_surface.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "core/shared/spawn.h"
#include "features/water_weight/ui/health_sheet_parts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextDocument>
#include <QTextOption>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace sheets = health_sheets;

namespace weight_sheets {

// A comma counts as a decimal mark and not as a thousands separator: "72,5" reads as 72.5 and
// "1,200" as 1.2. Text that is no number gives none.
std::optional<double> parseWeightNumber(const QString &text)
{
    QString plain = StringX::toAsciiDigits(text).trimmed();
    plain.replace(u',', u'.');
    return StringX::toDoubleOrNull(plain);
}

// Rounding loses detail, as 72.46 becomes 72.5 in Persian digits. Callers that need the exact
// value back must keep it beside the text.
QString oneDecimal(double value)
{
    return StringX::toPersianNumberText(QString::number(value, 'f', 1));
}

// The local time is taken before the calendar conversion, since a moment near midnight can fall on
// another day in UTC.
QString dateLabel(const DateTime &date)
{
    return StringX::toPersianDigits(PersianDateConverter::fromGregorian(date.toLocal()).toString());
}

} // namespace weight_sheets

namespace {

// Digits of the three sets (ascii-digits).
const QRegularExpression weightCharacters(u"[0-9۰-۹٠-٩.,٫]"_s);

QString unitSuffix(WeightUnit unit)
{
    return unit == WeightUnit::pound ? u"lb"_s : u"kg"_s;
}

} // namespace

WeightEntrySheet::WeightEntrySheet(WeightUnit unit, std::optional<WeightEntry> existing, DateTime now, QWidget *parent)
    : QWidget(parent), _unit(unit), _existing(std::move(existing))
{
    setObjectName(u"weight-entry-sheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 0, 4, 8);
    column->setSpacing(14);
    column->addWidget(
        sheets::text(u"یک عدد کافی است؛ نوسان‌های کوچک روزانه طبیعی‌اند."_s,
                     TypeRole::bodyMedium, this, true));

    // submit compares the field with this text to tell whether an old entry's weight was touched,
    // so the field has to start with exactly the same string.
    if (_existing)
        _startText = weight_sheets::oneDecimal(kilogramsToUnit(_existing->weightKg, _unit));
    _weight = sheets::numberField(_startText, u"وزن"_s, unitSuffix(_unit), weightCharacters, this);
    _weight->setOnSubmitted([this](const QString &) { submit(); });
    column->addWidget(_weight);

    // An edited entry opens on its own recorded moment, a new one on the given present.
    _moment = new sheets::MomentButtons(_existing ? _existing->recordedAt : now, now,
                                        {u"تاریخ ثبت وزن"_s, u"ساعت ثبت وزن"_s}, &weight_sheets::dateLabel, this);
    _moment->addTo(column);

    _note = new AppTextField(_existing ? _existing->note.value_or(QString()) : QString(), this);
    _note->setLabel(u"یادداشت اختیاری"_s);
    _note->setHint(u"مثلاً: صبح، قبل از صبحانه"_s);
    _note->setShowClearButton(false);
    _note->setMaxLines(2);
    _note->setMaxLength(180);
    if (QPlainTextEdit *edit = _note->textEdit()) {
        // A note is Persian text: its lines start at the right.
        QTextOption option = edit->document()->defaultTextOption();
        option.setTextDirection(Qt::RightToLeft);
        // Without AlignAbsolute, Qt mirrors AlignRight in right-to-left text and the lines would
        // start at the left.
        option.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
        edit->document()->setDefaultTextOption(option);
    }
    // The 180 here has to match the maximum length set above. The count is in UTF-16 units, so an
    // emoji outside the basic plane counts as two.
    auto refreshCounter = [this](const QString &typed) {
        _note->setSupportingText(StringX::persianNumber(typed.size()) + u"/"_s + StringX::persianNumber(180));
    };
    // The change callback has not run yet, so this first call gives the counter its starting
    // value, including the length of an existing note.
    refreshCounter(_note->text());
    _note->setOnChanged(refreshCounter);
    column->addWidget(_note);

    _confirm = new AppButton(
        AppButtonVariant::primary, _existing ? u"ذخیره تغییرات"_s : u"ثبت وزن"_s, [this] { submit(); }, this);
    _confirm->setIconName(u"check_rounded"_s);
    _confirm->setFullWidth(true);
    column->addWidget(_confirm);
}

void WeightEntrySheet::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Focus waits for the next turn of the event loop, after the show event has been handled. With
    // the line edit as the timer's context, the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, _weight->lineEdit(), qOverload<>(&QWidget::setFocus));
}

// A refused weight leaves the sheet open with an error on the field and returns none; otherwise
// the returned draft equals the one handed to the surface.
std::optional<WeightEntryDraft> WeightEntrySheet::submit()
{
    const QString typed = _weight->text();
    double kg = 0;
    // An entry of 72.46 kg is displayed as 72.5; saving only a new note keeps 72.46, where parsing
    // the text would store 72.5.
    if (_existing && typed.trimmed() == _startText) {
        // An untouched field keeps the stored kilograms, not their rounded display.
        kg = _existing->weightKg;
    } else {
        const std::optional<double> value = weight_sheets::parseWeightNumber(typed);
        // Written as a negated comparison so that NaN is refused too; a plain test for zero or
        // less would let it through.
        if (!value || !(*value > 0)) {
            _weight->setErrorText(u"یک وزن معتبر وارد کن."_s);
            return std::nullopt;
        }
        kg = unitToKilograms(*value, _unit);
    }
    // The limits are in kilograms whatever the unit, and both ends are allowed: 50 lb is about
    // 22.7 kg and passes, 40 lb is about 18.1 kg and is refused.
    if (kg < 20 || kg > 400) {
        _weight->setErrorText(u"وزن واردشده خارج از محدوده قابل ثبت است."_s);
        return std::nullopt;
    }
    _weight->setErrorText(std::nullopt);
    const WeightEntryDraft draft{kg, _moment->moment(), _note->text().trimmed()};
    sheets::closeSurface(this, std::any(draft));
    return draft;
}

QCoro::Task<std::optional<WeightEntryDraft>> WeightEntrySheet::show(QWidget *context, WeightUnit unit,
                                                                    std::optional<WeightEntry> existing, DateTime now)
{
    AdaptiveQuickSurfaceOptions options;
    options.maxWidth = 540;
    options.maxHeight = 650;
    options.barrierLabel = u"بستن ثبت وزن"_s;
    const bool handle = !AppBreakpoints::isDesktop(context);
    const QString title = existing ? u"ویرایش وزن"_s : u"ثبت وزن جدید"_s;
    // Everything is captured by value, so the builder does not depend on this function's locals
    // when it is called.
    std::function<QWidget *()> builder = [unit, existing = std::move(existing), now, handle, title] {
        return new BottomSheetContainer(new WeightEntrySheet(unit, existing, now), title, handle, 0.92);
    };
    QCoro::Task<std::optional<WeightEntryDraft>> shown =
        showAdaptiveQuickSurface<WeightEntryDraft>(context, std::move(builder), options);
    co_return co_await std::move(shown);
}

} // namespace vevuvi
