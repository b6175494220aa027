#pragma once

#include "core/datetime/time_of_day.h"
#include "features/calendar/domain/entities/calendar_day_item.h"
#include "features/calendar/presentation/partner/shared_event_draft.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vevuvi {

class CalendarPartnerCubit;

// The read-only sheet of a partner's own calendar item.
class PartnerEventSheet : public QWidget {
    Q_OBJECT

public:
    explicit PartnerEventSheet(const CalendarDayItem &item, QWidget *parent = nullptr);

    QLabel *whenLabel() const noexcept { return _when; }

private:
    QLabel *_when = nullptr;
};

// The sheet of a shared event: its details, "ویرایش" and delete (no confirmation; the sheet
// closes whatever the outcome).
class SharedEventSheet : public QWidget {
    Q_OBJECT

public:
    // `onEdit` runs as the sheet closes; without `onClose` it closes the surface it sits on.
    SharedEventSheet(PartnerSharedEvent event, std::shared_ptr<CalendarPartnerCubit> partner,
                     std::function<void()> onEdit, std::function<void()> onClose, QWidget *parent = nullptr);

    QPushButton *editButton() const noexcept { return _edit; }
    QPushButton *deleteButton() const noexcept { return _delete; }
    QCoro::Task<void> deleteEvent();

private:
    PartnerSharedEvent _event;
    std::shared_ptr<CalendarPartnerCubit> _partner;
    std::function<void()> _onEdit;
    std::function<void()> _onClose;
    QPushButton *_edit = nullptr;
    QPushButton *_delete = nullptr;
};

// The editor of a shared event, new or existing. Closes (through `onClose`, else its surface)
// only when the change went through; a failed save keeps the input and the page shows the partner error.
class SharedCalendarEventEditor : public QWidget {
    Q_OBJECT

public:
    using PickDay = std::function<QCoro::Task<std::optional<DateTime>>(QWidget *, DateTime)>;
    using PickTime = std::function<QCoro::Task<std::optional<TimeOfDay>>(QWidget *, TimeOfDay, QString)>;

    SharedCalendarEventEditor(std::optional<PartnerSharedEvent> event, const DateTime &selectedDate,
                              std::shared_ptr<CalendarPartnerCubit> partner, std::function<void()> onClose,
                              QWidget *parent = nullptr);

    const SharedEventDraft &draft() const noexcept { return _draft; }
    QLineEdit *titleField() const noexcept { return _title; }
    QPlainTextEdit *descriptionField() const noexcept { return _description; }
    QLineEdit *locationField() const noexcept { return _location; }
    QCheckBox *allDaySwitch() const noexcept { return _allDay; }
    QPushButton *dateButton() const noexcept { return _date; }
    QPushButton *startButton() const noexcept { return _start; }
    QPushButton *endButton() const noexcept { return _end; }
    QPushButton *saveButton() const noexcept { return _save; }
    QLabel *heading() const noexcept { return _heading; }

    // Replace the design system's pickers (tests).
    void setPickers(PickDay pickDay, PickTime pickTime);
    QCoro::Task<void> pickDate();
    QCoro::Task<void> pickStartTime();
    QCoro::Task<void> pickEndTime();
    QCoro::Task<void> save();

private:
    void render();

    std::optional<PartnerSharedEvent> _event;
    std::shared_ptr<CalendarPartnerCubit> _partner;
    std::function<void()> _onClose;
    SharedEventDraft _draft;
    PickDay _pickDay;
    PickTime _pickTime;
    QLabel *_heading = nullptr;
    QLineEdit *_title = nullptr;
    QPlainTextEdit *_description = nullptr;
    QLineEdit *_location = nullptr;
    QCheckBox *_allDay = nullptr;
    QPushButton *_date = nullptr;
    QPushButton *_start = nullptr;
    QPushButton *_end = nullptr;
    QPushButton *_save = nullptr;
    QWidget *_times = nullptr;
};

// Opening them over the context's overlay (a sheet below 1024 wide, a dialog above).
QCoro::Task<void> showPartnerEventSheet(QWidget *context, CalendarDayItem item);
// Nothing opens when the event is not in the partner state.
QCoro::Task<void> openSharedEventSheet(QWidget *context, QString eventId, DateTime selectedDate,
                                       std::shared_ptr<CalendarPartnerCubit> partner);
QCoro::Task<void> showSharedEventEditor(QWidget *context, std::optional<PartnerSharedEvent> event,
                                        DateTime selectedDate, std::shared_ptr<CalendarPartnerCubit> partner);

} // namespace vevuvi
