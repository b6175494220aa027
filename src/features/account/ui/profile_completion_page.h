#pragma once

#include "features/account/presentation/account_state.h"
#include "features/account/presentation/profile_completion_view_model.h"

#include <QWidget>

#include <functional>
#include <memory>

class QStackedLayout;
class QVBoxLayout;

namespace vevuvi {

class AccountBloc;
class AccountProfileForm;
class AppProgressRing;
class AppText;

// What the completion page asks of the application state machine.
struct ProfileCompletionAppLink {
    // The application still waits in its profile-completion status.
    std::function<bool()> stillRequiresCompletion;
    // Read the session again and choose the screen family again.
    std::function<void()> requestRefresh;
    // Sign out and return to the sign-in screen.
    std::function<void()> requestSignOut;
};

// Shown while the signed-in account's profile is incomplete: loads the account, sends the
// completion and hands back to the application once the server confirms it.
class ProfileCompletionPage : public QWidget {
    Q_OBJECT

public:
    static constexpr int contentMaxWidth = 600;
    static constexpr int failureMaxWidth = 520;

    ProfileCompletionPage(std::shared_ptr<AccountBloc> bloc, ProfileCompletionAppLink app, QWidget *parent = nullptr);
    ~ProfileCompletionPage() override;

    // Draws a state; the page calls it for each state of its machine.
    void showState(const AccountState &state);
    ProfileCompletionView::Body body() const noexcept { return _view.body; }
    AccountProfileForm *form() const noexcept { return _form; }
    void retry();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildContent();
    QWidget *buildFailure();
    void handOver();
    void makeForm(const std::optional<User> &user);

    std::shared_ptr<AccountBloc> _bloc;
    ProfileCompletionAppLink _app;
    ProfileCompletionListener _listener;
    ProfileCompletionView _view;
    QStackedLayout *_stack = nullptr;
    QWidget *_progress = nullptr;
    QWidget *_failure = nullptr;
    AppText *_failureMessage = nullptr;
    QWidget *_content = nullptr;
    AppProgressRing *_headerRing = nullptr;
    QWidget *_headerIcon = nullptr;
    QVBoxLayout *_formSlot = nullptr;
    // Made when the content first shows.
    AccountProfileForm *_form = nullptr;
    bool _started = false;
};

} // namespace vevuvi
