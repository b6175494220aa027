/*
 * Builds a card about a goal's next step, completely and once, in its constructor; showing newer
 * data or another "now" takes a new card. Whether the connections hold a next action decides the
 * content: a tappable row with details and action buttons, or a message chosen by the goal's
 * status. Both branches create buttons through one local helper, which records label and action
 * side by side so that press() can run the same action as a click.
 */
#include "features/goals/ui/widgets/goal_next_action_card.h"

#include "core/datetime/date_formatter.h"
#include "core/datetime/time_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/text_helpers.h"

#include <QDate>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The conversion to local time comes before the time of day is dropped, because it can change the
// date: 22:00 UTC at an offset of +03:30 is 01:30 on the following day.
QDate localDay(const DateTime &at)
{
    const DateTime local = at.toLocal();
    return QDate(local.year(), local.month(), local.day());
}

// Turns the next-action row into one tap target that answers to the left button; an empty callback
// makes a tap do nothing.
class TappableRow final : public QWidget {
public:
    TappableRow(std::function<void()> onTap, QWidget *parent) : QWidget(parent), _onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && _onTap)
            _onTap();
    }

private:
    std::function<void()> _onTap;
};

} // namespace

QString GoalNextActionCard::scheduleLabel(const DateTime &at, const DateTime &now)
{
    const DateTime local = at.toLocal();
    // The clock is left out only when both hour and minute are zero in local time. 00:05 still
    // shows it, while 00:00:30 counts as midnight because seconds are not looked at.
    const QString clock =
        local.hour() != 0 || local.minute() != 0 ? u"، "_s + TimeFormatter::formatClock(local) : QString();
    // Counts calendar days, not spans of 24 hours: from 23:50 to 00:10 is one day and reads
    // "فردا". Past days give a negative count and fall through to the date, as do days after
    // tomorrow.
    const qint64 days = localDay(now).daysTo(localDay(at));
    if (days == 0)
        return u"امروز"_s + clock;
    if (days == 1)
        return u"فردا"_s + clock;
    return DateFormatter::format(local, AppDateFormatStyle::compact) + clock;
}

void GoalNextActionCard::press(const QString &label)
{
    // The two lists grow together in the constructor's button helper, so one index fits both. The
    // loop does not stop at the first match: if two buttons shared a label, both actions would
    // run.
    for (qsizetype i = 0; i < _buttons.size(); ++i) {
        if (samePersianText(_buttons[i], label) && _actions[i])
            _actions[i]();
    }
}

GoalNextActionCard::GoalNextActionCard(GoalConnections connections, Callbacks callbacks, DateTime now, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"goal-next-action-card"_s);
    const Goal &goal = connections.goal;
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    // The stored value is read as 0xAARRGGBB, so 0xFF2196F3 is an opaque colour with red 0x21,
    // green 0x96 and blue 0xF3.
    const QColor colour = QColor::fromRgba(quint32(goal.colorValue()));
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // Created ahead of the content because the helper below needs it as a parent, but added to the
    // column at the end, which puts the buttons under the content.
    auto *buttons = new WrappingRow(8, body);
    buttons->setPackedAtStart(true);
    // Captures by reference, so it may be used only inside this constructor. What it stores in
    // _buttons and _actions are copies that stay valid afterwards.
    const auto button = [&](AppButtonVariant variant, const QString &label, std::function<void()> action) {
        auto *made = new AppButton(variant, label, action, buttons);
        made->setFullWidth(false);
        buttons->addWidget(made);
        _buttons << label;
        _actions << action;
    };
    // The goal's own colour serves the case with a next action; the other branch replaces both
    // values.
    QColor border = colour;
    QColor fill = colour;
    if (const std::optional<GoalNextAction> &next = connections.nextAction) {
        const bool task = next->type == GoalNextActionType::task;
        const QString id = next->itemId;
        // Holds copies of the callbacks and the id because it runs long after the constructor's
        // parameters are gone. It is shared by the row and the open button, so both do the same. A
        // type other than task is handled as a habit.
        const std::function<void()> open = [callbacks, task, id] {
            const auto &target = task ? callbacks.onOpenTask : callbacks.onOpenHabit;
            if (target)
                target(id);
        };
        auto *row = new TappableRow(open, body);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(12);
        auto *avatar = new AppIconView(task ? u"task_alt_rounded"_s : u"repeat_rounded"_s, 26, row);
        avatar->setColor(colour);
        line->addWidget(avatar, 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto *label = new AppText(u"قدم بعدی تو"_s, TypeRole::labelMedium, row);
        AppTextStyle labelStyle = AppTheme::of(this).textTheme.style(TypeRole::labelMedium);
        labelStyle.weight = 700;
        labelStyle.color = colour;
        label->setTextStyle(labelStyle);
        texts->addWidget(label);
        _title = next->title;
        auto *title = new AppText(_title, TypeRole::titleSmall, row);
        title->setWordWrap(true);
        title->setMaxLines(2);
        texts->addWidget(title);
        // Details appear in a fixed order and blank ones are skipped. Reason "Due soon", milestone
        // "Draft" and a time today at 10:30 give "Due soon · Draft · امروز، ۱۰:۳۰".
        QStringList parts;
        if (!next->reason.trimmed().isEmpty())
            parts << next->reason.trimmed();
        if (next->milestoneId) {
            // The id may match no milestone of the goal, or one with a blank title; the detail is
            // then dropped and the rest still shown.
            if (const std::optional<Milestone> milestone = goal.milestoneById(*next->milestoneId);
                milestone && !milestone->title().trimmed().isEmpty())
                parts << milestone->title();
        }
        if (next->scheduledAt)
            parts << scheduleLabel(*next->scheduledAt, now);
        _subtitle = parts.join(u" · "_s);
        if (!_subtitle.isEmpty()) {
            auto *subtitle = new AppText(_subtitle, TypeRole::bodySmall, row);
            subtitle->setMuted(true);
            subtitle->setWordWrap(true);
            subtitle->setMaxLines(2);
            texts->addWidget(subtitle);
        }
        line->addLayout(texts, 1);
        line->addWidget(new AppIconView(u"chevron_left_rounded"_s, 22, row), 0, Qt::AlignVCenter);
        column->addWidget(row);
        // Apart from opening, an action is offered only if the caller supplied its callback. With
        // both task callbacks set, a task shows focus, done and open in that order; a habit shows
        // today's entry and open.
        if (task && callbacks.onStartFocus)
            button(AppButtonVariant::primary, u"شروع تمرکز"_s, [f = callbacks.onStartFocus, id] { f(id); });
        if (task && callbacks.onCompleteTask)
            button(AppButtonVariant::secondary, u"انجام شد"_s, [f = callbacks.onCompleteTask, id] { f(id); });
        if (!task && callbacks.onHabitDoneToday)
            button(AppButtonVariant::secondary, u"ثبت انجام امروز"_s, [f = callbacks.onHabitDoneToday, id] { f(id); });
        button(AppButtonVariant::secondary, u"بازکردن"_s, open);
    } else {
        QString icon;
        QString text;
        QColor tone = scheme.onSurfaceVariant.value_or(scheme.onSurface);
        // Paused is tested first and so decides the message ahead of the finished check. Only the
        // last case, a goal that could still get an action, uses an accent tone.
        if (goal.status() == GoalStatus::paused) {
            _title = u"هدف متوقف شده"_s;
            text =
                u"این هدف فعلاً متوقف است. با فعال‌کردنش، قدم بعدی دوباره مشخص می‌شود."_s;
            icon = u"pending_rounded"_s;
        } else if (goal.isFinished()) {
            _title = u"اقدام فعالی وجود ندارد"_s;
            text = u"این هدف پایان یافته و دیگر قدم بعدی فعال ندارد."_s;
            icon = u"flag_rounded"_s;
        } else {
            _title = u"قدم بعدی هنوز مشخص نیست"_s;
            text = u"یک کار یا عادت اضافه کن تا هنگام ورود به هدف دقیقاً بدانی از کجا ادامه بدهی."_s;
            icon = u"add_task_rounded"_s;
            // A scheme may leave its tertiary colour unset, which shows as an invalid QColor; the
            // secondary colour then takes its place.
            tone = scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary;
        }
        fill = tone;
        // The accent border is kept for a goal that is neither paused nor finished and whose
        // connections report no action at all; otherwise the neutral outline is used.
        border = goal.isFinished() || goal.status() == GoalStatus::paused || !connections.hasNoAction()
                     ? scheme.outlineVariant
                     : tone;
        _subtitle = text;
        auto *line = new QHBoxLayout;
        line->setSpacing(12);
        auto *iconView = new AppIconView(icon, 26, body);
        iconView->setColor(tone);
        line->addWidget(iconView, 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->addWidget(new AppText(_title, TypeRole::titleSmall, body));
        auto *message = new AppText(text, TypeRole::bodySmall, body);
        message->setMuted(true);
        message->setWordWrap(true);
        texts->addWidget(message);
        line->addLayout(texts, 1);
        column->addLayout(line);
        // A finished goal gets no add button. A paused one does, provided the caller gave a
        // callback.
        if (callbacks.onAdd && !goal.isFinished())
            button(AppButtonVariant::secondary, u"افزودن به هدف"_s, callbacks.onAdd);
    }
    // Only the branch without a next action can end up with no buttons, since the other one adds
    // the open button in any case.
    buttons->setVisible(!_buttons.isEmpty());
    column->addWidget(buttons);
    auto *card = new AppCard(body, this);
    card->setPadding(16);
    QColor tint = fill;
    // setAlphaF() replaces the alpha instead of scaling it, so the background ends at 8 percent
    // and the border at 45 percent whatever alpha the goal's colour had.
    tint.setAlphaF(0.08);
    card->setBackgroundColor(tint);
    QColor line = border;
    line.setAlphaF(0.45);
    card->setBorderColor(line);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
}

} // namespace vevuvi
