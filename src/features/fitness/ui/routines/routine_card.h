#pragma once

#include "core/datetime/date_time.h"
#include "features/fitness/domain/entities/routine.h"

#include <QWidget>

#include <functional>

class QMenu;

namespace vevuvi {

class AppButton;
class AppText;

// One routine of the list: its title, the number of exercises and where it came from, a menu
// ("ویرایش", "حذف"), its note, the next occurrence (or why there is none) and "شروع این جلسه".
class RoutineCard final : public QWidget {
    Q_OBJECT

public:
    RoutineCard(Routine routine, DateTime now, std::function<void()> onStart, std::function<void()> onEdit,
                std::function<void()> onDelete, QWidget *parent = nullptr);

    static QString originLabel(RoutineOrigin origin);
    static QString summaryLine(const Routine &routine);
    static QString scheduleLine(const Routine &routine, const DateTime &now);

    const Routine &routine() const noexcept { return _routine; }
    QString scheduleText() const;
    AppButton *startButton() const noexcept { return _start; }
    QMenu *menu() const noexcept { return _menu; }

private:
    Routine _routine;
    AppText *_schedule;
    AppButton *_start;
    QMenu *_menu;
};

} // namespace vevuvi
