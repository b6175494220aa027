#pragma once

#include <QWidget>

#include <functional>

namespace vevuvi {

class AppIconView;
class AppSwitch;
class AppText;

// One placement of a feature: an icon, a title, a subtitle and a switch at the end.
class FeatureVisibilityTile : public QWidget {
    Q_OBJECT

public:
    FeatureVisibilityTile(const QString &icon, const QString &title, const QString &subtitle,
                          std::function<void(bool)> onChanged, QWidget *parent = nullptr);

    void setValue(bool on, bool enabled);
    AppSwitch *switchButton() const noexcept { return _switch; }
    AppText *titleText() const noexcept { return _title; }

private:
    AppSwitch *_switch;
    AppText *_title;
};

} // namespace vevuvi
