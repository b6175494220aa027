/*
 * Supplies the small widgets the Life hub is put together from: a divider line, a tappable row,
 * two ready-made rows and the empty state. A LifeEntryRow makes its labels first, then
 * rowContent() sets them between icon tile and chevron inside the tactile surface that carries the
 * tap callback. The two factories fix texts, icon and object name and pass their callback on. Rows
 * and empty state take their colours from the theme when built, the divider on each paint.
 */
#include "features/life_os/ui/widgets/life_entries.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/charts/chart_parts.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

LifeDivider::LifeDivider(QWidget *parent) : QWidget(parent)
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The colour is looked up on every paint, so a repaint after a theme change shows the new one. It
// is drawn at 70% opacity.
void LifeDivider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor color = schemeOf(this).outlineVariant;
    color.setAlphaF(0.7);
    painter.fillRect(rect(), color);
}

namespace {

// Adding the labels to the layout makes them children of the content widget, which then owns them.
// A null subtitle is skipped, leaving the title alone beside the tile.
QWidget *rowContent(const QString &icon, int tileSide, AppText *title, AppText *subtitle)
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(12);
    // The second value grows with the tile: a side of 40 gives 12, a side of 34 gives 10.2.
    auto *tile = new chart_parts::IconTile(tileSide, tileSide * 0.3, 0.12);
    tile->setIcon(icon, schemeOf(content).primary);
    row->addWidget(tile, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(title);
    if (subtitle)
        texts->addWidget(subtitle);
    row->addLayout(texts, 1);
    auto *chevron = new AppDirectionalIcon(AppDirectionalIconKind::disclosure, AppDirectionalIconStyle::chevron, 20);
    chevron->setColor(mutedColor(content));
    row->addWidget(chevron, 0, Qt::AlignVCenter);
    return content;
}

// Limits the label to one line, so a long title or subtitle does not make its row taller than the
// others.
AppText *oneLine(const QString &text, TypeRole role, bool muted)
{
    auto *label = new AppText(text, role);
    label->setMaxLines(1);
    label->setMuted(muted);
    return label;
}

} // namespace

// The surface is constructed without a child, and the content is added to its layout in the body,
// once both labels exist.
LifeEntryRow::LifeEntryRow(const QString &icon, int tileSide, const QString &title, std::optional<QString> subtitle,
                           std::function<void()> onTap, QWidget *parent)
    : AppTactileSurface(nullptr, Options{.onTap = std::move(onTap), .borderRadius = 12, .semanticLabel = title},
                        parent),
      _title(oneLine(title, TypeRole::titleSmall, false))
{
    // No value means no subtitle label at all, whereas an empty string would still create one and
    // take up its line.
    if (subtitle)
        _subtitle = oneLine(*subtitle, TypeRole::bodySmall, true);
    layout()->addWidget(rowContent(icon, tileSide, _title, _subtitle));
    // A row keeps its height: a panel grows with its rows instead of squeezing them.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

LifeEntryRow *makePartnerOverviewEntry(std::function<void()> onPartner, QWidget *parent)
{
    auto *entry = new LifeEntryRow(u"favorite_border_rounded"_s, 40, u"همراه"_s,
                                   u"بخش‌هایی که انتخاب می‌کنید باهم پیش ببرید"_s,
                                   std::move(onPartner), parent);
    entry->setObjectName(u"life-partner"_s);
    return entry;
}

// The domain panel calls this only when it was given a wellness callback.
LifeEntryRow *makeWellnessOverviewEntry(std::function<void()> onWellness, QWidget *parent)
{
    auto *entry = new LifeEntryRow(u"health_and_safety_rounded"_s, 40, u"نمای کلی سلامت"_s,
                                   u"خلاصه ۷ و ۳۰ روزه سلامت"_s, std::move(onWellness), parent);
    entry->setObjectName(u"life-wellness"_s);
    return entry;
}

// Both labels are created without a parent; adding them to the column below hands them to this
// widget.
EmptyLifeState::EmptyLifeState(std::function<void()> onManage, QWidget *parent)
    : QWidget(parent),
      _title(new AppText(u"هنوز بخشی برای زندگی فعال نیست"_s, TypeRole::titleMedium)),
      _message(new AppText(
          u"می‌توانی فقط بخش‌هایی را که برایت کاربرد دارند به این صفحه اضافه کنی."_s,
          TypeRole::bodyMedium))
{
    setObjectName(u"life-empty"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 24, 16, 24);
    column->setSpacing(8);
    auto *icon = new AppIconView(u"interests_rounded"_s, 48);
    icon->setColor(schemeOf(this).primary);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    // Comes on top of the column's spacing of 8, so icon and title are 12 px apart. The spacing of
    // 8 before the button makes 16 there in the same way.
    column->addSpacing(4);
    _title->setAlignment(Qt::AlignHCenter);
    _message->setAlignment(Qt::AlignHCenter);
    _message->setMuted(true);
    column->addWidget(_title);
    column->addWidget(_message);
    column->addSpacing(8);
    // The tonal button: the primary container with its text colour.
    _manage = new AppButton(AppButtonVariant::primary, u"مدیریت بخش‌ها"_s, std::move(onManage));
    _manage->setObjectName(u"life-empty-manage"_s);
    // Replaces the colours of the primary variant. They are read once here, not on each paint.
    _manage->setColors(primaryContainerColor(this), schemeOf(this).onPrimaryContainer);
    _manage->setIconName(u"tune_rounded"_s);
    // Together with the centred alignment below, this keeps the button at its own width instead of
    // filling the column.
    _manage->setFullWidth(false);
    column->addWidget(_manage, 0, Qt::AlignHCenter);
}

} // namespace vevuvi
