#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <typeindex>

namespace vevuvi {

class AppGuideScope;
class NavigationService;
struct AppState;

// The state machines that live above the navigator for one account (the shell's scope).
// get<X>() hands out the scope's one X, created on first use; null when the scope has none.
class PageScope {
public:
    virtual ~PageScope() = default;

    template <typename T>
    std::shared_ptr<T> get()
    {
        return std::static_pointer_cast<T>(machine(std::type_index(typeid(T))));
    }

protected:
    virtual std::shared_ptr<void> machine(std::type_index type) = 0;
};

// Who the session's user is, as the settings show it; every field empty for a guest.
struct SessionIdentity {
    QString userId;
    QString email;
    QString phone;
    QString displayName;
    QString firstName;
    QString lastName;
    QString username;

    friend bool operator==(const SessionIdentity &, const SessionIdentity &) = default;
};

// What a page may ask of the session the shell runs: whether it still waits for the user's
// profile, a fresh start of the session (after the profile is complete), signing out, who is
// signed in, and resolving the session again after the local stores were emptied. Each is empty
// where the shell offers none.
struct ShellSessionActions {
    std::function<bool()> awaitsProfileCompletion;
    std::function<void()> refresh;
    std::function<void()> signOut;
    std::function<SessionIdentity()> identity;
    std::function<void()> storesCleared;
};

// What every page is built with: the shell's scope, the navigation service its callbacks
// use, the shell's state it was built for (opaque to the features), the user key ("local-user"
// without a session), the guide scope of the shell's pages, the session's actions and the
// session user's gender (none without a session or one given).
struct PageContext {
    std::shared_ptr<PageScope> scope;
    std::shared_ptr<NavigationService> navigation;
    std::shared_ptr<const AppState> state;
    QString userKey;
    // The guided tours' scope of the pages inside the main shell (null elsewhere); it lives as
    // long as those pages.
    AppGuideScope *guideScope = nullptr;
    ShellSessionActions session;
    std::optional<QString> gender;
};

} // namespace vevuvi
