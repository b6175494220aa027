#pragma once

#include <QList>
#include <QMargins>
#include <QWidget>

#include <chrono>

class QVBoxLayout;

namespace vevuvi {

class AppMotionEntitySlot;

// The animated column under AppMotionEntityList. Entries are addressed by their index
// among the live entries; an entry that is leaving keeps its place in the column until
// its animation ends, and later insertions count past it as an animated list does.
// The column sizes itself to its content; an owner that needs scrolling puts it in a
// scroll area.
class AppMotionEntityListView : public QWidget {
    Q_OBJECT

public:
    explicit AppMotionEntityListView(QMargins insets = {}, QWidget *parent = nullptr);
    ~AppMotionEntityListView() override;

    // Live entries (not leaving).
    int entryCount() const;
    QWidget *entryAt(int index) const;
    // Every slot in column order, leaving ones included.
    QList<AppMotionEntitySlot *> entrySlots() const { return _slots; }

    // The column has been shown once; before that changes are applied without motion.
    bool hasAppeared() const noexcept { return _appeared; }

Q_SIGNALS:
    // `index` among the live entries at the time of the change; changes made before the
    // column is first shown are not signalled.
    void entryInserted(int index, bool animated);
    void entryRemoved(int index, bool animated);

protected:
    void insertEntry(int index, QWidget *content, std::chrono::milliseconds duration);
    void removeEntry(int index, std::chrono::milliseconds duration);
    void replaceEntry(int index, QWidget *content);
    // Deletes every slot and shows `contents` at once, in order.
    void resetEntries(const QList<QWidget *> &contents);

    void showEvent(QShowEvent *event) override;

private:
    int slotIndexFor(int index) const;
    int liveSlotIndex(int index) const;
    void dropSlot(AppMotionEntitySlot *slot);

    QVBoxLayout *_column;
    QList<AppMotionEntitySlot *> _slots;
    bool _appeared = false;
};

} // namespace vevuvi
