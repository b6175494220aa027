#pragma once

#include "features/partner/shared/presentation/cubit/partner_shared_life_cubit.h"
#include "features/partner/shared/presentation/shared_life_texts.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

namespace vevuvi {

class AppButton;
class AppSelectionChip;
class AppSwitch;
class AppText;
class AppTextField;
class ClockService;

// Creates or edits a task both partners own and says who does it. Saves through the page's
// machine; closes only when the change ran without an error, else keeps every value.
class SharedTaskEditor : public QWidget {
    Q_OBJECT

public:
    SharedTaskEditor(std::shared_ptr<PartnerSharedLifeCubit> cubit, std::shared_ptr<ClockService> clock,
                     std::optional<PartnerSharedTask> task, QWidget *parent = nullptr);

    static QString heading(bool isNew);
    static QCoro::Task<void> open(QWidget *context, std::shared_ptr<PartnerSharedLifeCubit> cubit,
                                  std::shared_ptr<ClockService> clock, std::optional<PartnerSharedTask> task);

    AppTextField *titleField() const noexcept { return _title; }
    AppTextField *descriptionField() const noexcept { return _description; }
    AppButton *timeButton() const noexcept { return _time; }
    AppButton *saveButton() const noexcept { return _save; }
    AppButton *deleteButton() const noexcept { return _delete; }
    PartnerSharedTaskAssignment assignment() const noexcept { return _assignment; }
    void setAssignment(PartnerSharedTaskAssignment assignment);
    const std::optional<DateTime> &scheduledAt() const noexcept { return _scheduledAt; }
    // A picked day and, when one was picked, its clock (else 00:00).
    void setScheduled(const DateTime &day, std::optional<TimeOfDay> time);

    // The save and delete as the buttons run them; the outcome, or none when nothing was sent.
    QCoro::Task<std::optional<PartnerChangeOutcome>> save();
    QCoro::Task<std::optional<PartnerChangeOutcome>> remove();

private:
    void refresh();
    static QCoro::Task<void> pickTime(QPointer<SharedTaskEditor> self);
    void finish(const std::optional<PartnerChangeOutcome> &outcome);

    std::shared_ptr<PartnerSharedLifeCubit> _cubit;
    std::shared_ptr<ClockService> _clock;
    std::optional<PartnerSharedTask> _task;
    PartnerSharedTaskAssignment _assignment = PartnerSharedTaskAssignment::anyone;
    std::optional<DateTime> _scheduledAt;
    AppTextField *_title = nullptr;
    AppTextField *_description = nullptr;
    QList<std::pair<PartnerSharedTaskAssignment, AppSelectionChip *>> _chips;
    AppButton *_time = nullptr;
    AppButton *_save = nullptr;
    AppButton *_delete = nullptr;
    bool _running = false;
};

// Creates or edits an event of the couple's calendar; closes as the task editor does.
class SharedEventEditor : public QWidget {
    Q_OBJECT

public:
    SharedEventEditor(std::shared_ptr<PartnerSharedLifeCubit> cubit, std::shared_ptr<ClockService> clock,
                      std::optional<PartnerSharedEvent> event, QWidget *parent = nullptr);

    static QString heading(bool isNew);
    static QCoro::Task<void> open(QWidget *context, std::shared_ptr<PartnerSharedLifeCubit> cubit,
                                  std::shared_ptr<ClockService> clock, std::optional<PartnerSharedEvent> event);

    AppTextField *titleField() const noexcept { return _title; }
    AppTextField *locationField() const noexcept { return _location; }
    AppSwitch *allDaySwitch() const noexcept { return _allDay; }
    AppButton *startButton() const noexcept { return _start; }
    AppButton *endButton() const noexcept { return _end; }
    AppButton *saveButton() const noexcept { return _save; }
    AppButton *deleteButton() const noexcept { return _delete; }
    const SharedLifeEventDraft &draft() const noexcept { return _draft; }
    void setAllDay(bool on);
    void pickStart(const DateTime &day, std::optional<TimeOfDay> time);
    void pickEnd(const DateTime &day, std::optional<TimeOfDay> time);

    QCoro::Task<std::optional<PartnerChangeOutcome>> save();
    QCoro::Task<std::optional<PartnerChangeOutcome>> remove();

private:
    void refresh();
    static QCoro::Task<void> pickEventDate(QPointer<SharedEventEditor> self, bool start);
    void finish(const std::optional<PartnerChangeOutcome> &outcome);

    std::shared_ptr<PartnerSharedLifeCubit> _cubit;
    std::shared_ptr<ClockService> _clock;
    std::optional<PartnerSharedEvent> _event;
    SharedLifeEventDraft _draft;
    AppTextField *_title = nullptr;
    AppTextField *_description = nullptr;
    AppTextField *_location = nullptr;
    AppSwitch *_allDay = nullptr;
    AppButton *_start = nullptr;
    AppButton *_end = nullptr;
    AppButton *_save = nullptr;
    AppButton *_delete = nullptr;
    bool _running = false;
};

// The pickers' range: 1 January of last year to 1 January five years ahead.
std::pair<DateTime, DateTime> sharedPickerRange(const DateTime &now);

} // namespace vevuvi
