/*
 * Decides whether changing an item's goal needs a question and, if so, puts it to the user.
 * confirm gets its wording from textsFor, which also makes the decision: no texts means no dialog
 * and an immediate yes. textsFor opens nothing itself, so the rule and the wording can be used
 * without a window.
 */
#include "features/goals/ui/widgets/goal_link_change_dialog.h"

#include "core/design_system/dialogs/app_dialog.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The fallback stands in for a goal missing from the list, so the message still reads as a full
// sentence.
QString titleOf(const QList<Goal> &goals, const QString &id, const QString &fallback)
{
    for (const Goal &goal : goals) {
        if (goal.id() == id)
            return goal.title();
    }
    return fallback;
}

} // namespace

std::optional<GoalLinkChangeDialog::Texts> GoalLinkChangeDialog::textsFor(const QString &itemTitle,
                                                                          const QString &kindWord,
                                                                          const std::optional<QString> &newGoalId,
                                                                          const std::optional<QString> &previousGoalId,
                                                                          const QList<Goal> &goals)
{
    // From no goal to "b" and from "a" to "a" give no texts; "a" to none gives the removal texts
    // and "a" to "b" the transfer texts.
    if (!previousGoalId || newGoalId == previousGoalId)
        return std::nullopt;
    const QString previous = titleOf(goals, *previousGoalId, u"هدف قبلی"_s);
    if (!newGoalId)
        return Texts{u"برداشتن ارتباط با هدف"_s,
                     u"ارتباط "_s + kindWord + u" «"_s + itemTitle + u"» با هدف «"_s + previous
                         + u"» برداشته می‌شود. خود "_s + kindWord + u" حذف نخواهد شد."_s,
                     u"برداشتن ارتباط"_s};
    const QString next = titleOf(goals, *newGoalId, u"هدف جدید"_s);
    return Texts{u"انتقال به هدف دیگر"_s,
                 kindWord + u" «"_s + itemTitle + u"» اکنون به هدف «"_s + previous
                     + u"» متصل است. با ذخیره، ارتباط قبلی برداشته و به «"_s + next + u"» منتقل می‌شود."_s,
                 u"انتقال و ذخیره"_s};
}

// The strings and the list are taken by value, so the coroutine holds its own copies and does not
// depend on the caller's variables while it waits for the answer.
QCoro::Task<bool> GoalLinkChangeDialog::confirm(QWidget *context, QString itemTitle, QString kindWord,
                                                std::optional<QString> newGoalId, std::optional<QString> previousGoalId,
                                                QList<Goal> goals)
{
    const std::optional<Texts> texts = textsFor(itemTitle, kindWord, newGoalId, previousGoalId, goals);
    if (!texts)
        co_return true;
    QCoro::Task<bool> asked = ConfirmationDialog::show(context, texts->title, texts->message, texts->confirmLabel,
                                                       u"انصراف"_s, true, ConfirmationTone::neutral);
    const bool answer = co_await std::move(asked);
    co_return answer;
}

} // namespace vevuvi
