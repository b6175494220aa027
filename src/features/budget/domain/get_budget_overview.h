#pragma once

namespace vevuvi {

// The month's budget summary. The shell only hands it on (to the today page while the budget
// shows there).
class GetBudgetOverview {
public:
    virtual ~GetBudgetOverview() = default;
};

} // namespace vevuvi
