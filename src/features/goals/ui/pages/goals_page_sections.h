#pragma once

#include "core/datetime/date_time.h"
#include "features/goals/domain/entities/goal.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QGridLayout;

class QVariantAnimation;

namespace vevuvi {

class AppIconView;
class AppText;
class GoalCard;
class LazyRowColumn;

// One status group of the goals page: a header that folds it and its cards in a grid of 1 to 3
// columns. Cards are kept by goal id and updated in place.
class GoalSection final : public QWidget {
    Q_OBJECT

public:
    struct Item {
        Goal goal;
        std::optional<double> progressRatio;
        bool isShared = false;
        bool canToggleShare = false;
    };
    struct Actions {
        std::function<void(const QString &goalId)> onOpen;
        // None: the cards offer no delete.
        std::function<void(const Goal &goal)> onDelete;
        std::function<void(const QString &goalId)> onToggleShare;
    };

    GoalSection(QString title, QString icon, bool initiallyExpanded, QWidget *parent = nullptr);

    void setSubtitle(const QString &subtitle);
    void setItems(const QList<Item> &items, Actions actions, DateTime now);
    bool isExpanded() const noexcept { return _expanded; }
    void setExpanded(bool expanded);
    // Flips the fold, as a tap on the header.
    void toggle();
    int columns() const noexcept { return _columns; }
    const QString &title() const noexcept { return _titleText; }
    AppText *subtitleText() const noexcept { return _subtitle; }
    QWidget *header() const noexcept { return _header; }
    // The arrow's turn, 0 pointing down (collapsed) to 180 (expanded).
    double arrowAngle() const;
    // The box that folds the grid; hidden once collapsed.
    QWidget *foldBox() const noexcept { return _fold; }
    // The goal's card, built now when the scroll has not reached its row.
    GoalCard *cardFor(const QString &goalId) const;
    // The cards in their order (all built).
    QList<GoalCard *> cards() const;
    // The rows of cards, built as the scroll area reaches them.
    LazyRowColumn *rows() const noexcept { return _grid; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout(bool force = false);
    QWidget *makeRow(int row, QWidget *parent);
    // Focus inside the grid moves to the section while cards are taken out of their rows:
    // hiding the focused card would pass the focus on to the rows' gate, which builds rows from
    // cards on their way out. Returns the widget that had the focus.
    QPointer<QWidget> parkFocus();
    // Gives the focus back to that widget when it is still shown, building its card's row.
    void restoreFocus(const QPointer<QWidget> &focus);

    QString _titleText;
    bool _expanded;
    int _columns = 0;
    QWidget *_header;
    AppText *_subtitle;
    QWidget *_arrow;
    QWidget *_fold;
    QVariantAnimation *_foldMotion;
    LazyRowColumn *_grid;
    QList<Item> _items;
    Actions _actions;
    DateTime _now;
    // The built cards by goal id.
    QHash<QString, GoalCard *> _cards;
    QStringList _order;
};

// "نمای کلی مسیرها": active, near the deadline, drafts and completed, four in a row from an
// inner width of 560, else two by two.
class GoalsSummary final : public QWidget {
    Q_OBJECT

public:
    explicit GoalsSummary(QWidget *parent = nullptr);

    void setGoals(const QList<Goal> &goals, const DateTime &now);
    // The four metrics' counts as shown, in order.
    QStringList counts() const;
    int perRow() const noexcept { return _perRow; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout();

    QList<QWidget *> _metrics;
    QList<AppText *> _counts;
    QWidget *_grid;
    QGridLayout *_gridLayout;
    int _perRow = 0;
};

} // namespace vevuvi
