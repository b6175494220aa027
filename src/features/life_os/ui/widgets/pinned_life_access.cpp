/*
 * Shows the pinned modules as tappable tiles in a grid that adapts to the widget's own width. The
 * constructor builds the header and an empty grid, then setModules creates, keeps or deletes tiles
 * and passes them to arrange, which places them. resizeEvent calls arrange again when the new
 * width calls for another number of columns. The lists _pinned and _tiles run in parallel: the
 * tile at an index belongs to the module at that index.
 */
#include "features/life_os/ui/widgets/pinned_life_access.h"

#include "core/design_system/cards/app_card.h"
#include "core/design_system/charts/chart_parts.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

AppCard *pinnedTile(const LifeModule &module, std::function<void()> onTap)
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto *tile = new chart_parts::IconTile(34, 10, 0.12);
    tile->setIcon(module.icon, schemeOf(content).primary);
    row->addWidget(tile, 0, Qt::AlignVCenter);
    auto *title = new AppText(module.title, TypeRole::titleSmall);
    title->setMaxLines(1);
    row->addWidget(title, 1, Qt::AlignVCenter);
    auto *chevron = new AppDirectionalIcon(AppDirectionalIconKind::disclosure, AppDirectionalIconStyle::chevron, 18);
    chevron->setColor(mutedColor(content));
    row->addWidget(chevron, 0, Qt::AlignVCenter);
    auto *card = new AppCard(content);
    // tileFor finds a tile by this name, so the prefix must be the same in both places.
    card->setObjectName(u"life-pinned:"_s + module.id);
    card->setVariant(AppCardVariant::outlined);
    card->setPadding(QMargins(10, 10, 10, 10));
    card->setSemanticsLabel(module.title);
    card->setOnTap(std::move(onTap));
    return card;
}

} // namespace

PinnedLifeAccess::PinnedLifeAccess(QList<LifeModule> pinned, bool desktop,
                                   std::function<void(const QString &path)> open, QWidget *parent)
    : QWidget(parent), _open(std::move(open)), _desktop(desktop)
{
    setObjectName(u"life-pinned"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    auto *pin = new AppIconView(u"push_pin_rounded"_s, 18);
    pin->setColor(schemeOf(this).primary);
    header->addWidget(pin, 0, Qt::AlignVCenter);
    auto *title = new AppText(u"دسترسی سریع"_s, TypeRole::titleSmall);
    title->setTextStyle(chart_parts::boldStyle(this, TypeRole::titleSmall));
    header->addWidget(title, 1, Qt::AlignVCenter);
    column->addLayout(header);
    _grid = new QGridLayout;
    _grid->setContentsMargins(0, 0, 0, 0);
    _grid->setHorizontalSpacing(10);
    _grid->setVerticalSpacing(10);
    column->addLayout(_grid);
    setModules(std::move(pinned), desktop);
}

void PinnedLifeAccess::setModules(QList<LifeModule> pinned, bool desktop)
{
    // _columns stays 0 until the first arrange. The test lets the constructor's call through even
    // with an empty list, which would otherwise equal the initial _pinned and leave the grid
    // without columns.
    if (pinned == _pinned && desktop == _desktop && _columns > 0)
        return;
    QList<AppCard *> tiles;
    for (const LifeModule &module : std::as_const(pinned)) {
        // The index found in the old _pinned is also the index of its tile, so both lists must
        // still hold the old state here. A module that no longer compares equal to its earlier
        // self gets a new tile.
        const qsizetype kept = _pinned.indexOf(module);
        if (kept >= 0) {
            tiles.append(_tiles[kept]);
            continue;
        }
        const QString path = module.path;
        const std::function<void(const QString &)> open = _open;
        // The tile holds copies of the callback and the path, so its tap does not depend on the
        // module lists, which may be replaced later.
        tiles.append(pinnedTile(module, [open, path] {
            if (open)
                open(path);
        }));
    }
    // Tiles that are not carried over are deleted while _tiles is still the old list. After the
    // assignment below, nothing here would point to them.
    for (AppCard *tile : std::as_const(_tiles)) {
        if (!tiles.contains(tile)) {
            _grid->removeWidget(tile);
            delete tile;
        }
    }
    _pinned = std::move(pinned);
    _tiles = std::move(tiles);
    _desktop = desktop;
    // The width may not be the final one yet, as when the constructor calls this before any
    // layout. resizeEvent corrects the columns later.
    arrange(columnsFor(_desktop, width()));
}

// Width alone does not give 4 columns: at 1200 wide the result is 4 on a desktop and 3 otherwise.
// A desktop at 979 gets 3, and at 639 both get 2.
int PinnedLifeAccess::columnsFor(bool desktop, double width)
{
    if (desktop && width >= 980)
        return 4;
    if (width >= 640)
        return 3;
    return 2;
}

QStringList PinnedLifeAccess::tileIds() const
{
    QStringList ids;
    for (const LifeModule &module : _pinned)
        ids.append(module.id);
    return ids;
}

// Returns null when no tile carries the id.
AppCard *PinnedLifeAccess::tileFor(const QString &id) const
{
    for (AppCard *tile : _tiles) {
        if (tile->objectName() == u"life-pinned:"_s + id)
            return tile;
    }
    return nullptr;
}

void PinnedLifeAccess::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Taken from the event and compared first, so resizing within the same column count leaves the
    // grid alone.
    const int columns = columnsFor(_desktop, event->size().width());
    if (columns != _columns)
        arrange(columns);
}

// Takes all tiles and spacers out of the grid and places them anew in list order, so it serves
// both a changed list and a changed column count. Adding a new tile to the grid also makes this
// widget its parent.
void PinnedLifeAccess::arrange(int columns)
{
    for (AppCard *tile : std::as_const(_tiles))
        _grid->removeWidget(tile);
    // Spacers hold the columns of a first row that the tiles do not fill, so every column keeps
    // its share.
    for (QSpacerItem *spacer : std::as_const(_spacers)) {
        // removeItem gives the spacer back without deleting it, so it has to be deleted here.
        _grid->removeItem(spacer);
        delete spacer;
    }
    _spacers.clear();
    // QGridLayout remembers the stretch of columns no longer in use. Going from 4 columns to 2
    // sets columns 2 and 3 back to 0, or they would still claim width. This needs the old
    // _columns, so it comes before the assignment.
    for (int c = 0; c < std::max(columns, _columns); ++c)
        _grid->setColumnStretch(c, c < columns ? 1 : 0);
    _columns = columns;
    // With 3 columns, the tile at index 5 goes to row 1, column 2.
    for (qsizetype i = 0; i < _tiles.size(); ++i)
        _grid->addWidget(_tiles[i], int(i / columns), int(i % columns));
    // One tile in 3 columns gets spacers in columns 1 and 2 of the first row. With at least as
    // many tiles as columns the loop does not run.
    for (qsizetype c = _tiles.size(); c < columns; ++c) {
        auto *spacer = new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
        _spacers.append(spacer);
        _grid->addItem(spacer, 0, int(c));
    }
}

} // namespace vevuvi
