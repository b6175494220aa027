#pragma once

#include "core/datetime/date_time.h"
#include "features/goals/domain/entities/goal.h"
#include "features/goals/domain/usecases/goal_progress_engine.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;

namespace vevuvi {

class AppAnimatedDouble;
class AppButton;
class AppCard;
class AppIconView;
class AppText;
class AppTextButton;
class WrappingRow;

// The goal's card at the top of its details page: icon, title, tags, the ring and bar of its
// progress, the current milestone, where the progress comes from and the one button that moves
// it forward. Updated in place.
class GoalDetailsHero final : public QWidget {
    Q_OBJECT

public:
    struct Inputs {
        Goal goal;
        std::optional<GoalProgress> progress;
        bool busy = false;
        std::function<void()> onPrimary;
        // None hides "چطور؟".
        std::function<void()> onExplain;
        DateTime now;
    };

    explicit GoalDetailsHero(Inputs inputs, QWidget *parent = nullptr);
    ~GoalDetailsHero() override;

    void setInputs(Inputs inputs);

    QString titleText() const;
    // The tags' texts, in order.
    QStringList tagTexts() const;
    QString ringText() const;
    // The ratio the ring and bar glide to.
    double shownRatio() const noexcept { return _ratio; }
    // Empty without a current milestone.
    QString currentMilestoneText() const;
    QString sourceTitle() const;
    AppTextButton *explainButton() const noexcept { return _explain; }
    AppButton *primaryButton() const noexcept { return _primary; }
    AppCard *card() const noexcept { return _card; }

private:
    class Ring;
    class Bar;
    void render();

    Inputs _inputs;
    double _ratio = 0;
    AppCard *_card;
    QWidget *_tile;
    AppIconView *_icon;
    AppText *_title;
    WrappingRow *_tags = nullptr;
    QWidget *_tagsHolder;
    QList<AppText *> _tagLabels;
    Ring *_ring;
    QWidget *_milestoneStrip;
    AppText *_milestone;
    QWidget *_sourceStrip;
    AppIconView *_sourceIcon;
    AppText *_sourceTitle;
    AppText *_sourceDescription;
    AppTextButton *_explain;
    Bar *_bar;
    AppButton *_primary;
    AppAnimatedDouble *_shown;
};

} // namespace vevuvi
