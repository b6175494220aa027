#pragma once

#include "features/account/presentation/account_profile_form_model.h"

#include <QWidget>

#include <functional>

class QBoxLayout;

namespace vevuvi {

class AppTextField;
class DateTimePicker;
class PrimaryButton;
template <typename T>
class AppDropdown;

// The profile form: names, display name, birth date and gender over AccountProfileFormModel.
// What the user typed survives a new user; only the constructor's user fills the fields.
class AccountProfileForm : public QWidget {
    Q_OBJECT

public:
    static constexpr int stackedBelowWidth = 430;

    using SubmitCallback = std::function<void(const AccountProfileValues &)>;

    AccountProfileForm(const std::optional<User> &user, const QString &submitLabel, QWidget *parent = nullptr);
    ~AccountProfileForm() override;

    void setOnSubmit(SubmitCallback onSubmit) { _onSubmit = std::move(onSubmit); }
    // Disables every input and the button, and turns the button's busy indicator.
    void setBusy(bool busy);
    bool isBusy() const noexcept { return _busy; }
    // The local time the checks compare with; the machine's clock by default.
    void setNow(std::function<DateTime()> now) { _now = std::move(now); }

    const AccountProfileFormModel &model() const noexcept { return _model; }
    bool namesStacked() const noexcept { return _namesStacked; }
    AppTextField *firstNameField() const noexcept { return _first; }
    AppTextField *lastNameField() const noexcept { return _last; }
    AppTextField *displayNameField() const noexcept { return _display; }
    DateTimePicker *birthDateField() const noexcept { return _birth; }
    PrimaryButton *submitButton() const noexcept { return _submit; }
    void chooseGender(int index);
    void submit();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void onNameEdited(AppTextField *field, const QString &text, bool first);
    void showDisplayName();

    AccountProfileFormModel _model;
    SubmitCallback _onSubmit;
    std::function<DateTime()> _now;
    QBoxLayout *_names = nullptr;
    AppTextField *_first = nullptr;
    AppTextField *_last = nullptr;
    AppTextField *_display = nullptr;
    DateTimePicker *_birth = nullptr;
    AppDropdown<int> *_gender = nullptr;
    PrimaryButton *_submit = nullptr;
    bool _busy = false;
    bool _rewriting = false;
    bool _namesStacked = false;
};

} // namespace vevuvi
