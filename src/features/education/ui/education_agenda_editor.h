#pragma once

#include "features/education/domain/entities/education_entities.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QAbstractButton;
class QVBoxLayout;

namespace vevuvi {

class AppBusyButton;
class AppButton;
class AppSelectionChip;
class AppText;
class AppTextField;
class ClockService;
class DateTimePicker;
class EducationBloc;

// Adds an assignment, an exam or a weekly class to a course, or edits or deletes one. It
// checks its own fields, sends the change to the machine, shows its progress and failure, and
// closes when the machine reports the change done.
class EducationAgendaEditor final : public QWidget {
    Q_OBJECT

public:
    EducationAgendaEditor(std::shared_ptr<EducationBloc> education, std::shared_ptr<ClockService> clock,
                          EducationCourse course, std::optional<EducationAgendaItem> item = std::nullopt,
                          std::optional<EducationAgendaKind> initialKind = std::nullopt, bool showHeading = false,
                          QWidget *parent = nullptr);
    ~EducationAgendaEditor() override;

    // The first moment after `now` on one of `weekdays` (in the order chosen; the first wins a
    // tie) at the hour and minute of `timeOfDay`; a moment not later than now goes a week on.
    static DateTime nextClassOccurrence(const DateTime &now, const DateTime &timeOfDay, const QList<int> &weekdays);
    // Minutes from a typed text in ASCII, Persian or Arabic-Indic digits; none for anything that
    // is not a whole number (a decimal included).
    static std::optional<int> parseDuration(const QString &text);
    // The heading: "افزودن به <course>" for a new item, "ویرایش برنامه" when editing.
    static QString headingFor(const EducationCourse &course, bool editing);

    bool isEditing() const noexcept { return _item.has_value(); }
    EducationAgendaKind kind() const noexcept { return _kind; }
    void setKind(EducationAgendaKind kind);
    void toggleWeekday(int weekday);
    void chooseDuration(int minutes);
    // A chosen time of day (class) or date and time.
    void setScheduledAt(const DateTime &local);
    const DateTime &scheduledAt() const noexcept { return _scheduledAt; }
    int durationMinutes() const noexcept { return _durationMinutes; }
    const QList<int> &selectedWeekdays() const noexcept { return _selectedWeekdays; }

    AppTextField *titleField() const noexcept { return _title; }
    AppTextField *noteField() const noexcept { return _note; }
    AppTextField *durationField() const noexcept { return _duration; }
    QWidget *classSection() const noexcept { return _classSection; }
    AppBusyButton *saveButton() const noexcept { return _save; }
    AppButton *deleteButton() const noexcept { return _delete; }
    QList<AppSelectionChip *> kindChips() const noexcept { return _kindChips; }
    QList<AppSelectionChip *> weekdayChips() const noexcept { return _weekdayChips; }
    QList<AppSelectionChip *> durationChips() const noexcept { return _durationChips; }
    std::optional<QString> titleError() const { return _titleError; }
    std::optional<QString> weekdayError() const { return _weekdayError; }
    std::optional<QString> durationError() const { return _durationError; }
    // The machine's failure shown under the note, empty when none shows.
    QString failureText() const;
    bool isSaving() const;
    QWidget *heading() const noexcept { return _heading; }

    void save();
    QCoro::Task<> remove();

private:
    void buildKindChoice(QVBoxLayout *column);
    void buildTitleField(QVBoxLayout *column, const QString &titleText);
    // The weekdays, time and session length of a class.
    QWidget *buildClassSection();
    void buildDateAndNote(QVBoxLayout *column, const QString &noteText);
    // The failure line, save and, when editing, delete.
    void buildActions(QVBoxLayout *column);
    void onState();
    void refresh();
    void close();

    std::shared_ptr<EducationBloc> _education;
    std::shared_ptr<ClockService> _clock;
    EducationCourse _course;
    std::optional<EducationAgendaItem> _item;
    EducationAgendaKind _kind = EducationAgendaKind::assignment;
    DateTime _scheduledAt;
    int _durationMinutes = 60;
    QList<int> _selectedWeekdays;
    std::optional<QString> _titleError;
    std::optional<QString> _weekdayError;
    std::optional<QString> _durationError;
    // The machine's mutation status and kind last seen, to act on changes only.
    int _seenStatus = -1;
    int _seenKind = -1;
    bool _closed = false;

    QWidget *_heading = nullptr;
    QList<AppSelectionChip *> _kindChips;
    AppTextField *_title = nullptr;
    QWidget *_classSection = nullptr;
    QList<AppSelectionChip *> _weekdayChips;
    AppText *_weekdayErrorText = nullptr;
    DateTimePicker *_time = nullptr;
    QList<AppSelectionChip *> _durationChips;
    AppTextField *_duration = nullptr;
    DateTimePicker *_date = nullptr;
    AppTextField *_note = nullptr;
    AppText *_failure = nullptr;
    AppBusyButton *_save = nullptr;
    AppButton *_delete = nullptr;
};

// Opens the editor for `course` over `context`: a dialog (at most 620 × 760, 24 from the
// window's edges) on a window 760 or more wide, else a bottom sheet titled like the heading.
// Completes when it closes. Without a clock it reads the system's.
QCoro::Task<> showEducationAgendaEditor(QWidget *context, std::shared_ptr<EducationBloc> education,
                                        EducationCourse course, std::optional<EducationAgendaItem> item = std::nullopt,
                                        std::optional<EducationAgendaKind> initialKind = std::nullopt,
                                        std::shared_ptr<ClockService> clock = nullptr);

} // namespace vevuvi
