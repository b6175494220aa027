#pragma once

#include "core/datetime/date_time.h"
#include "features/cycle_tracker/domain/cycle_models.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

class QCheckBox;

namespace vevuvi {

class AppText;
class DateTimePicker;
class FittingScrollArea;

// The fields chosen in the tracking settings: bleeding always, last when it was missing.
struct CycleTrackingFieldChoice {
    QList<CycleTrackingField> selected;

    explicit CycleTrackingFieldChoice(const QList<CycleTrackingField> &stored);
    // On appends the field at the end; off removes it.
    void set(CycleTrackingField field, bool on);
};

// Which fields the day log shows; bleeding cannot be hidden. The list is handed on once saved.
class CycleTrackingSettingsSheet final : public QWidget {
    Q_OBJECT

public:
    static const QString title;

    CycleTrackingSettingsSheet(const CycleSettings &settings, std::function<void(QList<CycleTrackingField>)> onSubmit,
                               QWidget *parent = nullptr);

    // The switches' part of the sheet at most this share of the window's height.
    static constexpr double listHeightFactor = 0.52;

    CycleTrackingFieldChoice &choice() noexcept { return _choice; }
    FittingScrollArea *fieldList() const noexcept { return _list; }
    void save();

    static QCoro::Task<void> open(QWidget *context, CycleSettings settings,
                                  std::function<void(QList<CycleTrackingField>)> onSubmit);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitList();

    CycleTrackingFieldChoice _choice;
    std::function<void(QList<CycleTrackingField>)> _onSubmit;
    FittingScrollArea *_list = nullptr;
    QPointer<QWidget> _watched;
};

// The start and, when known, the end of a period.
struct PastPeriodRange {
    DateTime start;
    std::optional<DateTime> end;

    bool operator==(const PastPeriodRange &) const = default;
};

// The choices of the past period sheet.
struct PastPeriodChoice {
    static const QString noStartError;
    static const QString endBeforeStartError;

    std::optional<DateTime> start;
    std::optional<DateTime> end;
    bool endUnknown = false;
    std::optional<QString> error;

    PastPeriodChoice(std::optional<DateTime> initialStart, std::optional<DateTime> initialEnd);
    // A start after the end moves the end to it.
    void pickStart(const DateTime &day);
    void pickEnd(const DateTime &day);
    // On empties the end.
    void setEndUnknown(bool on);
    // The range, or none with the error set.
    std::optional<PastPeriodRange> submit();
};

// Asks for a period's start and, optionally, its end; closes with the range.
class PastPeriodSheet final : public QWidget {
    Q_OBJECT

public:
    struct Texts {
        QString title;
        QString description;
        QString submitLabel;
    };
    static Texts recordTexts();

    PastPeriodSheet(CycleCalendarSystem calendar, std::optional<DateTime> initialStart,
                    std::optional<DateTime> initialEnd, Texts texts, DateTime today, QWidget *parent = nullptr);

    PastPeriodChoice &choice() noexcept { return _choice; }
    DateTimePicker *startPicker() const noexcept { return _startPicker; }
    DateTimePicker *endPicker() const noexcept { return _endPicker; }
    QCheckBox *endUnknownBox() const noexcept { return _unknown; }
    AppText *errorText() const noexcept { return _error; }
    // The range when valid (the sheet then closes), else none with the error shown.
    std::optional<PastPeriodRange> submit();
    // Shows the choice's values.
    void refresh();

    static QCoro::Task<std::optional<PastPeriodRange>> open(QWidget *context, CycleCalendarSystem calendar,
                                                            std::optional<DateTime> initialStart,
                                                            std::optional<DateTime> initialEnd, Texts texts,
                                                            DateTime today);

private:
    PastPeriodChoice _choice;
    DateTimePicker *_startPicker;
    DateTimePicker *_endPicker;
    QCheckBox *_unknown;
    AppText *_error;
};

class AppAnimatedDouble;
class AppSwitch;
class AppTextField;

// The three values the prediction settings save.
struct CyclePredictionChoice {
    static const QString lengthError;

    bool predictions = true;
    bool fertile = false;
    // Contraception hides the pregnancy likelihood now: the fertile switch stays off.
    bool suppressed = false;
    QString length;
    std::optional<QString> error;

    CyclePredictionChoice(const CycleSettings &settings, std::optional<int> typicalLength, const DateTime &now);
    // Off turns the fertile value off too.
    void setPredictions(bool on);
    void setFertile(bool on);
    // The length when valid (none for an empty field), or the error set.
    std::optional<std::optional<int>> validLength();
};

// Predictions and the fertile window on or off, and the usual cycle length.
class CyclePredictionSettingsSheet final : public QWidget {
    Q_OBJECT

public:
    static const QString title;
    // The fertile row's opacity while predictions are off, and its glide there and back.
    static constexpr double fertileFadedOpacity = 0.45;
    static constexpr std::chrono::milliseconds fertileFade{190};
    using Save = std::function<void(bool showPredictions, bool showFertileWindow, std::optional<int> length)>;

    CyclePredictionSettingsSheet(const CycleSettings &settings, std::optional<int> typicalLength, DateTime now,
                                 Save onSave, QWidget *parent = nullptr);

    CyclePredictionChoice &choice() noexcept { return _choice; }
    AppTextField *lengthField() const noexcept { return _length; }
    AppSwitch *predictionsSwitch() const noexcept { return _predictions; }
    AppSwitch *fertileSwitch() const noexcept { return _fertile; }
    // The fertile row's opacity on screen, gliding between 1 and the faded value.
    double fertileOpacity() const;
    // True when saved (the sheet then closes).
    bool save();

    static QCoro::Task<void> open(QWidget *context, CycleSettings settings, std::optional<int> typicalLength,
                                  DateTime now, Save onSave);

private:
    void refresh();
    void showFertileOpacity(double opacity);

    CyclePredictionChoice _choice;
    Save _onSave;
    AppTextField *_length;
    AppSwitch *_predictions;
    AppSwitch *_fertile;
    QWidget *_fertileRow;
    AppAnimatedDouble *_fade = nullptr;
};

} // namespace vevuvi
