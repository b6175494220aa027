#pragma once

#include "app/lifecycle/account_sync_bridges.h"

namespace vevuvi {

class ShellScope;

// The reload after a sync pass of the account, sent to the shell's machines that exist. A
// machine no screen has made yet reads the store when one does, so none is made here. The
// stand-in machines hold nothing to reload; the calendar's pages ask for their span again
// whenever they are shown.
class ShellRefreshTargets final : public AccountRefreshTargets {
public:
    explicit ShellRefreshTargets(ShellScope &scope) : _scope(&scope) {}

    void taskExternalRefreshRequested() override;
    void habitExternalRefreshRequested() override;
    void featureManagerStarted() override;
    void goalStarted() override;
    void noteStarted() override;
    void nutritionStarted() override {}
    void waterStarted() override {}
    void weightStarted() override {}
    void templateStarted() override;
    void calendarStarted() override {}
    void settingsStarted() override;
    std::optional<QString> energyStateUserId() override;
    void energyRefreshRequested() override;
    std::optional<QString> nightlyReviewStateUserId() override { return std::nullopt; }
    DateTime nightlyReviewShownDate() override { return {}; }
    void nightlyReviewStarted(const QString &, const DateTime &) override {}
    void dashboardDependenciesChanged(const QString &userId) override;

private:
    ShellScope *_scope;
};

} // namespace vevuvi
