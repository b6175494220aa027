/*
 * Lets the user choose the display mode and a colour palette, with the palettes shown as preview
 * tiles for the brightness in effect. The chosen values live in the ThemeCubit: the controls call
 * its setters, its change signal leads to render, and render writes the state back into the
 * controls and rebuilds the tiles. Light and dark have separate palettes, so a tile stores its
 * choice for the brightness it was drawn for. Without a cubit the page shows a default state and
 * its controls store nothing.
 */
#include "features/settings/ui/pages/theme_settings_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_segmented_control.h"
#include "core/design_system/layout/app_scroll_column.h"
#include "core/design_system/layout/constrained_content.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/theme/app_palette_data.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_follow.h"
#include "core/design_system/typography/app_text.h"
#include "core/theme/theme_cubit.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The words and icon for one palette. The colours are not kept here; the tile looks them up by
// palette and brightness.
struct PaletteText {
    AppPalette palette;
    QString name;
    QString description;
    QString icon;
};

// Built once on the first call and then shared. The order is the order of the tiles, and
// paletteRow relies on it to turn a table index into a row index.
const QList<PaletteText> &paletteTexts()
{
    static const QList<PaletteText> texts{
        {AppPalette::vevuviTeal, u"تارنل کلاسیک"_s, u"متعادل، آرام و هویت اصلی تارنل"_s, u"spa_rounded"_s},
        {AppPalette::oceanMist, u"مه اقیانوسی"_s, u"خنک، شفاف و مناسب تمرکز"_s, u"waves_rounded"_s},
        {AppPalette::lavenderCalm, u"آرامش یاسی"_s, u"نرم، خلاقانه و کم‌تنش"_s,
         u"auto_awesome_rounded"_s},
        {AppPalette::warmSand, u"شن گرم"_s, u"گرم، صمیمی و طبیعی"_s, u"wb_sunny_rounded"_s},
        {AppPalette::midnightIndigo, u"نیلی نیمه‌شب"_s, u"عمیق، حرفه‌ای و مناسب شب"_s,
         u"bedtime_rounded"_s},
        {AppPalette::roseSage, u"رز و مریم‌گلی"_s, u"ملایم، انسانی و دلنشین"_s, u"local_florist_rounded"_s},
    };
    return texts;
}

// A palette previewed in its own colours, whatever the theme shown.
class PaletteTile final : public QAbstractButton {
public:
    // The text entry is read only during construction, but the colour data is kept by reference.
    // Selection is fixed here by the caller; a new selection comes with new tiles.
    PaletteTile(const PaletteText &text, Brightness brightness, bool selected, QWidget *parent = nullptr)
        : QAbstractButton(parent), _data(AppPaletteData::of(text.palette, brightness)), _icon(text.icon)
    {
        // A checkable button flips its own state on a click, before the cubit has answered. The
        // render call queued by the click handler brings the mark back in line with the stored
        // palette.
        setCheckable(true);
        setChecked(selected);
        setText(text.name);
        setAccessibleName(text.name);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setMinimumHeight(86);
        keepOwnColors(this);
        _name = new AppText(text.name, TypeRole::titleSmall, this);
        _name->setColor(_data.onSurface);
        _description = new AppText(text.description, TypeRole::bodySmall, this);
        _description->setColor(_data.onSurfaceVariant);
        for (QWidget *child : findChildren<QWidget *>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    QSize sizeHint() const override { return {360, 86}; }

protected:
    // Places the texts by hand between the icon box and the selection mark, which paintEvent draws
    // from the same numbers. A change to one of these measures has to be made in both methods.
    void resizeEvent(QResizeEvent *) override
    {
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const int textStart = 14 + 50 + 12;
        // The start takes 14 + 50 + 12 = 76 and the end 14 + 28 + 12 = 54. A tile 360 wide leaves
        // 230 for the texts, from x = 76 left to right and from x = 54 right to left. Below 130
        // the width is held at 0 instead of going negative.
        const int textWidth = std::max(0, width() - textStart - 14 - 28 - 12);
        const int x = rtl ? width() - textStart - textWidth : textStart;
        _name->setGeometry(x, 12, textWidth, 20);
        _description->setGeometry(x, 32, textWidth, 18);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const bool on = isChecked();
        // The inset of 1 leaves room for the outline of a selected tile: a pen 2 wide, centred on
        // the path, reaches just to the widget's edge.
        const QRectF card = QRectF(rect()).adjusted(1, 1, -1, -1);
        QPainterPath path;
        path.addRoundedRect(card, 14, 14);
        painter.fillPath(path, _data.surface);
        painter.setPen(QPen(on ? _data.primary : _data.outlineVariant, on ? 2 : 1));
        painter.drawPath(path);

        // The icon box at the start.
        const double boxX = rtl ? width() - 14 - 50 : 14;
        const QRectF box(boxX, (height() - 50) / 2.0, 50, 50);
        QPainterPath boxPath;
        boxPath.addRoundedRect(box, 14, 14);
        painter.fillPath(boxPath, _data.primaryContainer);
        // An inset of 13 on each side turns the box of 50 into an icon of 24.
        AppIcons::paint(painter, box.adjusted(13, 13, -13, -13), _icon, _data.onPrimaryContainer);

        // The four preview colours under the texts.
        const std::array<QColor, 4> colours = _data.previewColors();
        const int textStart = 14 + 50 + 12;
        for (int i = 0; i < 4; ++i) {
            // Steps of 34, a dot of 27 and a gap of 7, put the left edges at 76, 110, 144 and 178.
            // Mirrored in a tile 360 wide they are 257, 223, 189 and 155. Despite its name, cx is
            // the left edge and not the centre.
            const double offset = textStart + i * (27 + 7);
            const double cx = rtl ? width() - offset - 27 : offset;
            const QRectF dot(cx, 54, 27, 27);
            painter.setBrush(colours[size_t(i)]);
            painter.setPen(QPen(_data.outlineVariant, 1));
            painter.drawEllipse(dot.adjusted(0.5, 0.5, -0.5, -0.5));
        }

        // The selection mark at the end.
        const double markX = rtl ? 14 : width() - 14 - 28;
        const QRectF mark(markX, (height() - 28) / 2.0, 28, 28);
        // The filled disc is drawn without a pen. The empty ring is inset by 1 so that its line of
        // 1.5 stays within the same square.
        if (on) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(_data.primary);
            painter.drawEllipse(mark);
            AppIcons::paint(painter, mark.adjusted(5, 5, -5, -5), u"check_rounded"_s, _data.onPrimary);
        } else {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(_data.outline, 1.5));
            painter.drawEllipse(mark.adjusted(1, 1, -1, -1));
        }
    }

private:
    // A reference and not a copy, so the object that AppPaletteData::of returns has to outlive the
    // tile.
    const AppPaletteData &_data;
    QString _icon;
    AppText *_name;
    AppText *_description;
};

} // namespace

ThemeSettingsPage::ThemeSettingsPage(std::shared_ptr<ThemeCubit> cubit, SystemBrightness systemBrightness,
                                     QWidget *parent)
    : QWidget(parent),
      _cubit(std::move(cubit)),
      _systemBrightness(systemBrightness ? std::move(systemBrightness) : SystemBrightness(&AppTheme::systemBrightness)),
      _modes(new AppSegmentedControl({{u"light"_s, u"روشن"_s, u"wb_sunny_rounded"_s},
                                      {u"dark"_s, u"تیره"_s, u"bedtime_rounded"_s},
                                      {u"system"_s, u"سیستم"_s, u"brightness_auto_rounded"_s}},
                                     u"system"_s,
                                     [this](const QString &id) {
                                         // The segment ids are the names of the ThemeMode values,
                                         // turned back into the enum here and produced by enumName
                                         // in render. Renaming one side alone would break the
                                         // selection; system is passed as the fallback.
                                         if (_cubit)
                                             _cubit->setMode(enumFromName<ThemeMode>(id, ThemeMode::system));
                                     })),
      _heading(new AppText(QString(), TypeRole::titleMedium)),
      _headingIcon(new AppIconView(QString(), 22)),
      _hint(new AppText(QString(), TypeRole::bodySmall)),
      _rows(new QVBoxLayout),
      _reset(new SecondaryButton(u"بازگردانی تنظیمات پیش‌فرض"_s))
{
    setObjectName(u"themeSettingsPage"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    CompactPageAppBarOptions bar;
    bar.subtitle = u"تم، رنگ اصلی و پیش‌نمایش ظاهر"_s;
    bar.icon = u"palette_rounded"_s;
    layout->addWidget(new CompactPageAppBar(u"ظاهر و رنگ‌بندی"_s, bar));

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(new AppText(u"حالت نمایش"_s, TypeRole::titleMedium));
    _modes->setObjectName(u"themeMode"_s);
    column->addWidget(_modes);
    column->addSpacing(8);
    _heading->setObjectName(u"themePaletteHeading"_s);
    auto *headingRow = new QHBoxLayout;
    headingRow->setSpacing(8);
    headingRow->addWidget(_headingIcon, 0, Qt::AlignVCenter);
    headingRow->addWidget(_heading, 1);
    column->addLayout(headingRow);
    _hint->setMuted(true);
    column->addWidget(_hint);
    _rows->setSpacing(10);
    column->addLayout(_rows);
    column->addSpacing(8);
    _reset->setObjectName(u"themeReset"_s);
    static_cast<AppButton *>(_reset)->setIconName(u"restart_alt_rounded"_s);
    static_cast<AppButton *>(_reset)->setAction([this] {
        if (_cubit)
            _cubit->reset();
    });
    column->addWidget(_reset);
    column->addStretch(1);

    // The bottom room is the column's own, kept clear of the status pill.
    AppFeedbackHost::keepBottomClear(column, 24);
    auto *scroll = makeScrollColumn(new ConstrainedContent(content, 980, QMargins(16, 16, 16, 0)));
    layout->addWidget(scroll, 1);

    // The signal covers later changes only, so the page also renders once by itself to show the
    // state it starts with.
    if (_cubit)
        connect(_cubit.get(), &StateMachineBase::changed, this, &ThemeSettingsPage::render);
    render();
}

Brightness ThemeSettingsPage::effectiveBrightness() const
{
    // The system brightness is asked for on each call, so the result reflects the device at that
    // moment. An empty callback was already replaced by the AppTheme function in the constructor.
    const ThemeMode mode = _cubit ? _cubit->state().mode : ThemeMode::system;
    return resolveBrightness(mode, _systemBrightness());
}

// Works because render appends the tiles in table order. The pointer is good only until the next
// render, which deletes the tiles; a palette missing from the table gives null.
QAbstractButton *ThemeSettingsPage::paletteRow(AppPalette palette) const
{
    for (qsizetype i = 0; i < paletteTexts().size(); ++i) {
        if (paletteTexts()[i].palette == palette)
            return _paletteRows.value(i);
    }
    return nullptr;
}

// Brings the whole page in line with the cubit. In system mode on a dark device, for example, it
// shows the dark heading and hint and marks the palette stored for dark.
void ThemeSettingsPage::render()
{
    const ThemeState state = _cubit ? _cubit->state() : ThemeState{};
    _modes->setSelectedId(QString(enumName(state.mode)));
    const Brightness brightness = effectiveBrightness();
    _heading->setText(brightness == Brightness::dark ? u"پالت‌های حالت تیره"_s
                                                     : u"پالت‌های حالت روشن"_s);
    _headingIcon->setIconName(brightness == Brightness::dark ? u"bedtime_rounded"_s : u"wb_sunny_rounded"_s);
    _hint->setText(
        state.mode == ThemeMode::system
            ? u"حالت سیستم فعال است؛ اکنون پالت متناسب با روشنایی فعلی دستگاه نمایش داده می‌شود."_s
            : u"انتخاب این بخش فقط برای همین حالت ذخیره می‌شود."_s);
    // The tiles are deleted at once and leave the layout with that, so render must not run
    // directly inside a tile's click. They can't be reused, because their colours are fixed for
    // one brightness.
    qDeleteAll(_paletteRows);
    _paletteRows.clear();
    const AppPalette current = state.paletteFor(brightness);
    for (const PaletteText &text : paletteTexts()) {
        auto *tile = new PaletteTile(text, brightness, text.palette == current);
        tile->setObjectName(u"themePalette."_s + QString(enumName(text.palette)));
        const AppPalette palette = text.palette;
        // Brightness and palette are captured by value, so the choice is stored for the brightness
        // the tile showed, even if the device changes before the queued call runs. With the page
        // as context object, the call is dropped if the page is destroyed first.
        connect(tile, &QAbstractButton::clicked, this, [this, brightness, palette] {
            // The tile is rebuilt by the state change; it must not be deleted under its click.
            QMetaObject::invokeMethod(
                this,
                [this, brightness, palette] {
                    if (_cubit)
                        _cubit->setPaletteFor(brightness, palette);
                    // Rendered here as well because choosing the palette already in use may bring
                    // no change signal, yet the click has unchecked its tile.
                    render();
                },
                Qt::QueuedConnection);
        });
        _rows->addWidget(tile);
        _paletteRows << tile;
    }
}

} // namespace vevuvi
