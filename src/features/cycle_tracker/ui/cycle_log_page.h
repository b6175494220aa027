#pragma once

#include "features/cycle_tracker/ui/cycle_page_frame.h"
#include "features/cycle_tracker/ui/cycle_tracking_machine.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

namespace vevuvi {

class AppAsyncStateSwitcher;
class AppButton;
class AppIconButton;
class AppText;
class DateTimePicker;

// The lines of the log page's summary of a day; the saved line when none of them applies.
QStringList cycleLogSummaryLines(const CycleDayLog &log);

// The full page for a period and the day's observations, on the visit's machine: the period
// card, the day card with its picker and summary, and the privacy hint. It keeps nothing and
// does not close the machine.
class CycleLogPage final : public CyclePageFrame {
    Q_OBJECT

public:
    static const QString subtitle;
    static const QString savedLine;
    static const QString emptyLine;

    struct Inputs {
        std::shared_ptr<CycleTrackingMachine> machine;
        std::function<void(const CycleTrackingState &)> openQuickLog;
        std::function<void(const CycleTrackingState &)> openPastPeriod;
        std::function<void(const CycleTrackingState &)> openTrackingSettings;
        std::function<DateTime()> now;
    };

    explicit CycleLogPage(Inputs inputs, QWidget *parent = nullptr);

    static const QString trackingSettingsLabel;

    AppText *periodTitle() const noexcept { return _periodTitle; }
    // The glyph on the period card's tile: a drop while a period is ongoing, a cycle arrow else.
    QString periodIconName() const;
    // The bar's button for the tracked fields' sheet; disabled while busy.
    AppIconButton *trackingSettingsButton() const;
    AppText *periodLine() const noexcept { return _periodLine; }
    AppButton *periodButton() const noexcept { return _periodButton; }
    AppButton *quickLogButton() const noexcept { return _quickLog; }
    AppButton *pastPeriodButton() const noexcept { return _pastPeriod; }
    DateTimePicker *dayPicker() const noexcept { return _picker; }
    AppAsyncStateSwitcher *periodSwitch() const noexcept { return _periodSwitch; }
    AppAsyncStateSwitcher *summarySwitch() const noexcept { return _summarySwitch; }
    // The summary lines shown, or the empty note.
    QStringList summaryShown() const { return _summary; }

private:
    void render();

    Inputs _in;
    QWidget *_periodIcon;
    AppAsyncStateSwitcher *_periodSwitch;
    QPointer<AppText> _periodTitle;
    QPointer<AppText> _periodLine;
    AppButton *_periodButton;
    AppButton *_pastPeriod;
    AppButton *_personalize;
    DateTimePicker *_picker;
    AppAsyncStateSwitcher *_summarySwitch;
    AppButton *_quickLog;
    QStringList _summary;
};

} // namespace vevuvi
