/*
 * Builds a card frame whose body starts with the heading row and grows downward as addLine and
 * addProgress append to it, in call order. The icon and the bars share one tone, set in applyTone
 * alone. That runs at construction, on a theme or alert change and after a bar is added.
 */
#include "core/design_system/cards/today_compact_card.h"

#include "core/design_system/cards/app_card.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/states/app_linear_progress.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vevuvi {

TodayCompactCard::TodayCompactCard(const QString &iconName, const QString &heading, std::function<void()> onTap,
                                   QWidget *parent)
    : QWidget(parent), _card(new AppCard), _icon(new AppIconView(iconName, 20)), _body(new QVBoxLayout)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_card);
    auto *content = new QWidget;
    // Gives the layout to a widget, which becomes the parent of the lines and bars added later.
    content->setLayout(_body);
    _body->setContentsMargins(0, 0, 0, 0);
    _body->setSpacing(0);
    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(_icon);
    head->addWidget(new AppText(heading, TypeRole::titleSmall), 1);
    head->addWidget(new AppDirectionalIcon(AppDirectionalIconKind::disclosure, AppDirectionalIconStyle::chevron, 20));
    _body->addLayout(head);
    _card->setChild(content);
    _card->setPadding(14);
    _card->setSemanticsLabel(heading);
    _card->setOnTap(std::move(onTap));
    // The tone is handed to the icon and bars as a fixed colour, so it has to be set again when
    // the theme changes.
    connect(AppTheme::notifier(), &AppTheme::themeChanged, this, &TodayCompactCard::applyTone);
    applyTone();
}

void TodayCompactCard::setAlert(bool alert)
{
    _alert = alert;
    applyTone();
}

void TodayCompactCard::applyTone()
{
    const AppColorScheme &colors = AppTheme::of(this).colorScheme;
    const QColor tone = _alert ? colors.error : colors.primary;
    _icon->setColor(tone);
    // Bars are never taken out of _bars, so one returned by addProgress must live as long as the
    // card. std::as_const keeps the loop from detaching the list.
    for (AppLinearProgress *bar : std::as_const(_bars))
        bar->setTint(tone);
}

AppText *TodayCompactCard::addLine(int spacingBefore, bool headline, int maxLines)
{
    // The line starts empty; the caller sets its text through the returned pointer.
    auto *line = new AppText(QString(), headline ? TypeRole::titleMedium : TypeRole::bodySmall);
    if (headline) {
        // Starts from the role's style so that only the weight differs.
        AppTextStyle style = line->effectiveStyle();
        style.weight = 700;
        line->setTextStyle(style);
    } else {
        line->setMuted(true);
    }
    line->setWordWrap(maxLines > 1);
    line->setMaxLines(maxLines);
    _body->addSpacing(spacingBefore);
    _body->addWidget(line);
    return line;
}

AppLinearProgress *TodayCompactCard::addProgress(int spacingBefore)
{
    auto *bar = new AppLinearProgress(6);
    _body->addSpacing(spacingBefore);
    _body->addWidget(bar);
    _bars.append(bar);
    // Gives the new bar the current tone, including the error colour if the alert is already set.
    applyTone();
    return bar;
}

} // namespace vevuvi
