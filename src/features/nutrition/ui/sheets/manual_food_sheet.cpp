/*
 * Builds the form for a hand-typed food and turns its fields into a ManualFoodDraft. show() opens
 * the form in a bottom sheet and waits; submit() reads the fields through draft(), asks
 * manualFoodRefusal for an objection, and either shows that or closes the surface with the draft,
 * which show() then returns. Unit and meal live in members that the two dropdowns keep current,
 * while the other values are read from the text fields only when a draft is made.
 */
#include "features/nutrition/ui/sheets/manual_food_sheet.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/typography/app_text.h"
#include "features/nutrition/domain/manual_food_rules.h"
#include "features/nutrition/ui/nutrition_view_rules.h"
#include "features/water_weight/ui/health_sheet_parts.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>

#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace view = nutrition_view;
namespace sheets = health_sheets;

namespace {

// The pattern matches any single character, line breaks included, so it excludes nothing; making
// sense of the text is left to draft(). It is static, so the calories and macro fields share one
// compiled expression.
AppTextField *anyNumberField(const QString &label, const QString &unit, QWidget *parent)
{
    static const QRegularExpression anything(u"."_s, QRegularExpression::DotMatchesEverythingOption);
    return sheets::numberField(QString(), label, unit, anything, parent);
}

} // namespace

ManualFoodSheet::ManualFoodSheet(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"manualFoodSheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 0, 8, 8);
    column->setSpacing(12);

    _name = new AppTextField;
    _name->setLabel(u"نام غذا"_s);
    _name->setMaxLength(120);
    column->addWidget(_name);

    auto *amountRow = new QHBoxLayout;
    amountRow->setSpacing(10);
    // Digits of the three sets and the three decimal marks (ascii-digits).
    _amount = sheets::numberField(u"۱"_s, u"مقدار"_s, QString(), QRegularExpression(u"[0-9۰-۹٠-٩.,٫]"_s), this);
    _amount->setHint(u"مثلاً ۸ یا ۱٫۵"_s);
    amountRow->addWidget(_amount, 1);
    // _unit already holds its default here, because member initializers run before the constructor
    // body; it is the first entry of units, so the box starts on a listed choice.
    _unitBox = new AppDropdown<QString>(
        std::vector<QString>(units.cbegin(), units.cend()), [](const QString &u) { return u; }, _unit,
        [this](const QString &u) { chooseUnit(u); });
    _unitBox->setLabel(u"واحد"_s);
    amountRow->addWidget(_unitBox, 1, Qt::AlignTop);
    column->addLayout(amountRow);

    _calories = anyNumberField(u"کالری"_s, u"kcal"_s, this);
    _calories->setHint(u"اختیاری اگر ماکروها را وارد می‌کنی"_s);
    column->addWidget(_calories);

    auto *macros = new QHBoxLayout;
    macros->setSpacing(10);
    _protein = anyNumberField(u"پروتئین"_s, u"g"_s, this);
    _carbohydrate = anyNumberField(u"کربوهیدرات"_s, u"g"_s, this);
    _fat = anyNumberField(u"چربی"_s, u"g"_s, this);
    for (AppTextField *field : {_protein, _carbohydrate, _fat})
        macros->addWidget(field, 1);
    column->addLayout(macros);

    auto *note = new AppText(
        u"اگر کالری را خالی بگذاری، از مجموع ماکروها محاسبه می‌شود."_s,
        TypeRole::bodySmall);
    note->setMuted(true);
    column->addWidget(note);

    _mealBox = new AppDropdown<MealType>(
        {MealType::breakfast, MealType::snack, MealType::lunch, MealType::afternoonSnack, MealType::dinner,
         MealType::other},
        [](const MealType &m) { return mealTypeLabel(m); }, _meal, [this](const MealType &m) { chooseMeal(m); });
    _mealBox->setLabel(u"وعده"_s);
    column->addWidget(_mealBox);

    _error = sheets::errorLine(this);
    column->addWidget(_error);
    _submit = new AppButton(AppButtonVariant::primary, u"ثبت غذا"_s, [this] { submit(); });
    _submit->setIconName(u"add_rounded"_s);
    _submit->setObjectName(u"manualFoodSubmit"_s);
    column->addWidget(_submit);
}

void ManualFoodSheet::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The zero timer delays the focus request until control returns to the event loop, after this
    // show event is handled. The line edit is the receiver, so the call is dropped if it is
    // destroyed first.
    QTimer::singleShot(0, _name->lineEdit(), qOverload<>(&QWidget::setFocus));
}

// Sets the member as well as the box, so a call from code and a pick by the user leave both
// agreeing; draft() reads only the member.
void ManualFoodSheet::chooseUnit(const QString &unit)
{
    _unit = unit;
    _unitBox->setValue(unit);
}

void ManualFoodSheet::chooseMeal(MealType meal)
{
    _meal = meal;
    _mealBox->setValue(meal);
}

ManualFoodDraft ManualFoodSheet::draft() const
{
    // Calories that yield no number become 0, whereas a macro that yields none stays nullopt, so a
    // macro left out remains distinct from one of zero grams.
    return ManualFoodDraft{
        .name = _name->text(),
        .calories = view::parseLocalizedDouble(_calories->text()).value_or(0),
        .meal = _meal,
        .amountDescription = view::manualAmountDescription(_amount->text(), _unit),
        .protein = view::parseLocalizedDouble(_protein->text()),
        .carbohydrate = view::parseLocalizedDouble(_carbohydrate->text()),
        .fat = view::parseLocalizedDouble(_fat->text()),
    };
}

std::optional<ManualFoodDraft> ManualFoodSheet::submit()
{
    const ManualFoodDraft values = draft();
    // Only the name, calories and macros are judged; the meal and amount text cannot cause a
    // refusal.
    const std::optional<QString> refusal = manualFoodRefusal(ManualFoodInput{
        .name = values.name,
        .calories = values.calories,
        .protein = values.protein,
        .carbohydrate = values.carbohydrate,
        .fat = values.fat,
    });
    // Runs before the test so that an accepted attempt also replaces the message of an earlier
    // refused one.
    sheets::setErrorLine(_error, refusal);
    if (refusal)
        return std::nullopt;
    // The any must hold exactly a ManualFoodDraft, the type show() asks the container for. It
    // takes a copy, so values can still be returned afterwards.
    sheets::closeSurface(this, std::any(values));
    return values;
}

QCoro::Task<std::optional<ManualFoodDraft>> ManualFoodSheet::show(QWidget *context)
{
    std::function<QWidget *()> builder = [] { return static_cast<QWidget *>(new ManualFoodSheet); };
    QCoro::Task<std::optional<ManualFoodDraft>> shown =
        BottomSheetContainer::show<ManualFoodDraft>(context, u"ثبت دستی غذا"_s, std::move(builder));
    co_return co_await std::move(shown);
}

} // namespace vevuvi
