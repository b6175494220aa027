/*
 * Edits the unit, goal direction, target range and height, and returns a changed copy of the
 * settings without storing it. Each target bound is held as its displayed text together with its
 * exact kilograms, so changing units or saving an untouched field adds no rounding drift.
 * changeUnit and chooseMode keep the sheet's state and its controls in step, and submit later
 * checks the fields together. The first check that fails sets the single error line and keeps the
 * sheet open.
 */
#include "features/weight/ui/sheets/weight_sheets.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_segmented_control.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "features/water_weight/ui/health_sheet_parts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace sheets = health_sheets;

namespace {

// Digits of the three sets (ascii-digits).
const QRegularExpression numberCharacters(u"[0-9۰-۹٠-٩.,٫]"_s);

QString unitSuffix(WeightUnit unit)
{
    return unit == WeightUnit::pound ? u"lb"_s : u"kg"_s;
}

// These ids must equal the ones given to the segmented control, whose callback compares against
// "pound" to get the unit back.
QString unitId(WeightUnit unit)
{
    return unit == WeightUnit::pound ? u"pound"_s : u"kilogram"_s;
}

QString boundText(const std::optional<double> &kg, WeightUnit unit)
{
    return kg ? weight_sheets::oneDecimal(kilogramsToUnit(*kg, unit)) : QString();
}

// Empty text reads as none at once.
std::optional<double> parseField(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    // Unreadable text gives none just as empty text does, so a caller that must tell the two apart
    // has to test for emptiness itself, as submit does.
    return weight_sheets::parseWeightNumber(text);
}

} // namespace

QString WeightGoalSheet::modeLabel(WeightGoalMode mode)
{
    switch (mode) {
    case WeightGoalMode::none:
        return u"بدون هدف؛ فقط ثبت روند"_s;
    case WeightGoalMode::lose:
        return u"کاهش وزن"_s;
    case WeightGoalMode::maintain:
        return u"حفظ وزن"_s;
    case WeightGoalMode::gain:
        return u"افزایش وزن"_s;
    }
    return {};
}

// The mode and unit are read from the member because the parameter has already been moved from.
// This needs _settings to be declared before them in the class.
WeightGoalSheet::WeightGoalSheet(WeightSettings settings, QWidget *parent)
    : QWidget(parent), _settings(std::move(settings)), _mode(_settings.goalMode), _unit(_settings.unit)
{
    setObjectName(u"weight-goal-sheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 0, 4, 8);
    column->setSpacing(12);
    column->addWidget(sheets::text(
        u"هدف اختیاری است. برای کاهش فشار، می‌توانی به‌جای یک عدد دقیق یک محدوده انتخاب کنی."_s,
        TypeRole::bodyMedium, this, true));

    column->addWidget(sheets::boldText(u"واحد"_s, TypeRole::titleSmall, this));
    _unitChoice = new AppSegmentedControl(
        {{u"kilogram"_s, u"کیلوگرم"_s, std::nullopt}, {u"pound"_s, u"پوند"_s, std::nullopt}}, unitId(_unit),
        [this](const QString &id) { changeUnit(id == u"pound"_s ? WeightUnit::pound : WeightUnit::kilogram); }, this);
    column->addWidget(_unitChoice);

    column->addWidget(sheets::boldText(u"جهت هدف"_s, TypeRole::titleSmall, this));
    _modeChoice = new AppDropdown<WeightGoalMode>(
        {WeightGoalMode::none, WeightGoalMode::lose, WeightGoalMode::maintain, WeightGoalMode::gain}, modeLabel, _mode,
        [this](const WeightGoalMode &mode) { chooseMode(mode); }, this);
    column->addWidget(_modeChoice);

    // The fields below are filled with exactly these texts, which is how boundKg later recognises
    // a bound nobody has edited.
    _minBound = {boundText(_settings.targetMinKg, _unit), _settings.targetMinKg};
    _maxBound = {boundText(_settings.targetMaxKg, _unit), _settings.targetMaxKg};
    auto *range = new QHBoxLayout;
    range->setSpacing(10);
    _min = sheets::numberField(_minBound.written, u"حداقل هدف"_s, unitSuffix(_unit), numberCharacters, this);
    _max = sheets::numberField(_maxBound.written, u"حداکثر هدف"_s, unitSuffix(_unit), numberCharacters, this);
    range->addWidget(_min, 1);
    range->addWidget(_max, 1);
    column->addLayout(range);

    _height = sheets::numberField(
        _settings.heightCm ? StringX::toPersianDigits(QString::number(*_settings.heightCm, 'f', 0)) : QString(),
        u"قد برای محاسبه BMI (اختیاری)"_s, u"cm"_s, numberCharacters, this);
    column->addWidget(_height);

    _error = sheets::errorLine(this);
    column->addWidget(_error);

    auto *save = new AppButton(
        AppButtonVariant::primary, u"ذخیره تنظیمات"_s, [this] { submit(); }, this);
    save->setIconName(u"check_rounded"_s);
    save->setFullWidth(true);
    column->addWidget(save);
}

void WeightGoalSheet::setError(std::optional<QString> error)
{
    sheets::setErrorLine(_error, error);
}

std::optional<double> WeightGoalSheet::boundKg(const AppTextField *field, const Bound &bound) const
{
    if (field->text().trimmed() == bound.written && !bound.written.isEmpty())
        return bound.kg;
    const std::optional<double> value = parseField(field->text());
    return value ? std::optional(unitToKilograms(*value, _unit)) : std::nullopt;
}

// Leaves the target fields alone, so a range already typed survives a change of direction.
void WeightGoalSheet::chooseMode(WeightGoalMode mode)
{
    _mode = mode;
    _modeChoice->setValue(_mode);
}

void WeightGoalSheet::changeUnit(WeightUnit unit)
{
    // Choosing the current unit again leaves typed text and any error line as they are.
    if (unit == _unit)
        return;
    // Both bounds must be read before _unit changes, because typed text is parsed in the current
    // unit. Read afterwards, a typed 70 kg would count as 70 lb, about 31.8 kg.
    const std::optional<double> lower = boundKg(_min, _minBound);
    const std::optional<double> upper = boundKg(_max, _maxBound);
    _unit = unit;
    // The new text is rounded but the kilograms beside it are not, so 70 kg shown as 154.3 lb
    // returns to exactly 70 when the unit is switched back. A bound that could not be read becomes
    // an empty field.
    _minBound = {boundText(lower, _unit), lower};
    _maxBound = {boundText(upper, _unit), upper};
    _min->setText(_minBound.written);
    _max->setText(_maxBound.written);
    sheets::setFieldUnit(_min, unitSuffix(_unit));
    sheets::setFieldUnit(_max, unitSuffix(_unit));
    _unitChoice->setSelectedId(unitId(_unit));
    setError(std::nullopt);
}

std::optional<WeightSettings> WeightGoalSheet::submit()
{
    // Emptiness is noted apart from the parsed values, since none alone could mean either a blank
    // field or unreadable text.
    const bool lowerEmpty = _min->text().trimmed().isEmpty();
    const bool upperEmpty = _max->text().trimmed().isEmpty();
    const std::optional<double> lower = boundKg(_min, _minBound);
    const std::optional<double> upper = boundKg(_max, _maxBound);
    const bool heightEmpty = _height->text().trimmed().isEmpty();
    const std::optional<double> height = parseField(_height->text());
    // The range is optional as a whole: both fields blank is accepted, one filled and one blank is
    // refused.
    if (lowerEmpty != upperEmpty) {
        setError(u"برای محدوده هدف، هر دو عدد را وارد کن."_s);
        return std::nullopt;
    }
    // The tests for none come first, so the comparison never dereferences an empty optional. Equal
    // bounds pass, which lets 70 to 70 stand for one exact target.
    if (!lowerEmpty && (!lower || !upper || *lower > *upper)) {
        setError(u"محدوده هدف معتبر نیست."_s);
        return std::nullopt;
    }
    // A height that does not read as a number is refused like one out of range.
    if (!heightEmpty && (!height || *height < 80 || *height > 250)) {
        setError(u"قد باید بین ۸۰ تا ۲۵۰ سانتی‌متر باشد."_s);
        return std::nullopt;
    }
    setError(std::nullopt);
    WeightSettings::Changes changes;
    changes.goalMode = _mode;
    changes.unit = _unit;
    changes.targetMinKg = lower;
    changes.targetMaxKg = upper;
    changes.heightCm = height;
    // Both flags are equal by now, as a half-filled range was refused above. Blank fields are
    // reported through explicit clear flags, here for the range and below for the height, beside
    // the empty optionals.
    changes.clearTargetRange = lowerEmpty && upperEmpty;
    changes.clearHeight = heightEmpty;
    const WeightSettings result = _settings.copyWith(changes);
    sheets::closeSurface(this, std::any(result));
    return result;
}

QCoro::Task<std::optional<WeightSettings>> WeightGoalSheet::show(QWidget *context, WeightSettings settings)
{
    // The builder holds its own copy of the settings and each sheet it makes gets another, so
    // edits stay inside the sheet until submit.
    std::function<QWidget *()> builder = [settings = std::move(settings)] { return new WeightGoalSheet(settings); };
    QCoro::Task<std::optional<WeightSettings>> shown =
        BottomSheetContainer::show<WeightSettings>(context, u"تنظیمات وزن"_s, std::move(builder));
    co_return co_await std::move(shown);
}

} // namespace vevuvi
