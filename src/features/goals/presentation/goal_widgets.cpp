/*
 * Holds the goal widgets that other screens ask for, behind one replaceable process-wide instance,
 * and supplies a minimal set for when none has been installed. The minimal set knows no goals: it
 * can filter by "without goal", remove a link and ask before a link changes, but it cannot offer a
 * goal to choose or show a title.
 */
#include "features/goals/presentation/goal_widgets.h"

#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/inputs/app_dropdown.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace vevuvi {

namespace {

// Returns a reference so that setCurrent() can assign through it; the minimal set is created on
// first use.
std::shared_ptr<GoalWidgets> &slot()
{
    static std::shared_ptr<GoalWidgets> widgets = std::make_shared<LeastGoalWidgets>();
    return widgets;
}

} // namespace

std::shared_ptr<GoalWidgets> GoalWidgets::current()
{
    // Hands out a shared copy, so a caller's set stays alive if another is installed meanwhile.
    return slot();
}

void GoalWidgets::setCurrent(std::shared_ptr<GoalWidgets> widgets)
{
    // Null puts the minimal set back, so current() never returns null.
    slot() = widgets ? std::move(widgets) : std::make_shared<LeastGoalWidgets>();
}

QWidget *LeastGoalWidgets::filterSelector(GoalFilterValue value, std::function<void(GoalFilterValue)> onChanged,
                                          const QString &label, QWidget *parent)
{
    // 0: all goals, 1: without goal. An unknown goal id shows as all goals.
    auto *dropdown = new AppDropdown<int>(
        {0, 1},
        [](const int &entry) {
            return entry == 0 ? QStringLiteral("همه هدف‌ها") : QStringLiteral("بدون هدف");
        },
        value.withoutGoal ? 1 : 0,
        [onChanged = std::move(onChanged)](const int &entry) {
            // Picking 1 reports no goal id with withoutGoal true, picking 0 the same with false; a
            // goal id passed in `value` is never reported back.
            if (onChanged)
                onChanged(GoalFilterValue{std::nullopt, entry == 1});
        },
        parent);
    dropdown->setLabel(label);
    return dropdown;
}

QWidget *LeastGoalWidgets::referenceLabel(const std::optional<QString> &, const std::optional<QString> &, bool, int,
                                          QWidget *parent)
{
    // A hidden, zero-sized widget instead of null, so callers can add it to a layout without a
    // check and it takes no room.
    auto *empty = new QWidget(parent);
    empty->setFixedSize(0, 0);
    empty->hide();
    return empty;
}

QWidget *LeastGoalWidgets::linkFields(std::optional<QString> goalId, std::optional<QString>, GoalChanged onGoalChanged,
                                      GoalChanged onMilestoneChanged, const QString &itemLabel, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto *toggle = new QCheckBox(itemLabel + QStringLiteral(" برای یک هدف است"), box);
    toggle->setObjectName(QStringLiteral("goalLinkSwitch"));
    // Set before the signal is connected, so showing an existing link does not report a change.
    toggle->setChecked(goalId.has_value());
    column->addWidget(toggle);
    QObject::connect(toggle, &QCheckBox::toggled, box, [onGoalChanged, onMilestoneChanged](bool on) {
        // No goals are known here, so switching on has nothing to choose.
        if (on)
            return;
        // The milestone is cleared before its goal, so listeners never see a milestone left
        // without one.
        if (onMilestoneChanged)
            onMilestoneChanged(std::nullopt);
        if (onGoalChanged)
            onGoalChanged(std::nullopt);
    });
    return box;
}

QCoro::Task<bool> LeastGoalWidgets::confirmLinkChange(QWidget *context, QString, QString kindWord,
                                                      std::optional<QString> newGoalId,
                                                      std::optional<QString> previousGoalId)
{
    // Asks only when an existing link would be lost. From none to "g1", or from "g1" to "g1", is
    // accepted without a dialog.
    if (!previousGoalId || newGoalId == previousGoalId)
        co_return true;
    // Fixed words stand in for the titles, since only ids are at hand here.
    const QString previous = QStringLiteral("هدف قبلی");
    const QString next = QStringLiteral("هدف جدید");
    QString title;
    QString message;
    QString confirm;
    // Without a new goal the link is removed; otherwise it moves, and the message names both ends.
    if (!newGoalId) {
        title = QStringLiteral("برداشتن ارتباط با هدف");
        message = QStringLiteral("این %1 دیگر به «%2» متصل نخواهد بود.").arg(kindWord, previous);
        confirm = QStringLiteral("برداشتن ارتباط");
    } else {
        title = QStringLiteral("انتقال به هدف دیگر");
        message =
            QStringLiteral("این %1 از «%2» به «%3» منتقل می‌شود.").arg(kindWord, previous, next);
        confirm = QStringLiteral("انتقال و ذخیره");
    }
    QCoro::Task<bool> asked = ConfirmationDialog::show(context, title, message, confirm, QStringLiteral("انصراف"), true,
                                                       ConfirmationTone::neutral);
    const bool answer = co_await asked;
    co_return answer;
}

} // namespace vevuvi
