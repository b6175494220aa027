#pragma once

#include <QMainWindow>

#include <memory>

namespace vevuvi {

class AppConfig;
class AppThemeHost;
class ThemeCubit;

// The program's one window: right to left, titled, 1280 × 720 at (10, 10), and shown in the
// user's theme: every choice made through the ThemeCubit reaches the window's palette through
// AppThemeHost. The root view of the shell grows from here.
class AppRootWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit AppRootWindow(std::shared_ptr<ThemeCubit> themeCubit, QWidget *parent = nullptr);
    ~AppRootWindow() override;

    // "تارنل" for a Persian interface language of any region, "Vevuvi" otherwise.
    static QString title();

    const std::shared_ptr<ThemeCubit> &themeCubit() const noexcept { return _themeCubit; }
    AppThemeHost *themeHost() const noexcept { return _themeHost; }

private:
    std::shared_ptr<ThemeCubit> _themeCubit;
    AppThemeHost *_themeHost;
};

// The window of the running program, its theme choice read from the preferences file
// (SettingsPreferencesPort::defaultFilePath()).
std::unique_ptr<QWidget> buildAppRootWindow(const AppConfig &config);

} // namespace vevuvi
