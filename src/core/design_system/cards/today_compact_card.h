#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace vevuvi {

class AppCard;
class AppIconView;
class AppLinearProgress;
class AppText;

// The frame of a today summary card: an icon, a heading and a disclosure chevron over the
// card's own lines; the whole card is one tap target.
class TodayCompactCard : public QWidget {
    Q_OBJECT

public:
    TodayCompactCard(const QString &iconName, const QString &heading, std::function<void()> onTap,
                     QWidget *parent = nullptr);

    AppCard *card() const noexcept { return _card; }
    AppIconView *icon() const noexcept { return _icon; }
    QVBoxLayout *body() const noexcept { return _body; }
    // A line of the card: one line in the role's style, or up to `maxLines` muted.
    AppText *addLine(int spacingBefore, bool headline, int maxLines = 1);
    // A thin bar at 0..1.
    AppLinearProgress *addProgress(int spacingBefore);
    // The icon and the bars in the theme's error colour instead of its primary one.
    void setAlert(bool alert);

private:
    void applyTone();

    AppCard *_card;
    AppIconView *_icon;
    QVBoxLayout *_body;
    QList<AppLinearProgress *> _bars;
    bool _alert = false;
};

} // namespace vevuvi
