/*
 * Builds a task's card from its current value. The constructor and setTask() both store the task
 * and end in render(), which makes a whole new body widget and puts it into the one AppCard that
 * lives as long as the card. Everything that depends on status comes from two static tables,
 * statusStyle() for label, colour and icon and actions() for the buttons, so a status looks the
 * same wherever render() uses it. The member pointers to title, description, chips and actions
 * refer to the body of the latest render, so a pointer fetched before setTask() no longer refers
 * to what is displayed.
 */
#include "features/tasks/ui/widgets/task_card.h"

#include "core/datetime/date_formatter.h"
#include "core/datetime/time_formatter.h"
#include "core/design_system/cards/accented_card_body.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "features/goals/ui/goal_widgets.h"
#include "features/tasks/ui/widgets/task_chip.h"
#include "features/tasks/ui/widgets/task_energy_chip.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Used both for painting the stripe and for the layout margin in render(), so the content moves
// along when the width changes.
constexpr int borderWidth = 4;
constexpr int inset = 12;

// The card's content with the status colour along its start edge.
class CardBody final : public QWidget {
public:
    explicit CardBody(QWidget *parent = nullptr) : QWidget(parent) {}

    void setColor(QColor color)
    {
        _color = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The 14 matches the radius render's card gets in the TaskCard constructor; change the two
        // together, or the stripe's corners no longer follow the card's.
        paintAccentedCardBody(painter, *this, 14, borderWidth, _color);
    }

private:
    QColor _color;
};

// A tonal status action: an icon of 18 and a label. The card gives it no handler, so it is
// shown disabled: the text colour at the disabled strength, not the tone of an action.
class ActionButton final : public QAbstractButton {
public:
    ActionButton(const QString &label, const QString &icon, QColor tone, QWidget *parent = nullptr)
        : QAbstractButton(parent), _tone(tone)
    {
        setText(label);
        setAccessibleName(label);
        // Sends an EnabledChange at once, so changeEvent() reaches applyInk() before the icon and
        // caption exist; the null check there is what makes this order work.
        setEnabled(false);
        // The hint is the upper limit here and minimumSizeHint() returns the same size, so a
        // layout neither stretches the button nor squeezes its label.
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(12, 7, 14, 7);
        row->setSpacing(6);
        _glyph = new AppIconView(icon, 18, this);
        row->addWidget(_glyph, 0, Qt::AlignVCenter);
        _caption = new AppText(label, TypeRole::labelLarge, this);
        _caption->setWordWrap(false);
        row->addWidget(_caption, 0, Qt::AlignVCenter);
        applyInk();
    }

    QSize sizeHint() const override { return layout()->sizeHint(); }
    QSize minimumSizeHint() const override { return sizeHint(); }
    QColor ink() const
    {
        return isEnabled() ? withOpacity(_tone, 0.75) : withOpacity(AppTheme::of(this).colorScheme.onSurface, 0.38);
    }

protected:
    // Paints only the rounded fill. The icon and caption are child widgets that draw themselves,
    // and the text set on the button is not drawn here.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(isEnabled() ? withOpacity(_tone, 0.16)
                                     : withOpacity(AppTheme::of(this).colorScheme.onSurface, 0.08));
        // Half a pixel is taken off each side so the antialiased edge stays inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
    void changeEvent(QEvent *event) override
    {
        QAbstractButton::changeEvent(event);
        // The ink depends on the enabled state and, when disabled, on the theme, so it is computed
        // again when either the state or the palette changes.
        if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange)
            applyInk();
    }

private:
    void applyInk()
    {
        if (!_glyph || !_caption)
            return; // still being built
        _glyph->setColor(ink());
        _caption->setColor(ink());
        update();
    }

    QColor _tone;
    AppIconView *_glyph = nullptr;
    AppText *_caption = nullptr;
};

QString noSchedule()
{
    return u"هنوز برنامه‌ریزی نشده"_s;
}

QString deferText(int count)
{
    return StringX::toPersianDigits(QString::number(count)) + u" تعویق"_s;
}

} // namespace

// The switch has no default, so a compiler can warn when a new status lacks a case. A value
// outside the listed ones gets the empty style.
TaskCard::StatusStyle TaskCard::statusStyle(TaskStatus status)
{
    switch (status) {
    case TaskStatus::inbox:
        return {u"بدون زمان"_s, QColor(0x78, 0x90, 0x9C), u"inbox_rounded"_s};
    case TaskStatus::planned:
        return {u"برنامه‌ریزی‌شده"_s, QColor(0x79, 0x86, 0xCB), u"event_available_rounded"_s};
    case TaskStatus::inProgress:
        return {u"در حال انجام"_s, QColor(0xE0, 0xA8, 0x4E), u"play_circle_rounded"_s};
    case TaskStatus::notCompleted:
        return {u"انجام نشده"_s, QColor(0x9A, 0x8F, 0x7A), u"radio_button_unchecked_rounded"_s};
    case TaskStatus::completed:
        return {u"انجام‌شده"_s, QColor(0x67, 0xB9, 0x9A), u"check_circle_rounded"_s};
    case TaskStatus::cancelled:
        return {u"لغوشده"_s, QColor(0xC9, 0x87, 0x87), u"cancel_rounded"_s};
    case TaskStatus::archived:
        return {u"بایگانی"_s, QColor(0x8D, 0x8D, 0x8D), u"archive_rounded"_s};
    }
    return {};
}

// List order is display order, since render() adds the buttons as they come. An empty list, as for
// archived, makes render() hide the whole row.
QList<TaskCard::Action> TaskCard::actions(TaskStatus status)
{
    const Action schedule{u"برنامه‌ریزی"_s, u"calendar_month_rounded"_s};
    const Action start{u"شروع"_s, u"play_arrow_rounded"_s};
    const Action done{u"انجام شد"_s, u"check_rounded"_s};
    const Action cancel{u"لغو"_s, u"cancel_rounded"_s};
    switch (status) {
    case TaskStatus::inbox:
        return {schedule, start, done, cancel};
    case TaskStatus::planned:
        return {start, done, cancel};
    case TaskStatus::inProgress:
        return {{u"تمرکز"_s, u"center_focus_strong_rounded"_s},
                done,
                {u"انجام نشده"_s, u"radio_button_unchecked_rounded"_s},
                cancel};
    case TaskStatus::notCompleted:
        return {{u"شروع دوباره"_s, u"restart_alt_rounded"_s}, done, cancel};
    case TaskStatus::completed:
        return {{u"بازگردانی به در حال انجام"_s, u"replay_rounded"_s},
                {u"تغییر به انجام نشده"_s, u"radio_button_unchecked_rounded"_s}};
    case TaskStatus::cancelled:
        // The outer braces are the list and the inner ones a single Action, so this is one button
        // with a label and an icon.
        return {{u"فعال‌سازی دوباره"_s, u"restart_alt_rounded"_s}};
    case TaskStatus::archived:
        return {};
    }
    return {};
}

QString TaskCard::formatSchedule(const DateTime &moment)
{
    // Converted first, so that both the weekday and the midnight test below use local time.
    // Exactly 00:00 counts as a date without a time: 00:00 shows the date alone, 00:05 adds the
    // clock. Seconds are not looked at.
    const DateTime local = moment.toLocal();
    QString text = DateFormatter::format(local, DateCalendarSystem::persian, AppDateFormatStyle::weekdayLong);
    if (local.hour() != 0 || local.minute() != 0)
        text += u" · "_s + TimeFormatter::formatClock(local);
    return text;
}

// Follows the order in which render() adds its chips, but is separate code, so a chip added in one
// place has to be added in the other. An unscheduled task with no deferrals gives three labels;
// one deferral makes it four.
QStringList TaskCard::chipLabels(const Task &task)
{
    QStringList labels{taskEnergyLabel(task.energyRequirement()), taskPriorityLabel(task.priority())};
    labels << (task.scheduledAt() ? formatSchedule(*task.scheduledAt()) : noSchedule());
    if (task.deferCount() > 0)
        labels << deferText(task.deferCount());
    return labels;
}

TaskCard::TaskCard(Task task, QWidget *parent) : QWidget(parent), _task(std::move(task))
{
    setObjectName(u"taskCard"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    _card = new AppCard(nullptr, this);
    _card->setVariant(AppCardVariant::glass);
    _card->setRadius(14);
    // The status border runs along the card's edge; the body keeps the 12 of padding.
    _card->setPadding(0);
    outer->addWidget(_card);
    // Has to come last, because render() puts the body into _card.
    render();
}

void TaskCard::setTask(Task task)
{
    _task = std::move(task);
    render();
}

QList<QAbstractButton *> TaskCard::actionButtons() const
{
    // Finds the buttons because render() creates them with _actions as their direct parent;
    // wrapping them in another widget would leave this list empty.
    return _actions ? _actions->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly)
                    : QList<QAbstractButton *>{};
}

void TaskCard::render()
{
    const StatusStyle style = statusStyle(_task.status());
    // Created without a parent and filled completely before it replaces the old body at the end.
    auto *body = new CardBody;
    body->setColor(style.color);
    // Contents margins are physical left and right, so the side with the stripe is picked from the
    // layout direction at each render. That side gets 4 + 12 = 16, the other three 12.
    auto *column = new QVBoxLayout(body);
    // Start edge: the border and the inset beyond it.
    if (layoutDirection() == Qt::RightToLeft)
        column->setContentsMargins(inset, inset, borderWidth + inset, inset);
    else
        column->setContentsMargins(borderWidth + inset, inset, inset, inset);
    column->setSpacing(10);

    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    auto *badge = new QWidget(body);
    badge->setFixedSize(42, 42);
    badge->setObjectName(u"taskCardStatusBadge"_s);
    badge->setAttribute(Qt::WA_StyledBackground);
    // The selector uses the object name set above, which keeps the fill and radius off the icon
    // inside; rename both together. The alpha of 41 out of 255 is about 16 %, the strength of an
    // enabled action's fill.
    badge->setStyleSheet(
        u"#taskCardStatusBadge { background: rgba(%1,%2,%3,41); border-radius: 14px; }"_s.arg(style.color.red())
            .arg(style.color.green())
            .arg(style.color.blue()));
    auto *badgeLayout = new QVBoxLayout(badge);
    badgeLayout->setContentsMargins(0, 0, 0, 0);
    auto *badgeIcon = new AppIconView(style.icon, 22, badge);
    badgeIcon->setColor(style.color);
    badgeLayout->addWidget(badgeIcon, 0, Qt::AlignCenter);
    header->addWidget(badge, 0, Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    _title = new AppText(_task.title(), TypeRole::titleMedium, body);
    _title->setObjectName(u"taskCardTitle"_s);
    AppTextStyle titleStyle = AppTheme::of(this).textTheme.style(TypeRole::titleMedium);
    // The theme's colour is removed from this copy, leaving the style to carry only the font and
    // the strike-through of a completed task; muting a cancelled one is set separately.
    titleStyle.color.reset();
    titleStyle.strikeOut = _task.status() == TaskStatus::completed;
    _title->setTextStyle(titleStyle);
    _title->setMuted(_task.status() == TaskStatus::cancelled);
    texts->addWidget(_title);
    // The goal line needs both a goal id and a current GoalWidgets; without either, the status
    // line follows the title directly.
    if (_task.goalId()) {
        if (const std::shared_ptr<GoalWidgets> goals = GoalWidgets::current())
            texts->addWidget(goals->referenceLabel(_task.goalId(), _task.milestoneId(), true, 1, body));
    }
    auto *statusLine = new QHBoxLayout;
    statusLine->setSpacing(4);
    auto *statusIcon = new AppIconView(style.icon, 16, body);
    statusIcon->setColor(style.color);
    statusLine->addWidget(statusIcon);
    auto *statusLabel = new AppText(style.label, TypeRole::labelMedium, body);
    statusLabel->setObjectName(u"taskCardStatusLabel"_s);
    AppTextStyle bold = AppTheme::of(this).textTheme.style(TypeRole::labelMedium);
    bold.color.reset();
    bold.weight = 700;
    statusLabel->setTextStyle(bold);
    statusLabel->setColor(style.color);
    statusLabel->setWordWrap(false);
    statusLine->addWidget(statusLabel);
    // Takes up the spare width, so the icon and label stay together at the start.
    statusLine->addStretch(1);
    texts->addLayout(statusLine);
    header->addLayout(texts, 1);
    column->addLayout(header);

    // Cleared first, because a task without a description would otherwise leave the pointer on the
    // label of the previous body.
    _description = nullptr;
    if (!_task.description().isEmpty()) {
        _description = new AppText(_task.description(), TypeRole::bodyMedium, body);
        _description->setObjectName(u"taskCardDescription"_s);
        _description->setMaxLines(2);
        column->addWidget(_description);
    }

    _chips = new WrappingRow(8, body);
    _chips->setPackedAtStart(true);
    _chips->setObjectName(u"taskCardChips"_s);
    _chips->addWidget(new TaskEnergyChip(_task.energyRequirement(), _chips));
    _chips->addWidget(new TaskChip(taskPriorityLabel(_task.priority()), u"flag_outlined"_s, {}, _chips));
    if (_task.scheduledAt())
        _chips->addWidget(new TaskChip(formatSchedule(*_task.scheduledAt()), u"calendar_today_rounded"_s, {}, _chips));
    else
        _chips->addWidget(new TaskChip(noSchedule(), u"inbox_rounded"_s, {}, _chips));
    if (_task.deferCount() > 0)
        _chips->addWidget(new TaskChip(deferText(_task.deferCount()), u"schedule_rounded"_s, {}, _chips));
    column->addWidget(_chips);

    _actions = new WrappingRow(8, body);
    _actions->setPackedAtStart(true);
    _actions->setObjectName(u"taskCardActions"_s);
    const QColor tone = style.color;
    for (const Action &action : actions(_task.status()))
        _actions->addWidget(new ActionButton(action.label, action.icon, tone, _actions));
    // A layout gives a hidden widget no room, so a status without actions leaves no empty strip or
    // extra spacing under the chips.
    _actions->setVisible(!actions(_task.status()).isEmpty());
    column->addWidget(_actions);

    // Must run before _body is reassigned, while it still points at the previous body; that one is
    // out of sight before the new one goes in.
    if (_body)
        _body->hide();
    _body = body;
    _card->setChild(body);
    // Set on every render, since the card outlives its bodies and would keep announcing the title
    // of an earlier task.
    _card->setSemanticsLabel(_task.title());
}

} // namespace vevuvi
