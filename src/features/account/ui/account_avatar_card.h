#pragma once

#include "features/account/presentation/account_avatar_state.h"
#include "features/auth/domain/user.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace vevuvi {

class AccountAvatarCubit;
class AppButton;
class AppText;
class VevuviUserAvatar;
class WrappingRow;

// What the card shows for one avatar state; pure, so it is tested without widgets.
struct AccountAvatarCardView {
    QString title;
    QString statusLine;
    // The picture shown: the candidate's when there is one, else the state's.
    std::optional<QByteArray> shownBytes;
    bool busy = false;
    std::optional<double> progress;
    bool editBadge = false;
    // The upload's percentage line, only while uploading.
    std::optional<QString> uploadText;
    bool retryNotice = false;
    // Preview: confirm and cancel; otherwise change or add, and delete.
    bool previewActions = false;
    QString changeLabel;
    QString changeIcon;
    bool changeEnabled = false;
    bool deleteVisible = false;
    bool deleteEnabled = false;

    static AccountAvatarCardView of(const AccountAvatarState &state, const User &user);
    // The rounded percentage and its label: 0.426 gives "43٪ بارگذاری شده".
    static QString uploadLine(double progress);
};

// The avatar panel of the profile settings: the picture, the account's name, a status line and
// every avatar action. Drawn from each state of its cubit.
class AccountAvatarCard : public QWidget {
    Q_OBJECT

public:
    // Opens the crop page for a picked candidate and gives its result; by default pushed on the
    // nearest navigator as a full-screen dialog.
    using CropOpener = std::function<QCoro::Task<std::optional<AccountAvatarCandidate>>(AccountAvatarCandidate)>;
    // Asks whether to delete; by default the confirmation dialog.
    using DeleteConfirmer = std::function<QCoro::Task<bool>(QWidget *context)>;

    AccountAvatarCard(User user, std::shared_ptr<AccountAvatarCubit> cubit, QWidget *parent = nullptr);
    ~AccountAvatarCard() override;

    void setUser(User user);
    void setCropOpener(CropOpener opener) { _openCrop = std::move(opener); }
    void setDeleteConfirmer(DeleteConfirmer confirmer) { _confirmDelete = std::move(confirmer); }

    const AccountAvatarCardView &view() const noexcept { return _view; }
    VevuviUserAvatar *avatar() const noexcept { return _avatar; }
    AppButton *changeButton() const noexcept { return _change; }
    AppButton *deleteButton() const noexcept { return _delete; }
    AppButton *confirmButton() const noexcept { return _confirm; }
    AppButton *cancelButton() const noexcept { return _cancel; }
    AppButton *retryButton() const noexcept { return _retry; }

    // The change button's work: pick, crop, then preview the cropped picture.
    QCoro::Task<void> pickAndCrop();
    // The delete button's work: confirm, then delete.
    QCoro::Task<void> confirmDelete();

    static const QString deleteTitle;
    static const QString deleteMessage;

private:
    void render();

    User _user;
    std::shared_ptr<AccountAvatarCubit> _cubit;
    AccountAvatarCardView _view;
    CropOpener _openCrop;
    DeleteConfirmer _confirmDelete;
    VevuviUserAvatar *_avatar = nullptr;
    AppText *_title = nullptr;
    AppText *_status = nullptr;
    QWidget *_progressBox = nullptr;
    QWidget *_progressBar = nullptr;
    AppText *_progressText = nullptr;
    QWidget *_notice = nullptr;
    AppButton *_retry = nullptr;
    QWidget *_previewRow = nullptr;
    AppButton *_confirm = nullptr;
    AppButton *_cancel = nullptr;
    WrappingRow *_actions = nullptr;
    AppButton *_change = nullptr;
    AppButton *_delete = nullptr;
};

} // namespace vevuvi
