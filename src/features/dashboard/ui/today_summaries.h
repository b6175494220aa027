#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class QVBoxLayout;

namespace vevuvi {

class AppButton;
class AppCard;
class AppIconView;
class AppLinearProgress;
class AppText;
class NutritionBlocPort;
class WaterBlocPort;
class WeightBlocPort;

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

// Today's calorie card: what was eaten against the day's target, from the nutrition machine.
class DashboardNutritionSummary : public QWidget {
    Q_OBJECT

public:
    DashboardNutritionSummary(std::shared_ptr<NutritionBlocPort> bloc, std::function<void()> onOpenNutrition,
                              QWidget *parent = nullptr);
    ~DashboardNutritionSummary() override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Today's water card: litres drunk against the goal and a one-tap add that can be undone.
class DashboardWaterSummary : public QWidget {
    Q_OBJECT

public:
    DashboardWaterSummary(std::shared_ptr<WaterBlocPort> bloc, std::function<void()> onOpenWater,
                          QWidget *parent = nullptr);
    ~DashboardWaterSummary() override;

    // The one-tap add, as the button runs it.
    void quickAdd();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Today's weight card: the latest weigh-in and the change since the first one.
class DashboardWeightSummary : public QWidget {
    Q_OBJECT

public:
    DashboardWeightSummary(std::shared_ptr<WeightBlocPort> bloc, std::function<void()> onOpenWeight,
                           QWidget *parent = nullptr);
    ~DashboardWeightSummary() override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vevuvi
