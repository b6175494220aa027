/*
 * Builds a settings card from ready widgets: a painted background with the icon, the texts and the
 * switch laid out in one row. Empty strings leave their part out, and the row does no switching
 * itself; the caller keeps working with the switch it passed in.
 */
#include "core/design_system/inputs/app_switch_row.h"

#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace vevuvi {

namespace {

class SwitchRowCard final : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColorScheme &scheme = schemeOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // The half pixel inset puts the 1 wide outline on pixel centres, so its outer half is not
        // cut off at the widget's edge.
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
        painter.fillPath(path, scheme.surfaceContainerLow.value_or(scheme.surface));
        painter.setPen(QPen(scheme.outlineVariant, 1));
        painter.drawPath(path);
    }
};

} // namespace

// The card is returned without a parent, so the caller must place it or delete it. The layout
// makes the switch a child of the card, which then deletes it too. A null switch gives a card with
// texts alone at the end.
QWidget *appSwitchRow(const QString &icon, const QString &title, const QString &subtitle, AppSwitch *toggle)
{
    auto *card = new SwitchRowCard;
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    if (!icon.isEmpty()) {
        auto *iconView = new AppIconView(icon, 24);
        iconView->setColor(schemeOf(card).primary);
        row->addWidget(iconView, 0, Qt::AlignTop);
    }
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *heading = new AppText(title, TypeRole::titleSmall);
    heading->setWordWrap(true);
    texts->addWidget(heading);
    if (!subtitle.isEmpty()) {
        auto *sub = new AppText(subtitle, TypeRole::bodySmall);
        sub->setMuted(true);
        sub->setWordWrap(true);
        texts->addWidget(sub);
    }
    if (subtitle.isEmpty())
        texts->setAlignment(Qt::AlignVCenter);
    // The stretch gives the texts the spare width, which pushes the switch to the end of the row.
    row->addLayout(texts, 1);
    if (toggle) {
        toggle->setAccessibleName(title);
        row->addWidget(toggle, 0, Qt::AlignVCenter);
    }
    return card;
}

} // namespace vevuvi
