/*
 * Supplies the text, card, badge and month-switching pieces that the budget pages are built from,
 * along with layout clearing, colour mixing and one-time messages. The factory functions return
 * widgets that usually have no parent yet, so the layout they are added to takes them over. Only
 * the message tracker keeps state between calls, namely the last message and a running number.
 */
#include "features/budget/ui/pages/budget_home_widgets.h"

#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/typography/app_text.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi::budget_pages {

AppText *boldText(const QString &text, TypeRole role, QWidget *parent)
{
    auto *label = new AppText(text, role, parent);
    // The role's own style is the starting point, so only the weight differs from ordinary text of
    // that role.
    AppTextStyle style = AppTextStyles::role(label, role);
    style.weight = 700;
    label->setTextStyle(style);
    label->setWordWrap(true);
    return label;
}

AppText *mutedText(const QString &text, TypeRole role, QWidget *parent)
{
    auto *label = new AppText(text, role, parent);
    label->setMuted(true);
    label->setWordWrap(true);
    return label;
}

AppCard *glassCard(QWidget *content, int padding)
{
    auto *card = new AppCard(content);
    card->setVariant(AppCardVariant::glass);
    card->setPadding(padding);
    return card;
}

AppCard *surfaceCard(QWidget *content, int padding)
{
    auto *card = new AppCard(content);
    card->setVariant(AppCardVariant::surface);
    card->setPadding(padding);
    return card;
}

// Empties the layout but keeps the layout object itself, so the caller can fill it again straight
// away.
void clearLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // The widget is hidden and detached now, so it is gone from the page before the new
            // content is laid out.
            widget->hide();
            widget->setParent(nullptr);
            // Deletion waits for the event loop because the call may come from a signal of this
            // very widget, such as a button whose click causes a rebuild.
            widget->deleteLater();
        } else if (QLayout *inner = item->layout()) {
            clearLayout(inner);
        }
        // takeAt hands over ownership of the item. For a nested layout the item is the layout
        // itself, so this also frees it; for a widget it frees only the wrapper.
        delete item;
    }
}

QColor mixed(const QColor &base, const QColor &tint, double share)
{
    // Linear per channel: a base of 0.2 and a tint of 0.6 with a share of 0.25 give 0.3. A share
    // of 0 keeps the base and 1 gives the tint; the share is not clamped here.
    const auto mix = [share](double a, double b) { return a + (b - a) * share; };
    QColor out;
    // Alpha is fixed at 1, so transparency in either input is dropped.
    out.setRgbF(float(mix(base.redF(), tint.redF())), float(mix(base.greenF(), tint.greenF())),
                float(mix(base.blueF(), tint.blueF())), 1.0f);
    return out;
}

IconBadge::IconBadge(const QString &iconName, int edge, double iconSize, QColor iconColor, QColor fill, QWidget *parent)
    : QWidget(parent), _fill(fill)
{
    setFixedSize(edge, edge);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *icon = new AppIconView(iconName, iconSize, this);
    icon->setColor(iconColor);
    layout->addWidget(icon, 0, Qt::AlignCenter);
}

void IconBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(_fill);
    // The corner radius follows the size: an edge of 50 gives a radius of 16.
    painter.drawRoundedRect(QRectF(rect()), width() * 0.32, height() * 0.32);
}

MonthSelector::MonthSelector(const QString &monthName, const QString &subtitle, std::function<void()> previous,
                             std::function<void()> next, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"budgetMonthSelector"_s);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto *back = new AppIconButton(
        AppDirectionalIcon::resolve(this, AppDirectionalIconKind::previous, AppDirectionalIconStyle::chevron),
        u"ماه قبل"_s, std::move(previous));
    back->setObjectName(u"budgetPreviousMonth"_s);
    row->addWidget(back);
    auto *centre = new QVBoxLayout;
    centre->setSpacing(2);
    auto *name = boldText(monthName, TypeRole::titleMedium);
    name->setObjectName(u"budgetMonthName"_s);
    name->setAlignment(Qt::AlignHCenter);
    centre->addWidget(name);
    if (!subtitle.isEmpty()) {
        auto *line = mutedText(subtitle);
        line->setAlignment(Qt::AlignHCenter);
        centre->addWidget(line);
    }
    // The stretch gives the middle column all spare width, which keeps the two buttons at the
    // outer ends.
    row->addLayout(centre, 1);
    auto *forward = new AppIconButton(
        AppDirectionalIcon::resolve(this, AppDirectionalIconKind::disclosure, AppDirectionalIconStyle::chevron),
        u"ماه بعد"_s, std::move(next));
    forward->setObjectName(u"budgetNextMonth"_s);
    row->addWidget(forward);
}

void StateMessages::take(const std::optional<QString> &message, const QWidget *context, int durationMs)
{
    // The comparison has to come before _last is overwritten. An empty state also replaces _last,
    // so the sequence "A", "A", none, "A" shows the message twice, with numbers 1 and 2.
    const bool fresh = message && message != _last;
    _last = message;
    if (!fresh || message->trimmed().isEmpty())
        return;
    // The feedback on display is dismissed first, so the new message does not wait behind an older
    // one.
    AppFeedback::dismiss();
    AppFeedbackMessenger::of(context).showSnackBar(
        {.text = *message, .duration = std::chrono::milliseconds(durationMs), .messageNumber = ++_number});
}

} // namespace vevuvi::budget_pages
