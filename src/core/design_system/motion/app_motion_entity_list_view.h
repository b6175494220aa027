#pragma once

#include "core/design_system/layout/lazy_row_column.h"

#include <QList>
#include <QMargins>

#include <chrono>

namespace vevuvi {

class AppMotionEntitySlot;

// The animated column under AppMotionEntityList. Entries are addressed by their index
// among the live entries; an entry that is leaving keeps its place in the column until
// its animation ends, and later insertions count past it as an animated list does.
// The column sizes itself to its content; an owner that needs scrolling puts it in a
// scroll area. Entries whose view the subclass builds on demand (buildEntry) are built
// as the scroll area reaches them; the animations run for built entries, and an entry
// that comes or goes beyond the built ones changes without motion.
class AppMotionEntityListView : public LazyRowColumn {
    Q_OBJECT

public:
    explicit AppMotionEntityListView(QMargins insets = {}, QWidget *parent = nullptr);
    ~AppMotionEntityListView() override;

    // Live entries (not leaving).
    int entryCount() const;
    // The entry's view, built now when the scroll has not reached it yet.
    QWidget *entryAt(int index) const;
    // The entry's view, or null while it is not built.
    QWidget *builtEntryAt(int index) const;
    // Every built slot in column order, leaving ones included.
    QList<AppMotionEntitySlot *> entrySlots() const;

    // The column has been shown once; before that changes are applied without motion.
    bool hasAppeared() const noexcept { return _appeared; }

Q_SIGNALS:
    // `index` among the live entries at the time of the change; changes made before the
    // column is first shown are not signalled.
    void entryInserted(int index, bool animated);
    void entryRemoved(int index, bool animated);

protected:
    // Views made by the caller, shown at once.
    void insertEntry(int index, QWidget *content, std::chrono::milliseconds duration);
    void replaceEntry(int index, QWidget *content);
    // Deletes every slot and shows `contents` at once, in order.
    void resetEntries(const QList<QWidget *> &contents);

    // Views made on demand by buildEntry: an entry inserted among the built ones (or at
    // their end while it is in view) is built and enters at once, else when reached.
    void insertLazyEntry(int index, std::chrono::milliseconds duration);
    // Builds the entry's view anew when it is built.
    void rebuildEntry(int index);
    // Drops every slot and stands in `count` entries, built as they are reached.
    void resetLazyEntries(int count);
    // The view of live entry `index`, a child of `parent`.
    virtual QWidget *buildEntry(int index, QWidget *parent);

    void removeEntry(int index, std::chrono::milliseconds duration);

    void showEvent(QShowEvent *event) override;
    QWidget *createRow(int row) override;

private:
    int rowForInsert(int index) const;
    int liveRow(int index) const;
    AppMotionEntitySlot *slotAt(int row) const;
    AppMotionEntitySlot *makeSlot(QWidget *content);
    void dropSlot(AppMotionEntitySlot *slot);

    bool _appeared = false;
    int _leaving = 0;
};

} // namespace vevuvi
