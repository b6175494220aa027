#include "app/root/app_root_window.h"

#include "app/config/app_config.h"
#include "app/preferences/settings_preferences_port.h"
#include "core/design_system/theme/app_theme_host.h"
#include "core/theme/theme_cubit.h"
#include "core/theme/theme_preferences.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace vevuvi {

AppRootWindow::AppRootWindow(std::shared_ptr<ThemeCubit> themeCubit, QWidget *parent)
    : QMainWindow(parent), _themeCubit(std::move(themeCubit)), _themeHost(new AppThemeHost(_themeCubit, {}, this))
{
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(title());
    move(10, 10);
    resize(1280, 720);
}

AppRootWindow::~AppRootWindow() = default;

QString AppRootWindow::title()
{
    return QLocale::system().language() == QLocale::Persian ? u"تارنل"_s : u"Vevuvi"_s;
}

std::unique_ptr<QWidget> buildAppRootWindow(const AppConfig &)
{
    auto preferences = std::make_shared<SettingsPreferencesPort>(SettingsPreferencesPort::defaultFilePath());
    auto themeCubit = std::make_shared<ThemeCubit>(std::make_shared<ThemePreferences>(std::move(preferences)));
    themeCubit->load(); // a failed read shows the default theme
    return std::make_unique<AppRootWindow>(std::move(themeCubit));
}

} // namespace vevuvi
