/*
 * Paints a rounded card holding the sample text of one widget design, with an optional segmented
 * progress bar. The card's constructor derives the sample from the variant and builds the child
 * widgets from it once, top to bottom; nothing here refreshes them later. Each text built is also
 * appended to a shared list, which is what the list of shown texts is read from, so the append
 * order matters. Both paint handlers fetch the theme colours anew at every repaint.
 */
#include "features/home_widgets/ui/home_widget_windows_preview.h"

#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The few theme colours the card and its bar need, gathered so that both draw from one palette.
struct Colors {
    QColor primary;
    QColor surface;
    QColor outline;
    // Fill of the bar segments not yet reached.
    QColor track;
};

// Reads the current theme on each call and keeps nothing. Without a theme it returns a fixed light
// palette, so a preview can still be built and painted.
Colors colors()
{
    const AppThemeData *theme = AppTheme::current();
    if (!theme)
        return {QColor(0x2F, 0x5D, 0xA8), Qt::white, QColor(0xC4, 0xC6, 0xCF), QColor(0xE1, 0xE2, 0xE8)};
    const auto &scheme = theme->colorScheme;
    // The highest container surface is optional in the scheme; when unset, the track takes the
    // outline colour.
    return {scheme.primary, scheme.surface, scheme.outlineVariant,
            scheme.surfaceContainerHighest.value_or(scheme.outlineVariant)};
}

AppText *previewText(const QString &text, TypeRole role, int maxLines, QWidget *parent)
{
    auto *label = new AppText(text, role, parent);
    // Wrapping is on only when a second line is allowed, so one-line texts stay on their line.
    label->setWordWrap(maxLines > 1);
    label->setMaxLines(maxLines);
    return label;
}

} // namespace

// Clamps progress to 0..1 before scaling, so 0.41 gives 2.05 and fills 3 segments, while 0 fills
// none. The small subtraction keeps a product that rounding error left just above a whole number
// from filling one segment too many.
HomeWidgetPreviewBar::HomeWidgetPreviewBar(double progress, QWidget *parent)
    : QWidget(parent),
      _filled(std::clamp(int(std::ceil(std::clamp(progress, 0.0, 1.0) * segments - 1e-9)), 0, segments))
{
    setObjectName(u"widgetPreviewBar"_s);
    setFixedHeight(4);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void HomeWidgetPreviewBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const Colors c = colors();
    constexpr double gap = 3;
    // Five segments share the width left by four gaps: at 120 wide, (120 - 12) / 5 = 21.6 each.
    // Left to right they start at 0, 24.6 and so on; right to left the first starts at 98.4.
    const double each = (width() - gap * (segments - 1)) / segments;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < segments; ++i) {
        // The filled segments start at the line's start.
        const double x = rtl ? width() - (i + 1) * each - i * gap : i * (each + gap);
        p.setBrush(i < _filled ? c.primary : c.track);
        // The radius is half the fixed height of 4, which gives the segments round ends.
        p.drawRoundedRect(QRectF(x, 0, each, height()), 2, 2);
    }
}

// The sample is built from the stored variant, not the moved-from parameter, so the variant member
// must stay declared before the sample member.
HomeWidgetWindowsPreview::HomeWidgetWindowsPreview(HomeWidgetVariant variant, QWidget *parent)
    : QWidget(parent),
      _variant(std::move(variant)),
      _sample(HomeWidgetPreviewSample::forVariant(_variant, homeWidgetPreviewIsPrivate(_variant.family)))
{
    setObjectName(u"widgetPreview"_s);
    setMinimumHeight(150);
    const Colors c = colors();
    const QString label = homeWidgetFamilyLabel(_variant.family);
    // Joins the family label with the main and secondary texts; the tag, progress and extra lines
    // are not part of it.
    setAccessibleName(u"نمونهٔ ویجت Windows "_s + label + u": "_s + _sample.mainText + u"، "_s + _sample.secondaryText);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(6);
    auto *header = new QHBoxLayout;
    header->setSpacing(6);
    auto *icon = new AppIconView(familyIcon(_variant.family), 17, this);
    icon->setColor(c.primary);
    header->addWidget(icon);
    auto *name = previewText(label, TypeRole::labelLarge, 1, this);
    // The stretch gives the name all spare width and pushes the tag to the far edge.
    header->addWidget(name, 1);
    auto *tag = previewText(familyTag(_variant.family), TypeRole::labelSmall, 1, this);
    tag->setColor(c.primary);
    header->addWidget(tag);
    column->addLayout(header);
    _texts << name << tag;

    auto *main = previewText(_sample.mainText, TypeRole::titleLarge, 2, this);
    main->setObjectName(u"widgetPreviewMain"_s);
    // Starts from the role's own style so that only the weight differs.
    AppTextStyle bold = AppTextStyles::role(main, TypeRole::titleLarge);
    bold.weight = 700;
    main->setTextStyle(bold);
    main->setColor(c.primary);
    column->addWidget(main);
    auto *secondary = previewText(_sample.secondaryText, TypeRole::bodySmall, 2, this);
    column->addWidget(secondary);
    _texts << main << secondary;

    // A sample with progress 0 still gets a bar, with no segment filled; without progress the bar
    // pointer stays null.
    if (_sample.progress) {
        _bar = new HomeWidgetPreviewBar(*_sample.progress, this);
        column->addWidget(_bar);
    }
    if (!_sample.lines.isEmpty()) {
        auto *divider = new QFrame(this);
        divider->setFrameShape(QFrame::HLine);
        divider->setFixedHeight(1);
        divider->setStyleSheet(u"background: %1; border: none;"_s.arg(c.outline.name()));
        column->addWidget(divider);
        // Takes at most two lines; a shorter list is shown whole.
        for (const QString &line : _sample.lines.mid(0, 2)) {
            auto *text = previewText(line, TypeRole::bodySmall, 1, this);
            column->addWidget(text);
            _texts << text;
        }
    }
    // Absorbs spare height, keeping the link at the bottom of a tall card.
    column->addStretch(1);
    auto *open = previewText(u"باز کردن در تارنل ↗"_s, TypeRole::labelSmall, 1, this);
    open->setColor(c.primary);
    column->addWidget(open);
    _texts << open;
}

QStringList HomeWidgetWindowsPreview::shownTexts() const
{
    QStringList out;
    for (const AppText *text : _texts)
        out << text->text();
    return out;
}

void HomeWidgetWindowsPreview::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Colors c = colors();
    p.setPen(QPen(c.outline, 1));
    p.setBrush(c.surface);
    // The half-pixel inset keeps the 1-wide border inside the widget: at 200 wide the path runs
    // from 0.5 to 199.5 and its stroke covers 0 to 200.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

QString HomeWidgetWindowsPreview::familyIcon(HomeWidgetFamily family)
{
    switch (family) {
    case HomeWidgetFamily::tasks:
        return u"checklist_rounded"_s;
    case HomeWidgetFamily::water:
        return u"water_drop_outlined"_s;
    case HomeWidgetFamily::focus:
        return u"timer_outlined"_s;
    case HomeWidgetFamily::wellbeing:
        return u"wb_sunny_outlined"_s;
    case HomeWidgetFamily::cycle:
        return u"today_outlined"_s;
    case HomeWidgetFamily::weight:
        return u"monitor_weight_outlined"_s;
    case HomeWidgetFamily::medications:
        return u"medication_outlined"_s;
    case HomeWidgetFamily::budget:
        return u"account_balance_wallet_outlined"_s;
    case HomeWidgetFamily::travel:
        return u"luggage_outlined"_s;
    case HomeWidgetFamily::fitness:
        return u"directions_walk_rounded"_s;
    // A family without its own case gets the generic widgets icon.
    default:
        return u"widgets_rounded"_s;
    }
}

QString HomeWidgetWindowsPreview::familyTag(HomeWidgetFamily family)
{
    switch (family) {
    case HomeWidgetFamily::tasks:
        return u"انجام"_s;
    case HomeWidgetFamily::water:
        return u"مصرف"_s;
    case HomeWidgetFamily::focus:
        return u"جلسه"_s;
    case HomeWidgetFamily::wellbeing:
        return u"چک‌این"_s;
    case HomeWidgetFamily::cycle:
        return u"خصوصی"_s;
    case HomeWidgetFamily::weight:
        return u"آخرین ثبت"_s;
    case HomeWidgetFamily::medications:
        return u"دوزها"_s;
    case HomeWidgetFamily::budget:
        return u"هزینه"_s;
    case HomeWidgetFamily::travel:
        return u"آمادگی"_s;
    case HomeWidgetFamily::fitness:
        return u"حرکت"_s;
    // Other families get an empty tag; the header still adds its label.
    default:
        return {};
    }
}

} // namespace vevuvi
