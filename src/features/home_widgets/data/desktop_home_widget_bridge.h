#pragma once

#include "features/home_widgets/domain/home_widget_platform_bridge.h"

#include <chrono>
#include <coroutine>
#include <deque>
#include <functional>
#include <memory>

namespace vevuvi {

// The widget bridge of a desktop without a widget host. The snapshot is written only for an
// installed provider program: "Vevuvi/Widgets/snapshot.json" under the user's data folder, the
// folder 0700 and the file 0600, written beside it and renamed over it; then the provider runs
// with "--refresh", waited for at most 4 s (then stopped). Without a provider nothing is written
// and a file left from earlier is removed. One file operation at a time, in the order they were asked.
class DesktopHomeWidgetBridge final : public HomeWidgetPlatformBridge {
public:
    static constexpr std::chrono::milliseconds providerWait{4000};

    // `provider`: the installed provider's path, or none. `dataFolder`: the user's data folder,
    // blank when there is none (a write then fails).
    DesktopHomeWidgetBridge(std::function<std::optional<QString>()> provider, std::function<QString()> dataFolder,
                            std::chrono::milliseconds wait = providerWait);
    ~DesktopHomeWidgetBridge() override;

    bool hasReader() const override;
    QCoro::Task<void> publishSnapshot(QString json) override;
    QCoro::Task<void> clearSnapshot() override;

    // The snapshot file's path under `dataFolder`.
    static QString snapshotPath(const QString &dataFolder);
    // The user's data folder of this system (QStandardPaths::GenericDataLocation).
    static QString systemDataFolder();

private:
    struct Chain {
        bool busy = false;
        std::deque<std::coroutine_handle<>> waiting;
    };
    struct Turn {
        std::shared_ptr<Chain> chain;
        bool await_ready() const noexcept;
        void await_suspend(std::coroutine_handle<> waiter) { chain->waiting.push_back(waiter); }
        void await_resume() const noexcept {}
    };
    static void release(const std::shared_ptr<Chain> &chain);
    static QCoro::Task<void> operate(std::shared_ptr<Chain> chain, std::optional<QString> provider, QString folder,
                                     std::optional<QString> json, std::chrono::milliseconds wait);
    static void writeAtomically(const QString &folder, const QString &text);
    static QCoro::Task<void> runProvider(QString program, std::chrono::milliseconds wait);

    std::function<std::optional<QString>()> _provider;
    std::function<QString()> _dataFolder;
    std::chrono::milliseconds _wait;
    std::shared_ptr<Chain> _chain = std::make_shared<Chain>();
};

} // namespace vevuvi
