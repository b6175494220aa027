#pragma once

#include "core/design_system/cards/app_card.h"
#include "features/life_os/ui/life_modules.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QHBoxLayout;

namespace vevuvi {

class AppButton;
class AppMotionSize;
class AppText;

// One life domain of the hub: its header, the wellness entry when given, and a row per module.
// A compact panel shows its module count and, with more than four modules, only the first four
// until its toggle is pressed. The page keeps one panel per domain and hands it new modules or
// the other layout class in place, so the expanded flag lasts as long as the panel.
class LifeDomainPanel : public AppCard {
    Q_OBJECT

public:
    static constexpr int collapsedCount = 4;

    struct Options {
        QString title;
        // Under the title of a desktop panel.
        QString subtitle;
        // Under the title of a compact one; empty: the desktop subtitle.
        QString compactSubtitle;
        QString icon;
        QList<LifeModule> modules;
        // The wellness entry under the header; none without it.
        std::function<void()> onWellness;
        bool compact = false;
    };

    LifeDomainPanel(Options options, std::function<void(const QString &path)> open, QWidget *parent = nullptr);

    bool isCompact() const noexcept { return _options.compact; }
    void setCompact(bool compact);
    const QList<LifeModule> &modules() const noexcept { return _options.modules; }
    // Rows are built again only when the modules differ.
    void setModules(QList<LifeModule> modules);
    bool isCollapsible() const noexcept { return _options.compact && _options.modules.size() > collapsedCount; }
    bool isExpanded() const noexcept { return _expanded; }
    // Shows all modules or the first four again (a panel that cannot collapse ignores it).
    void setExpanded(bool expanded);

    const QString &title() const noexcept { return _options.title; }
    // The ids of the module rows shown now, in order.
    QStringList shownModuleIds() const;
    // The row of a shown module's id, or null.
    QWidget *rowFor(const QString &id) const;
    // The count at the end of a compact panel's header; null in a desktop panel.
    AppText *countText() const noexcept { return _options.compact ? _count : nullptr; }
    // The show-more toggle; null unless the panel can collapse.
    AppButton *toggleButton() const noexcept { return isCollapsible() ? _toggle : nullptr; }
    // The wellness entry, or null.
    QWidget *entry() const noexcept { return _entry; }
    // The box of the rows, whose height glides when rows come or go (330 ms).
    AppMotionSize *rowsBox() const noexcept { return _rowsBox; }

private:
    // The parts that follow the compact flag and the module count.
    void applyShape();
    void refreshToggle();
    // Builds the rows of the modules shown now.
    void renderRows();

    Options _options;
    std::function<void(const QString &path)> _open;
    bool _expanded = false;
    QList<QWidget *> _rows;
    QHBoxLayout *_header = nullptr;
    QWidget *_tile = nullptr;
    AppText *_subtitle = nullptr;
    QWidget *_rowsDivider = nullptr;
    QWidget *_rowsHost = nullptr;
    AppMotionSize *_rowsBox = nullptr;
    QWidget *_toggleDivider = nullptr;
    AppText *_count = nullptr;
    AppButton *_toggle = nullptr;
    QWidget *_entry = nullptr;
};

} // namespace vevuvi
