/*
 * Asks what to do with a goal's linked tasks and habits and returns the answer through a
 * coroutine. show() opens a bottom sheet whose content is this widget, then waits for it to close.
 * A tile leads to choose() and the cancel button to cancel(); both close the surface, one with the
 * action and the other with an empty value. They share the answered flag, so only the first answer
 * counts. The sheet itself changes no goal, task or habit.
 */
#include "features/goals/ui/details/goal_completion_sheet.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "features/goals/ui/details/goal_details_sheet_parts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Sets the order of the tiles and of descriptions(): index 0 is keepAll and index 3 unlinks both
// open tasks and habits.
constexpr GoalCompletionConnectionAction choices[] = {
    GoalCompletionConnectionAction::keepAll, GoalCompletionConnectionAction::unlinkOpenTasks,
    GoalCompletionConnectionAction::unlinkHabits, GoalCompletionConnectionAction::unlinkOpenTasksAndHabits};

// One choice: an icon, a bold title, the description and a chevron; a tap picks it.
class ChoiceTile final : public QWidget {
public:
    // The connections are used only to word the description while the tile is built; the tile
    // keeps just its callback.
    ChoiceTile(GoalCompletionConnectionAction action, const GoalConnections &connections, std::function<void()> onTap,
               QWidget *parent)
        : QWidget(parent), _onTap(std::move(onTap))
    {
        setObjectName(u"goal-completion-choice"_s);
        setCursor(Qt::PointingHandCursor);
        // Strong focus lets the tile be reached with Tab as well as by click; without it the key
        // handler below would get no events.
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_StyledBackground, true);
        setAccessibleName(goal_history::completionTitle(action));
        const AppColorScheme &scheme = AppTheme::of(parent).colorScheme;
        // The tint is only visual emphasis: keepAll is not preselected, and closing the sheet
        // without a tap does not choose it.
        const bool highlighted = action == GoalCompletionConnectionAction::keepAll;
        const QColor fill =
            highlighted ? goal_details::withAlpha(scheme.primaryContainer.value_or(scheme.secondaryContainer), 0.45)
                        : scheme.surfaceContainerLow.value_or(scheme.surface);
        setStyleSheet(
            u"#goal-completion-choice { background: %1; border-radius: 14px; }"_s.arg(fill.name(QColor::HexArgb)));
        auto *line = new QHBoxLayout(this);
        line->setContentsMargins(12, 10, 12, 10);
        line->setSpacing(12);
        auto *icon = new AppIconView(goal_history::completionIcon(action), 22, this);
        icon->setColor(highlighted ? scheme.primary : scheme.onSurfaceVariant.value_or(scheme.onSurface));
        line->addWidget(icon);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        AppText *title = goal_details::text(goal_history::completionTitle(action), TypeRole::titleSmall, this);
        texts->addWidget(title);
        texts->addWidget(goal_details::text(goal_history::completionDescription(action, connections),
                                            TypeRole::bodySmall, this, true));
        line->addLayout(texts, 1);
        line->addWidget(new AppIconView(u"chevron_left_rounded"_s, 20, this));
    }

    void tap()
    {
        if (_onTap)
            _onTap();
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            tap();
    }
    // Key_Return is the main key and Key_Enter the keypad one, so both are checked. Other keys go
    // to the base class, which ignores them and lets them travel on to the parent.
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            tap();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    std::function<void()> _onTap;
};

} // namespace

GoalCompletionSheet::GoalCompletionSheet(Goal goal, GoalConnections connections, QWidget *parent)
    : QWidget(parent), _goal(std::move(goal)), _connections(std::move(connections))
{
    setObjectName(u"goal-completion-sheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(goal_details::text(
        u"هدف «"_s + _goal.title()
            + u"» به‌عنوان موفق ثبت می‌شود. با کارها و عادت‌های متصل چه کنیم؟ هیچ‌کدام از این گزینه‌ها خود کار یا عادت را حذف نمی‌کند."_s,
        TypeRole::bodyMedium, this));
    // Each description is made with the same call the tile uses, so the list matches the screen in
    // text and order. The lambda captures the action by value because the loop variable is gone by
    // the time of a tap; capturing this is fine since the tiles are children of the sheet.
    for (const GoalCompletionConnectionAction action : choices) {
        _descriptions << goal_history::completionDescription(action, _connections);
        column->addWidget(new ChoiceTile(
            action, _connections, [this, action] { choose(action); }, this));
    }
    _cancel = new AppButton(
        AppButtonVariant::text, u"انصراف"_s, [this] { cancel(); }, this);
    column->addWidget(_cancel);
    AppText *note = goal_details::text(
        u"بعد از تکمیل، هدف دیگر «قدم بعدی» فعال نشان نمی‌دهد."_s,
        TypeRole::bodySmall, this, true);
    note->setAlignment(Qt::AlignHCenter);
    column->addWidget(note);
}

QCoro::Task<std::optional<GoalCompletionConnectionAction>> GoalCompletionSheet::show(QWidget *context, Goal goal,
                                                                                     GoalConnections connections)
{
    // Goal and connections are moved into the builder, so it does not depend on the caller's
    // objects. The lambda is not mutable, which makes its captures const, so the sheet receives
    // copies.
    QCoro::Task<std::optional<GoalCompletionConnectionAction>> shown =
        BottomSheetContainer::show<GoalCompletionConnectionAction>(
            context, u"تکمیل هدف 🎉"_s, [goal = std::move(goal), connections = std::move(connections)]() -> QWidget * {
                return new GoalCompletionSheet(goal, connections);
            });
    co_return co_await std::move(shown);
}

// The flag is set before closing, so a second tap or a cancel during the closing is ignored. After
// choose(keepAll) and then cancel(), the result is still keepAll.
void GoalCompletionSheet::choose(GoalCompletionConnectionAction action)
{
    if (_answered)
        return;
    _answered = true;
    _result = action;
    // The std::any must hold exactly the type that show() names as its template argument, since a
    // std::any is read back by exact type.
    goal_details::closeSurface(this, std::any(action));
}

// Leaves the result empty, so only isAnswered() tells a cancelled sheet from one still waiting.
void GoalCompletionSheet::cancel()
{
    if (_answered)
        return;
    _answered = true;
    goal_details::closeSurface(this, std::any());
}

} // namespace vevuvi
