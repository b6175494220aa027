#pragma once

#include "features/habit_tracker/domain/entities/habit.h"

#include <QAbstractButton>
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QMenu;

namespace vevuvi {

class AppAnimatedDouble;
class AppCard;
class AppCompletionIndicator;
class AppIconButton;
class AppIconView;
class AppMotionEntityListView;
class AppMotionSelection;
class AppText;

// What the rows of a habit list do; every action is the owner's.
struct HabitRowActions {
    std::function<void(const Habit &)> onIncrement;
    std::function<void(const Habit &)> onDecrement;
    std::function<void(const Habit &)> onOpen;
    std::function<void(const Habit &)> onDelete;
    // None leaves "ویرایش" out of the menu.
    std::function<void(const Habit &)> onEdit;
    std::function<bool(const Habit &)> isShared;
    std::function<bool(const Habit &)> canToggleShare;
    std::function<void(const Habit &)> onToggleShare;
};

enum class HabitRowAction { edit, details, delete_ };

// The habit's stored ARGB colour.
QColor habitColor(const Habit &habit);
// The icon name the habit's stored icon number stands for.
QString habitIconName(const Habit &habit);
// Done when the target is above 0 and the value reaches it; a target not above 0 is always done.
bool habitDayDone(const Habit &habit, double value);

// The ring button of a row: the day's share of the target in the habit's colour, the done
// check on top and a "+" that fades once the day is done. Disabled while done.
class HabitProgressRing final : public QAbstractButton {
    Q_OBJECT

public:
    explicit HabitProgressRing(QWidget *parent = nullptr);

    void setProgress(double fraction, bool done, QColor color);
    // The share the ring glides to.
    double targetFraction() const;
    double shownFraction() const;
    AppCompletionIndicator *indicator() const noexcept { return _indicator; }

    QSize sizeHint() const override { return QSize(44, 44); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    AppAnimatedDouble *_fraction;
    AppAnimatedDouble *_plus;
    AppCompletionIndicator *_indicator;
    QColor _color;
};

// One step up or down on the shown day: a minus button while the value is above 0 and the ring.
class HabitProgressControl final : public QWidget {
    Q_OBJECT

public:
    HabitProgressControl(const Habit &habit, double value, std::function<void()> onIncrement,
                         std::function<void()> onDecrement, QWidget *parent = nullptr);

    void setProgress(const Habit &habit, double value);
    double value() const noexcept { return _value; }
    bool isDone() const noexcept { return _done; }
    HabitProgressRing *ring() const noexcept { return _ring; }
    // Null while hidden.
    AppIconButton *minusButton() const;

    // Whether a tap at `value` completes the day.
    static bool tapCompletes(const Habit &habit, double value);

private:
    void increment();

    std::optional<Habit> _habit;
    double _value = 0;
    bool _done = false;
    std::function<void()> _onIncrement;
    std::function<void()> _onDecrement;
    AppIconButton *_minus;
    HabitProgressRing *_ring;
};

// One row: icon, title (struck through once done), the linked goal, a second line, the
// progress control, the share toggle and the options menu. A tap elsewhere opens the habit.
class HabitListTile final : public QWidget {
    Q_OBJECT

public:
    struct Data {
        Habit habit;
        std::optional<HabitCompletion> completion;
        bool showProgressControl = true;
        bool shared = false;
        // The share toggle is shown only with this.
        bool withShareToggle = false;
    };

    HabitListTile(Data data, HabitRowActions actions, QWidget *parent = nullptr);

    void setData(Data data);
    const Data &data() const noexcept { return _data; }
    double value() const;
    bool isDone() const;

    // "<value> از <target> <unit>" (after "انجام شد • " once done) with the control; else
    // "<target> <unit>" and the reminder time.
    static QString subtitleFor(const Habit &habit, double value, bool withProgress);
    static QList<HabitRowAction> menuActions(bool withEdit);

    AppCard *card() const noexcept { return _card; }
    AppText *titleText() const noexcept { return _title; }
    AppText *subtitleText() const noexcept { return _subtitle; }
    HabitProgressControl *progressControl() const noexcept { return _progress; }
    // Null without the toggle.
    AppIconButton *shareButton() const noexcept { return _share; }
    AppIconButton *menuButton() const noexcept { return _menuButton; }
    // The menu's entry labels, in order.
    QStringList menuLabels() const;
    void runMenuAction(HabitRowAction action);

private:
    void render();
    void applyTint();
    void openMenu();

    Data _data;
    HabitRowActions _actions;
    AppCard *_card;
    AppIconView *_icon;
    QWidget *_iconBox;
    AppText *_title;
    QWidget *_goalSlot;
    QWidget *_goalLabel = nullptr;
    std::optional<QString> _shownGoal;
    AppText *_subtitle;
    HabitProgressControl *_progress = nullptr;
    AppIconButton *_share = nullptr;
    AppIconButton *_menuButton;
    QMenu *_menu = nullptr;
    AppMotionSelection *_doneTint;
};

// The rows of some habits, keyed by habit id and animated as the list changes; the empty
// card with its message when there are none.
class HabitTodayList final : public QWidget {
    Q_OBJECT

public:
    struct Inputs {
        QList<Habit> habits;
        QHash<QString, HabitCompletion> completionsByHabitId;
        HabitRowActions actions;
        bool showProgressControl = true;
        QString emptyMessage;
    };

    explicit HabitTodayList(Inputs inputs, QWidget *parent = nullptr);
    ~HabitTodayList() override;

    void setInputs(Inputs inputs);
    const Inputs &inputs() const noexcept { return _inputs; }
    // The row of the habit, or null.
    HabitListTile *tileFor(const QString &habitId) const;
    QList<HabitListTile *> tiles() const;
    // The animated column of the rows, built as the scroll area around it reaches them.
    AppMotionEntityListView *rowColumn() const noexcept { return _list; }
    // Null while there are rows.
    QWidget *emptyCard() const;
    AppText *emptyText() const noexcept { return _emptyText; }

private:
    struct Row;
    void render();
    HabitListTile::Data rowData(const Habit &habit) const;

    Inputs _inputs;
    QWidget *_empty;
    AppText *_emptyText;
    AppMotionEntityListView *_list = nullptr;
    std::function<void(const QList<Habit> &)> _setRows;
};

} // namespace vevuvi
