#pragma once

#include "features/calendar/domain/entities/calendar_day_item.h"
#include "features/dashboard/presentation/today_schedule_model.h"
#include "features/habit_tracker/domain/entities/habit.h"
#include "features/tasks/domain/entities/task.h"

#include <QColor>
#include <QLabel>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QCheckBox;
class QVBoxLayout;

namespace vevuvi {

// A one-line plain text cut with an ellipsis when it does not fit; text() stays whole.
class TodayElidedLabel : public QLabel {
    Q_OBJECT

public:
    explicit TodayElidedLabel(const QString &text, QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// One row of the now-and-next card.
struct TodayNowNextRowSpec {
    QString label;
    QString title;
    QString subtitle;
    QColor color;
    QString icon;
    std::optional<QString> goalId;
    std::optional<QString> milestoneId;
    std::function<void()> onTap;
    std::optional<QString> actionLabel;
    std::function<void()> onAction;
};

class TodayNowNextRow : public QWidget {
    Q_OBJECT

public:
    TodayNowNextRow(const TodayNowNextRowSpec &spec, QWidget *parent = nullptr);

    const TodayNowNextRowSpec &spec() const noexcept { return _spec; }
    QLabel *titleLabel() const noexcept { return _title; }
    QLabel *subtitleLabel() const noexcept { return _subtitle; }
    // The tonal focus button, or null.
    QAbstractButton *actionButton() const noexcept { return _action; }
    void tap();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TodayNowNextRowSpec _spec;
    QLabel *_title = nullptr;
    QLabel *_subtitle = nullptr;
    QAbstractButton *_action = nullptr;
};

// What the now-and-next card opens and starts.
struct TodayNowAndNextActions {
    std::function<void(const CalendarDayItem &)> openItem;
    std::function<void(const QString &)> openTask;
    std::function<void(const QString &)> openHabit;
    std::function<void()> openFocusSetup;
    std::function<void(const QString &)> startFocus;
};

// "الان و بعدی": the current item or a suggestion, then the next item.
class TodayNowAndNextCard : public QWidget {
    Q_OBJECT

public:
    TodayNowAndNextCard(const TodayNowAndNext &value, const TodayNowAndNextActions &actions, QWidget *parent = nullptr);

    TodayNowRowKind nowKind() const noexcept { return _kind; }
    TodayNowNextRow *nowRow() const noexcept { return _now; }
    TodayNowNextRow *nextRow() const noexcept { return _next; }

private:
    TodayNowRowKind _kind;
    TodayNowNextRow *_now = nullptr;
    TodayNowNextRow *_next = nullptr;
};

// A bordered panel of the workspace: an icon, a title and a count over its children.
class TodayWorkspacePanel : public QWidget {
    Q_OBJECT

public:
    TodayWorkspacePanel(const QString &title, int count, const QString &icon, QWidget *parent = nullptr);

    const QString &title() const noexcept { return _title; }
    int count() const noexcept { return _count; }
    QVBoxLayout *body() const noexcept { return _body; }
    void addChild(QWidget *child);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _title;
    int _count;
    QVBoxLayout *_body = nullptr;
};

// A task of the day without a time: tick, title, why it has no time, a schedule button.
class TodayUnscheduledTaskTile : public QWidget {
    Q_OBJECT

public:
    TodayUnscheduledTaskTile(const Task &task, std::function<void()> onToggle, std::function<void()> onOpen,
                             QWidget *parent = nullptr);

    const Task &task() const noexcept { return _task; }
    QCheckBox *checkBox() const noexcept { return _check; }
    QLabel *lineLabel() const noexcept { return _line; }
    QAbstractButton *scheduleButton() const noexcept { return _button; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Task _task;
    std::function<void()> _onOpen;
    QCheckBox *_check = nullptr;
    QLabel *_line = nullptr;
    QAbstractButton *_button = nullptr;
};

// A habit of the day without a reminder: tick, title, a set-time button.
class TodayUnscheduledHabitTile : public QWidget {
    Q_OBJECT

public:
    TodayUnscheduledHabitTile(const Habit &habit, bool done, std::function<void()> onRecord,
                              std::function<void()> onOpen, QWidget *parent = nullptr);

    const Habit &habit() const noexcept { return _habit; }
    QCheckBox *checkBox() const noexcept { return _check; }
    QAbstractButton *timeButton() const noexcept { return _button; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Habit _habit;
    std::function<void()> _onOpen;
    QCheckBox *_check = nullptr;
    QAbstractButton *_button = nullptr;
};

// A bold title with a rounded count chip at the end.
QWidget *todaySectionTitle(const QString &title, int count, QWidget *parent);
// "برای این روز برنامه زمان‌دار ثبت نشده است." on a glass card.
QWidget *todayEmptyTimeline(QWidget *parent);
// "همه کارها زمان‌بندی شده‌اند." on a glass card.
QWidget *todayEmptyUnscheduled(QWidget *parent);
// "زمان‌بندی امروز" with its line and the button that opens the calendar.
QWidget *todayProgramDateHeader(std::function<void()> openSchedule, QWidget *parent);
QWidget *todayDivider(QWidget *parent);

// The type's icon of an item.
QString todayItemIcon(CalendarDayItemType type);

} // namespace vevuvi
