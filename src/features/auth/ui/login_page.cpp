/*
 * Builds the sign-in page's widgets once and afterwards refreshes them from a LoginView snapshot
 * taken from the model. Input travels from a field or button to the model, which sends events to
 * the host; the host's changed() comes back through stateChanged() and then render(). The model
 * can also rewrite the typed texts or ask for focus through two callbacks, and a flag keeps such
 * rewrites from being read as typing. Moves that change the model's own stage are followed by a
 * direct render(), because they need not wait for a signal from the host.
 */
#include "features/auth/ui/login_page.h"

#include "core/design_system/branding/vevuvi_brand_mark.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/motion/app_motion_controller.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_effect.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/motion/app_motion_presence.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/display_text.h"
#include "core/extensions/string_x.h"
#include "features/auth/ui/auth_controls.h"
#include "features/auth/ui/auth_digits_validator.h"
#include "features/auth/ui/auth_state_host.h"

#include <QAction>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>

namespace vevuvi {

using namespace std::chrono_literals;

namespace {

// The stage switch: the heading, the brand line and the step come in over this time.
constexpr auto stageSwitch = 330ms;
// How far to the side a step starts, as a share of its width.
constexpr double stageSlide = 0.07;

// A stack of pages as tall as the page shown (a plain stacked layout takes its tallest page).
class CurrentPageLayout : public QStackedLayout {
public:
    using QStackedLayout::QStackedLayout;
    // The four size queries look at the current page alone. With no page yet they answer with an
    // invalid size, false or -1, which Qt's layouts read as "no preference".
    QSize sizeHint() const override { return current() ? current()->sizeHint() : QSize(); }
    QSize minimumSize() const override { return current() ? current()->minimumSizeHint() : QSize(); }
    bool hasHeightForWidth() const override { return current() && current()->hasHeightForWidth(); }
    int heightForWidth(int width) const override
    {
        if (!current())
            return -1;
        return current()->layout() ? current()->layout()->totalHeightForWidth(width) : current()->heightForWidth(width);
    }

private:
    QWidget *current() const { return currentWidget(); }
};

} // namespace

// The widget around the three steps. It stays outside the unnamed namespace because the header
// forward-declares it for the _steps member.
class LoginStepStack : public QWidget {
public:
    LoginStepStack() : _pages(new CurrentPageLayout(this))
    {
        // The stack's height depends on which page is current, so a page change has to start a new
        // layout pass; without it the surrounding layout could keep the previous step's height.
        connect(_pages, &QStackedLayout::currentChanged, this, [this] { _pages->invalidate(); });
    }
    void addWidget(QWidget *page) { _pages->addWidget(page); }
    int currentIndex() const { return _pages->currentIndex(); }
    void setCurrentIndex(int index) { _pages->setCurrentIndex(index); }

private:
    CurrentPageLayout *_pages;
};

namespace {

AppText *centred(const QString &text, TypeRole role, QWidget *parent)
{
    auto *label = new AppText(text, role, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// ---- AuthInlineFeedback

AuthInlineFeedback::AuthInlineFeedback(QWidget *parent) : QWidget(parent)
{
    // The icon is painted at the start edge; the spacing keeps the text clear of it on either
    // side (a box layout mirrors its items, not its margins).
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(0);
    // Margin 14 plus spacing 26 starts the text 40 px from the edge. The icon painted in
    // paintEvent() covers 14 to 34, which leaves a gap of 6.
    row->addSpacing(26);
    _text = new AppText(QString(), TypeRole::bodyMedium, this);
    row->addWidget(_text, 1);
    hide();
}

// Hands control of the visibility to a presence block. From then on show() drives the block and
// leaves the box's own visibility alone.
AppMotionPresence *AuthInlineFeedback::inPresence(QWidget *parent)
{
    AppMotionPresence::Options options;
    options.duration = AppMotionDurations::quick;
    _presence = new AppMotionPresence(_shown, this, options, parent);
    // The constructor hid the box; it has to be visible again inside the block, or the block would
    // open around nothing.
    setVisible(true);
    return _presence;
}

// Takes the name of QWidget::show() and hides that overload for callers of this class, which is
// why visibility is changed through setVisible() here. Missing feedback and feedback with an empty
// text are treated alike: nothing is shown.
void AuthInlineFeedback::show(const std::optional<LoginFeedback> &feedback)
{
    _shown = feedback && !feedback->text.isEmpty();
    if (!_shown) {
        // Inside a presence the last message stays written while its block collapses.
        if (_presence) {
            // _error and _icon are left as they were too, so the collapsing box keeps its colour
            // and icon along with its words.
            _presence->setPresent(false);
            return;
        }
        _text->setText(QString());
        setVisible(false);
        return;
    }
    _error = feedback->isError;
    _icon = _error ? QStringLiteral("info_outline_rounded") : QStringLiteral("check_circle_outline_rounded");
    const AppColorScheme &scheme = schemeOf(this);
    _text->setColor(_error ? scheme.error : scheme.primary);
    _text->setText(feedback->text);
    if (_presence)
        _presence->setPresent(true);
    else
        setVisible(true);
    // The frame, the tint and the icon are drawn by paintEvent(), not by the label, so a change of
    // tone needs its own repaint.
    update();
}

// Goes by _shown and not by the label, because the label still holds the old message while the
// block collapses.
QString AuthInlineFeedback::text() const
{
    return _shown ? _text->text() : QString();
}

void AuthInlineFeedback::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppColorScheme &scheme = schemeOf(this);
    const QColor tone = _error ? scheme.error : scheme.primary;
    p.setPen(QPen(withOpacity(tone, 0.3), 1));
    p.setBrush(withOpacity(tone, 0.08));
    // The inset of half a pixel puts the centre of the 1 px outline on the middle of the edge
    // pixels, so the line is not cut off by the widget's bounds.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Painted coordinates are not mirrored by Qt, so the start edge is worked out by hand. In a
    // box 300 wide the icon begins at x = 266 for right to left and at 14 for left to right.
    const QRectF icon(rtl ? width() - 14 - 20 : 14, (height() - 20) / 2.0, 20, 20);
    AppIcons::paint(p, icon, _icon, tone);
}

// ---- LoginPage

LoginPage::LoginPage(AuthStateHost *host, QWidget *parent) : QWidget(parent), _host(host), _model(host)
{
    // Set before anything is built: buildPhone() passes the page to the directional icon, and
    // applyStageFrame() reads its direction to choose the side a step comes from.
    setLayoutDirection(Qt::RightToLeft);
    // Created first, so in Qt's sibling order it lies beneath what follows. It is in no layout;
    // resizeEvent() gives it its geometry, as it does for the reveal.
    _background = new AuthAmbientBackground(this);
    _scroll = new QScrollArea(this);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    _scroll->viewport()->setAutoFillBackground(false);
    _reveal = new AppFirstVisibleReveal(QStringLiteral("auth:login"), _scroll, this);

    _content = new QWidget;
    _content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(_content);
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(0);
    // Pairs with the stretch at the end of the column. The two share the spare height and so
    // centre the content, and they give way when the content needs all the room.
    column->addStretch(1);

    _mobileHeader = new QWidget(_content);
    auto *header = new QVBoxLayout(_mobileHeader);
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(8);
    _mobileMark = new VevuviBrandMark(92, _mobileHeader);
    header->addWidget(_mobileMark, 0, Qt::AlignHCenter);
    header->addWidget(centred(QStringLiteral("تارنل"), TypeRole::headlineSmall, _mobileHeader));
    auto *tagline = centred(QStringLiteral("تمرکز بیشتر، آرامش ذهن، زندگی بهتر"), TypeRole::bodyMedium, _mobileHeader);
    tagline->setMuted(true);
    header->addWidget(tagline);
    column->addWidget(_mobileHeader);
    // A widget instead of a layout spacing, so that relayout() can change its height and hide it
    // together with the mobile header.
    _headerGap = new QWidget(_content);
    _headerGap->setFixedHeight(42);
    column->addWidget(_headerGap);

    // Brand and form in a row laid out left to right in every text direction.
    auto *rowHost = new QWidget(_content);
    rowHost->setLayoutDirection(Qt::LeftToRight);
    _row = new QHBoxLayout(rowHost);
    _row->setContentsMargins(0, 0, 0, 0);
    _row->setSpacing(72);

    _brandPanel = new QWidget(rowHost);
    // A child inherits its parent's direction unless it has its own, so the Persian panels must
    // leave the row's left-to-right setting explicitly.
    _brandPanel->setLayoutDirection(Qt::RightToLeft);
    _brandPanel->setMaximumWidth(430);
    auto *brand = new QVBoxLayout(_brandPanel);
    brand->setSpacing(12);
    brand->addWidget(new VevuviBrandMark(108, _brandPanel), 0, Qt::AlignHCenter);
    brand->addWidget(centred(QStringLiteral("تارنل"), TypeRole::headlineMedium, _brandPanel));
    brand->addWidget(centred(QStringLiteral("تمرکز بیشتر، آرامش ذهن، زندگی بهتر"), TypeRole::titleMedium, _brandPanel));
    _brandLine = centred(QString(), TypeRole::bodyLarge, _brandPanel);
    _brandLine->setMuted(true);
    _brandLineEffect = new AppMotionEffect(_brandLine);
    _brandLine->setGraphicsEffect(_brandLineEffect);
    brand->addWidget(_brandLine);

    _authPanel = new QWidget(rowHost);
    _authPanel->setLayoutDirection(Qt::RightToLeft);
    _authPanel->setMaximumWidth(500);
    auto *panel = new QVBoxLayout(_authPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(8);
    auto *heading = new QWidget(_authPanel);
    auto *headingColumn = new QVBoxLayout(heading);
    headingColumn->setContentsMargins(0, 0, 0, 0);
    headingColumn->setSpacing(8);
    _title = centred(QString(), TypeRole::headlineSmall, heading);
    _subtitle = centred(QString(), TypeRole::bodyMedium, heading);
    _subtitle->setMuted(true);
    headingColumn->addWidget(_title);
    headingColumn->addWidget(_subtitle);
    _headingEffect = new AppMotionEffect(heading);
    heading->setGraphicsEffect(_headingEffect);
    panel->addWidget(heading);
    panel->addSpacing(12);
    _steps = new LoginStepStack;
    // render() casts the stage to an index in this stack, so the order of these three calls has to
    // agree with the values of AuthStage: methods at 0, phone at 1, code at 2.
    _steps->addWidget(buildMethods());
    _steps->addWidget(buildPhone());
    _steps->addWidget(buildOtp());
    _stepEffect = new AppMotionEffect(_steps);
    _steps->setGraphicsEffect(_stepEffect);
    // Starts at 1.0, the end of a switch, so the page opens with its step in place instead of
    // sliding in.
    _stageDriver = new AppMotionController(1.0, stageSwitch, this);
    connect(_stageDriver, &AppMotionController::valueChanged, this, [this] { applyStageFrame(); });
    // No valueChanged has reached the page yet, so the resting frame is applied by hand. It reads
    // the steps and all three effects, so it has to come after they are created.
    applyStageFrame();
    panel->addWidget(new AuthGlassSurface(_steps, 24, 18, _authPanel));

    _row->addWidget(_brandPanel, 1, Qt::AlignLeft | Qt::AlignVCenter);
    _row->addWidget(_authPanel, 1, Qt::AlignRight | Qt::AlignVCenter);
    column->addWidget(rowHost);
    column->addStretch(1);
    // The scroll area takes ownership of the content, which was created without a parent.
    // QScrollArea wants the layout in place before this call.
    _scroll->setWidget(_content);

    _model.setOnTextsChanged([this] { syncTexts(); });
    _model.setOnFocusRequested([this](LoginPageModel::Focus focus) { applyFocus(focus); });
    // The model goes first because it may move its stage or clear the code, and render() then
    // draws the result. With the page as context object, Qt drops the connection when the page is
    // destroyed.
    connect(_host, &AuthStateHost::changed, this, [this] {
        _model.stateChanged();
        render();
    });
    // Runs on a later turn of the event loop, and not at all if the page is gone by then. The
    // render() at the end of the constructor can already show the code step for a waiting
    // challenge; opened() adds the phone text and the focus request.
    QTimer::singleShot(0, this, [this] {
        _model.opened();
        render();
    });
    relayout();
    render();
}

LoginPage::~LoginPage() = default;

// Defined here because the header knows LoginStepStack by name only, and the conversion to QWidget
// needs the complete type.
QWidget *LoginPage::steps() const noexcept
{
    return _steps;
}

QLineEdit *LoginPage::phoneEdit() const
{
    return _phoneField->lineEdit();
}

// Builds the widgets without actions. render() gives the buttons their handlers and enabled state,
// here and in the two other steps, so a new button needs a line there as well.
QWidget *LoginPage::buildMethods()
{
    auto *step = new QWidget;
    auto *column = new QVBoxLayout(step);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    _methodsFeedback = new AuthInlineFeedback(step);
    column->addWidget(_methodsFeedback->inPresence(step));
    _googleButton = new GoogleSignInEntryButton(step);
    column->addWidget(_googleButton);
    _phoneButton = new AuthMethodButton(QStringLiteral("ادامه با شماره موبایل"),
                                        new AuthMethodIcon(QStringLiteral("smartphone_outlined")), step);
    column->addWidget(_phoneButton);
    auto *note = centred(
        QStringLiteral(
            "با ادامه‌دادن، قوانین استفاده و سیاست حریم خصوصی تارنل را می‌پذیرید."),
        TypeRole::bodySmall, step);
    note->setMuted(true);
    column->addWidget(note);
    column->addStretch(1);
    return step;
}

QWidget *LoginPage::buildPhone()
{
    auto *step = new QWidget;
    auto *column = new QVBoxLayout(step);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    _phoneFeedback = new AuthInlineFeedback(step);
    column->addWidget(_phoneFeedback->inPresence(step));
    column->addWidget(new AppText(QStringLiteral("شماره موبایل"), TypeRole::titleSmall, step));

    auto *fieldRow = new QWidget(step);
    // Keeps the country prefix to the left of the number although the page itself runs right to
    // left.
    fieldRow->setLayoutDirection(Qt::LeftToRight);
    auto *row = new QHBoxLayout(fieldRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto *prefix = new AppText(leftToRightText(QStringLiteral("+۹۸  |")), TypeRole::titleMedium, fieldRow);
    row->addWidget(prefix, 0, Qt::AlignTop);
    _phoneField = new AppTextField(QString(), fieldRow);
    // The number reads left to right; its error line is Persian and stays right to left.
    _phoneField->setLayoutDirection(Qt::RightToLeft);
    _phoneField->setHint(QStringLiteral("۹۱۲ ۳۴۵ ۶۷۸۹"));
    QLineEdit *edit = _phoneField->lineEdit();
    edit->setLayoutDirection(Qt::LeftToRight);
    edit->setValidator(new AuthPhoneNumberValidator(edit));
    edit->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    edit->setAccessibleName(QStringLiteral("شماره موبایل"));
    edit->setAccessibleDescription(QStringLiteral("telephoneNumberNational"));
    edit->addAction(AppIcons::icon(QStringLiteral("smartphone_outlined"),
                                   schemeOf(this).onSurfaceVariant.value_or(schemeOf(this).onSurface), 20),
                    QLineEdit::TrailingPosition);
    // Two guards keep echoes away from the model: _syncing covers text written by syncTexts(), and
    // the comparison drops text the model already holds. Without them a programmatic write would
    // be reported to the host as an edit.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!_syncing && text != _model.phoneText())
            _model.phoneEdited(text);
    });
    // Return takes the same path as the request button. requestOtp() checks for a running
    // submission itself, so the key needs no check here.
    connect(edit, &QLineEdit::returnPressed, this, [this] { _model.requestOtp(); });
    row->addWidget(_phoneField, 1);
    column->addWidget(fieldRow);

    _requestButton = new AuthGradientButton(QStringLiteral("ارسال کد تأیید"), QStringLiteral("sms_outlined"), step);
    column->addWidget(_requestButton);
    _backToMethods = new AppTextButton(QStringLiteral("تغییر روش ورود"), {}, step);
    _backToMethods->setIconName(
        AppDirectionalIcon::resolve(this, AppDirectionalIconKind::back, AppDirectionalIconStyle::chevron));
    column->addWidget(_backToMethods);
    column->addStretch(1);
    return step;
}

QWidget *LoginPage::buildOtp()
{
    auto *step = new QWidget;
    auto *column = new QVBoxLayout(step);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    _otpFeedback = new AuthInlineFeedback(step);
    column->addWidget(_otpFeedback->inPresence(step));
    // The length of 6 has to match the model, which submits a code only when it has exactly six
    // digits.
    _codeField = new AuthOtpCodeField(6, step);
    _codeField->setOnChanged([this](const QString &text) {
        if (!_syncing)
            _model.codeEdited(text);
    });
    // verifyOtp() tests the state and the length again, so a completed code sends nothing when
    // verification is not possible at that moment.
    _codeField->setOnCompleted([this](const QString &) { _model.verifyOtp(); });
    column->addWidget(_codeField);

    auto *expiryRow = new QHBoxLayout;
    expiryRow->addStretch(1);
    _expiryIcon = new AppIconView(QStringLiteral("timer_outlined"), 18, step);
    expiryRow->addWidget(_expiryIcon);
    _expiry = new AppText(QString(), TypeRole::bodyMedium, step);
    _expiry->setWordWrap(false);
    expiryRow->addWidget(_expiry);
    expiryRow->addStretch(1);
    column->addLayout(expiryRow);
    _attempts = centred(QString(), TypeRole::bodySmall, step);
    _attempts->setMuted(true);
    column->addWidget(_attempts);

    _verifyButton =
        new AuthGradientButton(QStringLiteral("تأیید و ادامه"), QStringLiteral("verified_user_outlined"), step);
    column->addWidget(_verifyButton);

    auto *resendRow = new QHBoxLayout;
    resendRow->addStretch(1);
    _resendButton = new AppTextButton(QStringLiteral("ارسال مجدد کد"), {}, step);
    _resendButton->setIconName(QStringLiteral("replay_rounded"));
    _resendButton->setFullWidth(false);
    resendRow->addWidget(_resendButton);
    _resendPill = new AppText(QString(), TypeRole::labelLarge, step);
    _resendPill->setWordWrap(false);
    // Keeps the minutes and seconds of the countdown in left-to-right order inside the
    // right-to-left step.
    _resendPill->setLayoutDirection(Qt::LeftToRight);
    resendRow->addWidget(_resendPill);
    resendRow->addStretch(1);
    column->addLayout(resendRow);

    _editPhone = new AppTextButton(QStringLiteral("ویرایش شماره موبایل"), {}, step);
    _editPhone->setIconName(QStringLiteral("edit_note_rounded"));
    column->addWidget(_editPhone);
    column->addStretch(1);
    return step;
}

// Copies the model's texts into the fields; the model calls it after changing a text on its own. A
// field that already matches is skipped, because QLineEdit::setText() moves the cursor to the end
// and clears the undo history.
void LoginPage::syncTexts()
{
    // setText() emits textChanged at once, so the flag has to be up before the first write and may
    // come down only after the last.
    _syncing = true;
    if (phoneEdit()->text() != _model.phoneText())
        phoneEdit()->setText(_model.phoneText());
    if (_codeField->text() != _model.codeText())
        _codeField->setText(_model.codeText());
    _syncing = false;
}

void LoginPage::applyFocus(LoginPageModel::Focus focus)
{
    // After this turn, when the page is still there.
    QPointer<LoginPage> self(this);
    // The model asks for focus before the page is redrawn: openPhone(), for example, does so
    // before its handler calls render(). Waiting a turn lets the step become current and its field
    // enabled, without which the focus could not settle there.
    QTimer::singleShot(0, this, [self, focus] {
        if (!self)
            return;
        switch (focus) {
        case LoginPageModel::Focus::phone:
            self->phoneEdit()->setFocus();
            break;
        case LoginPageModel::Focus::code:
            // Checked when the timer fires, not when the focus was asked for: a submission begun
            // in between has disabled the code field.
            if (self->_host->state().status != AuthStatus::submitting)
                self->_codeField->lineEdit()->setFocus();
            break;
        case LoginPageModel::Focus::none:
            if (QWidget *focused = self->focusWidget())
                focused->clearFocus();
            break;
        }
    });
}

// Draws one snapshot into all three steps, also those not on show, so a step is up to date the
// moment it becomes current. It may be called at any time and as often as needed. An action that
// is not allowed is expressed as an empty function.
void LoginPage::render()
{
    const LoginView v = _model.view();
    _title->setText(v.title);
    _subtitle->setText(v.subtitle);
    _brandLine->setText(v.brandLine);
    // Comparing the indices gives the direction: from phone (1) to code (2) is forward, from code
    // back to phone is not. An unchanged stage starts no animation, so the frequent redraws do not
    // disturb a switch under way.
    if (const int stage = int(v.stage); stage != _steps->currentIndex()) {
        const bool forward = stage > _steps->currentIndex();
        _steps->setCurrentIndex(stage);
        playStageChange(forward);
    }

    // The same feedback goes to the box of every step, so a message is still there when the stage
    // changes with it.
    _methodsFeedback->show(v.feedback);
    _googleButton->setState(v.googleEnabled, v.googleInProgress, [this] { _model.submitGoogle(); });
    // openPhone() changes the model's own stage and sends no event, so nothing else would cause a
    // redraw. backToMethods() is the same case.
    _phoneButton->setOnPressed(v.phoneMethodEnabled ? std::function<void()>([this] {
        _model.openPhone();
        render();
    })
                                                    : std::function<void()>{});

    _phoneFeedback->show(v.feedback);
    phoneEdit()->setEnabled(v.phoneFieldEnabled);
    _phoneField->setErrorText(v.phoneError);
    _requestButton->setLoading(v.requestLoading);
    _requestButton->setOnPressed(v.requestEnabled ? std::function<void()>([this] { _model.requestOtp(); })
                                                  : std::function<void()>{});
    _backToMethods->setAction(v.backToMethodsEnabled ? std::function<void()>([this] {
        _model.backToMethods();
        render();
    })
                                                     : std::function<void()>{});

    _otpFeedback->show(v.feedback);
    _codeField->setFieldEnabled(v.codeFieldEnabled);
    _codeField->setErrorText(v.codeError);
    _expiry->setText(v.expiryText);
    _expiry->setColor(v.expired ? std::optional<QColor>(schemeOf(this).error) : std::nullopt);
    // The header declares the icon as a plain QWidget. buildOtp() stores an AppIconView in it, and
    // the cast depends on that.
    static_cast<AppIconView *>(_expiryIcon)
        ->setIconName(v.expired ? QStringLiteral("timer_off_outlined") : QStringLiteral("timer_outlined"));
    static_cast<AppIconView *>(_expiryIcon)
        ->setColor(v.expired ? std::optional<QColor>(schemeOf(this).error) : std::nullopt);
    _attempts->setText(v.attemptsText.value_or(QString()));
    _attempts->setVisible(bool(v.attemptsText));
    _verifyButton->setLoading(v.verifyLoading);
    _verifyButton->setOnPressed(v.verifyEnabled ? std::function<void()>([this] { _model.verifyOtp(); })
                                                : std::function<void()>{});
    _resendButton->setAction(v.resendEnabled ? std::function<void()>([this] { _model.resendOtp(); })
                                             : std::function<void()>{});
    // The button stays visible without an action while the countdown stands beside it; the pill
    // disappears when the model has no countdown to give.
    _resendPill->setText(v.resendCountdown.value_or(QString()));
    _resendPill->setVisible(bool(v.resendCountdown));
    // editPhone() sends its event before it moves the stage, so a redraw set off by the event
    // could come too early. The render() here draws the final state.
    _editPhone->setAction(v.editPhoneEnabled ? std::function<void()>([this] {
        _model.editPhone();
        render();
    })
                                             : std::function<void()>{});
}

// Restarts the switch from 0, also when an earlier one is still running. The direction is stored
// first, because setting the value leads to applyStageFrame(), which reads it.
void LoginPage::playStageChange(bool forward)
{
    _stageForward = forward;
    _stageDriver->setValue(0.0);
    _stageDriver->animateTo(1.0, AppMotionPolicy::effectiveDuration(this, stageSwitch),
                            AppMotionCurves::easeOutCubic());
}

void LoginPage::applyStageFrame()
{
    const double v = _stageDriver->value();
    // A step further on comes from the end of the line, a step back from its start.
    const double end = layoutDirection() == Qt::RightToLeft ? -1.0 : 1.0;
    // For a width of 400 in right to left, a forward step starts at 0.07 × 400 × -1 = -28 px and a
    // step back at +28. At v = 0.25 the forward step is at -21 px with opacity 0.25; at v = 1 the
    // offset is 0.
    const double from = stageSlide * _steps->width() * (_stageForward ? end : -end);
    _stepEffect->setOpacity(v);
    _stepEffect->setOffset(QPointF((1.0 - v) * from, 0.0));
    _headingEffect->setOpacity(v);
    _brandLineEffect->setOpacity(v);
    // At rest the effects step aside: effects nested in the page's entrance only while moving.
    for (AppMotionEffect *effect : {_stepEffect, _headingEffect, _brandLineEffect})
        effect->setEnabled(!effect->isAtRest());
}

// Fits the page to its current size and replaces the sizes set in the constructor. The brand
// appears once: beside the form in two columns, otherwise as the header above it.
void LoginPage::relayout()
{
    _layout = LoginLayout::forSize(size());
    _brandPanel->setVisible(_layout.twoColumns);
    _mobileHeader->setVisible(!_layout.twoColumns);
    _headerGap->setVisible(!_layout.twoColumns);
    _headerGap->setFixedHeight(_layout.headerGap);
    _mobileMark->setMarkSize(_layout.headerMarkSize);
    _authPanel->setMaximumWidth(_layout.twoColumns ? 500 : 540);
    // In one column the brand panel is hidden and the form has the row to itself, so it is centred
    // instead of pushed to the right edge.
    _row->setAlignment(_authPanel, _layout.twoColumns ? (Qt::AlignRight | Qt::AlignVCenter) : Qt::AlignHCenter);
    _content->setMaximumWidth(1180);
    // Gives the two stretches height to share on a tall window. Content that needs more than this
    // grows past it and scrolls.
    _content->setMinimumHeight(_layout.minContentHeight);
}

void LoginPage::resizeEvent(QResizeEvent *)
{
    _background->setGeometry(rect());
    const int width = std::min(this->width(), 1180);
    // Centres a strip of at most 1180 px: a page 1400 wide gets x = 110 and width 1180, a page 900
    // wide gets x = 0 and its full width.
    _reveal->setGeometry((this->width() - width) / 2, 0, width, height());
    relayout();
}

bool LoginPage::requestBack()
{
    const bool allowed = _model.back();
    // A step back can change the model's stage without any event, so the page is redrawn whatever
    // the answer was.
    render();
    return allowed;
}

void LoginPage::keyPressEvent(QKeyEvent *event)
{
    // The key test comes first, so other keys do not step back. Escape is used up when the page
    // handled it; when the page may be closed, the event goes on to QWidget, which passes it to
    // the parent.
    if (event->key() == Qt::Key_Escape && !requestBack()) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace vevuvi
