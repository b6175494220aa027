#pragma once

#include "features/medications/domain/medication.h"

#include <QAbstractScrollArea>
#include <QCoroTask>
#include <QHash>
#include <QWidget>

#include <functional>
#include <optional>

class QStackedWidget;

namespace vevuvi {

class AppText;

// Deletes one logged dose; true when it was deleted.
using MedicationDeleteLog = std::function<QCoro::Task<bool>(MedicationDoseLog)>;

// A list of equal-height rows that builds widgets only for the rows in view, reusing them as
// the list scrolls.
class MedicationVisibleRows final : public QAbstractScrollArea {
    Q_OBJECT

public:
    using RowBuilder = std::function<QWidget *(int index, QWidget *parent)>;

    MedicationVisibleRows(int rowHeight, int spacing, RowBuilder builder, QWidget *parent = nullptr);

    void setCount(int count);
    int count() const noexcept { return _count; }
    // Builds every row in view again (after a row's state changed).
    void rebuild();
    // The rows built now, by index.
    const QHash<int, QWidget *> &builtRows() const noexcept { return _rows; }

    QSize sizeHint() const override { return {360, 320}; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void layoutRows(bool fresh);

    int _rowHeight;
    int _spacing;
    RowBuilder _builder;
    int _count = 0;
    QHash<int, QWidget *> _rows;
};

// The doses logged in the last 90 days, newest first, each with a delete action. Works on a copy
// of the logs it was opened with.
class MedicationHistorySheet final : public QWidget {
    Q_OBJECT

public:
    MedicationHistorySheet(QList<MedicationDoseLog> logs, MedicationDeleteLog onDelete, QWidget *parent = nullptr);

    // Completes when the sheet closes.
    static QCoro::Task<void> show(QWidget *context, QList<MedicationDoseLog> logs, MedicationDeleteLog onDelete);

    const QList<MedicationDoseLog> &logs() const noexcept { return _logs; }
    const std::optional<QString> &deletingId() const noexcept { return _deleting; }
    MedicationVisibleRows *list() const noexcept { return _list; }
    bool showsEmptyState() const;

    // Asks, then deletes the log.
    QCoro::Task<void> confirmDelete(MedicationDoseLog log);
    // Deletes without asking.
    QCoro::Task<void> deleteLog(MedicationDoseLog log);

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildRow(int index, QWidget *parent);
    void refresh();

    QList<MedicationDoseLog> _logs;
    MedicationDeleteLog _onDelete;
    std::optional<QString> _deleting;
    QStackedWidget *_body;
    MedicationVisibleRows *_list;
};

// Restores or deletes one archived medication; true when done.
using MedicationPlanAction = std::function<QCoro::Task<bool>(MedicationPlan)>;

// The archived medications, each with restore (asks nothing) and delete (asks first). Works on a
// copy of the plans it was opened with and stays open when the list empties.
class MedicationArchiveSheet final : public QWidget {
    Q_OBJECT

public:
    MedicationArchiveSheet(QList<MedicationPlan> plans, MedicationPlanAction onRestore, MedicationPlanAction onDelete,
                           QWidget *parent = nullptr);

    static QCoro::Task<void> show(QWidget *context, MedicationPlanAction onDelete, MedicationPlanAction onRestore,
                                  QList<MedicationPlan> plans);

    const QList<MedicationPlan> &plans() const noexcept { return _plans; }
    const std::optional<QString> &restoringId() const noexcept { return _restoring; }
    const std::optional<QString> &deletingId() const noexcept { return _deleting; }

    QCoro::Task<void> restore(MedicationPlan plan);
    // Asks, then deletes.
    QCoro::Task<void> confirmDelete(MedicationPlan plan);
    QCoro::Task<void> deletePlan(MedicationPlan plan);

private:
    void refresh();

    QList<MedicationPlan> _plans;
    MedicationPlanAction _onRestore;
    MedicationPlanAction _onDelete;
    std::optional<QString> _restoring;
    std::optional<QString> _deleting;
    QWidget *_rows = nullptr;
};

} // namespace vevuvi
