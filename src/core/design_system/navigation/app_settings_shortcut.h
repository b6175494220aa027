#pragma once

#include "core/design_system/buttons/app_icon_button.h"

namespace vevuvi {

// The settings button of page headers: the settings icon, tooltip "تنظیمات".
class AppSettingsShortcut : public AppIconButton {
    Q_OBJECT

public:
    explicit AppSettingsShortcut(std::function<void()> onTap, QWidget *parent = nullptr)
        : AppIconButton(QStringLiteral("settings_outlined"), QStringLiteral("تنظیمات"), std::move(onTap), parent)
    {
        setObjectName(QStringLiteral("appSettingsShortcut"));
    }
};

} // namespace vevuvi
