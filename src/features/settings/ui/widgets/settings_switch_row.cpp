#include "features/settings/ui/widgets/settings_switch_row.h"

#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/layout/app_scroll_column.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vevuvi {

namespace {

class RowCard final : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColorScheme &scheme = schemeOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
        painter.fillPath(path, scheme.surfaceContainerLow.value_or(scheme.surface));
        painter.setPen(QPen(scheme.outlineVariant, 1));
        painter.drawPath(path);
    }
};

} // namespace

QWidget *settingsSwitchRow(const QString &icon, const QString &title, const QString &subtitle, AppSwitch *toggle)
{
    auto *card = new RowCard;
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
    texts->addWidget(new AppText(title, TypeRole::titleSmall));
    if (!subtitle.isEmpty()) {
        auto *sub = new AppText(subtitle, TypeRole::bodySmall);
        sub->setMuted(true);
        texts->addWidget(sub);
    }
    if (subtitle.isEmpty())
        texts->setAlignment(Qt::AlignVCenter);
    row->addLayout(texts, 1);
    if (toggle) {
        toggle->setAccessibleName(title);
        row->addWidget(toggle, 0, Qt::AlignVCenter);
    }
    return card;
}

void onSettingsToggle(AppSwitch *toggle, QWidget *context, std::function<void(bool on)> action)
{
    QObject::connect(toggle, &QAbstractButton::clicked, context, [toggle, action = std::move(action)](bool on) {
        {
            const QSignalBlocker block(toggle);
            toggle->setChecked(!on);
        }
        if (action)
            action(on);
    });
}

QWidget *settingsListPage(QWidget *page, const QString &title)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new CompactPageAppBar(title));
    auto *content = new QWidget;
    content->setMaximumWidth(980);
    auto *frame = new QWidget;
    auto *centring = new QHBoxLayout(frame);
    centring->setContentsMargins(16, 16, 16, 24);
    centring->addWidget(content, 1, Qt::AlignHCenter | Qt::AlignTop);
    auto *scroll = makeScrollColumn(frame);
    layout->addWidget(scroll, 1);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    return content;
}

} // namespace vevuvi
