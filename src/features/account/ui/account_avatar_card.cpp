/*
 * Draws the avatar panel of an account and runs its actions. AccountAvatarCardView::of() turns the
 * cubit's state and the user into plain values, and render() copies these into widgets that the
 * constructor built once. Buttons do not change the widgets themselves: they call the cubit, whose
 * changed signal leads back to render(). Picking, cropping and deleting are coroutines that can
 * outlive the card, so they work on local copies of what they need after a wait.
 */
#include "features/account/ui/account_avatar_card.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/extensions/string_x.h"
#include "core/shared/spawn.h"
#include "features/account/presentation/account_avatar_cubit.h"
#include "features/account/ui/account_avatar_crop_page.h"
#include "features/account/ui/vevuvi_user_avatar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// A thin bar filled to a share of its width from the reading start.
class LinearBar final : public QWidget {
public:
    explicit LinearBar(QWidget *parent) : QWidget(parent) { setFixedHeight(6); }
    void setValue(double value)
    {
        // Keeps the filled part inside the bar for shares below 0 or above 1.
        _value = std::clamp(value, 0.0, 1.0);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const auto &scheme = AppTheme::of(this).colorScheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(scheme.surfaceContainerHighest.value_or(withOpacity(scheme.onSurface, 0.12)));
        painter.drawRoundedRect(QRectF(rect()), 3, 3);
        // In a right-to-left layout the filled part sits at the right edge. A bar 200 wide at 0.25
        // gives w = 50, drawn from x = 150 there and from x = 0 otherwise.
        const double w = width() * _value;
        const QRectF done =
            layoutDirection() == Qt::RightToLeft ? QRectF(width() - w, 0, w, height()) : QRectF(0, 0, w, height());
        painter.setBrush(scheme.primary);
        painter.drawRoundedRect(done, 3, 3);
    }

private:
    double _value = 0;
};

// Paints a rounded background behind the layout placed on it. The colour is a copy taken at
// construction.
class RoundedFill final : public QWidget {
public:
    RoundedFill(QColor fill, QWidget *parent) : QWidget(parent), _fill(fill) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(_fill);
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
    }

private:
    QColor _fill;
};

} // namespace

const QString AccountAvatarCard::deleteTitle = u"حذف تصویر پروفایل؟"_s;
const QString AccountAvatarCard::deleteMessage =
    u"تصویر فعلی از حساب حذف می‌شود و پروفایل به حالت بدون تصویر برمی‌گردد."_s;

QString AccountAvatarCardView::uploadLine(double progress)
{
    // Clamped before rounding, so 1.2 reads as 100. Rounding goes to the nearest whole number:
    // 0.994 gives 99, but 0.996 already gives 100 before the upload is complete.
    const long percent = std::lround(std::clamp(progress, 0.0, 1.0) * 100);
    return StringX::toPersianDigits(QString::number(percent)) + u"٪ بارگذاری شده"_s;
}

// Depends on its two arguments alone. For a preview with no stored avatar it gives the candidate's
// bytes, preview actions, the label for adding a picture and no delete button.
AccountAvatarCardView AccountAvatarCardView::of(const AccountAvatarState &state, const User &user)
{
    AccountAvatarCardView view;
    const QString name = user.displayName.trimmed();
    // A name made of spaces only counts as missing and gets the general title.
    view.title = name.isEmpty() ? u"پروفایل شما"_s : name;
    switch (state.status) {
    case AccountAvatarStatus::preview:
        view.statusLine = u"پیش‌نمایش تصویر برش‌خورده"_s;
        break;
    case AccountAvatarStatus::uploading:
        view.statusLine = u"در حال ثبت تصویر جدید"_s;
        break;
    case AccountAvatarStatus::deleting:
        view.statusLine = u"در حال حذف تصویر"_s;
        break;
    default:
        view.statusLine = state.accountAvatarPresent ? u"تصویر پروفایل خصوصی"_s : u"هنوز تصویری اضافه نشده است"_s;
    }
    // A pending candidate wins over the stored picture, so the user sees the new one before it is
    // uploaded.
    view.shownBytes =
        state.pendingCandidate ? std::optional<QByteArray>(state.pendingCandidate->bytes) : state.imageBytes;
    view.busy = state.isBusy();
    // Deleting can be busy as well but has no share to report, so progress and its text stay empty
    // outside an upload.
    if (state.status == AccountAvatarStatus::uploading) {
        view.progress = state.uploadProgress;
        view.uploadText = uploadLine(state.uploadProgress);
    }
    view.editBadge = !view.busy;
    // Marks a status in which the picture itself could not be had; the notice it turns on offers a
    // reload.
    view.retryNotice = state.status == AccountAvatarStatus::unavailable;
    view.previewActions = state.status == AccountAvatarStatus::preview;
    view.changeLabel = state.accountAvatarPresent ? u"تغییر تصویر"_s : u"افزودن تصویر"_s;
    view.changeIcon = state.accountAvatarPresent ? u"edit_rounded"_s : u"add_a_photo_rounded"_s;
    view.changeEnabled = !view.busy;
    // Whether the button exists follows the stored avatar, while whether it can be pressed is left
    // to the state's canDelete(). It can therefore be visible but disabled.
    view.deleteVisible = state.accountAvatarPresent;
    view.deleteEnabled = state.canDelete();
    return view;
}

// Builds the widgets of every state at once, stacked in one column; render() later only fills,
// shows or hides them. Parts that depend on the state start with empty text here.
AccountAvatarCard::AccountAvatarCard(User user, std::shared_ptr<AccountAvatarCubit> cubit, QWidget *parent)
    : QWidget(parent), _user(std::move(user)), _cubit(std::move(cubit))
{
    setObjectName(u"accountAvatarCard"_s);
    // Read once: the notice and the change button keep the colours found here, while the progress
    // bar looks up its theme at each paint.
    const AppThemeData &theme = AppTheme::of(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    auto *head = new QHBoxLayout;
    head->setSpacing(16);
    _avatar = new VevuviUserAvatar(88, this);
    _avatar->setSemanticLabel(u"تصویر پروفایل"_s);
    head->addWidget(_avatar, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    _title = new AppText(QString(), TypeRole::titleMedium, this);
    _title->setObjectName(u"avatarCardTitle"_s);
    _title->setWordWrap(true);
    _title->setMaxLines(1);
    AppTextStyle titleStyle = AppTextStyles::titleMedium(this);
    titleStyle.weight = 700;
    _title->setTextStyle(titleStyle);
    _status = new AppText(QString(), TypeRole::bodyMedium, this);
    _status->setObjectName(u"avatarCardStatus"_s);
    _status->setMuted(true);
    _status->setWordWrap(true);
    texts->addStretch();
    texts->addWidget(_title);
    texts->addWidget(_status);
    texts->addStretch();
    head->addLayout(texts, 1);
    column->addLayout(head);

    // Bar and text share one box, so a single call hides both and the column closes the gap.
    _progressBox = new QWidget(this);
    auto *progressColumn = new QVBoxLayout(_progressBox);
    progressColumn->setContentsMargins(0, 0, 0, 0);
    progressColumn->setSpacing(6);
    _progressBar = new LinearBar(_progressBox);
    _progressText = new AppText(QString(), TypeRole::bodySmall, _progressBox);
    _progressText->setObjectName(u"avatarUploadText"_s);
    _progressText->setAlignment(Qt::AlignHCenter);
    progressColumn->addWidget(_progressBar);
    progressColumn->addWidget(_progressText);
    column->addWidget(_progressBox);

    _notice = new RoundedFill(theme.colorScheme.surfaceContainerHighest.value_or(theme.colorScheme.surface), this);
    auto *noticeRow = new QHBoxLayout(_notice);
    noticeRow->setContentsMargins(12, 8, 12, 8);
    auto *cloud = new AppIconView(u"cloud_off_rounded"_s, 20, _notice);
    cloud->setColor(theme.colorScheme.onSurfaceVariant.value_or(theme.colorScheme.onSurface));
    noticeRow->addWidget(cloud, 0, Qt::AlignVCenter);
    auto *noticeText = new AppText(u"تصویر ثبت شده است، اما فعلاً قابل دریافت نیست."_s, TypeRole::bodySmall, _notice);
    noticeText->setWordWrap(true);
    noticeRow->addWidget(noticeText, 1, Qt::AlignVCenter);
    // The click handler returns at once and cannot await, so the reload task is handed to
    // spawnBestEffort(). The other buttons that start a coroutine do the same.
    _retry = new AppTextButton(
        u"تلاش دوباره"_s,
        [this] {
            if (_cubit)
                spawnBestEffort(_cubit->reload());
        },
        _notice);
    noticeRow->addWidget(_retry);
    column->addWidget(_notice);

    _previewRow = new QWidget(this);
    auto *previewLayout = new QHBoxLayout(_previewRow);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->setSpacing(12);
    _confirm = new PrimaryButton(
        u"ثبت تصویر"_s,
        [this] {
            if (_cubit)
                spawnBestEffort(_cubit->uploadPending());
        },
        _previewRow);
    _confirm->setIconName(u"check_rounded"_s);
    // Cancelling is a plain call with no task to wait for, unlike the upload beside it.
    _cancel = new SecondaryButton(
        u"انصراف"_s,
        [this] {
            if (_cubit)
                _cubit->cancelPreview();
        },
        _previewRow);
    previewLayout->addWidget(_confirm, 1);
    previewLayout->addWidget(_cancel, 1);
    column->addWidget(_previewRow);

    _actions = new WrappingRow(10, this);
    _actions->setPackedAtStart(true);
    // Label and icon are left out because they depend on whether an avatar is stored; render()
    // sets both.
    _change = new AppButton(
        AppButtonVariant::secondary, QString(), [this] { spawnBestEffort(pickAndCrop()); }, _actions);
    _change->setColors(theme.colorScheme.secondaryContainer, theme.colorScheme.onSecondaryContainer);
    _change->setObjectName(u"avatarChange"_s);
    _delete = new SecondaryButton(
        u"حذف تصویر"_s, [this] { spawnBestEffort(confirmDelete()); }, _actions);
    _delete->setIconName(u"delete_outline_rounded"_s);
    _delete->setObjectName(u"avatarDelete"_s);
    _actions->addWidget(_change);
    _actions->addWidget(_delete);
    column->addWidget(_actions);

    auto *note = new AppText(
        u"JPEG، PNG یا WebP تا ۱۰ مگابایت. قبل از ارسال می‌توانید کادر تصویر را تنظیم کنید؛ "
        u"نسخه نهایی روی سرور به WebP امن تبدیل می‌شود."_s,
        TypeRole::bodySmall, this);
    note->setObjectName(u"avatarCardNote"_s);
    note->setMuted(true);
    note->setWordWrap(true);
    column->addWidget(note);

    if (_cubit)
        connect(_cubit.get(), &StateMachineBase::changed, this, [this] { render(); });
    // Comes last because render() touches nearly all the widgets made above. It also covers a card
    // without a cubit, for which no signal would arrive.
    render();
}

AccountAvatarCard::~AccountAvatarCard() = default;

// Redraws with the cubit's present state, so a new name or new initials appear without waiting for
// an avatar change.
void AccountAvatarCard::setUser(User user)
{
    _user = std::move(user);
    render();
}

// Sets every state-dependent property on each call, not just the changed ones, so nothing from the
// previous state is left behind. A new field in the view needs its line here.
void AccountAvatarCard::render()
{
    // Without a cubit the card is drawn as idle, and its handlers do nothing to the avatar.
    const AccountAvatarState &state = _cubit ? _cubit->state() : AccountAvatarState::idleState();
    _view = AccountAvatarCardView::of(state, _user);
    _title->setText(_view.title);
    _status->setText(_view.statusLine);
    _avatar->setInitials(_user.initials());
    _avatar->setImageBytes(_view.shownBytes);
    _avatar->setBusy(_view.busy, _view.progress);
    _avatar->setShowEditBadge(_view.editBadge);
    _progressBox->setVisible(_view.uploadText.has_value());
    // The member is declared as a plain QWidget because LinearBar is known in this file only. The
    // cast holds as long as the constructor creates a LinearBar here. A missing share empties the
    // bar.
    static_cast<LinearBar *>(_progressBar)->setValue(_view.progress.value_or(0));
    _progressText->setText(_view.uploadText.value_or(QString()));
    _notice->setVisible(_view.retryNotice);
    // The preview row and the normal actions replace each other: exactly one of them is switched
    // on.
    _previewRow->setVisible(_view.previewActions);
    _actions->setVisible(!_view.previewActions);
    _change->setLabel(_view.changeLabel);
    _change->setIconName(_view.changeIcon);
    _change->setEnabled(_view.changeEnabled);
    _delete->setVisible(_view.deleteVisible);
    _delete->setEnabled(_view.deleteEnabled);
}

// Runs in three waits: choose a file, crop it, then give the result to the cubit. Giving up at
// either of the first two steps ends it without changing the preview. After the first wait no
// member of the card is used, since the card may no longer exist.
QCoro::Task<void> AccountAvatarCard::pickAndCrop()
{
    // Taken before anything waits: the card may be gone when the dialog closes.
    const std::shared_ptr<AccountAvatarCubit> cubit = _cubit;
    QPointer<AccountAvatarCard> self(this);
    QPointer<AppNavigatorHandle> navigator = AppNavigatorHandle::of(this);
    // A copy, because the member would go away together with the card.
    CropOpener open = _openCrop;
    if (!cubit)
        co_return;
    auto selecting = cubit->selectAvatarCandidate();
    const std::optional<AccountAvatarCandidate> picked = co_await selecting;
    // The cubit object is kept alive by the local pointer but may have been closed during the
    // wait, so that is tested separately, here and again after cropping.
    if (!picked || cubit->isClosed())
        co_return;
    std::optional<AccountAvatarCandidate> cropped;
    // A set opener takes precedence over the navigator. With neither at hand, cropped stays empty
    // and the picked file is dropped.
    if (open) {
        auto opening = open(*picked);
        cropped = co_await opening;
    } else if (navigator) {
        AppPageRouteOptions options;
        options.fullscreenDialog = true;
        // The builder captures its own copy of the candidate, so it does not depend on this
        // coroutine's locals.
        const AccountAvatarCandidate candidate = *picked;
        auto route = std::make_unique<AppPageRoute>(
            AppPageRoute::PlainBuilder([candidate] { return new AccountAvatarCropPage(candidate); }), options);
        auto pushing = navigator->push(std::move(route));
        const std::any result = co_await pushing;
        // The pointer form of any_cast gives null instead of throwing when the page left with no
        // candidate, so closing the page counts as cancelling.
        if (const auto *value = std::any_cast<AccountAvatarCandidate>(&result))
            cropped = *value;
    }
    // Uploads nothing yet: that waits for the confirm button of the preview row.
    if (cropped && !cubit->isClosed())
        cubit->previewCandidate(*cropped);
}

QCoro::Task<void> AccountAvatarCard::confirmDelete()
{
    const std::shared_ptr<AccountAvatarCubit> cubit = _cubit;
    // Becomes null if the card is destroyed while the question is open. It has to be tested before
    // isVisible() is called on it.
    QPointer<AccountAvatarCard> self(this);
    DeleteConfirmer confirm = _confirmDelete;
    bool yes = false;
    // Passing this is fine here because nothing has been awaited yet; after the answer the card is
    // reached through self only.
    if (confirm) {
        auto asking = confirm(this);
        yes = co_await asking;
    } else {
        auto asking = ConfirmationDialog::show(this, deleteTitle, deleteMessage, u"حذف تصویر"_s);
        yes = co_await asking;
    }
    // Only while the card is still shown.
    if (!yes || !self || !self->isVisible() || !cubit)
        co_return;
    // From here on only the local cubit pointer is needed, so the deletion can finish even if the
    // card goes away meanwhile.
    auto deleting = cubit->deleteAvatar();
    co_await deleting;
}

} // namespace vevuvi
