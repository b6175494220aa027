/*
 * Shows the account state as a column of cards and turns the user's input into account events.
 * Every state change enters through onAccount, which tells messages, opens the recent-login dialog
 * or updates the avatar port, and then has render rebuild the cards. Two widgets outlive a
 * rebuild, the code field and, while its saved values stay the same, the profile form, so render
 * must pull both out of the old cards before those are deleted. Dialogs run as coroutines that
 * check the page still exists before they send their event.
 */
#include "features/settings/ui/pages/profile_settings_page.h"

#include "core/datetime/app_date_format_style.h"
#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/adaptive_quick_surface.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_progress_ring.h"
#include "core/design_system/navigation/app_back_button.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/display_text.h"
#include "core/extensions/string_x.h"
#include "core/shared/spawn.h"
#include "core/shared/state_machine.h"
#include "features/account/presentation/account_avatar_cubit.h"
#include "features/account/ui/account_avatar_card.h"
#include "features/account/ui/account_profile_form.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Absent text comes back as an empty string, so one isEmpty check covers both a missing and a
// blank value.
QString trimmedOr(const std::optional<QString> &text)
{
    return text ? text->trimmed() : QString();
}

// An address, number or user name read left to right inside the Persian line.
QString leftToRight(const QString &text)
{
    // U+2066 opens a left-to-right isolate and U+2069 closes it, so the direction of this text
    // does not reorder the Persian text around it. Both marks are needed.
    return u"\u2066"_s + text + u"\u2069"_s;
}

// A Persian line that starts with a Latin name keeps its right-to-left reading order.
QString rightToLeftStart(const QString &text)
{
    // The first strongly directed character decides. Digits, spaces and punctuation are passed
    // over, so "12 Phone" gets the right-to-left mark in front, while a text that meets a Persian
    // letter first, or has no letters, is returned unchanged.
    for (const QChar c : text) {
        if (c.direction() == QChar::DirL)
            return u"\u200F"_s + text;
        if (c.direction() == QChar::DirR || c.direction() == QChar::DirAL)
            break;
    }
    return text;
}

QWidget *divider()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    return line;
}

AppText *plainText(const QString &text, TypeRole role)
{
    auto *label = new AppText(text, role);
    return label;
}

// A card of a variant over a column.
std::pair<AppCard *, QVBoxLayout *> card(AppCardVariant variant, const QString &objectName)
{
    // The body has no margins of its own because the card's padding of 18 already sets the
    // distance to the edge. Callers fill the returned column afterwards and put the card into a
    // layout, which gives it a parent.
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *frame = new AppCard(body);
    frame->setVariant(variant);
    frame->setPadding(18);
    frame->setObjectName(objectName);
    return {frame, column};
}

// One row: an icon, a title and a subtitle, and something at its end.
QWidget *infoRow(const QString &icon, const QString &title, const QString &subtitle, QWidget *end = nullptr)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(12);
    auto *glyph = new AppIconView(icon, 22);
    glyph->setColor(schemeOf(row).primary);
    layout->addWidget(glyph, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(plainText(title, TypeRole::titleSmall));
    // An empty subtitle adds no label at all, so the title does not carry a blank line and its
    // spacing.
    if (!subtitle.isEmpty()) {
        auto *sub = plainText(subtitle, TypeRole::bodySmall);
        sub->setMuted(true);
        sub->setObjectName(u"rowSubtitle"_s);
        texts->addWidget(sub);
    }
    layout->addLayout(texts, 1);
    if (end)
        layout->addWidget(end, 0, Qt::AlignVCenter);
    return row;
}

// A dialog of text fields; the fields' texts (untrimmed) on the confirm button, none otherwise.
QCoro::Task<std::optional<QStringList>> fieldsDialog(QWidget *context, QString title, QString icon, QString note,
                                                     QList<AppTextField *> fields, QString confirmLabel)
{
    // This function takes over the fields it is given. Without an overlay host nothing would ever
    // parent them, so they are deleted here; otherwise the dialog's column adopts them. Callers
    // must use the returned texts after the await and leave the field pointers alone. The list
    // must not be empty, since the last field gets the submit handler.
    OverlayHost *host = OverlayHost::of(context);
    if (!host) {
        qDeleteAll(fields);
        co_return std::nullopt;
    }
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    if (!note.isEmpty())
        column->addWidget(plainText(note, TypeRole::bodyMedium));
    for (AppTextField *field : fields)
        column->addWidget(field);
    auto *cancel = new AppButton(AppButtonVariant::text, u"انصراف"_s);
    auto *confirm = new AppButton(AppButtonVariant::primary, confirmLabel);
    auto *dialog = new AppDialog(title, icon, content, {cancel, confirm});
    cancel->setAction([dialog] {
        if (OverlaySurface *surface = OverlaySurface::of(dialog))
            surface->close(false);
    });
    const auto accept = [dialog] {
        if (OverlaySurface *surface = OverlaySurface::of(dialog))
            surface->close(true);
    };
    confirm->setAction(accept);
    // The handlers below hold guarded pointers, so a field that has been deleted gives an empty
    // string in its place and the later texts keep their positions.
    QList<QPointer<AppTextField>> guarded;
    for (AppTextField *field : fields)
        guarded << QPointer<AppTextField>(field);
    // The texts are read as the dialog closes, before it is deleted.
    auto texts = std::make_shared<QStringList>();
    // A button emits pressed before clicked, so the texts are already copied when the click
    // completes. The list is cleared first because a press can be abandoned and repeated, which
    // would otherwise append the same fields twice.
    QObject::connect(confirm, &QAbstractButton::pressed, dialog, [guarded, texts] {
        texts->clear();
        for (const QPointer<AppTextField> &field : guarded)
            *texts << (field ? field->text() : QString());
    });
    // Submitting from the last field involves no button press, so this path copies the texts
    // itself before it closes the surface with true.
    fields.last()->setOnSubmitted([accept, guarded, texts](const QString &) {
        texts->clear();
        for (const QPointer<AppTextField> &field : guarded)
            *texts << (field ? field->text() : QString());
        accept();
    });
    OverlaySurfaceOptions options;
    options.barrierColor = QColor(0, 0, 0, 138);
    options.barrierLabel = u"بستن"_s;
    // Dismissing the dialog gives the same false as the cancel button, so the check after the
    // await treats both alike.
    options.dismissedResult = false;
    options.entranceDuration = std::chrono::milliseconds(150);
    options.placement = [](const QRect &area, QWidget *panel) {
        return dialog_detail::centredPlacement(area, panel, AppDialog::maxWidth, area.height(), AppDialog::windowInset);
    };
    QCoro::Task<std::any> opened = host->open(dialog, std::move(options));
    const std::any result = co_await opened;
    // The pointer form of any_cast yields null when the result holds no bool, instead of throwing.
    // That case, a false answer and a list whose length differs from the number of fields all end
    // in no result, so a caller that gets texts can index them by field order.
    const bool *confirmed = std::any_cast<bool>(&result);
    if (!confirmed || !*confirmed || texts->size() != guarded.size())
        co_return std::nullopt;
    co_return *texts;
}

QCoro::Task<bool> realRecentLoginPrompt(QWidget *context)
{
    QCoro::Task<bool> shown = ConfirmationDialog::show(
        context, u"ورود دوباره برای امنیت حساب"_s,
        u"برای افزودن شماره موبایل یا تغییر روش ورود، سرور تارنل به یک ورود تازه نیاز دارد. این محافظت اجازه "
        u"نمی‌دهد کسی با یک نشست قدیمی روش ورود جدیدی به حساب اضافه کند. بعد از ورود دوباره، به همین صفحه "
        u"برگردید و شماره را اضافه کنید."_s,
        u"خروج و ورود دوباره"_s, u"فعلاً نه"_s, true, ConfirmationTone::neutral, u"lock_clock_rounded"_s);
    co_return co_await std::move(shown);
}

} // namespace

// Members are initialised in declaration order and _avatarPort is declared before _avatar, so the
// cast reads a filled pointer; keep that order. When the port is another implementation the cast
// gives null: the avatar card and the avatar messages are then left out, while clearing and
// binding still go through the port.
ProfileSettingsPage::ProfileSettingsPage(std::shared_ptr<Cubit<AccountState>> account, Send send,
                                         std::shared_ptr<AccountAvatarCubitPort> avatar, Links links, QWidget *parent)
    : QWidget(parent),
      _account(std::move(account)),
      _send(std::move(send)),
      _avatarPort(std::move(avatar)),
      _avatar(std::dynamic_pointer_cast<AccountAvatarCubit>(_avatarPort)),
      _links(std::move(links)),
      _recentLoginPrompt(&realRecentLoginPrompt),
      _list(new QVBoxLayout),
      _progress(new AppProgressRing(32)),
      _code(new AppTextField)
{
    setObjectName(u"profileSettingsPage"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(12, 8, 12, 8);
    // Without a link of its own the button pops the page, as the stack's bar would.
    bar->addWidget(new AppBackButton(_links.back, u"بازگشت"_s));
    bar->addWidget(plainText(u"حساب و پروفایل"_s, TypeRole::titleLarge), 1);
    column->addLayout(bar);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *holder = new QWidget;
    auto *centre = new QHBoxLayout(holder);
    centre->setContentsMargins(16, 8, 16, 24);
    AppFeedbackHost::keepBottomClear(centre, 24);
    auto *content = new QWidget;
    content->setMaximumWidth(980);
    content->setLayout(_list);
    _list->setContentsMargins(0, 0, 0, 0);
    _list->setSpacing(16);
    centre->addWidget(content);
    scroll->setWidget(holder);
    column->addWidget(scroll, 1);
    // The ring sits beside the scroll area and not in _list, so emptying the list in render does
    // not delete it.
    column->addWidget(_progress, 0, Qt::AlignCenter);

    _code->setObjectName(u"profileVerificationCode"_s);
    _code->setLabel(u"کد تأیید"_s);
    _code->setPrefixIcon(u"pin_rounded"_s);
    _code->setMaxLength(6);
    // ascii-digits: a digit class of the three sets
    const QRegularExpression sixDigits(u"[0-9۰-۹٠-٩]{0,6}"_s);
    // The pattern allows zero characters so that the field can be erased by typing. Latin, Persian
    // and Arabic-Indic digits are accepted and passed on as typed, without conversion.
    _code->lineEdit()->setValidator(new QRegularExpressionValidator(sixDigits, _code->lineEdit()));
    _code->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
    _code->setOnSubmitted([this](const QString &) { submitVerification(); });
    // The page is the field's home while no code is pending. The verification card borrows it, and
    // render brings it back.
    _code->setParent(this);
    _code->hide();

    if (_account) {
        // The signal reports later changes only, so the present state is fed in once by hand. With
        // _previous still empty, that first call renders but tells no message.
        connect(_account.get(), &StateMachineBase::changed, this, [this] { onAccount(_account->state()); });
        onAccount(_account->state());
    }
    if (_avatar) {
        // Starting from the current revision keeps a refresh that happened before this page was
        // built from counting as a new one.
        _avatarRevision = _avatar->state().accountRefreshRevision;
        connect(_avatar.get(), &StateMachineBase::changed, this, [this] {
            const AccountAvatarState &state = _avatar->state();
            // A message wins over a failure. Only a text that differs from the last one is shown;
            // when the state clears its text the memory is cleared too, so the same words can be
            // shown again later.
            const std::optional<QString> text = state.message   ? state.message
                                                : state.failure ? std::optional<QString>(state.failure->message())
                                                                : std::nullopt;
            if (text != _avatarMessage) {
                _avatarMessage = text;
                showMessage(text);
            }
            // A new revision reloads the account and resolves the session again. The revision is
            // stored before the event goes out, so a change arriving during the send does not
            // repeat the refresh.
            if (state.accountRefreshRevision != _avatarRevision) {
                _avatarRevision = state.accountRefreshRevision;
                this->send(AccountStarted{true});
                if (_links.refresh)
                    _links.refresh();
            }
        });
    }
}

ProfileSettingsPage::~ProfileSettingsPage()
{
    // The code field may sit in a card that is rebuilt; it belongs to the page.
    if (_code && _code->parent() != this)
        _code->setParent(nullptr);
    // This runs before QWidget deletes its children. Deleting the field here also takes it off its
    // parent's child list, so it is not deleted a second time.
    delete _code;
}

int ProfileSettingsPage::validityMinutes(qint64 expiresInSeconds)
{
    // Part minutes are rounded up: 120 seconds give 2, 121 give 3, and 0 stays 0.
    return int(std::ceil(double(expiresInSeconds) / 60.0));
}

void ProfileSettingsPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A page is shown again each time the user returns to it, but the opening load is sent only
    // for the first show.
    if (_started)
        return;
    _started = true;
    send(AccountStarted{false});
}

void ProfileSettingsPage::send(AccountEvent event)
{
    if (_send)
        _send(std::move(event));
}

void ProfileSettingsPage::showMessage(const std::optional<QString> &text, std::optional<quint64> messageNumber)
{
    // Missing or blank text shows nothing, so callers may pass a state's message without checking
    // it. Account messages bring their number along; avatar messages have none.
    if (text && !text->trimmed().isEmpty())
        AppFeedbackMessenger::of(this).showSnackBar({.text = *text, .messageNumber = messageNumber});
}

void ProfileSettingsPage::onAccount(const AccountState &state)
{
    // A missing user compares as an empty id without an avatar, so signing in or out counts as a
    // change. Differences in other parts, such as sessions or the pending challenge, trigger none
    // of the reactions below but are still rendered at the end.
    const bool changed =
        !_previous || _previous->failure != state.failure || _previous->message != state.message
        || _previous->status != state.status || _previous->messageNumber != state.messageNumber
        || (_previous->user ? _previous->user->id : QString()) != (state.user ? state.user->id : QString())
        || (_previous->user && _previous->user->avatarPresent) != (state.user && state.user->avatarPresent);
    const bool first = !_previous;
    // Each message or failure is told once by its number.
    const bool told = _previous && _previous->messageNumber != state.messageNumber;
    // Stored after the flags are worked out and before the reactions run, so a further state
    // change caused by a reaction is compared with this state and not with the older one.
    _previous = state;
    // The state found when the page is built is only rendered; messages, dialogs and avatar calls
    // wait for a later change.
    if (changed && !first) {
        // This failure code opens the dialog in place of a snack bar, whatever the message number.
        // Other outcomes are told only when the number moved, so a mere status change does not
        // repeat an old message.
        if (state.failure && state.failure->code() == u"recent_login_required"_s)
            spawnReported(openRecentLogin());
        else if (told)
            showMessage(state.failure ? std::optional<QString>(state.failure->message()) : state.message,
                        state.messageNumber);
        if (state.status == AccountStatusView::loggedOut) {
            if (_avatarPort)
                _avatarPort->clearForSession();
            if (_links.refresh)
                _links.refresh();
        } else if (state.status == AccountStatusView::ready && _avatarPort) {
            _avatarPort->bindAccount(state.user);
        }
    }
    // With no challenge pending the typed code is dropped, so it cannot carry over into the next
    // one. While a challenge is pending, the text survives each render.
    if (!state.pendingChallenge)
        _code->setText(QString());
    render(state);
}

void ProfileSettingsPage::render(const AccountState &state)
{
    // The ring replaces the cards only when loading has no user to show; a reload with a known
    // user keeps the cards visible.
    _progressOnly = state.status == AccountStatusView::loading && !state.user;
    _progress->setVisible(_progressOnly);
    // The form survives a render while its user's saved values stay the same.
    const QString key = state.user
                            ? QStringList{state.user->displayName,
                                          state.user->birthDate ? state.user->birthDate->toIso8601String() : QString(),
                                          state.user->gender.value_or(QString())}
                                  .join(u'|')
                            : QString();
    // Changed saved values call for a new form, which profileCard then builds from the user.
    // deleteLater keeps the old form alive until control returns to the event loop, so a call that
    // began in the form can still unwind through it.
    if (_form && key != _formKey) {
        _form->deleteLater();
        _form->setParent(nullptr);
        _form = nullptr;
    }
    // The field must leave the verification card before the loop below schedules that card for
    // deletion, or it would be deleted with it and _code would dangle.
    if (_code->parentWidget() != this) {
        _code->setParent(this);
        _code->hide();
    }
    // takeAt hands over the layout item but leaves its widget alive, so the two are disposed of
    // separately. The card is hidden at once because deleteLater acts only later. The trailing
    // stretch has no widget, and just its item is deleted.
    while (QLayoutItem *item = _list->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // A form that is being kept moves back to the page first, since a card deletes its
            // children with it.
            if (_form && _form->parentWidget() && w->isAncestorOf(_form))
                _form->setParent(this);
            w->deleteLater();
            w->hide();
        }
        delete item;
    }
    // The form now lies directly on the page, outside any layout. It stays hidden until
    // profileCard places and shows it, which does not happen on the progress-only return.
    if (_form)
        _form->hide();
    if (_progressOnly)
        return;
    // Remembered only once cards are being built, so the key describes the values that the form in
    // the card was made from.
    _formKey = key;
    _list->addWidget(profileCard(state));
    _list->addWidget(methodsCard(state));
    if (state.pendingChallenge)
        _list->addWidget(verificationCard(state));
    _list->addWidget(sessionsCard(state));
    _list->addStretch(1);
}

QWidget *ProfileSettingsPage::profileCard(const AccountState &state)
{
    auto [frame, column] = card(AppCardVariant::glass, u"profileCard"_s);
    column->addWidget(plainText(u"اطلاعات پروفایل"_s, TypeRole::titleMedium));
    if (state.user && _avatar)
        column->addWidget(new AccountAvatarCard(*state.user, _avatar));
    // A form that survived render is used again, so unsaved input stays in place through, say, a
    // busy state. A new one is made only after the old was dropped, or on the first render with
    // cards.
    if (!_form) {
        _form = new AccountProfileForm(state.user, u"ذخیره تغییرات"_s);
        _form->setObjectName(u"profileForm"_s);
        _form->setOnSubmit([this](const AccountProfileValues &values) {
            AccountProfileUpdated event;
            // The event contains the form's values as its base part, so the assignment through the
            // base reference copies them in one step.
            static_cast<AccountProfileValues &>(event) = values;
            send(event);
        });
    }
    // Set on every render, because a reused form still carries the busy state of the last one.
    _form->setBusy(state.isBusy());
    _form->show();
    column->addWidget(_form);
    return frame;
}

QWidget *ProfileSettingsPage::methodsCard(const AccountState &state)
{
    auto [frame, column] = card(AppCardVariant::surface, u"methodsCard"_s);
    column->addWidget(plainText(u"روش‌های ورود متصل"_s, TypeRole::titleMedium));
    const QList<LinkedAuthProvider> providers =
        state.authMethods ? state.authMethods->linkedProviders : QList<LinkedAuthProvider>{};
    // A missing or empty method list gives a single notice row. Both add buttons below then appear
    // as well, since neither method is in the list.
    if (providers.isEmpty())
        column->addWidget(infoRow(u"info_outline_rounded"_s, u"روش ورود متصل از سرور دریافت نشد"_s, QString()));
    const std::optional<User> &user = state.user;
    for (const LinkedAuthProvider provider : providers) {
        QString title;
        QString subtitle;
        QString icon;
        switch (provider) {
        case LinkedAuthProvider::phone:
            title = u"شماره موبایل"_s;
            subtitle =
                user && user->phone && !user->phone->isEmpty() ? phoneDisplayText(*user->phone) : u"شماره تأییدشده"_s;
            icon = u"keyboard_rounded"_s;
            break;
        case LinkedAuthProvider::password:
            title = u"رمز عبور"_s;
            // The email is preferred, then the user name, then a general line. Blank values count
            // as missing, but the chosen text is shown untrimmed.
            if (user && !user->email.trimmed().isEmpty())
                subtitle = leftToRight(user->email);
            else if (user && !trimmedOr(user->username).isEmpty())
                subtitle = leftToRight(*user->username);
            else
                subtitle = u"ورود امن با رمز عبور"_s;
            icon = u"lock_rounded"_s;
            break;
        case LinkedAuthProvider::google:
            title = u"گوگل"_s;
            subtitle = u"حساب گوگل متصل"_s;
            icon = u"link_rounded"_s;
            break;
        }
        auto *verified = new AppIconView(u"check_circle_rounded"_s, 20);
        verified->setColor(schemeOf(frame).primary);
        column->addWidget(infoRow(icon, title, subtitle, verified));
    }
    column->addWidget(divider());
    const bool busy = state.isBusy();
    // A method that is already linked offers no button. During a running request the buttons stay
    // in place but are disabled, so the card does not change its layout.
    if (!providers.contains(LinkedAuthProvider::password)) {
        auto *add = new SecondaryButton(u"افزودن ورود با رمز عبور"_s, [this] { spawnReported(linkPassword()); });
        add->setObjectName(u"profileAddPassword"_s);
        add->setEnabled(!busy);
        column->addWidget(add);
    }
    if (!providers.contains(LinkedAuthProvider::phone)) {
        auto *add = new SecondaryButton(u"افزودن شماره موبایل"_s, [this] { spawnReported(linkPhone()); });
        add->setObjectName(u"profileAddPhone"_s);
        add->setEnabled(!busy);
        column->addWidget(add);
    }
    // Offered only for an account that has an email which is not yet verified.
    if (user && !user->email.trimmed().isEmpty() && !user->isEmailVerified) {
        auto *verify =
            new SecondaryButton(u"تأیید ایمیل حساب"_s, [this] { send(AccountEmailVerificationRequested{}); });
        verify->setObjectName(u"profileVerifyEmail"_s);
        verify->setEnabled(!busy);
        column->addWidget(verify);
    }
    return frame;
}

QWidget *ProfileSettingsPage::verificationCard(const AccountState &state)
{
    auto [frame, column] = card(AppCardVariant::outlined, u"verificationCard"_s);
    const bool email = state.verificationKind == AccountVerificationKind::email;
    column->addWidget(plainText(email ? u"تأیید ایمیل"_s : u"تأیید شماره موبایل"_s, TypeRole::titleMedium));
    // The pending challenge is read without a check, so this card may be built only while one
    // exists; render sees to that. The text is fixed when the card is built and does not count
    // down: 90 seconds read as 2 minutes.
    auto *line =
        plainText(u"کد ۶ رقمی را وارد کنید. اعتبار کد حدود "_s
                      + StringX::toPersianDigits(QString::number(validityMinutes(state.pendingChallenge->expiresIn)))
                      + u" دقیقه است."_s,
                  TypeRole::bodyMedium);
    line->setObjectName(u"verificationValidity"_s);
    column->addWidget(line);
    // The field is borrowed from the page. Changing a widget's parent hides it, hence the explicit
    // show. The next render takes it back before this card goes.
    _code->setParent(frame);
    _code->show();
    column->addWidget(_code);
    auto *actions = new QHBoxLayout;
    auto *confirm = new PrimaryButton(u"تأیید"_s, [this] { submitVerification(); });
    confirm->setObjectName(u"verificationConfirm"_s);
    confirm->setLoading(state.isBusy());
    confirm->setEnabled(!state.isBusy());
    auto *cancel = new AppTextButton(u"انصراف"_s, [this] { send(AccountVerificationDismissed{}); });
    cancel->setEnabled(!state.isBusy());
    actions->addWidget(confirm);
    actions->addWidget(cancel);
    actions->addStretch(1);
    column->addLayout(actions);
    return frame;
}

QWidget *ProfileSettingsPage::sessionsCard(const AccountState &state)
{
    auto [frame, column] = card(AppCardVariant::surface, u"sessionsCard"_s);
    column->addWidget(plainText(u"نشست‌ها و دستگاه‌ها"_s, TypeRole::titleMedium));
    auto *note = plainText(u"نشست فعلی از این بخش قابل بستن نیست. برای خروج از همین دستگاه از گزینه «خروج از "
                           u"حساب» در تنظیمات استفاده کنید."_s,
                           TypeRole::bodySmall);
    note->setMuted(true);
    column->addWidget(note);
    if (state.sessions.isEmpty())
        column->addWidget(infoRow(u"info_outline_rounded"_s, u"نشست فعالی برای نمایش وجود ندارد"_s, QString()));
    const bool busy = state.isBusy();
    // Counts the sessions other than the current one, which decides the footer. Three sessions
    // with one current give 2, so the button uses the plural wording; 0 gives a plain line in
    // place of the button.
    int others = 0;
    for (const AccountSession &session : state.sessions) {
        if (!session.isCurrent)
            ++others;
        // A session without a last use falls back to its creation time, though the label stays the
        // same.
        const DateTime used = session.lastUsedAt.value_or(session.createdAt);
        const QString subtitle = u"آخرین استفاده: "_s + DateFormatter::format(used, AppDateFormatStyle::weekdayLong);
        QWidget *end = nullptr;
        if (session.isCurrent) {
            auto *pill = plainText(u"نشست فعلی"_s, TypeRole::labelMedium);
            pill->setObjectName(u"currentSessionPill"_s);
            end = pill;
        } else {
            // The id is copied into the callback, because the session belongs to a state that may
            // be replaced before the button is clicked.
            const QString id = session.id;
            auto *revoke =
                new AppIconButton(u"close_rounded"_s, u"لغو نشست"_s, [this, id] { spawnReported(confirmRevoke(id)); });
            revoke->setObjectName(u"revokeSession"_s);
            revoke->setEnabled(!busy);
            end = revoke;
        }
        QWidget *row =
            infoRow(session.isCurrent ? u"shield_rounded"_s : u"devices_rounded"_s,
                    rightToLeftStart(session.displayName() + (session.isCurrent ? u" — همین دستگاه"_s : QString())),
                    subtitle, end);
        row->setObjectName(u"sessionRow"_s);
        column->addWidget(row);
    }
    column->addWidget(divider());
    if (others == 0) {
        auto *none = plainText(u"دستگاه دیگری به این حساب متصل نیست."_s, TypeRole::bodyMedium);
        none->setAlignment(Qt::AlignHCenter);
        none->setObjectName(u"noOtherDevices"_s);
        column->addWidget(none);
    } else {
        auto *logout =
            new AppTextButton(others == 1 ? u"خروج از دستگاه دیگر"_s : u"خروج از سایر دستگاه‌ها"_s,
                              [this, others] { spawnReported(confirmLogoutOthers(others)); });
        logout->setObjectName(u"logoutOthers"_s);
        logout->setEnabled(!busy);
        column->addWidget(logout, 0, Qt::AlignHCenter);
    }
    return frame;
}

void ProfileSettingsPage::submitVerification()
{
    // Reads the machine's present state and not the one the card was built from, so the code goes
    // out with the id of the challenge pending now. Without one, nothing is sent.
    if (!_account || !_account->state().pendingChallenge)
        return;
    const QString id = _account->state().pendingChallenge->challengeId;
    // Every kind other than email takes the phone route, just as the card's title does.
    if (_account->state().verificationKind == AccountVerificationKind::email)
        send(AccountEmailVerificationSubmitted{id, _code->text()});
    else
        send(AccountPhoneLinkOtpSubmitted{id, _code->text()});
}

QCoro::Task<void> ProfileSettingsPage::openRecentLogin()
{
    // One dialog at a time, and none from a page that is not visible. The flag is set before the
    // first await, so a second failure arriving while the dialog is open returns here.
    if (_recentLoginOpen || !isVisible())
        co_return;
    QPointer<ProfileSettingsPage> self(this);
    _recentLoginOpen = true;
    bool confirmed = false;
    // A prompt that throws counts as a refusal. Catching it lets the code below run and clear the
    // flag; otherwise later failures could not open the dialog again.
    try {
        QCoro::Task<bool> shown = _recentLoginPrompt(this);
        confirmed = co_await std::move(shown);
    } catch (...) {
    }
    // The page may have been destroyed while the dialog was open, so this check must come before
    // any member is touched.
    if (!self)
        co_return;
    _recentLoginOpen = false;
    if (confirmed && _links.signOut)
        _links.signOut();
}

QCoro::Task<void> ProfileSettingsPage::confirmRevoke(QString sessionId)
{
    // The id is a by-value parameter and so lives in the coroutine's frame across the await. The
    // page itself has no such hold, which is why it is watched through a guarded pointer and
    // tested before send.
    QPointer<ProfileSettingsPage> self(this);
    QCoro::Task<bool> asked = ConfirmationDialog::show(
        this, u"لغو نشست دستگاه؟"_s,
        u"دستگاه انتخاب‌شده برای ادامه باید دوباره وارد حساب شود."_s,
        u"لغو نشست"_s);
    const bool confirmed = co_await std::move(asked);
    if (confirmed && self)
        send(AccountSessionRevoked{sessionId});
}

QCoro::Task<void> ProfileSettingsPage::confirmLogoutOthers(int others)
{
    QPointer<ProfileSettingsPage> self(this);
    QCoro::Task<bool> asked = ConfirmationDialog::show(
        this, u"خروج از سایر دستگاه‌ها؟"_s,
        others == 1
            ? u"نشست دستگاه دیگر بسته می‌شود و نشست فعلی شما فعال می‌ماند."_s
            : u"همه نشست‌های دستگاه‌های دیگر بسته می‌شوند و نشست فعلی شما فعال می‌ماند."_s,
        u"خروج از سایر دستگاه‌ها"_s);
    const bool confirmed = co_await std::move(asked);
    if (confirmed && self)
        send(AccountLogoutOtherSessionsRequested{});
}

QCoro::Task<void> ProfileSettingsPage::linkPhone()
{
    QPointer<ProfileSettingsPage> self(this);
    // The field passes to fieldsDialog, which deletes it or gives it to the dialog. After the
    // await the number is read from the returned texts, because this pointer may no longer be
    // valid.
    auto *phone = new AppTextField;
    phone->setLabel(u"شماره موبایل ایران"_s);
    phone->setHint(u"0912…"_s);
    phone->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    QCoro::Task<std::optional<QStringList>> asked =
        fieldsDialog(this, u"افزودن شماره موبایل"_s, u"keyboard_rounded"_s, QString(), {phone}, u"ارسال کد"_s);
    const std::optional<QStringList> texts = co_await std::move(asked);
    if (texts && self)
        send(AccountPhoneLinkOtpRequested{texts->value(0)});
}

QCoro::Task<void> ProfileSettingsPage::linkPassword()
{
    QPointer<ProfileSettingsPage> self(this);
    // A copy of the user, used just to prefill the email and user name. Without an account machine
    // or a user, both fields start empty.
    const std::optional<User> user = _account ? _account->state().user : std::nullopt;
    auto *email = new AppTextField;
    email->setLabel(u"ایمیل (اختیاری)"_s);
    email->setText(user && !user->email.trimmed().isEmpty() ? user->email : QString());
    email->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    auto *username = new AppTextField;
    username->setLabel(u"نام کاربری (اختیاری)"_s);
    username->setText(user ? user->username.value_or(QString()) : QString());
    auto *password = new AppTextField;
    password->setLabel(u"رمز عبور جدید"_s);
    password->setSupportingText(u"حداقل ۱۵ نویسه"_s);
    password->lineEdit()->setEchoMode(QLineEdit::Password);
    QCoro::Task<std::optional<QStringList>> asked = fieldsDialog(
        this, u"افزودن ورود با رمز عبور"_s, u"lock_rounded"_s,
        u"برای حسابی که ایمیل یا نام کاربری ندارد، دست‌کم یکی از این دو مورد را وارد کنید."_s,
        {email, username, password}, u"اتصال"_s);
    const std::optional<QStringList> texts = co_await std::move(asked);
    if (!texts || !self)
        co_return;
    // The texts come back in the order the fields were passed: email 0, user name 1, password 2.
    // The event takes the password first, so the indexes run 2, 0, 1; reordering the fields above
    // means changing them here.
    send(AccountPasswordLinkRequested{texts->value(2), texts->value(0), texts->value(1)});
}

} // namespace vevuvi
