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

// What the confirmation of an action asks.
struct HomeWidgetActionQuestion {
    // False when the action would change nothing (its item is gone or already in the state it
    // sets): it then runs unasked and says so, or ends silently.
    bool ask = true;
    // The question naming the item and its new state; the shell's own question when none.
    std::optional<QString> text;
};

// Performs one kind of widget action for the feature that owns its records. Before each
// write it asks `accountStillCurrent` and ends silently when the answer is false. Failures
// are thrown.
class HomeWidgetActionPerformer {
public:
    virtual ~HomeWidgetActionPerformer() = default;
    // What a confirmation of the action asks; read only when the action is confirmed first.
    virtual QCoro::Task<HomeWidgetActionQuestion> describe(HomeWidgetActionPayload action)
    {
        Q_UNUSED(action);
        co_return HomeWidgetActionQuestion{};
    }
    virtual QCoro::Task<HomeWidgetActionResult> perform(HomeWidgetActionPayload action,
                                                        std::function<bool()> accountStillCurrent) = 0;
};

// The performers by action type, each with the feature it belongs to; features add theirs when
// they register.
struct HomeWidgetActionPerformers {
    struct Entry {
        // The feature that must be switched on for the action ("tasks").
        QString featureId;
        std::shared_ptr<HomeWidgetActionPerformer> performer;
        // The action changes a record the user did not look at in the app: it is confirmed first.
        bool needsConfirmation = false;
    };
    QHash<QString, Entry> byType;

    // The performer of `type`; null when no feature offered one.
    std::shared_ptr<HomeWidgetActionPerformer> performerOf(const QString &type) const
    {
        return byType.value(type).performer;
    }
    const Entry *find(const QString &type) const
    {
        const auto found = byType.constFind(type);
        return found == byType.constEnd() ? nullptr : &found.value();
    }
};

// A performer built on its first action, so that offering one at registration reads no store.
class DeferredHomeWidgetActionPerformer final : public HomeWidgetActionPerformer {
public:
    explicit DeferredHomeWidgetActionPerformer(std::function<std::shared_ptr<HomeWidgetActionPerformer>()> build)
        : _build(std::move(build))
    {
    }
    QCoro::Task<HomeWidgetActionQuestion> describe(HomeWidgetActionPayload action) override
    {
        if (!_built)
            _built = _build();
        std::shared_ptr<HomeWidgetActionPerformer> performer = _built;
        QCoro::Task<HomeWidgetActionQuestion> asking = performer->describe(std::move(action));
        co_return co_await asking;
    }
    QCoro::Task<HomeWidgetActionResult> perform(HomeWidgetActionPayload action,
                                                std::function<bool()> accountStillCurrent) override
    {
        if (!_built)
            _built = _build();
        std::shared_ptr<HomeWidgetActionPerformer> performer = _built;
        QCoro::Task<HomeWidgetActionResult> running =
            performer->perform(std::move(action), std::move(accountStillCurrent));
        co_return co_await running;
    }

private:
    std::function<std::shared_ptr<HomeWidgetActionPerformer>()> _build;
    std::shared_ptr<HomeWidgetActionPerformer> _built;
};

} // namespace vevuvi
