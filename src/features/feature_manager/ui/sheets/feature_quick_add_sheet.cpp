/*
 * Shows the quick-add entries on an overlay and runs the one the user picks. The entries are first
 * sorted into three groups, which the surface turns into tiles, chips and rows. A tap does not run
 * anything itself: it closes the overlay with the entry's id, and the waiting coroutine looks that
 * id up in its own copy of the groups and queues the action. The id is therefore the link between
 * widget and action, and it also forms the widget's object name for lookups.
 */
#include "features/feature_manager/ui/sheets/feature_quick_add_sheet.h"

#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/dialogs/adaptive_quick_surface.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/motion/app_tactile_surface.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

constexpr int dialogStartInset = 24;
constexpr int dialogTopInset = 82;
constexpr int dialogMinWidth = 560;
constexpr int dialogMaxWidth = 640;
constexpr int dialogMaxHeight = 720;
// The share of the window's height that the bottom sheet takes, whatever its content needs.
constexpr double sheetHeightFactor = 0.78;

// A rounded box whose fill and border follow the theme.
class ToneBox final : public QWidget {
public:
    enum class Look { emphasised, neutral, chip, outlined };

    ToneBox(Look look, double radius, QWidget *parent = nullptr) : QWidget(parent), _look(look), _radius(radius)
    {
        setAttribute(Qt::WA_StyledBackground, false);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Colours are read at paint time, so a repaint after a theme change picks up the new
        // scheme.
        const AppColorScheme &c = schemeOf(this);
        QColor fill = Qt::transparent;
        QColor border = c.outlineVariant;
        switch (_look) {
        case Look::emphasised:
            fill = withOpacity(primaryContainerColor(this), 0.55);
            border = withOpacity(c.primary, 0.55);
            break;
        case Look::neutral:
            fill = c.surfaceContainerLow.value_or(c.surface);
            break;
        case Look::chip:
            fill = withOpacity(c.tertiaryContainer, 0.6);
            border = Qt::transparent;
            break;
        case Look::outlined:
            break;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A fully transparent border, as the chip look has, means no pen at all.
        painter.setPen(border.alpha() ? QPen(border, 1) : Qt::NoPen);
        painter.setBrush(fill);
        // A pen of width 1 reaches half a pixel to both sides of its path, so the half-pixel inset
        // keeps the border inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), _radius, _radius);
    }

private:
    Look _look;
    double _radius;
};

// The icon in its rounded square (46 × 46, radius 15).
class IconBox final : public QWidget {
public:
    IconBox(QString icon, bool emphasised, QWidget *parent = nullptr)
        : QWidget(parent), _icon(std::move(icon)), _emphasised(emphasised)
    {
        setFixedSize(46, 46);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColorScheme &c = schemeOf(this);
        const QColor tint = _emphasised ? c.primary : c.secondary;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(tint, 0.14));
        painter.drawRoundedRect(QRectF(rect()), 15, 15);
        // The 22-wide icon is centred in the 46-wide box: (46 - 22) / 2 = 12.
        AppIcons::paint(painter, QRectF(12, 12, 22, 22), _icon, tint);
    }

private:
    QString _icon;
    bool _emphasised;
};

// The holder exists for the side margins: the line itself fills the layout, and an inset of 16
// leaves 16 free at both ends.
QWidget *divider(int inset = 0)
{
    auto *holder = new QWidget;
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(inset, 0, inset, 0);
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    line->setObjectName(u"quickAddDivider"_s);
    layout->addWidget(line);
    return holder;
}

AppText *sectionLabel(const QString &text)
{
    auto *label = new AppText(text, TypeRole::labelMedium);
    label->setMuted(true);
    // Starting from the effective style changes the weight and keeps the rest of the role's look.
    AppTextStyle style = label->effectiveStyle();
    style.weight = QFont::ExtraBold;
    label->setTextStyle(style);
    return label;
}

AppText *boldText(const QString &text, TypeRole role)
{
    auto *label = new AppText(text, role);
    AppTextStyle style = label->effectiveStyle();
    style.weight = QFont::Bold;
    label->setTextStyle(style);
    label->setMaxLines(1);
    return label;
}

// Closes the surface that holds `widget` with the entry's id.
std::function<void()> closer(QWidget *widget, const QString &id)
{
    // The callback can outlive the widget, so it holds a guarded pointer that turns null when the
    // widget is destroyed.
    QPointer<QWidget> guard(widget);
    return [guard, id] {
        if (guard) {
            // The surface is looked up at tap time because the widget is built before it is placed
            // on an overlay. The result must hold a QString, the exact type
            // showFeatureQuickAddSheet casts back to; without a surface the tap does nothing.
            if (OverlaySurface *surface = OverlaySurface::of(guard))
                surface->close(std::any(id));
        }
    };
}

// Shared by the three entry kinds, so that they close the overlay in the same way. The radius
// should match the child's own rounding.
AppTactileSurface *tactile(QWidget *child, const QuickAddAction &action, double radius)
{
    AppTactileSurface::Options options;
    options.borderRadius = radius;
    options.semanticLabel = action.title;
    options.haptic = AppHapticFeedback::selection;
    auto *surface = new AppTactileSurface(child, options);
    // QuickAddSurface::entry finds the widget by this name, so the prefix must be the same in both
    // places.
    surface->setObjectName(u"quickAdd."_s + action.id);
    // The action's onTap is deliberately not connected here; it runs after the overlay has closed.
    surface->setOnTap(closer(surface, action.id));
    return surface;
}

// One create entry: a bordered box with the icon box, the bold title and the muted subtitle.
AppTactileSurface *primaryActionTile(const QuickAddAction &action)
{
    const bool emphasised = action.tone == QuickAddTone::primary;
    auto *box = new ToneBox(emphasised ? ToneBox::Look::emphasised : ToneBox::Look::neutral, 20);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    row->addWidget(new IconBox(action.icon, emphasised), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(boldText(action.title, TypeRole::titleSmall));
    auto *subtitle = new AppText(action.subtitle, TypeRole::bodySmall);
    subtitle->setMuted(true);
    subtitle->setMaxLines(2);
    subtitle->setWordWrap(true);
    texts->addWidget(subtitle);
    // The stretch keeps the texts together at the top when the tile is taller than they need, as
    // with the fixed height in two columns.
    texts->addStretch(1);
    row->addLayout(texts, 1);
    return tactile(box, action, 20);
}

// One quick-log entry: a pill with the icon and the bold title.
AppTactileSurface *quickLogChip(const QuickAddAction &action)
{
    auto *box = new ToneBox(ToneBox::Look::chip, 18);
    box->setMinimumWidth(118);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(14, 10, 16, 10);
    row->setSpacing(8);
    auto *icon = new AppIconView(action.icon, 20);
    // Falls back to the secondary colour when the scheme has no valid tertiary one.
    icon->setColor(schemeOf(nullptr).tertiary.isValid() ? schemeOf(nullptr).tertiary : schemeOf(nullptr).secondary);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    row->addWidget(boldText(action.title, TypeRole::labelLarge), 1, Qt::AlignVCenter);
    return tactile(box, action, 18);
}

// One entry of "more": the icon, the bold title above its subtitle, and a plus at the end.
AppTactileSurface *compactActionRow(const QuickAddAction &action)
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(12);
    auto *icon = new AppIconView(action.icon, 22);
    icon->setColor(schemeOf(nullptr).primary);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(boldText(action.title, TypeRole::titleSmall));
    auto *subtitle = new AppText(action.subtitle, TypeRole::bodySmall);
    subtitle->setMuted(true);
    subtitle->setMaxLines(1);
    texts->addWidget(subtitle);
    row->addLayout(texts, 1);
    row->addWidget(new AppIconView(u"add_rounded"_s, 20), 0, Qt::AlignVCenter);
    return tactile(box, action, 16);
}

} // namespace

QuickAddGroups quickAddGroupsOf(const QList<QuickAddEntry> &entries, const QuickAddContext &context)
{
    QuickAddGroups groups;
    for (const QuickAddEntry &entry : entries) {
        std::function<void()> onTap;
        // The callback keeps its own copies of the function and the context, so it does not depend
        // on the entry list. An entry without a function gets an empty onTap, and choosing it just
        // closes the sheet.
        if (entry.run)
            onTap = [run = entry.run, context] { run(context); };
        // The primary tone is provisional; the group's case below sets the final one.
        QuickAddAction action{entry.id,   entry.label,           entry.subtitle,
                              entry.icon, QuickAddTone::primary, std::move(onTap)};
        switch (entry.group) {
        case QuickAddGroup::create:
            action.tone = entry.emphasised ? QuickAddTone::primary : QuickAddTone::secondary;
            groups.create.append(std::move(action));
            break;
        case QuickAddGroup::quickLog:
            action.tone = QuickAddTone::quickLog;
            groups.quickLog.append(std::move(action));
            break;
        case QuickAddGroup::more:
            action.tone = QuickAddTone::tertiary;
            groups.more.append(std::move(action));
            break;
        }
    }
    return groups;
}

// Builds the whole content once from the groups. An empty group gets no heading and no container,
// and later resizes move the create tiles without building them again.
QuickAddSurface::QuickAddSurface(QuickAddGroups groups, QWidget *parent) : QWidget(parent), _groups(std::move(groups))
{
    setObjectName(u"quickAddSurface"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    _header = new QWidget;
    auto *header = new QHBoxLayout(_header);
    header->setContentsMargins(20, 18, 12, 14);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(boldText(u"چی می‌خواهی اضافه کنی؟"_s, TypeRole::titleLarge));
    auto *subtitle = new AppText(
        u"ثبت‌های پرتکرار نزدیک‌ترند؛ بقیه همیشه همین‌جا هستند."_s,
        TypeRole::bodySmall);
    subtitle->setMuted(true);
    subtitle->setWordWrap(true);
    titles->addWidget(subtitle);
    header->addLayout(titles, 1);
    QPointer<QuickAddSurface> self(this);
    auto *close = new AppIconButton(u"close_rounded"_s, u"بستن"_s, [self] {
        if (self) {
            // Dismissing passes no entry id, unlike a tap on an entry.
            if (OverlaySurface *surface = OverlaySurface::of(self))
                surface->dismiss();
        }
    });
    close->setObjectName(u"quickAddClose"_s);
    _close = close;
    header->addWidget(close, 0, Qt::AlignTop);
    layout->addWidget(_header);
    layout->addWidget(divider());

    auto *scroll = new QScrollArea;
    // The body follows the viewport's width, so texts wrap and the content scrolls vertically
    // alone.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *body = new QWidget;
    _body = body;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(0);

    if (!_groups.create.isEmpty()) {
        column->addWidget(sectionLabel(u"ساختن"_s));
        _labels.append(u"ساختن"_s);
        column->addSpacing(8);
        _createHost = new QWidget;
        // The grid installs itself as the host's layout. arrangeCreate casts that layout to a grid
        // without a check, so the type must stay the same.
        new QGridLayout(_createHost);
        for (const QuickAddAction &action : std::as_const(_groups.create)) {
            AppTactileSurface *tile = primaryActionTile(action);
            // Tiles are kept in two lists: this one for placing them in the grid, the other for
            // lookup by id.
            _createTiles.append(tile);
            _entries.append(tile);
        }
        column->addWidget(_createHost);
        // This first placement uses the width the widget has before it is laid out; resizeEvent
        // corrects it when the real width falls on the other side of the limit.
        arrangeCreate();
    }
    if (!_groups.quickLog.isEmpty()) {
        // The gap separates this group from the tiles above, so it is left out when there are
        // none.
        if (!_groups.create.isEmpty())
            column->addSpacing(20);
        column->addWidget(sectionLabel(u"ثبت سریع"_s));
        _labels.append(u"ثبت سریع"_s);
        column->addSpacing(8);
        auto *chips = new WrappingRow(8);
        chips->setPackedAtStart(true);
        for (const QuickAddAction &action : std::as_const(_groups.quickLog)) {
            AppTactileSurface *chip = quickLogChip(action);
            _entries.append(chip);
            chips->addWidget(chip);
        }
        column->addWidget(chips);
    }
    if (!_groups.more.isEmpty()) {
        column->addSpacing(20);
        column->addWidget(sectionLabel(u"بیشتر"_s));
        _labels.append(u"بیشتر"_s);
        column->addSpacing(8);
        auto *box = new ToneBox(ToneBox::Look::outlined, 20);
        auto *rows = new QVBoxLayout(box);
        rows->setContentsMargins(0, 4, 0, 4);
        rows->setSpacing(0);
        for (int i = 0; i < _groups.more.size(); ++i) {
            // Dividers go between rows, not around them: three rows give two dividers.
            if (i > 0) {
                rows->addWidget(divider(16));
                ++_moreDividers;
            }
            AppTactileSurface *row = compactActionRow(_groups.more[i]);
            _entries.append(row);
            rows->addWidget(row);
        }
        column->addWidget(box);
    }
    // Takes up spare height, so the groups stay at the top of a tall viewport.
    column->addStretch(1);
    scroll->setWidget(body);
    layout->addWidget(scroll, 1);
}

// Adds the header, 1 for the divider under it, the body and the slack: a header of 80 and a body
// of 500 give 80 + 1 + 500 + 6 = 587. The body is measured with its create tiles in their current
// arrangement.
int QuickAddSurface::heightForWidth(int width) const
{
    const auto heightOf = [width](const QWidget *w) {
        // A layout with wrapping content is asked for its height at this width, while a fixed one
        // gives its hint. A widget without a layout answers for itself.
        if (QLayout *l = w->layout())
            return l->hasHeightForWidth() ? l->totalHeightForWidth(width) : l->totalSizeHint().height();
        return w->sizeHint().height();
    };
    // A little slack, so that the body fits without a scroll bar.
    return heightOf(_header) + 1 + heightOf(_body) + 6;
}

QSize QuickAddSurface::sizeHint() const
{
    // The height depends on the width, so the hint needs one to measure at; 560 equals the
    // dialog's minimum width.
    return {QWidget::sizeHint().width(), heightForWidth(560)};
}

// Searches the entries of the three groups in display order; with duplicate ids the first one is
// returned.
AppTactileSurface *QuickAddSurface::entry(const QString &id) const
{
    for (AppTactileSurface *e : _entries) {
        if (e->objectName() == u"quickAdd."_s + id)
            return e;
    }
    return nullptr;
}

// Chooses the column count and places the tiles anew. The limit applies to the width inside the
// padding: a surface of 540 leaves 500 and gets two columns, one of 539 leaves 499 and gets one.
void QuickAddSurface::arrangeCreate()
{
    // Without create entries there is no host, and the two-column flag stays false at any width.
    if (!_createHost)
        return;
    // The body's side padding is 20 on each side.
    _twoColumns = width() - 40 >= twoColumnMinWidth;
    auto *grid = static_cast<QGridLayout *>(_createHost->layout());
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(8);
    // Removing a tile from the grid neither deletes it nor changes its parent, so the same widgets
    // can be added again in new cells.
    for (AppTactileSurface *tile : std::as_const(_createTiles))
        grid->removeWidget(tile);
    const int columns = _twoColumns ? 2 : 1;
    for (int i = 0; i < _createTiles.size(); ++i) {
        // Side by side, the tiles share one height so that rows line up; in a single column each
        // takes the height it asks for.
        _createTiles[i]->setFixedHeight(_twoColumns ? 104 : _createTiles[i]->sizeHint().height());
        // The tile at index 3 lands in row 1, column 1 with two columns, and in row 3, column 0
        // with one.
        grid->addWidget(_createTiles[i], i / columns, i % columns);
    }
    // The grid remembers stretch factors, so the second column must be reset to 0, or it would
    // keep claiming half the width after a change to one column.
    for (int c = 0; c < 2; ++c)
        grid->setColumnStretch(c, c < columns ? 1 : 0);
}

void QuickAddSurface::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The tiles are placed again when the width crosses the limit, not on each resize.
    if ((width() - 40 >= twoColumnMinWidth) != _twoColumns)
        arrangeCreate();
}

// The lists arrive by value and live in the coroutine's frame across the wait. The context is a
// plain pointer that may be gone by then, so it is used before the wait and not after it.
QCoro::Task<void> showFeatureQuickAddSheet(QWidget *context, QList<QuickAddEntry> entries, QuickAddContext actions)
{
    if (!context)
        co_return;
    OverlayHost *host = OverlayHost::of(context, true);
    if (!host)
        co_return;
    const QuickAddGroups groups = quickAddGroupsOf(entries, actions);
    const bool desktop = AppBreakpoints::isDesktop(context);

    // The surface gets a copy of the groups; the local ones stay to resolve the chosen id once the
    // widgets are gone.
    auto *surface = new QuickAddSurface(groups);
    auto *frame = new AppSurfaceFrame(surface, desktop ? 26 : 28, !desktop);
    frame->setObjectName(desktop ? u"quickAddDialog"_s : u"quickAddSheet"_s);

    OverlaySurfaceOptions options;
    options.barrierLabel = u"بستن افزودن"_s;
    options.dismissible = true;
    if (desktop) {
        options.barrierColor = QColor(0, 0, 0, 77);
        options.entrance = OverlayEntrance::floating;
        // When one-shot motion is not allowed, the dialog appears with a duration of zero.
        options.entranceDuration =
            AppMotionPolicy::allowOneShot(context) ? std::chrono::milliseconds(330) : std::chrono::milliseconds(0);
        options.placement = [](const QRect &area, QWidget *panel) {
            // An area 1024 wide gives 1024 - 48 = 976, capped to 640; one of 600 gives 552, raised
            // to 560.
            const int width = std::clamp(area.width() - 2 * dialogStartInset, dialogMinWidth, dialogMaxWidth);
            const int wanted = panel->hasHeightForWidth() ? panel->heightForWidth(width) : panel->sizeHint().height();
            // The least of the wanted height, the cap and the free room wins: in an area 700 high,
            // 700 - 82 - 24 = 594 limits a panel that wants 650. The outer bound keeps very low
            // windows from giving a negative height.
            const int height =
                std::max(0, std::min({wanted, dialogMaxHeight, area.height() - dialogTopInset - dialogStartInset}));
            // The start edge is the right one in a right-to-left window.
            const bool rtl = panel->layoutDirection() == Qt::RightToLeft;
            // QRect::right() is the last column inside the area, hence the + 1. For an area from 0
            // to 1023 and a width of 640, x is 1023 + 1 - 24 - 640 = 360, so the panel ends 24
            // before the right edge.
            const int x = rtl ? area.right() + 1 - dialogStartInset - width : area.left() + dialogStartInset;
            return QRect(x, area.top() + dialogTopInset, width, height);
        };
    } else {
        options.barrierColor = QColor(0, 0, 0, 87);
        options.entrance = OverlayEntrance::sheet;
        options.placement = [](const QRect &area, QWidget *panel) {
            // The helper supplies the left edge and the width; the height is set below, so the
            // sheet does not shrink with few entries.
            const QRect sheet = dialog_detail::sheetPlacement(area, panel, sheetHeightFactor);
            // An area 800 high gives a sheet of 624, which starts 176 below the top.
            const int height = int(area.height() * sheetHeightFactor);
            return QRect(sheet.left(), area.bottom() + 1 - height, sheet.width(), height);
        };
    }
    QCoro::Task<std::any> shown = host->open(frame, options);
    const std::any chosen = co_await shown;
    // The pointer form of the cast gives null for an empty result or another type instead of
    // throwing, so closing without a choice ends here.
    const QString *id = std::any_cast<QString>(&chosen);
    if (!id)
        co_return;
    for (const QList<QuickAddAction> *group : {&groups.create, &groups.quickLog, &groups.more}) {
        for (const QuickAddAction &action : *group) {
            // An entry without an action is passed over and the search goes on.
            if (action.id == *id && action.onTap) {
                // From the shell's context, once the surface is gone.
                QTimer::singleShot(0, QCoreApplication::instance(), action.onTap);
                // Stops at the first match, so a duplicate id cannot queue a second action.
                co_return;
            }
        }
    }
}

QCoro::Task<void> FeatureQuickAddSheetPresenter::show(QWidget *context, QList<QuickAddEntry> entries,
                                                      QuickAddContext actions)
{
    // The task ends when the sheet has closed; a chosen action is queued by then but may not have
    // run yet.
    QCoro::Task<void> shown = showFeatureQuickAddSheet(context, std::move(entries), std::move(actions));
    co_await shown;
}

} // namespace vevuvi
