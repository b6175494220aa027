/*
 * Builds the goal menu as a QMenu whose entries are custom widgets. The rows come from `menuRows`
 * for the goal's status, and each row with an action becomes a QWidgetAction that shows a
 * MenuLabel and carries its action as an int property. A click on the label closes the menu and
 * triggers the QWidgetAction, whose `triggered` signal runs the caller's callback. The static
 * helpers read or trigger entries of a finished menu by looking up that property, so they work on
 * menus made by `build`.
 */
#include "features/goals/ui/details/goal_details_menu.h"

#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWidgetAction>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using goal_details::GoalMenuAction;

// Holds the GoalMenuAction as an int on each entry. `build` writes it, and `labelColor` and
// `choose` find an entry by it, so the key has to be the same in all three.
constexpr const char *actionProperty = "goalMenuAction";

// One entry: the icon at 20, a gap of 10 and the text, both in the entry's colour.
class MenuLabel final : public QWidget {
public:
    MenuLabel(const QString &icon, const QString &text, std::optional<QColor> colour, QWidget *parent) : QWidget(parent)
    {
        setFixedHeight(48);
        setMinimumWidth(200);
        // Makes Qt repaint the widget when the mouse enters or leaves; without it the tint in
        // paintEvent would not follow the pointer.
        setAttribute(Qt::WA_Hover, true);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(16, 0, 16, 0);
        row->setSpacing(10);
        auto *iconView = new AppIconView(icon, 20, this);
        // Without a colour of their own the icon and text keep their default one; `_colour` then
        // falls back to the theme's onSurface for the hover tint and for `colour()`.
        if (colour)
            iconView->setColor(colour);
        row->addWidget(iconView, 0, Qt::AlignVCenter);
        _text = new AppText(text, TypeRole::bodyLarge, this);
        _text->setWordWrap(false);
        if (colour)
            _text->setColor(colour);
        row->addWidget(_text, 1, Qt::AlignVCenter);
        _colour = colour.value_or(schemeOf(parent).onSurface);
    }
    QString text() const { return _text->text(); }
    QColor colour() const { return _colour; }
    void setAction(QAction *action, QMenu *menu)
    {
        _action = action;
        _menu = menu;
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A press that is dragged off the entry and released outside it chooses nothing, and
        // neither does another mouse button.
        if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
            return;
        // The menu closes before the action runs, so that a sheet or dialog opened by the action
        // does not appear under an open popup. Both are held as QPointer, so one that is already
        // gone is skipped.
        QPointer<QMenu> menu = _menu;
        if (menu)
            menu->close();
        if (_action)
            _action->trigger();
    }
    void paintEvent(QPaintEvent *) override
    {
        if (!underMouse())
            return;
        QPainter painter(this);
        QColor hover = _colour;
        // Replaces the alpha, keeping the hue: the delete entry gets a faint tint of the error
        // colour, the others one of onSurface.
        hover.setAlphaF(0.08);
        painter.fillRect(rect(), hover);
    }

private:
    QPointer<QAction> _action;
    QPointer<QMenu> _menu;
    AppText *_text;
    QColor _colour;
};

// Null for a divider, which is a plain QAction. The static_cast relies on `build` giving a
// MenuLabel to each QWidgetAction it adds; MenuLabel has no Q_OBJECT, so qobject_cast can't check
// it.
MenuLabel *labelWidget(const QAction *action)
{
    const auto *widgetAction = qobject_cast<const QWidgetAction *>(action);
    return widgetAction ? static_cast<MenuLabel *>(widgetAction->defaultWidget()) : nullptr;
}

} // namespace

QString GoalDetailsMenu::labelOf(GoalMenuAction action)
{
    switch (action) {
    case GoalMenuAction::pause:
        return u"توقف موقت"_s;
    case GoalMenuAction::resume:
        return u"فعال‌کردن هدف"_s;
    case GoalMenuAction::extendDeadline:
        return u"تمدید مهلت"_s;
    case GoalMenuAction::duplicate:
        return u"کپی هدف"_s;
    case GoalMenuAction::createTemplate:
        return u"تبدیل به قالب"_s;
    case GoalMenuAction::report:
        return u"گزارش کامل هدف"_s;
    case GoalMenuAction::revisions:
        return u"نسخه‌های قبلی"_s;
    case GoalMenuAction::complete:
        return u"تکمیل موفق"_s;
    case GoalMenuAction::abandon:
        return u"کنارگذاشتن هدف"_s;
    case GoalMenuAction::archive:
        return u"بایگانی"_s;
    case GoalMenuAction::remove:
        return u"حذف دائمی هدف"_s;
    }
    // Reached only by a value outside the cases. The switch has no default, so a compiler can warn
    // when a new action lacks its text.
    return {};
}

QString GoalDetailsMenu::iconOf(GoalMenuAction action)
{
    switch (action) {
    case GoalMenuAction::pause:
        return u"pause_rounded"_s;
    case GoalMenuAction::resume:
        return u"play_arrow_rounded"_s;
    case GoalMenuAction::extendDeadline:
        return u"event_repeat_rounded"_s;
    case GoalMenuAction::duplicate:
        return u"content_copy_rounded"_s;
    case GoalMenuAction::createTemplate:
        return u"dashboard_rounded"_s;
    case GoalMenuAction::report:
        return u"format_list_bulleted_rounded"_s;
    case GoalMenuAction::revisions:
        return u"schedule_rounded"_s;
    case GoalMenuAction::complete:
        return u"task_alt_rounded"_s;
    case GoalMenuAction::abandon:
        return u"cancel_rounded"_s;
    case GoalMenuAction::archive:
        return u"archive_rounded"_s;
    case GoalMenuAction::remove:
        return u"delete_outline_rounded"_s;
    }
    return {};
}

// The menu belongs to `parent` and is returned unshown; the caller decides when it pops up and
// when it is deleted.
QMenu *GoalDetailsMenu::build(std::optional<GoalStatus> status, std::function<void(GoalMenuAction)> onChoose,
                              QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(u"goal-details-menu"_s);
    menu->setLayoutDirection(parent ? parent->layoutDirection() : Qt::RightToLeft);
    const QColor error = schemeOf(parent).error;
    for (const goal_details::GoalMenuRow &row : goal_details::menuRows(status)) {
        if (!row.action) {
            menu->addSeparator();
            continue;
        }
        const GoalMenuAction value = *row.action;
        auto *action = new QWidgetAction(menu);
        // The label draws its own text. This copy on the action is the one that `labels` reads.
        action->setText(labelOf(value));
        action->setProperty(actionProperty, int(value));
        auto *label =
            new MenuLabel(iconOf(value), labelOf(value),
                          value == GoalMenuAction::remove ? std::optional<QColor>(error) : std::nullopt, menu);
        label->setAction(action, menu);
        // The action takes ownership of the label, and the menu owns the action, so deleting the
        // menu frees both.
        action->setDefaultWidget(label);
        // A click and `choose` both arrive here through `triggered`. With the menu as context, the
        // connection ends when the menu is deleted.
        QObject::connect(action, &QAction::triggered, menu, [onChoose, value] {
            if (onChoose)
                onChoose(value);
        });
        menu->addAction(action);
    }
    return menu;
}

QStringList GoalDetailsMenu::labels(const QMenu *menu)
{
    QStringList labels;
    for (const QAction *action : menu->actions())
        labels << (action->isSeparator() ? u"—"_s : action->text());
    return labels;
}

QColor GoalDetailsMenu::labelColor(const QMenu *menu, GoalMenuAction action)
{
    for (const QAction *entry : menu->actions()) {
        if (!entry->isSeparator() && entry->property(actionProperty).toInt() == int(action)) {
            if (const MenuLabel *label = labelWidget(entry))
                return label->colour();
        }
    }
    // An action that the status has no row for gives an invalid colour.
    return {};
}

void GoalDetailsMenu::choose(QMenu *menu, GoalMenuAction action)
{
    for (QAction *entry : menu->actions()) {
        // The divider test matters: a divider has no such property, which reads as 0 and would
        // match the action whose value is 0.
        if (!entry->isSeparator() && entry->property(actionProperty).toInt() == int(action)) {
            // Here the trigger comes before the close, so the callback must not delete the menu on
            // the spot. Without a matching entry nothing runs and the menu stays open.
            entry->trigger();
            menu->close();
            return;
        }
    }
}

} // namespace vevuvi
