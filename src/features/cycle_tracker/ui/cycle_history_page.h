#pragma once

#include "features/cycle_tracker/ui/cycle_section_bar.h"
#include "features/cycle_tracker/ui/cycle_tracking_machine.h"

#include <QCoroTask>
#include <QHash>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace vevuvi {

class AppButton;
class AppCard;
class LazyRowColumn;

// The logs of every cycle, found once: a log with a cycle id belongs to that cycle only; one
// without belongs to every cycle whose span (start up to the next start) holds its date. Each
// list is sorted by date.
QHash<QString, QList<CycleDayLog>> groupCycleLogs(const QList<MenstrualCycle> &cycles, const QList<CycleDayLog> &logs);

// Whether the cycle is still bleeding: ongoing and without a next start.
bool isOngoingCycle(const MenstrualCycle &cycle);

// "۳ پریود ذخیره‌شده • ۲ فاصله کامل ثبت‌شده".
QString cycleHistorySummaryText(const QList<MenstrualCycle> &cycles);

// A correction of a period's dates as the machine takes it: ended with an end; without one,
// ongoing when the cycle was, else unknown.
CyclePastPeriodUpdated cyclePeriodCorrection(const MenstrualCycle &cycle, const DateTime &start,
                                             const std::optional<DateTime> &end);

// One recorded cycle in the history: its start, its status and pills of its figures.
class CycleHistoryCard final : public QWidget {
    Q_OBJECT

public:
    CycleHistoryCard(const MenstrualCycle &cycle, const QList<CycleDayLog> &logs, CycleCalendarSystem calendarSystem,
                     std::function<void()> onTap, QWidget *parent = nullptr);

    static QString statusLabel(const MenstrualCycle &cycle);
    const QString &status() const noexcept { return _status; }
    const QStringList &pills() const noexcept { return _pills; }
    AppCard *card() const noexcept { return _card; }

private:
    QString _status;
    QStringList _pills;
    AppCard *_card;
};

enum class CycleDetailAction { openStart, editPeriod };

// The details of one cycle in a sheet: its figures, its symptoms and pains, and the way to its
// first day or to correcting its dates.
class CycleDetailSheet final : public QWidget {
    Q_OBJECT

public:
    CycleDetailSheet(const MenstrualCycle &cycle, const QList<CycleDayLog> &logs, CycleCalendarSystem calendarSystem,
                     std::function<void(std::optional<CycleDetailAction>)> onClose, bool canEdit = true,
                     QWidget *parent = nullptr);

    static QString statusLabel(const MenstrualCycle &cycle);
    const QString &status() const noexcept { return _status; }
    const QStringList &rows() const noexcept { return _rows; }
    const QStringList &symptomChips() const noexcept { return _symptoms; }
    const QStringList &painChips() const noexcept { return _pains; }
    AppButton *openStartButton() const noexcept { return _open; }
    // Null without a recorded end or without a way to correct it.
    AppButton *editButton() const noexcept { return _edit; }
    AppButton *closeButton() const noexcept { return _close; }

private:
    QString _status;
    QStringList _rows;
    QStringList _symptoms;
    QStringList _pains;
    AppButton *_open;
    AppButton *_edit = nullptr;
    AppButton *_close;
};

// The history section's content under its section bar: the summary and a card per cycle,
// newest first, built as they scroll into view.
class CycleHistoryView final : public QWidget {
    Q_OBJECT

public:
    // Asks for corrected dates of a period (start, end when known); none when cancelled.
    struct PeriodRange {
        DateTime start;
        std::optional<DateTime> end;
    };
    using CorrectPeriod = std::function<QCoro::Task<std::optional<PeriodRange>>(
        QWidget *context, CycleCalendarSystem calendarSystem, const MenstrualCycle &cycle)>;

    static const QString emptyTitle;
    static const QString emptyText;

    CycleHistoryView(std::shared_ptr<CycleTrackingMachine> machine, CycleSelectSection select,
                     CorrectPeriod correctPeriod = {}, QWidget *parent = nullptr);
    ~CycleHistoryView() override;

    // Null while there is no cycle.
    QWidget *summary() const noexcept { return _summary; }
    QWidget *emptyCard() const noexcept { return _empty; }
    LazyRowColumn *cards() const noexcept { return _cards; }
    int buildCount() const noexcept { return _builds; }
    // The sorted cycle of a row.
    const MenstrualCycle &cycleAt(int row) const { return _sorted.at(row); }

    // Runs what the detail sheet closed with for the cycle at `row`.
    QCoro::Task<> applyDetailAction(int row, std::optional<CycleDetailAction> action);
    QCoro::Task<> showCycleDetails(int row);

private:
    void onState();
    void rebuild();

    std::shared_ptr<CycleTrackingMachine> _machine;
    CycleSelectSection _select;
    CorrectPeriod _correct;
    QVBoxLayout *_column;
    QWidget *_body = nullptr;
    QWidget *_summary = nullptr;
    QWidget *_empty = nullptr;
    LazyRowColumn *_cards = nullptr;
    QList<MenstrualCycle> _sorted;
    QHash<QString, QList<CycleDayLog>> _logs;
    CycleCalendarSystem _system = CycleCalendarSystem::persian;
    int _builds = 0;
    // What the last build read.
    QString _userId;
    std::optional<CycleSettings> _settings;
    bool _loading = false;
    const MenstrualCycle *_cyclesData = nullptr;
    const CycleDayLog *_logsData = nullptr;
    qsizetype _cyclesSize = -1;
    qsizetype _logsSize = -1;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace vevuvi
