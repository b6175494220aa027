#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace vevuvi {

class AppSwitch;

// The switch shows what was saved: a click puts it back and asks for the change.
void onSettingsToggle(AppSwitch *toggle, QWidget *context, std::function<void(bool on)> action);

// The frame of a small settings page: its app bar over one scrolling column at most 980 wide.
// Returns the column's widget for the rows.
QWidget *settingsListPage(QWidget *page, const QString &title);

} // namespace vevuvi
