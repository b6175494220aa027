#pragma once

#include "app/state/app_state.h"

#include <QString>

#include <memory>
#include <typeindex>

namespace vevuvi {

class AppGuideScope;
class NavigationService;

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

// What every page is built with: the shell's scope, the navigation service its callbacks
// use, the app state it was built for, the user key ("local-user" without a session) and
// the guide scope of the shell's pages.
struct PageContext {
    std::shared_ptr<PageScope> scope;
    std::shared_ptr<NavigationService> navigation;
    AppState state;
    QString userKey;
    // The guided tours' scope of the pages inside the main shell (null elsewhere); it lives as
    // long as those pages.
    AppGuideScope *guideScope = nullptr;

    // The session's user, when there is a session.
    const User *user() const { return state.session ? &state.session->user : nullptr; }
};

} // namespace vevuvi
