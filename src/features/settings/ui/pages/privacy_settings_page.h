#pragma once

#include <QWidget>

#include <memory>

namespace vevuvi {

class AppSwitch;
class SettingsBloc;

// Privacy mode, the app lock and local analytics, each sent to the settings machine alone.
class PrivacySettingsPage final : public QWidget {
    Q_OBJECT

public:
    explicit PrivacySettingsPage(std::shared_ptr<SettingsBloc> bloc, QWidget *parent = nullptr);

    AppSwitch *privacyModeSwitch() const noexcept { return _privacyMode; }
    AppSwitch *lockSwitch() const noexcept { return _lock; }
    AppSwitch *analyticsSwitch() const noexcept { return _analytics; }

private:
    void render();

    std::shared_ptr<SettingsBloc> _bloc;
    AppSwitch *_privacyMode;
    AppSwitch *_lock;
    AppSwitch *_analytics;
};

} // namespace vevuvi
