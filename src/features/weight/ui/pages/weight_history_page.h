#pragma once

#include "features/weight/presentation/weight_bloc_port.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>

class QStackedWidget;

namespace vevuvi {

class ClockService;
class LazyRowColumn;

// The weight entries newest first (by when they were recorded, the later of equals first).
QList<WeightEntry> weightEntriesNewestFirst(const QList<WeightEntry> &entries);

// Every weigh-in the weight machine holds, newest first, with its date, time and note; a card's
// menu edits or deletes it. Cards are built as they scroll into view, so the first frame costs
// the same for a week as for a year. It reads the machine it is given and never starts, creates
// or closes it.
class WeightHistoryPage final : public QWidget {
    Q_OBJECT

public:
    WeightHistoryPage(std::shared_ptr<WeightBlocPort> weight, std::shared_ptr<ClockService> clock,
                      QWidget *parent = nullptr);
    ~WeightHistoryPage() override;

    bool showsEmpty() const;
    LazyRowColumn *entryList() const noexcept { return _list; }
    const QList<WeightEntry> &entries() const noexcept { return _entries; }
    WeightUnit unit() const noexcept { return _unit; }
    // The list's side insets: 28 from 760 wide, else 16.
    int sideInset() const;

    // What a card's menu runs.
    QCoro::Task<void> editEntry(WeightEntry entry);
    QCoro::Task<void> deleteEntry(WeightEntry entry);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void render(const WeightMachineState &state);
    void feedback(const WeightMachineState &state);
    QWidget *entryCard(int index, QWidget *parent);
    // Brings the list from the shown entries to `next`: one entry more or less, or changed
    // entries, touch only those cards; anything else builds the list again.
    void patchRows(QList<WeightEntry> next, bool unitChanged);

    std::shared_ptr<WeightBlocPort> _weight;
    std::shared_ptr<ClockService> _clock;
    std::optional<QString> _lastMessage;
    // The machine's list last shown, held so that its storage cannot be reused by another list.
    std::optional<QList<WeightEntry>> _source;
    WeightUnit _unit = WeightUnit::kilogram;
    QList<WeightEntry> _entries;
    QStackedWidget *_stack;
    QWidget *_empty;
    QWidget *_listPage;
    QWidget *_listFrame;
    LazyRowColumn *_list;
};

} // namespace vevuvi
