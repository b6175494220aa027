#pragma once

#include "features/home_widgets/domain/home_widget_action_payload.h"

#include <QCoroTask>
#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

// What performing a widget action came to: `performed` asks for a widget refresh; `message`
// is shown to the user.
struct HomeWidgetActionResult {
    bool performed = false;
    std::optional<QString> message;
};

// Performs one kind of widget action for the feature that owns its records. Before each
// write it asks `accountStillCurrent` and ends silently when the answer is false. Failures
// are thrown.
class HomeWidgetActionPerformer {
public:
    virtual ~HomeWidgetActionPerformer() = default;
    virtual QCoro::Task<HomeWidgetActionResult> perform(HomeWidgetActionPayload action,
                                                        std::function<bool()> accountStillCurrent) = 0;
};

// The performers by action type; features add theirs when they register.
struct HomeWidgetActionPerformers {
    QHash<QString, std::shared_ptr<HomeWidgetActionPerformer>> byType;
};

} // namespace vevuvi
