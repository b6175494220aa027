#pragma once

#include "features/life_os/ui/life_modules.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

class QGridLayout;
class QSpacerItem;

namespace vevuvi {

class AppCard;

// The hub's quick access: "دسترسی سریع" over a grid of the pinned modules' tiles, 10 apart,
// whose column count follows its own width.
class PinnedLifeAccess : public QWidget {
    Q_OBJECT

public:
    PinnedLifeAccess(QList<LifeModule> pinned, bool desktop, std::function<void(const QString &path)> open,
                     QWidget *parent = nullptr);

    // Shows other pinned modules, or the columns of the other layout class; tiles of modules
    // that stay are kept.
    void setModules(QList<LifeModule> pinned, bool desktop);

    // 4 on a desktop at least 980 wide, else 3 from 640, else 2.
    static int columnsFor(bool desktop, double width);
    int columns() const noexcept { return _columns; }
    QStringList tileIds() const;
    AppCard *tileFor(const QString &id) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange(int columns);

    std::function<void(const QString &path)> _open;
    QList<LifeModule> _pinned;
    bool _desktop;
    QGridLayout *_grid;
    QList<AppCard *> _tiles;
    QList<QSpacerItem *> _spacers;
    int _columns = 0;
};

} // namespace vevuvi
