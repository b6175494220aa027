#pragma once

#include "core/datetime/date_time.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

class QBoxLayout;
class QWidget;

namespace vevuvi {

class AppButton;

namespace health_sheets {

// When a record happened, as a date button and a time button side by side. The date is picked
// on the Jalali calendar from 2000 to a day after `now`; seconds are dropped.
class MomentButtons final : public QObject {
    Q_OBJECT

public:
    struct Titles {
        QString date;
        QString time;
    };

    MomentButtons(DateTime moment, DateTime now, Titles titles, std::function<QString(const DateTime &)> dateLabel,
                  QWidget *parent);

    // Adds the two buttons as one row.
    void addTo(QBoxLayout *column);
    AppButton *dateButton() const noexcept { return _date; }
    AppButton *timeButton() const noexcept { return _time; }
    const DateTime &moment() const noexcept { return _moment; }
    // The picked day at the chosen hour and minute.
    void applyDate(const DateTime &day);
    // The chosen day at the picked time.
    void applyTime(int hour, int minute);
    QCoro::Task<void> pickDate();
    QCoro::Task<void> pickTime();

private:
    void refresh();

    QWidget *_host;
    DateTime _moment;
    DateTime _now;
    Titles _titles;
    std::function<QString(const DateTime &)> _dateLabel;
    AppButton *_date;
    AppButton *_time;
};

} // namespace health_sheets
} // namespace vevuvi
