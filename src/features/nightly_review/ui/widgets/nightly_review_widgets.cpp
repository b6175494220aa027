/*
 * Builds the inputs of the evening review: sliders for the scores and a card with a decision for
 * each unfinished task. Values come in through the constructors and go out through the callbacks
 * passed with them; nothing is stored beyond the widgets. A task card hands the task's planned
 * time to its selector, which uses tomorrowAt to work out the target when the task is moved.
 */
#include "features/nightly_review/ui/widgets/nightly_review_widgets.h"

#include "core/design_system/cards/app_card.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_slider.h"
#include "core/design_system/motion/app_haptics.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "core/shared/enum_names.h"
#include "features/goals/ui/goal_widgets.h"
#include "features/tasks/domain/entities/task.h"

#include <QVBoxLayout>

#include <chrono>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

NightlyScoreSlider::NightlyScoreSlider(const QString &title, const QString &low, const QString &high, int value,
                                       std::function<void(int)> onChanged, QWidget *parent)
    : QWidget(parent), _value(value), _onChanged(std::move(onChanged))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _slider = new AppSlider(
        value,
        [this](double raw) {
            // Rounds to the nearest whole number: with _value at 6, a raw 6.4 gives 6 and is
            // dropped, while 6.5 gives 7 and is reported.
            const int rounded = int(std::lround(raw));
            if (rounded == _value)
                return;
            AppHaptics::play(AppHapticKind::selection);
            // Stored before the callback runs, so a listener that asks for value() gets the new
            // number.
            _value = rounded;
            if (_onChanged)
                _onChanged(rounded);
        },
        title, low, high, this);
    column->addWidget(_slider);
}

void NightlyScoreSlider::setValue(int value)
{
    // Stored before the slider moves: if the slider calls back with this number, the handler finds
    // it equal to _value and reports nothing.
    _value = value;
    if (_slider->value() != value)
        _slider->setValue(value);
}

MoodSlider::MoodSlider(int value, std::function<void(int)> onChanged, QWidget *parent)
    : NightlyScoreSlider(u"حال‌وهوای امروز"_s, u"سنگین"_s, u"خیلی خوب"_s, value, std::move(onChanged),
                         parent)
{
}

FocusSlider::FocusSlider(int value, std::function<void(int)> onChanged, QWidget *parent)
    : NightlyScoreSlider(u"تمرکز امروز"_s, u"پراکنده"_s, u"عمیق"_s, value, std::move(onChanged), parent)
{
}

// The high end is the unfavourable one here, from calm to much, unlike the mood and focus scores.
AnxietySlider::AnxietySlider(int value, std::function<void(int)> onChanged, QWidget *parent)
    : NightlyScoreSlider(u"تنش و اضطراب"_s, u"آرام"_s, u"زیاد"_s, value, std::move(onChanged), parent)
{
}

// Takes only the date from now and only the clock time from time: 15 May 22:40 with a task time of
// 3 May 09:30 gives 16 May 09:30.
DateTime tomorrowAt(const DateTime &now, const std::optional<DateTime> &time)
{
    const DateTime day = now.toLocal();
    const DateTime clock = time ? time->toLocal() : day;
    // The day is passed on as day + 1 even at the end of a month, such as 32 after 31 January, so
    // this relies on DateTime::local to carry it into the next month.
    return DateTime::local(day.year(), day.month(), day.day() + 1, clock.hour(), clock.minute(), clock.second());
}

QString RescueOptionSelector::labelOf(DeferredTaskAction action)
{
    // There is no default branch, so a compiler can warn when a new action has no label.
    switch (action) {
    case DeferredTaskAction::keep:
        return u"بدون تغییر"_s;
    case DeferredTaskAction::reschedule:
        return u"انتقال به فردا"_s;
    case DeferredTaskAction::reduceScope:
        return u"سبک‌کردن"_s;
    case DeferredTaskAction::useMinimumVersion:
        return u"نسخهٔ حداقلی"_s;
    case DeferredTaskAction::delete_:
        return u"حذف"_s;
    }
    return {};
}

RescueOptionSelector::RescueOptionSelector(QString taskId, std::optional<DateTime> taskTime,
                                           std::optional<DeferredTaskDecision> current, std::function<DateTime()> now,
                                           std::function<void(DeferredTaskDecision)> onChanged, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    std::optional<DeferredTaskAction> selected;
    if (current)
        selected = current->action();
    _dropdown = new AppDropdown<DeferredTaskAction>(
        {DeferredTaskAction::keep, DeferredTaskAction::reschedule, DeferredTaskAction::reduceScope,
         DeferredTaskAction::useMinimumVersion, DeferredTaskAction::delete_},
        &RescueOptionSelector::labelOf, selected,
        [taskId, taskTime, now = std::move(now), onChanged = std::move(onChanged)](const DeferredTaskAction &action) {
            // Only a move to tomorrow carries a target time. It is worked out when the user
            // chooses, not when the widget is built, so a choice made after midnight counts from
            // the new day.
            std::optional<DateTime> target;
            if (action == DeferredTaskAction::reschedule)
                target = tomorrowAt(now ? now() : DateTime::now(), taskTime);
            if (onChanged)
                onChanged(DeferredTaskDecision(taskId, action, target));
        },
        this);
    _dropdown->setLabel(u"تصمیم برای این کار"_s);
    column->addWidget(_dropdown);
}

QString UnfinishedTaskCard::detailLine(const Task &task)
{
    const QString energy = taskEnergyLabel(task.energyRequirement());
    if (!task.estimatedDuration())
        return energy;
    // The cast drops the seconds: 90 seconds show as 1 minute. Only a missing estimate leaves this
    // part out; a zero one shows as 0.
    const qint64 minutes = std::chrono::duration_cast<std::chrono::minutes>(*task.estimatedDuration()).count();
    return StringX::persianNumber(minutes) + u" دقیقه • "_s + energy;
}

UnfinishedTaskCard::UnfinishedTaskCard(const Task &task, std::optional<DeferredTaskDecision> current,
                                       std::function<DateTime()> now,
                                       std::function<void(DeferredTaskDecision)> onChanged, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"nightly-task:"_s + task.id());
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *title = new AppText(task.title(), TypeRole::titleSmall);
    title->setWordWrap(true);
    column->addWidget(title);
    if (task.goalId()) {
        // Without a current GoalWidgets the goal line is left out and the rest of the card stays
        // the same.
        if (const std::shared_ptr<GoalWidgets> goals = GoalWidgets::current())
            column->addWidget(goals->referenceLabel(task.goalId(), task.milestoneId(), true, 1, content));
    }
    _detail = new AppText(detailLine(task), TypeRole::bodySmall);
    _detail->setMuted(true);
    column->addWidget(_detail);
    // The scheduled time wins over the due time: with 09:30 scheduled and 18:00 due, a move to
    // tomorrow lands on 09:30. With neither, the selector uses the clock time of the moment of
    // choice.
    const std::optional<DateTime> &planned = task.scheduledAt() ? task.scheduledAt() : task.dueAt();
    // The selector gets the id and the planned time, not the task, so its callback does not depend
    // on the task's lifetime.
    _selector = new RescueOptionSelector(task.id(), planned, std::move(current), std::move(now), std::move(onChanged));
    column->addWidget(_selector);
    auto *card = new AppCard(content);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
}

} // namespace vevuvi
