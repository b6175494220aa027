#pragma once

#include "features/auth/ui/login_page_model.h"

#include <QWidget>

class QLineEdit;
class QScrollArea;
class QBoxLayout;

namespace vevuvi {

class AppFirstVisibleReveal;
class AppMotionController;
class AppMotionEffect;
class AppMotionPresence;
class AppText;
class AppTextButton;
class AppTextField;
class AuthGradientButton;
class AuthMethodButton;
class AuthOtpCodeField;
class AuthStateHost;
class GoogleSignInEntryButton;
class LoginStepStack;
class VevuviBrandMark;

// A failure (error style) or a success message (primary style) at the top of a step.
class AuthInlineFeedback : public QWidget {
    Q_OBJECT

public:
    explicit AuthInlineFeedback(QWidget *parent = nullptr);
    // Wraps the box in a block that grows in and collapses (150 ms) as messages come and go;
    // returns the block to place in a layout.
    AppMotionPresence *inPresence(QWidget *parent);
    AppMotionPresence *presence() const noexcept { return _presence; }
    void show(const std::optional<LoginFeedback> &feedback);
    // The message shown; empty when none is.
    QString text() const;
    bool isError() const noexcept { return _error; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AppText *_text;
    AppMotionPresence *_presence = nullptr;
    QString _icon;
    bool _error = false;
    bool _shown = false;
};

// The sign-in screen: choose Google or the phone, enter the number, enter the code. Draws the
// state machine's state and sends it events; it never navigates.
class LoginPage : public QWidget {
    Q_OBJECT

public:
    explicit LoginPage(AuthStateHost *host, QWidget *parent = nullptr);
    ~LoginPage() override;

    LoginPageModel &model() noexcept { return _model; }
    const LoginLayout &currentLayout() const noexcept { return _layout; }
    // Back pressed: steps back a stage; true when the page may be closed.
    bool requestBack();
    // Draws the model again (after a change made through model()).
    void refresh() { render(); }

    QWidget *brandPanel() const noexcept { return _brandPanel; }
    QWidget *mobileHeader() const noexcept { return _mobileHeader; }
    QWidget *authPanel() const noexcept { return _authPanel; }
    QLineEdit *phoneEdit() const;
    AuthOtpCodeField *codeField() const noexcept { return _codeField; }
    AppTextField *phoneField() const noexcept { return _phoneField; }
    AuthGradientButton *requestButton() const noexcept { return _requestButton; }
    AuthGradientButton *verifyButton() const noexcept { return _verifyButton; }
    GoogleSignInEntryButton *googleButton() const noexcept { return _googleButton; }
    AuthMethodButton *phoneMethodButton() const noexcept { return _phoneButton; }
    AuthInlineFeedback *methodsFeedback() const noexcept { return _methodsFeedback; }
    // The entrance of the page and the switch between stages (0 … 1 through the switch).
    AppFirstVisibleReveal *reveal() const noexcept { return _reveal; }
    AppMotionController *stageDriver() const noexcept { return _stageDriver; }
    AppMotionEffect *stepEffect() const noexcept { return _stepEffect; }
    AppMotionEffect *headingEffect() const noexcept { return _headingEffect; }
    QWidget *steps() const noexcept;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *buildMethods();
    QWidget *buildPhone();
    QWidget *buildOtp();
    void render();
    void relayout();
    void syncTexts();
    void applyFocus(LoginPageModel::Focus focus);
    void playStageChange(bool forward);
    void applyStageFrame();

    AuthStateHost *_host;
    LoginPageModel _model;
    LoginLayout _layout;
    bool _syncing = false;

    QScrollArea *_scroll = nullptr;
    AppFirstVisibleReveal *_reveal = nullptr;
    AppMotionController *_stageDriver = nullptr;
    AppMotionEffect *_stepEffect = nullptr;
    AppMotionEffect *_headingEffect = nullptr;
    AppMotionEffect *_brandLineEffect = nullptr;
    bool _stageForward = true;
    QWidget *_background = nullptr;
    QWidget *_content = nullptr;
    QBoxLayout *_row = nullptr;
    QWidget *_mobileHeader = nullptr;
    VevuviBrandMark *_mobileMark = nullptr;
    QWidget *_headerGap = nullptr;
    QWidget *_brandPanel = nullptr;
    AppText *_brandLine = nullptr;
    QWidget *_authPanel = nullptr;
    AppText *_title = nullptr;
    AppText *_subtitle = nullptr;
    LoginStepStack *_steps = nullptr;

    AuthInlineFeedback *_methodsFeedback = nullptr;
    GoogleSignInEntryButton *_googleButton = nullptr;
    AuthMethodButton *_phoneButton = nullptr;

    AuthInlineFeedback *_phoneFeedback = nullptr;
    AppTextField *_phoneField = nullptr;
    AuthGradientButton *_requestButton = nullptr;
    AppTextButton *_backToMethods = nullptr;

    AuthInlineFeedback *_otpFeedback = nullptr;
    AuthOtpCodeField *_codeField = nullptr;
    QWidget *_expiryIcon = nullptr;
    AppText *_expiry = nullptr;
    AppText *_attempts = nullptr;
    AuthGradientButton *_verifyButton = nullptr;
    AppTextButton *_resendButton = nullptr;
    AppText *_resendPill = nullptr;
    AppTextButton *_editPhone = nullptr;
};

} // namespace vevuvi
