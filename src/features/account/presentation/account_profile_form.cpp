/*
 * Draws the profile form and keeps its widgets in step with AccountProfileFormModel. An edit goes
 * from a field's callback to the model, and the filtered name or derived display name comes back
 * into the fields. The _rewriting flag is set during such a write-back, so the callbacks do not
 * take it for the user's typing. submit() shows the errors of all fields and hands the values to
 * _onSubmit only when every check passes.
 */
#include "features/account/presentation/account_profile_form.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/inputs/date_time_picker.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QResizeEvent>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

AppTextField *nameField(const QString &label, const QString &hint, const QString &text, QWidget *parent)
{
    auto *field = new AppTextField(text, parent);
    field->setLabel(label);
    field->setMaxLength(AccountProfileFormModel::maxNameLength);
    // No desktop autofill: the hint is the field's accessible name.
    field->lineEdit()->setAccessibleName(hint);
    return field;
}

} // namespace

AccountProfileForm::AccountProfileForm(const std::optional<User> &user, const QString &submitLabel, QWidget *parent)
    : QWidget(parent), _model(user), _now([] { return DateTime::now(); })
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    // The fields start from the model rather than from `user`, so they show the trimmed names and
    // the display name the model worked out.
    _first = nameField(u"نام"_s, u"givenName"_s, _model.firstName(), this);
    _last = nameField(u"نام خانوادگی"_s, u"familyName"_s, _model.lastName(), this);
    _first->setValidator(
        [](const QString &text) { return AccountProfileFormModel::validatePersonName(text, u"نام"_s); });
    _last->setValidator(
        [](const QString &text) { return AccountProfileFormModel::validatePersonName(text, u"نام خانوادگی"_s); });
    _first->setOnChanged([this](const QString &text) { onNameEdited(_first, text, true); });
    _last->setOnChanged([this](const QString &text) { onNameEdited(_last, text, false); });
    // Enter moves from first name to last name to display name. The lambdas read the members when
    // they run, so _display may still be unset here.
    _first->setOnSubmitted([this](const QString &) { _last->lineEdit()->setFocus(); });
    _last->setOnSubmitted([this](const QString &) { _display->lineEdit()->setFocus(); });
    _names = new QBoxLayout(QBoxLayout::LeftToRight);
    _names->setSpacing(12);
    _names->addWidget(_first, 1);
    _names->addWidget(_last, 1);
    column->addLayout(_names);

    _display = nameField(u"نام نمایشی *"_s, u"name"_s, _model.displayName(), this);
    _display->setSupportingText(
        u"به‌طور خودکار از نام و نام خانوادگی ساخته می‌شود و قابل ویرایش است."_s);
    _display->setValidator([](const QString &text) { return AccountProfileFormModel::validateDisplayName(text); });
    // setDisplayName() marks the name as the user's own. Text written by showDisplayName() must
    // not reach it, or the first letter of a first name would stop the display name from following
    // the rest.
    _display->setOnChanged([this](const QString &text) {
        if (_rewriting)
            return;
        _model.setDisplayName(text);
    });
    _display->setOnSubmitted([this](const QString &) { _display->lineEdit()->clearFocus(); });
    column->addWidget(_display);

    _birth = new DateTimePicker(DateTimePickerMode::date, this);
    _birth->setLabel(u"تاریخ تولد"_s);
    _birth->setPlaceholder(u"روز، ماه و سال را انتخاب کنید"_s);
    _birth->setCalendarSystem(DateCalendarSystem::persian);
    _birth->setFirstDate(DateTime::local(1900, 1, 1));
    // Fixed when the form is built; submit() checks the date again with a fresh _now().
    _birth->setLastDate(_now());
    _birth->setAllowClear(true);
    _birth->setValue(_model.birthDate());
    // Only a starting point for the picker: the model holds no birth date until the user picks
    // one.
    if (!_model.birthDate())
        _birth->setInitialDate(AccountProfileFormModel::suggestedBirthDate(_now()));
    _birth->setOnChanged([this](std::optional<DateTime> date) {
        _model.setBirthDate(date);
        _birth->setValue(date);
        _birth->setErrorText(std::nullopt);
        if (!date)
            _birth->setInitialDate(AccountProfileFormModel::suggestedBirthDate(_now()));
    });
    column->addWidget(_birth);

    const auto options = AccountProfileFormModel::genderOptions();
    std::vector<int> indexes;
    // Entry 0 means no gender and stays selected when no option matches; a stored "male" selects
    // 2.
    std::optional<int> selected = 0;
    for (int i = 0; i < options.size(); ++i) {
        indexes.push_back(i);
        if (options[i].value == _model.gender())
            selected = i;
    }
    // The label lambda keeps its own copy of `options`, since the local list is gone once the
    // constructor returns.
    _gender = new AppDropdown<int>(
        indexes, [options](const int &i) { return options[i].label; }, selected,
        [this](const int &i) { chooseGender(i); }, this);
    _gender->setLabel(u"جنسیت (اختیاری)"_s);
    column->addWidget(_gender);

    _submit = new PrimaryButton(
        submitLabel, [this] { submit(); }, this);
    _submit->setFullWidth(true);
    column->addWidget(_submit);
}

AccountProfileForm::~AccountProfileForm() = default;

void AccountProfileForm::onNameEdited(AppTextField *field, const QString &text, bool first)
{
    if (_rewriting)
        return;
    if (first)
        _model.setFirstName(text);
    else
        _model.setLastName(text);
    const QString kept = first ? _model.firstName() : _model.lastName();
    if (kept != text) {
        // Moves the cursor back by the number of dropped characters. Typing 5 after "Ali" gives
        // cursor 4 and a kept text of 3, so 4 - (4 - 3) = 3, the end of "Ali". The clamp below
        // keeps the result inside the kept text.
        const int cursor = field->lineEdit()->cursorPosition() - int(text.size() - kept.size());
        _rewriting = true;
        field->setText(kept);
        field->lineEdit()->setCursorPosition(std::clamp(cursor, 0, int(kept.size())));
        _rewriting = false;
    }
    showDisplayName();
}

// Leaves the field alone when it already shows the model's text, so its cursor does not jump to
// the end for nothing.
void AccountProfileForm::showDisplayName()
{
    if (_display->text() == _model.displayName())
        return;
    _rewriting = true;
    _display->setText(_model.displayName());
    _display->lineEdit()->setCursorPosition(int(_model.displayName().size()));
    _rewriting = false;
}

// `index` is a position in genderOptions(), and one outside the list is ignored. Index 0 stores no
// gender.
void AccountProfileForm::chooseGender(int index)
{
    const auto options = AccountProfileFormModel::genderOptions();
    if (index < 0 || index >= options.size())
        return;
    _model.setGender(options[index].value);
    _gender->setValue(index);
}

// Locks the inputs together with the button, so the shown values cannot be edited and the button
// cannot be pressed again while busy.
void AccountProfileForm::setBusy(bool busy)
{
    _busy = busy;
    for (QWidget *input : std::initializer_list<QWidget *>{_first, _last, _display, _birth, _gender})
        input->setEnabled(!busy);
    _submit->setLoading(busy);
    _submit->setEnabled(!busy);
}

void AccountProfileForm::submit()
{
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    // Each result gets its own variable because a chain of && would stop at the first failing
    // field and leave the later ones without their error text.
    const bool first = _first->validate();
    const bool last = _last->validate();
    const bool display = _display->validate();
    // Runs even when a field has failed, since this call also works out the birth-date error shown
    // next; no error clears the old text.
    const std::optional<AccountProfileValues> values = _model.submit(_now());
    _birth->setErrorText(_model.birthDateError());
    if (!first || !last || !display || !values)
        return;
    if (_onSubmit)
        _onSubmit(*values);
}

void AccountProfileForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A width of exactly stackedBelowWidth keeps the names side by side. The direction is set only
    // when the width crosses the limit, not on every resize.
    const bool stacked = event->size().width() < stackedBelowWidth;
    if (stacked == _namesStacked)
        return;
    _namesStacked = stacked;
    _names->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

} // namespace vevuvi
