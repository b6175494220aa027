#pragma once

#include "core/shared/value.h"

#include <QObject>

#include <memory>

namespace vevuvi::testing {

class FakeApiServer;
class FakeAuthRoutes;

// The support ticket routes under /api/v1/support/tickets, per signed-in user: client-made
// ticket and message ids recognised on a retry, status filters and cursors, close and reopen,
// read markers, and an "admin" answer a few seconds after each user message. Each ticket's own
// paths are mounted when the ticket is made (the fake server matches exact paths).
class SupportRoutes {
public:
    SupportRoutes(FakeApiServer &server, FakeAuthRoutes &auth, int adminReplyDelayMs = 3000);
    ~SupportRoutes();
    SupportRoutes(const SupportRoutes &) = delete;
    SupportRoutes &operator=(const SupportRoutes &) = delete;

    ValueMap keptState() const;
    void restoreKeptState(const ValueMap &kept);

    struct State;

private:
    std::shared_ptr<State> _state;
};

} // namespace vevuvi::testing
