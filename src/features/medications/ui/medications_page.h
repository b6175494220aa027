#pragma once

#include "features/medications/domain/medication.h"
#include "features/medications/ui/medication_sheet_openers.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>

class QHBoxLayout;
class QStackedWidget;
class QVBoxLayout;

namespace vevuvi {

class AppButton;
class AppIconButton;
class AppText;
class MedicationPlanGrid;
class MedicationsCubit;

namespace medications_page {
class DayNavigator;
class TodayScheduleCard;
} // namespace medications_page

// The medications page: the count of active medications, the day navigator, the selected day's
// doses with their status and the actions that record them, and the active medications as cards.
// Everything shown comes from the machine's state; every action calls the machine or opens a sheet.
class MedicationsPage final : public QWidget {
    Q_OBJECT

public:
    enum class Body { loading, error, empty, list };

    MedicationsPage(std::shared_ptr<MedicationsCubit> cubit, MedicationSheetOpeners sheets = {},
                    QWidget *parent = nullptr);
    ~MedicationsPage() override;

    const std::shared_ptr<MedicationsCubit> &cubit() const noexcept { return _cubit; }
    Body body() const;
    MedicationPlanGrid *grid() const noexcept { return _grid; }
    // The selected day is the clock's today.
    bool isToday(const DateTime &day) const;

    QCoro::Task<void> openEditor(std::optional<MedicationPlan> existing = std::nullopt);
    QCoro::Task<void> openReminderSettings(MedicationPlan plan);
    QCoro::Task<void> openArchive(QList<MedicationPlan> plans);
    QCoro::Task<void> openHistory();
    QCoro::Task<void> archive(MedicationPlan plan);
    QCoro::Task<void> deleteMedication(MedicationPlan plan);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void render();
    void showMessageOnce();
    QWidget *buildList();
    QWidget *buildError();
    void renderEmpty(bool hasArchived, bool busy);

    std::shared_ptr<MedicationsCubit> _cubit;
    MedicationSheetOpeners _sheets;
    quint64 _lastMessageNumber = 0;
    QStackedWidget *_stack = nullptr;
    QWidget *_loading = nullptr;
    QWidget *_error = nullptr;
    QWidget *_empty = nullptr;
    QVBoxLayout *_emptyLayout = nullptr;
    QWidget *_list = nullptr;
    AppIconButton *_archiveAction = nullptr;
    AppIconButton *_historyAction = nullptr;
    AppIconButton *_addAction = nullptr;
    AppText *_heroCount = nullptr;
    medications_page::DayNavigator *_navigator = nullptr;
    medications_page::TodayScheduleCard *_schedule = nullptr;
    MedicationPlanGrid *_grid = nullptr;
    AppButton *_archivedButton = nullptr;
    QHBoxLayout *_marginTarget = nullptr;
};

} // namespace vevuvi
