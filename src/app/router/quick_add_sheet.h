#pragma once

#include "app/router/shell_quick_add.h"

#include <QList>
#include <QWidget>

namespace vevuvi {

class AppCard;

// The quick-add sheet's content: the entries in their groups ("ساختن", "ثبت سریع", "بیشتر"),
// two tiles a row. A tile closes the surface it sits on with its index in entries().
class QuickAddSheetView : public QWidget {
    Q_OBJECT

public:
    explicit QuickAddSheetView(QList<QuickAddEntry> entries, QWidget *parent = nullptr);

    const QList<QuickAddEntry> &entries() const noexcept { return _entries; }
    // The tile of an entry id ("task", "water", …), or null.
    AppCard *tile(const QString &entryId) const;
    // The group titles shown, in order.
    QStringList groupTitles() const;

private:
    QList<QuickAddEntry> _entries;
    QList<AppCard *> _tiles;
    QStringList _groupTitles;
};

} // namespace vevuvi
