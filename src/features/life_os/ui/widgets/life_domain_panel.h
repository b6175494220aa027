#pragma once

#include "core/design_system/cards/app_card.h"
#include "features/life_os/ui/life_modules.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace vevuvi {

class AppButton;
class AppText;

// One life domain of the hub: its header, the wellness entry when given, and a row per module.
// A compact panel shows its module count and, with more than four modules, only the first four
// until its toggle is pressed.
class LifeDomainPanel : public AppCard {
    Q_OBJECT

public:
    static constexpr int collapsedCount = 4;

    struct Options {
        QString title;
        QString subtitle;
        QString icon;
        QList<LifeModule> modules;
        // The wellness entry under the header; none without it.
        std::function<void()> onWellness;
        bool compact = false;
    };

    LifeDomainPanel(Options options, std::function<void(const QString &path)> open, QWidget *parent = nullptr);

    bool isCompact() const noexcept { return _options.compact; }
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
    AppText *countText() const noexcept { return _count; }
    // The show-more toggle; null unless the panel can collapse.
    AppButton *toggleButton() const noexcept { return _toggle; }
    // The wellness entry, or null.
    QWidget *entry() const noexcept { return _entry; }

private:
    void refreshToggle();
    // Builds the rows of the modules shown now.
    void renderRows();

    Options _options;
    std::function<void(const QString &path)> _open;
    bool _expanded = false;
    QList<QWidget *> _rows;
    QWidget *_rowsHost = nullptr;
    AppText *_count = nullptr;
    AppButton *_toggle = nullptr;
    QWidget *_entry = nullptr;
};

} // namespace vevuvi
