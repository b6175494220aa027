/*
 * Assembles a shortcut card from the inside out: the column of texts, the row that puts them
 * between icon and chevron, and the AppCard that supplies border and tap handling. A layout
 * without margins makes the card fill this widget. All of it happens in the constructor, which
 * keeps only the card and the title for later access.
 */
#include "core/design_system/cards/capability_shortcut_card.h"

#include "core/design_system/cards/app_card.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/typography/app_text.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vevuvi {

// The row is returned without a parent, so the caller has to give it one; it takes over texts,
// which its layout makes a child.
QWidget *shortcutCardRow(const QString &iconName, QWidget *texts)
{
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto *icon = new AppIconView(iconName, 26);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    // Only the texts stretch, so they get the spare width and the chevron stays at the far end.
    row->addWidget(texts, 1, Qt::AlignVCenter);
    row->addWidget(new AppDirectionalIcon(AppDirectionalIconKind::disclosure, AppDirectionalIconStyle::chevron, 18), 0,
                   Qt::AlignVCenter);
    return body;
}

CapabilityShortcutCard::CapabilityShortcutCard(const QString &iconName, const QString &title, const QString &subtitle,
                                               std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
{
    auto *texts = new QWidget;
    auto *column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    _title = new AppText(title, TypeRole::titleSmall);
    _title->setMaxLines(1);
    auto *line = new AppText(subtitle, TypeRole::bodySmall);
    line->setMuted(true);
    line->setWordWrap(true);
    line->setMaxLines(2);
    column->addWidget(_title);
    column->addWidget(line);
    _card = new AppCard(shortcutCardRow(iconName, texts));
    _card->setVariant(AppCardVariant::outlined);
    _card->setRadius(14);
    _card->setPadding(14);
    // With an empty onTap the card stays a plain surface that cannot be pressed.
    _card->setOnTap(std::move(onTap));
    _card->setMinimumHeight(96);
    // Fills its row of the summaries when a neighbour is taller.
    _card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_card);
}

} // namespace vevuvi
