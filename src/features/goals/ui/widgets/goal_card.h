#pragma once

#include "core/datetime/date_time.h"
#include "features/goals/domain/entities/goal.h"

#include <QWidget>

#include <functional>
#include <optional>

class QMenu;

namespace vevuvi {

class AppAnimatedDouble;
class AppCard;
class AppIconButton;
class AppIconView;
class AppSharedElement;
class AppText;

// One goal on the goals page: icon, title, description, status, steps, deadline, where its
// percentage comes from and its progress bar; a review badge, the share toggle and the delete
// menu when given. A tap opens the goal.
class GoalCard final : public QWidget {
    Q_OBJECT

public:
    struct Inputs {
        Goal goal;
        // The computed result ratio, when the goal's progress was calculated.
        std::optional<double> progressRatio;
        std::function<void()> onTap;
        std::function<void()> onDelete;
        bool isShared = false;
        std::function<void()> onToggleShare;
        DateTime now;
    };

    explicit GoalCard(Inputs inputs, QWidget *parent = nullptr);

    // Redraws for new inputs of the same goal (the bar moves from its shown value).
    void setInputs(Inputs inputs);
    const Inputs &inputs() const noexcept { return _inputs; }

    double ratio() const noexcept { return _ratio; }
    QString percentText() const;
    AppText *titleText() const noexcept { return _title; }
    AppText *descriptionText() const noexcept { return _description; }
    AppText *statusText() const noexcept { return _status; }
    AppText *stepsText() const noexcept { return _steps; }
    // Null without a target date.
    AppText *deadlineText() const;
    AppText *sourceText() const noexcept { return _source; }
    QWidget *reviewBadge() const noexcept { return _badge; }
    // Null when not offered.
    AppIconButton *shareToggle() const;
    AppIconButton *menuButton() const;
    AppCard *card() const noexcept { return _card; }
    // The card under its shared-element tag for the details page.
    AppSharedElement *sharedElement() const noexcept { return _flight; }
    // The menu's one entry, as if chosen.
    void chooseDelete();

protected:
    void changeEvent(QEvent *event) override;

private:
    void render();

    Inputs _inputs;
    double _ratio = 0;
    AppCard *_card;
    AppSharedElement *_flight;
    QWidget *_tile;
    class Bar;
    AppIconView *_iconView;
    AppText *_title;
    AppText *_description;
    QWidget *_badge;
    AppIconButton *_share;
    AppIconButton *_menuButton;
    QMenu *_menu = nullptr;
    AppText *_status;
    AppIconView *_statusIcon;
    AppText *_steps;
    QWidget *_deadlineChip;
    AppText *_deadline;
    AppText *_source;
    Bar *_bar;
    AppText *_percent;
    AppAnimatedDouble *_shown;
};

} // namespace vevuvi
