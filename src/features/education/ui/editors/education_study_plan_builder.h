#pragma once

#include "features/education/presentation/education_bloc.h"

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QWidget>

#include <memory>
#include <optional>

namespace vevuvi {

class AppButton;
class AppSelectionChip;
class AppText;
class AppTextField;
class DateTimePicker;

// Makes, changes or deletes a course's study plan through the section's machine, previewing the
// sessions and time it yields; closes with true once its own mutation succeeds.
class EducationStudyPlanBuilder final : public QWidget {
    Q_OBJECT

public:
    EducationStudyPlanBuilder(std::shared_ptr<EducationBloc> education, EducationCourse course,
                              std::optional<EducationAgendaItem> target, std::optional<EducationStudyPlan> plan,
                              DateTime now, QWidget *parent = nullptr);

    bool isEditing() const noexcept { return _plan.has_value(); }
    AppTextField *titleField() const noexcept { return _title; }
    AppTextField *minutesField() const noexcept { return _minutesField; }
    AppButton *saveButton() const noexcept { return _save; }
    int minutes() const noexcept { return _minutes; }
    const QSet<int> &weekdays() const noexcept { return _weekdays; }
    const DateTime &startsOn() const noexcept { return _startsOn; }
    const DateTime &targetDate() const noexcept { return _targetDate; }
    void setStartsOn(const DateTime &day);
    void setTargetDate(const DateTime &day);
    void chooseMinutes(int minutes);
    void toggleWeekday(int weekday);
    std::optional<QString> titleError() const { return _titleError; }
    std::optional<QString> minutesError() const { return _minutesError; }
    QString summary() const;
    QString failureText() const;
    bool isSaving() const;
    // The plan the form describes now.
    EducationStudyPlan previewPlan() const;
    qsizetype previewCount() const;

    void save();
    QCoro::Task<> remove();

    // "<m> دقیقه", "<h> ساعت", "<h> ساعت و <r> دقیقه".
    static QString durationLabel(int minutes);

private:
    bool matches() const;
    void onState();
    void refresh();
    void close(bool done);
    std::optional<QString> targetItemId() const;

    std::shared_ptr<EducationBloc> _education;
    EducationCourse _course;
    std::optional<EducationAgendaItem> _target;
    std::optional<EducationStudyPlan> _plan;
    DateTime _now;
    DateTime _startsOn;
    DateTime _targetDate;
    int _minutes = 45;
    QSet<int> _weekdays;
    std::optional<QString> _titleError;
    std::optional<QString> _minutesError;
    bool _submitted = false;
    bool _closed = false;
    int _seenStatus = -1;
    int _seenKind = -1;

    AppTextField *_title = nullptr;
    DateTimePicker *_start = nullptr;
    DateTimePicker *_end = nullptr;
    QList<AppSelectionChip *> _minuteChips;
    AppTextField *_minutesField = nullptr;
    QList<AppSelectionChip *> _dayChips;
    AppText *_summary = nullptr;
    AppText *_failure = nullptr;
    AppButton *_save = nullptr;
    AppButton *_delete = nullptr;
};

// A dialog on expanded and wide windows, else a bottom sheet; true when the plan was made,
// changed or deleted.
QCoro::Task<bool> showEducationStudyPlanBuilder(QWidget *context, std::shared_ptr<EducationBloc> education,
                                                EducationCourse course, std::optional<EducationAgendaItem> target,
                                                std::optional<EducationStudyPlan> plan = std::nullopt,
                                                std::optional<DateTime> now = std::nullopt);

} // namespace vevuvi
