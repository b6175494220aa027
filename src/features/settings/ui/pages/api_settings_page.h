#pragma once

#include <QWidget>

#include <memory>

namespace vevuvi {

class AppSwitch;
class SettingsBloc;

// The stored policy of a future external access; the first switch is never offered.
class ApiSettingsPage final : public QWidget {
    Q_OBJECT

public:
    explicit ApiSettingsPage(std::shared_ptr<SettingsBloc> bloc, QWidget *parent = nullptr);

    AppSwitch *enabledSwitch() const noexcept { return _enabled; }
    AppSwitch *cellularSwitch() const noexcept { return _cellular; }
    AppSwitch *backgroundSyncSwitch() const noexcept { return _background; }

private:
    void render();

    std::shared_ptr<SettingsBloc> _bloc;
    AppSwitch *_enabled;
    AppSwitch *_cellular;
    AppSwitch *_background;
};

} // namespace vevuvi
