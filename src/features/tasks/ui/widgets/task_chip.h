#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

namespace vevuvi {

class AppIconView;
class AppText;
struct AppThemeData;

// A compact rounded chip of the task screens: an optional icon and a one-line label on a
// background; the colours are taken from the theme on every change of theme.
class TaskChip : public QWidget {
    Q_OBJECT

public:
    // Background and foreground for a theme.
    using Colors = std::function<std::pair<QColor, QColor>(const AppThemeData &)>;

    // Without `colors`: the highest surface container and the muted text colour.
    TaskChip(QString label, QString iconName = {}, Colors colors = {}, QWidget *parent = nullptr);

    QString label() const;
    const QString &iconName() const noexcept { return _iconName; }
    QColor background() const;
    QColor foreground() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void restyle();

    QString _iconName;
    Colors _colors;
    AppIconView *_icon = nullptr;
    AppText *_text = nullptr;
};

} // namespace vevuvi
