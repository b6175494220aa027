#pragma once

#include <QString>

class QWidget;

namespace vevuvi {

class AppSwitch;

// A card row with an optional icon, a title, an optional subtitle and the switch at the end;
// the switch is named by the title for assistive technology.
QWidget *appSwitchRow(const QString &icon, const QString &title, const QString &subtitle, AppSwitch *toggle);

} // namespace vevuvi
