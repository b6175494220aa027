/*
 * Shows one life domain as a card whose rows, count and toggle follow from the options and the
 * expanded flag. The constructor builds the lasting parts; applyShape() then sets padding, texts,
 * icon tile and visibility, and renderRows() replaces the module rows. Both read the stored
 * options, so setCompact() and setModules() store the new value before calling them.
 * isCollapsible() ties it together: it decides whether the toggle appears and whether rows may be
 * held back.
 */
#include "features/life_os/ui/widgets/life_domain_panel.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/charts/chart_parts.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_size.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "features/life_os/ui/widgets/life_entries.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {

LifeDomainPanel::LifeDomainPanel(Options options, std::function<void(const QString &path)> open, QWidget *parent)
    : AppCard(nullptr, parent), _options(std::move(options)), _open(std::move(open))
{
    setObjectName(u"life-domain:"_s + _options.title);
    setRadius(18);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    _header = new QHBoxLayout;
    _header->setSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *title = new AppText(_options.title, TypeRole::titleMedium);
    title->setTextStyle(chart_parts::boldStyle(this, TypeRole::titleMedium));
    _subtitle = new AppText(QString(), TypeRole::bodySmall);
    _subtitle->setMuted(true);
    texts->addWidget(title);
    texts->addWidget(_subtitle);
    _header->addLayout(texts, 1);
    _count = new AppText(QString(), TypeRole::labelLarge);
    _count->setObjectName(u"life-domain-count"_s);
    _count->setMuted(true);
    _count->setWordWrap(false);
    _header->addWidget(_count, 0, Qt::AlignVCenter);
    column->addLayout(_header);

    // Decided once, at construction: neither setter adds or removes the wellness entry later.
    if (_options.onWellness) {
        column->addWidget(new LifeDivider);
        _entry = makeWellnessOverviewEntry(_options.onWellness);
        column->addWidget(_entry);
    }

    _rowsDivider = new LifeDivider;
    column->addWidget(_rowsDivider);
    _rowsHost = new QWidget;
    auto *rows = new QVBoxLayout(_rowsHost);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    _rowsBox = new AppMotionSize(_rowsHost, Qt::AlignTop | Qt::AlignLeading);
    _rowsBox->setSizeMotion(330ms, AppMotionCurves::emphasizedDecelerate());
    column->addWidget(_rowsBox);

    _toggleDivider = new LifeDivider;
    column->addWidget(_toggleDivider);
    // Sits outside _rowsHost, so the renderRows() that a press sets off does not delete the button
    // being pressed.
    _toggle = new AppTextButton(QString(), [this] { setExpanded(!_expanded); });
    _toggle->setObjectName(u"life-domain-toggle"_s);
    _toggle->setFullWidth(false);
    column->addWidget(_toggle, 0, Qt::AlignLeading);
    setChild(body);
    // These need the whole skeleton in place, as applyShape() touches the header, both dividers,
    // the rows box and the toggle.
    applyShape();
    renderRows();
}

void LifeDomainPanel::setCompact(bool compact)
{
    if (compact == _options.compact)
        return;
    // Taken before the flag changes, to compare with the state after it. Three modules are all
    // shown in either form, so their rows are kept; with six the panel starts or stops being
    // collapsible, and the rows are built again.
    const bool wasCollapsible = isCollapsible();
    _options.compact = compact;
    applyShape();
    if (wasCollapsible != isCollapsible())
        renderRows();
}

// The expanded flag is left alone. An expanded panel that goes from six modules to four and back
// to six shows all six again.
void LifeDomainPanel::setModules(QList<LifeModule> modules)
{
    if (modules == _options.modules)
        return;
    _options.modules = std::move(modules);
    applyShape();
    renderRows();
}

void LifeDomainPanel::applyShape()
{
    const bool compact = _options.compact;
    setPadding(compact ? QMargins(14, 14, 14, 10) : QMargins(16, 16, 16, 12));
    _subtitle->setText(compact && !_options.compactSubtitle.isEmpty() ? _options.compactSubtitle : _options.subtitle);
    const int side = compact ? 36 : 40;
    // The side is given when a tile is made, so moving between 40 and 36 px takes a new tile. On
    // the first call there is none yet, and the tile is inserted ahead of the texts.
    if (!_tile || _tile->width() != side) {
        auto *tile = new chart_parts::IconTile(side, 12, 0.12);
        tile->setIcon(_options.icon, schemeOf(this).primary);
        if (_tile) {
            // The layout hands back the replaced item: it is ours to delete.
            delete _header->replaceWidget(_tile, tile);
            delete _tile;
        } else {
            _header->insertWidget(0, tile, 0, Qt::AlignVCenter);
        }
        _tile = tile;
    }
    _count->setText(StringX::toPersianDigits(QString::number(_options.modules.size())));
    _count->setVisible(compact);
    _rowsDivider->setVisible(!_options.modules.isEmpty());
    _rowsBox->setVisible(!_options.modules.isEmpty());
    _toggleDivider->setVisible(isCollapsible());
    _toggle->setVisible(isCollapsible());
    refreshToggle();
}

void LifeDomainPanel::renderRows()
{
    // takeAt() only detaches the item from the layout, so the widget and the item are deleted
    // separately. _rows is cleared afterwards, as its pointers are then dangling.
    QLayout *rows = _rowsHost->layout();
    while (QLayoutItem *item = rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    _rows.clear();
    // The shown ids are always a leading part of the module list, so the same index i fits both.
    const QStringList shown = shownModuleIds();
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const LifeModule &module = _options.modules[i];
        if (i > 0)
            rows->addWidget(new LifeDivider);
        // The handler gets copies because module refers into a list that setModules() can replace
        // while the page lives on.
        const QString path = module.path;
        const std::function<void(const QString &)> open = _open;
        auto *row = new LifeEntryRow(module.icon, 34, module.title, module.subtitle, [open, path] {
            if (open)
                open(path);
        });
        row->setObjectName(u"life:"_s + module.id);
        _rows.append(row);
        rows->addWidget(row);
    }
}

void LifeDomainPanel::setExpanded(bool expanded)
{
    // Ignoring the call while the panel cannot collapse also keeps the flag as it was for when it
    // can again.
    if (!isCollapsible() || expanded == _expanded)
        return;
    _expanded = expanded;
    renderRows();
    refreshToggle();
}

void LifeDomainPanel::refreshToggle()
{
    if (!isCollapsible())
        return;
    // Seven modules leave three behind the toggle, so the collapsed label counts three more. The
    // early return above keeps this number above zero.
    const qsizetype remaining = _options.modules.size() - collapsedCount;
    _toggle->setLabel(_expanded ? u"نمایش کمتر"_s
                                : StringX::toPersianDigits(QString::number(remaining)) + u" بخش دیگر"_s);
    _toggle->setIconName(u"expand_more_rounded"_s);
    _toggle->setIconTurn(_expanded ? 0.5 : 0.0);
}

QStringList LifeDomainPanel::shownModuleIds() const
{
    QStringList ids;
    for (qsizetype i = 0; i < _options.modules.size(); ++i) {
        // In a collapsed compact panel with six modules, indexes 0 to 3 pass and 4 and 5 are left
        // out. Expanding the panel or leaving the compact form lets all six through.
        if (i < collapsedCount || !isCollapsible() || _expanded)
            ids.append(_options.modules[i].id);
    }
    return ids;
}

QWidget *LifeDomainPanel::rowFor(const QString &id) const
{
    // Matches the object name given in renderRows(). A module held back by the collapsed state has
    // no row, so its id gives null.
    for (QWidget *row : _rows) {
        if (row->objectName() == u"life:"_s + id)
            return row;
    }
    return nullptr;
}

} // namespace vevuvi
