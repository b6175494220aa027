#pragma once

#include "core/datetime/date_time.h"
#include "core/datetime/time_of_day.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>

namespace vevuvi {

class AppIconView;
class AppText;

// When a study or a test was done, as a row: "زمان انجام" over its date and clock, which opens
// the date picker and then the time picker. A time kept from a focus session reads
// "زمان ثبت‌شده با تمرکز" under a lock and opens nothing.
class EducationPerformedAtField final : public QWidget {
    Q_OBJECT

public:
    // `todayWord`: today's date reads "امروز".
    EducationPerformedAtField(DateTime value, bool editable, std::function<DateTime()> now, bool todayWord,
                              QWidget *parent = nullptr);

    const DateTime &value() const noexcept { return _value; }
    void setValue(const DateTime &value);
    void setOnChanged(std::function<void(const DateTime &)> onChanged) { _onChanged = std::move(onChanged); }
    bool isEditable() const noexcept { return _editable; }
    QString title() const;
    QString subtitle() const;

    // The local time on `day`'s date at `time`, or `now` when that is later.
    static DateTime combine(const DateTime &day, TimeOfDay time, const DateTime &now);
    // The compact date ("امروز" for today when asked), "، " and the clock.
    static QString subtitleFor(const DateTime &value, const DateTime &now, bool todayWord);

    // The date, then the time; nothing when locked, disabled or already picking.
    QCoro::Task<> pick();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void refresh();

    DateTime _value;
    bool _editable;
    std::function<DateTime()> _now;
    bool _todayWord;
    bool _picking = false;
    std::function<void(const DateTime &)> _onChanged;
    AppText *_title = nullptr;
    AppText *_subtitle = nullptr;
};

} // namespace vevuvi
