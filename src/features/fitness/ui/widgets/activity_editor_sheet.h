#pragma once

#include "features/fitness/domain/entities/fitness_activity.h"
#include "features/fitness/presentation/fitness_activity_bloc.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

namespace vevuvi {

class AppButton;
class AppSelectionChip;
class AppText;
class AppTextField;
class ClockService;
class DateTimePicker;
class WrappingRow;

// What the editor sends: the machine's input with the title, label and note trimmed.
using FitnessActivityFormResult = FitnessActivityInput;

// The activity editor: type chips (the short eight or all), the custom name for "other", the
// start, the duration with quick chips and the optional details (title, distance, intensity,
// note). Submitting sends the create or update with its own request id and closes only when the
// machine answers that request with success; a refusal keeps every value on screen.
class ActivityEditorForm final : public QWidget {
    Q_OBJECT

public:
    ActivityEditorForm(std::shared_ptr<FitnessActivityBloc> bloc, std::shared_ptr<ClockService> clock,
                       std::optional<FitnessActivity> activity, QWidget *parent = nullptr);
    ~ActivityEditorForm() override;

    // Checks the fields and sends the request; the result when it was sent (or, without a
    // machine, when the sheet closed).
    std::optional<FitnessActivityFormResult> submit();

    FitnessActivityType type() const noexcept { return _type; }
    void setType(FitnessActivityType type);
    void setIntensity(FitnessActivityIntensity intensity);
    void setStartedAt(const DateTime &start);
    bool showsAllTypes() const noexcept { return _showAllTypes; }
    void toggleAllTypes();
    bool showsDetails() const noexcept { return _showDetails; }
    void toggleDetails();
    AppTextField *durationField() const noexcept { return _duration; }
    AppTextField *distanceField() const noexcept { return _distance; }
    AppTextField *titleField() const noexcept { return _title; }
    AppTextField *customTypeField() const noexcept { return _customType; }
    AppTextField *noteField() const noexcept { return _note; }
    AppButton *submitButton() const noexcept { return _submit; }
    QList<AppSelectionChip *> typeChips() const;
    AppSelectionChip *quickDurationChip(int minutes) const;
    const std::optional<QString> &pendingRequest() const noexcept { return _pending; }
    // The result the editor closed with once the machine stored it.
    const std::optional<FitnessActivityFormResult> &saved() const noexcept { return _saved; }

    // Reads typed minutes: none with the field's message when not a whole 1..1440.
    static std::optional<int> parseMinutes(const QString &text, QString *error = nullptr);
    // Reads typed kilometres (three digit sets, "," and "٫" as points); none when unreadable or
    // negative, and an empty text gives zero-length nothing (`empty` set).
    static std::optional<double> parseKilometres(const QString &text, bool *empty = nullptr);

private:
    void rebuildTypeChips();
    void refreshVisibility();
    void machineChanged();

    std::shared_ptr<FitnessActivityBloc> _bloc;
    std::shared_ptr<ClockService> _clock;
    std::optional<FitnessActivity> _activity;
    FitnessActivityType _type = FitnessActivityType::walking;
    FitnessActivityIntensity _intensity = FitnessActivityIntensity::notTracked;
    DateTime _startedAt;
    bool _showAllTypes = false;
    bool _showDetails = false;
    std::optional<QString> _pending;
    std::optional<FitnessActivityFormResult> _sent;
    std::optional<FitnessActivityFormResult> _saved;

    QWidget *_typeHolder;
    WrappingRow *_typeRow = nullptr;
    QList<QPair<FitnessActivityType, AppSelectionChip *>> _typeChips;
    AppButton *_moreTypes;
    AppTextField *_customType;
    DateTimePicker *_start;
    AppTextField *_duration;
    QList<QPair<int, AppSelectionChip *>> _quick;
    AppButton *_detailsToggle;
    QWidget *_details;
    AppTextField *_title;
    QWidget *_distanceRow;
    AppTextField *_distance;
    QList<QPair<FitnessActivityIntensity, AppSelectionChip *>> _intensityChips;
    AppTextField *_note;
    AppButton *_submit;
};

// Opens the editor, titled "ثبت فعالیت" or "ویرایش فعالیت"; completes with what was saved, none
// when dismissed.
QCoro::Task<std::optional<FitnessActivityFormResult>>
showActivityEditorSheet(QWidget *context, std::shared_ptr<FitnessActivityBloc> bloc,
                        std::shared_ptr<ClockService> clock, std::optional<FitnessActivity> activity = std::nullopt);

} // namespace vevuvi
