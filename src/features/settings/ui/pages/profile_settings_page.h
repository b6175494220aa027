#pragma once

#include "features/account/presentation/account_event.h"
#include "features/account/presentation/account_state.h"

#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>

class QVBoxLayout;

namespace vevuvi {

class AccountAvatarCubit;
class AccountAvatarCubitPort;
class AccountProfileForm;
class AppTextField;
class PrimaryButton;
template <typename S>
class Cubit;

// The account and profile screen of a signed-in user: the profile card, the linked sign-in
// methods, a verification card while a code is pending and the account's devices. Every
// change is an event to the account machine; the page keeps only the code text and whether
// the recent-login dialog is open.
class ProfileSettingsPage final : public QWidget {
    Q_OBJECT

public:
    struct Links {
        std::function<void()> back;
        // Signs out (the recent-login dialog's answer).
        std::function<void()> signOut;
        // Resolves the session again.
        std::function<void()> refresh;
    };
    using Send = std::function<void(AccountEvent)>;
    using RecentLoginPrompt = std::function<QCoro::Task<bool>(QWidget *context)>;

    ProfileSettingsPage(std::shared_ptr<Cubit<AccountState>> account, Send send,
                        std::shared_ptr<AccountAvatarCubitPort> avatar, Links links, QWidget *parent = nullptr);
    ~ProfileSettingsPage() override;

    // The minutes of the code's validity as the verification card says it.
    static int validityMinutes(qint64 expiresInSeconds);

    bool showsProgressOnly() const noexcept { return _progressOnly; }
    AppTextField *codeField() const noexcept { return _code; }
    AccountProfileForm *form() const noexcept { return _form; }
    bool recentLoginOpen() const noexcept { return _recentLoginOpen; }
    // Stands in for the recent-login dialog (tests).
    void setRecentLoginPrompt(RecentLoginPrompt prompt) { _recentLoginPrompt = std::move(prompt); }
    void submitVerification();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void onAccount(const AccountState &state);
    void render(const AccountState &state);
    QWidget *profileCard(const AccountState &state);
    QWidget *methodsCard(const AccountState &state);
    QWidget *verificationCard(const AccountState &state);
    QWidget *sessionsCard(const AccountState &state);
    void showMessage(const std::optional<QString> &text, std::optional<quint64> messageNumber = std::nullopt);
    QCoro::Task<void> openRecentLogin();
    QCoro::Task<void> confirmRevoke(QString sessionId);
    QCoro::Task<void> confirmLogoutOthers(int others);
    QCoro::Task<void> linkPhone();
    QCoro::Task<void> linkPassword();
    void send(AccountEvent event);

    std::shared_ptr<Cubit<AccountState>> _account;
    Send _send;
    std::shared_ptr<AccountAvatarCubitPort> _avatarPort;
    std::shared_ptr<AccountAvatarCubit> _avatar;
    Links _links;
    RecentLoginPrompt _recentLoginPrompt;
    QVBoxLayout *_list;
    QWidget *_progress;
    AppTextField *_code;
    AccountProfileForm *_form = nullptr;
    QString _formKey;
    bool _progressOnly = false;
    bool _recentLoginOpen = false;
    bool _started = false;
    std::optional<AccountState> _previous;
    int _avatarRevision = 0;
    std::optional<QString> _avatarMessage;
};

} // namespace vevuvi
