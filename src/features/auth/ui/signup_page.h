/*
 * Declares the two account pages that sit beside sign-in. Each works over a host it is given and
 * does not delete itself. The sign-up page holds its model by value and leaves decisions about
 * content and events to it, while the reset page keeps just the last status, to notice a completed
 * reset. The accessors expose the live child widgets, which stay owned by the page.
 */
#pragma once

#include "features/auth/ui/signup_page_model.h"

#include <QWidget>

#include <functional>

class QStackedWidget;

namespace vevuvi {

// Forward declarations are enough for the pointer members; the model is held by value and needs
// its full header.
class AppButton;
class AppText;
class AppTextButton;
class AppTextField;
class AuthOtpCodeField;
class AuthStateHost;
class PasswordField;
class PrimaryButton;

// Account creation: the registration form (e-mail or user name) and, for e-mail, the code form.
class SignupPage : public QWidget {
    Q_OBJECT

public:
    SignupPage(AuthStateHost *host, std::function<void()> onHaveAccount, QWidget *parent = nullptr);

    // Mutable access: a text written here directly does not appear in the fields, since text flows
    // from the fields to the model.
    SignupPageModel &model() noexcept { return _model; }
    bool showsCodeForm() const;
    AppTextField *displayNameField() const noexcept { return _displayName; }
    AppTextField *identifierField() const noexcept { return _identifier; }
    PasswordField *passwordField() const noexcept { return _password; }
    AuthOtpCodeField *codeField() const noexcept { return _code; }
    AppButton *emailSegment() const noexcept { return _emailSegment; }
    AppButton *usernameSegment() const noexcept { return _usernameSegment; }
    PrimaryButton *submitButton() const noexcept { return _submit; }
    PrimaryButton *verifyButton() const noexcept { return _verify; }
    AppTextButton *resendButton() const noexcept { return _resend; }
    AppTextButton *editEmailButton() const noexcept { return _editEmail; }
    AppTextButton *haveAccountButton() const noexcept { return _haveAccount; }
    // The last message shown through the feedback messenger.
    const QString &lastShownMessage() const noexcept { return _lastShown; }

private:
    QWidget *buildRegistration();
    QWidget *buildCode();
    void render();
    void choose(SignupMethod method);

    // Borrowed: it must stay valid as long as the page handles events, because the model keeps
    // using it too.
    AuthStateHost *_host;
    SignupPageModel _model;
    // May be empty; the button then does nothing.
    std::function<void()> _onHaveAccount;
    QString _lastShown;
    // Index 0 is the registration form, 1 the code form.
    QStackedWidget *_forms = nullptr;
    // The widget pointers below are set while the constructor builds the forms, and the Qt parent
    // tree deletes the widgets.
    AppButton *_emailSegment = nullptr;
    AppButton *_usernameSegment = nullptr;
    AppTextField *_displayName = nullptr;
    AppTextField *_identifier = nullptr;
    PasswordField *_password = nullptr;
    PrimaryButton *_submit = nullptr;
    AppTextButton *_haveAccount = nullptr;
    AppText *_codeIntro = nullptr;
    AuthOtpCodeField *_code = nullptr;
    AppText *_lifetime = nullptr;
    PrimaryButton *_verify = nullptr;
    AppTextButton *_resend = nullptr;
    AppTextButton *_editEmail = nullptr;
};

// The password recovery placeholder: every input disabled, nothing sent.
class ResetPasswordPage : public QWidget {
    Q_OBJECT

public:
    ResetPasswordPage(AuthStateHost *host, std::function<void()> onReset, QWidget *parent = nullptr);
    AppTextField *emailField() const noexcept { return _email; }
    PasswordField *passwordField() const noexcept { return _password; }
    PrimaryButton *button() const noexcept { return _button; }

private:
    AuthStateHost *_host;
    std::function<void()> _onReset;
    // Status at the previous change, compared with the new one so that onReset runs on entering
    // passwordReset.
    AuthStatus _lastStatus;
    AppTextField *_email = nullptr;
    PasswordField *_password = nullptr;
    PrimaryButton *_button = nullptr;
};

} // namespace vevuvi
