/*
 * Builds the sign-up page and the password reset page from design system widgets. On the sign-up
 * page, typing flows from the fields into the model, user actions make the model send events to
 * the host, and the host's changed signal leads to a full redraw from the model's view. Both
 * sign-up forms are built once and stay alive in a stack, so switching between them loses no
 * widget state. The reset page is static apart from watching the host's status for a completed
 * reset.
 */
#include "features/auth/ui/signup_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "features/auth/ui/auth_controls.h"
#include "features/auth/ui/auth_state_host.h"

#include <QBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>

namespace vevuvi {

namespace {

// AlignCenter centres both ways, so the text also sits in the middle when the layout gives the
// label extra height.
AppText *centredText(const QString &text, TypeRole role, QWidget *parent)
{
    auto *label = new AppText(text, role, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// A page frame: the bar with its title, and the card centred in a scroll area that comes in
// once a session under `motionKey`.
QWidget *framed(QWidget *page, const QString &title, AppCard *card, int maxWidth, const QString &motionKey)
{
    // Created without a parent: each widget is handed to the one that wraps it, ending at the
    // scaffold, whose parent is the page.
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(24, 24, 24, 24);
    card->setMaximumWidth(maxWidth);
    // The alignment keeps the card at its preferred size instead of stretching it across the
    // column, and the maximum width caps it on wide windows. The stretch below takes the height
    // left over, so the card stays at the top.
    column->addWidget(card, 0, Qt::AlignHCenter | Qt::AlignTop);
    column->addStretch(1);
    scroll->setWidget(inner);
    AppScaffoldOptions options;
    options.topBar = new CompactPageAppBar(title);
    auto *scaffold = new AppScaffold(new AppFirstVisibleReveal(motionKey, scroll), options, page);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold);
    return scaffold;
}

} // namespace

// The host must be non-null and already hold a state, since the model reads it during
// construction. The builders run before the first render because render touches widgets of both
// forms.
SignupPage::SignupPage(AuthStateHost *host, std::function<void()> onHaveAccount, QWidget *parent)
    : QWidget(parent), _host(host), _model(host), _onHaveAccount(std::move(onHaveAccount))
{
    setLayoutDirection(Qt::RightToLeft);
    _forms = new QStackedWidget;
    // The order fixes the stack indexes: 0 is registration, 1 is the code form. render() and
    // showsCodeForm() rely on these numbers.
    _forms->addWidget(buildRegistration());
    _forms->addWidget(buildCode());
    auto *card = new AppCard(_forms);
    card->setVariant(AppCardVariant::glass);
    card->setPadding(24);
    card->setRadius(18);
    card->setMinimumWidth(300);
    framed(this, QStringLiteral("ساخت حساب تارنل"), card, 460, QStringLiteral("auth:signup"));

    // The model clears its own copy of the code; the field holds a second copy that has to be
    // emptied with it.
    _model.setOnCodeCleared([this] { _code->setText(QString()); });
    connect(_host, &AuthStateHost::changed, this, [this] {
        // Has to run on every change, as it also records the failure and message last seen. It
        // gives a text just when that pair is new and not blank, so a change of status alone does
        // not repeat the snack bar.
        if (const std::optional<QString> text = _model.stateChanged()) {
            _lastShown = *text;
            SnackBarRequest bar;
            bar.text = *text;
            AppFeedbackMessenger::of(this).showSnackBar(bar);
        }
        // Runs with or without a message, because the status, field errors or pending challenge
        // may have changed silently.
        render();
    });
    // Fills in the labels, colours and button actions that the builders leave empty.
    render();
}

// Creates the widgets and wires their input to the model. Whatever depends on the method or on the
// machine's state, such as the identifier's label and the submit action, is left for render().
QWidget *SignupPage::buildRegistration()
{
    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(centredText(QStringLiteral("یک حساب مشترک برای همه دستگاه‌ها"),
                                  TypeRole::titleLarge, form));

    auto *segments = new QHBoxLayout;
    segments->setSpacing(8);
    _emailSegment = new SecondaryButton(
        QStringLiteral("ایمیل"), [this] { choose(SignupMethod::email); }, form);
    _emailSegment->setIconName(QStringLiteral("mail_outlined"));
    _usernameSegment = new SecondaryButton(
        QStringLiteral("نام کاربری"), [this] { choose(SignupMethod::username); }, form);
    _usernameSegment->setIconName(QStringLiteral("alternate_email_outlined"));
    segments->addWidget(_emailSegment);
    segments->addWidget(_usernameSegment);
    column->addLayout(segments);

    _displayName = new AppTextField(QString(), form);
    _displayName->setLabel(QStringLiteral("نام نمایشی"));
    _displayName->setPrefixIcon(QStringLiteral("person_outline_rounded"));
    _displayName->lineEdit()->setAccessibleDescription(QStringLiteral("name"));
    // textChanged also fires for text set from code, unlike textEdited, so the model follows the
    // field either way. Submitting reads the model and not the widgets.
    connect(_displayName->lineEdit(), &QLineEdit::textChanged, this,
            [this](const QString &t) { _model.displayName = t; });
    // Enter walks through the fields in order. _identifier is read when the callback runs, so it
    // may be created further down.
    _displayName->setOnSubmitted([this](const QString &) { _identifier->lineEdit()->setFocus(); });
    column->addWidget(_displayName);

    _identifier = new AppTextField(QString(), form);
    connect(_identifier->lineEdit(), &QLineEdit::textChanged, this,
            [this](const QString &t) { _model.identifier = t; });
    _identifier->setOnSubmitted([this](const QString &) { _password->lineEdit()->setFocus(); });
    column->addWidget(_identifier);

    _password = new PasswordField(QStringLiteral("رمز عبور"), form);
    connect(_password->lineEdit(), &QLineEdit::textChanged, this, [this](const QString &t) { _model.password = t; });
    // Enter does not pass through the submit button, whose action render() removes while a request
    // runs, so the same condition is checked here to avoid a second submission.
    _password->setOnSubmitted([this](const QString &) {
        if (_host->state().status != AuthStatus::submitting)
            _model.submit();
    });
    column->addWidget(_password);

    auto *hint = new AppText(
        QStringLiteral(
            "رمز عبور باید بین ۱۵ تا ۱۲۸ نویسه باشد؛ یک عبارت طولانی و به‌یادماندنی انتخاب کن."),
        TypeRole::bodySmall, form);
    hint->setMuted(true);
    column->addWidget(hint);

    // Label and action come from render(): the label depends on the method and the action is empty
    // while submitting.
    _submit = new PrimaryButton(QString(), {}, form);
    column->addWidget(_submit);
    _haveAccount = new AppTextButton(
        QStringLiteral("قبلاً حساب ساخته‌ام"),
        [this] {
            // Calling an empty std::function throws, so a page built without this callback ignores
            // the click.
            if (_onHaveAccount)
                _onHaveAccount();
        },
        form);
    column->addWidget(_haveAccount);
    return form;
}

// Builds the form for the mailed code. The intro and lifetime texts stay blank until a challenge
// is pending, and the three buttons get their actions in render().
QWidget *SignupPage::buildCode()
{
    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(new AppIconView(QStringLiteral("mark_email_read_outlined"), 56, form), 0, Qt::AlignHCenter);
    column->addWidget(centredText(QStringLiteral("تأیید ایمیل"), TypeRole::titleLarge, form));
    _codeIntro = centredText(QString(), TypeRole::bodyMedium, form);
    column->addWidget(_codeIntro);
    // Six places, matching the six-digit code that the model's intro text announces.
    _code = new AuthOtpCodeField(6, form);
    _code->setOnChanged([this](const QString &t) { _model.code = t; });
    // Completing the code verifies it without a button press. verify() sends the model's copy and
    // not this argument, so the change callback above must already have stored the last digit.
    _code->setOnCompleted([this](const QString &) { _model.verify(); });
    column->addWidget(_code);
    _lifetime = centredText(QString(), TypeRole::bodySmall, form);
    _lifetime->setMuted(true);
    column->addWidget(_lifetime);
    _verify = new PrimaryButton(QStringLiteral("تأیید و ادامه"), {}, form);
    column->addWidget(_verify);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    _resend = new AppTextButton(QStringLiteral("ارسال دوباره کد"), {}, form);
    // Both buttons keep their natural width, so the stretches at either end can centre the pair.
    _resend->setFullWidth(false);
    _editEmail = new AppTextButton(QStringLiteral("اصلاح ایمیل"), {}, form);
    _editEmail->setFullWidth(false);
    row->addWidget(_resend);
    row->addWidget(_editEmail);
    row->addStretch(1);
    column->addLayout(row);
    return form;
}

// Answers from the stack, so it tells what the last render() drew and not what the machine's state
// has become since.
bool SignupPage::showsCodeForm() const
{
    return _forms->currentIndex() == 1;
}

// The chosen method is kept in the model and not in the machine's state, so the page is redrawn
// here without waiting for a changed signal.
void SignupPage::choose(SignupMethod method)
{
    _model.setMethod(method);
    render();
}

// Copies one view snapshot onto the widgets of both forms, including the hidden one, so a form is
// up to date when it appears. It does not write to the text inputs, so what the user typed
// survives each redraw.
void SignupPage::render()
{
    const SignupView v = _model.view();
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    _forms->setCurrentIndex(v.codeForm ? 1 : 0);
    // Styles one method button. The selected one gets the primary colour, the other the variant
    // colour or, where the theme has none, the plain surface text colour. While submitting, the
    // button is disabled and its action removed as well.
    auto segment = [&](AppButton *button, SignupMethod method) {
        const bool selected = v.method == method;
        button->setColors(std::nullopt, selected ? scheme.primary : scheme.onSurfaceVariant.value_or(scheme.onSurface));
        button->setEnabled(v.methodEnabled);
        button->setAction(v.methodEnabled ? std::function<void()>([this, method] { choose(method); })
                                          : std::function<void()>{});
    };
    segment(_emailSegment, SignupMethod::email);
    segment(_usernameSegment, SignupMethod::username);
    _displayName->setErrorText(v.displayNameError);
    _identifier->setLabel(v.identifierLabel);
    _identifier->setPrefixIcon(v.identifierIcon);
    // The description follows the method along with the label and icon, so assistive tools hear
    // the kind of value now expected.
    _identifier->lineEdit()->setAccessibleDescription(v.method == SignupMethod::email ? QStringLiteral("email")
                                                                                      : QStringLiteral("username"));
    _identifier->setErrorText(v.identifierError);
    _password->setErrorText(v.passwordError);
    _submit->setLabel(v.submitLabel);
    _submit->setLoading(v.submitting);
    // An empty action while submitting keeps a second click from sending the form again; the next
    // render after the request restores it.
    _submit->setAction(v.submitting ? std::function<void()>{} : std::function<void()>([this] { _model.submit(); }));

    _codeIntro->setText(v.codeIntro);
    _code->setFieldEnabled(v.codeEnabled);
    _code->setErrorText(v.codeError);
    _lifetime->setText(v.lifetimeText);
    _verify->setLoading(v.submitting);
    _verify->setAction(v.submitting ? std::function<void()>{} : std::function<void()>([this] { _model.verify(); }));
    // Resending and editing the address share one condition. The model checks the status again in
    // both methods, so a call that does not come from these buttons is held back too.
    _resend->setAction(v.secondaryActionsEnabled ? std::function<void()>([this] { _model.resend(); })
                                                 : std::function<void()>{});
    _editEmail->setAction(v.secondaryActionsEnabled ? std::function<void()>([this] { _model.editEmail(); })
                                                    : std::function<void()>{});
}

// The status at construction is the starting point, so a page opened while the machine already
// stands at passwordReset does not run onReset at once. The host must be non-null, as it is read
// in the initialiser list.
ResetPasswordPage::ResetPasswordPage(AuthStateHost *host, std::function<void()> onReset, QWidget *parent)
    : QWidget(parent), _host(host), _onReset(std::move(onReset)), _lastStatus(host->state().status)
{
    setLayoutDirection(Qt::RightToLeft);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(
        centredText(QStringLiteral("Backend تارنل هنوز endpoint امن بازیابی رمز عبور را ارائه نکرده است؛ این صفحه تا "
                                   "اضافه‌شدن قرارداد واقعی غیرفعال می‌ماند."),
                    TypeRole::bodyMedium, content));
    _email = new AppTextField(QString(), content);
    _email->setLabel(QStringLiteral("ایمیل"));
    _email->setErrorText(host->state().fieldErrors.value(QStringLiteral("email")));
    _email->setEnabled(false);
    column->addWidget(_email);
    _password = new PasswordField(QStringLiteral("رمز جدید"), content);
    _password->setErrorText(host->state().fieldErrors.value(QStringLiteral("password")));
    // This field is made inert piece by piece and not disabled: mouse events pass through it and
    // its children, neither the wrapper nor its inner line edit takes focus, and the line is
    // read-only. Focus policy belongs to a single widget, hence the two calls.
    _password->setAttribute(Qt::WA_TransparentForMouseEvents);
    _password->setFocusPolicy(Qt::NoFocus);
    _password->lineEdit()->setFocusPolicy(Qt::NoFocus);
    _password->lineEdit()->setReadOnly(true);
    // The field still counts as enabled, so the dimmed look has to be applied by hand. The widget
    // takes ownership of the effect.
    auto *faded = new QGraphicsOpacityEffect(_password);
    faded->setOpacity(0.55);
    _password->setGraphicsEffect(faded);
    column->addWidget(_password);
    // The empty action is never replaced on this page, so a click sends nothing.
    _button = new PrimaryButton(QStringLiteral("بازیابی رمز فعلاً در دسترس نیست"), {}, content);
    column->addWidget(_button);
    auto *card = new AppCard(content);
    card->setVariant(AppCardVariant::surface);
    card->setPadding(24);
    card->setMinimumWidth(300);
    framed(this, QStringLiteral("تغییر رمز عبور"), card, 440, QStringLiteral("auth:reset-password"));
    connect(_host, &AuthStateHost::changed, this, [this] {
        const AuthStatus status = _host->state().status;
        // Reacts to the step into passwordReset and not to the status itself: submitting then
        // passwordReset runs the callback once, and a further change that is still passwordReset
        // does not.
        if (status == AuthStatus::passwordReset && _lastStatus != AuthStatus::passwordReset && _onReset)
            _onReset();
        _lastStatus = status;
    });
}

} // namespace vevuvi
