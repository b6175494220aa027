#pragma once

#include "core/datetime/date_calendar_system.h"
#include "core/datetime/date_time.h"
#include "features/cycle_tracker/domain/cycle_body_mood_forecast.h"
#include "features/cycle_tracker/domain/cycle_health_notice_evaluator.h"
#include "features/cycle_tracker/domain/cycle_models.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace vevuvi {

class AppAsyncStateSwitcher;
class AppButton;
class AppCard;
class AppText;

// The card of a tracking mode other than plain tracking; none in that mode. In pregnancy the
// base date follows when known, and the due date only with it.
AppCard *makeCycleAdvancedModeBanner(CycleTrackingMode mode, const std::optional<DateTime> &pregnancyStartedOn,
                                     const std::optional<DateTime> &estimatedDueDate, DateCalendarSystem calendar);

// The line under the ring, and whether it is the large form of a day inside a recorded cycle.
struct CycleObservedStatusLine {
    QString text;
    bool large = false;
};
CycleObservedStatusLine cycleObservedStatusLine(std::optional<int> cycleDay, std::optional<int> periodDay,
                                                bool inRecordedCycle);

// The line under the ring, keyed by its text: a new line cross-fades in (260 ms) where motion
// is allowed.
class CycleObservedStatusText final : public QWidget {
    Q_OBJECT

public:
    explicit CycleObservedStatusText(QWidget *parent = nullptr);

    void setStatus(std::optional<int> cycleDay, std::optional<int> periodDay, bool inRecordedCycle);
    QString text() const;
    AppAsyncStateSwitcher *switcher() const noexcept { return _switch; }

private:
    AppAsyncStateSwitcher *_switch;
};

// The quick actions of the selected day.
class CycleQuickActionsCard final : public QWidget {
    Q_OBJECT

public:
    static const QString futureNote;

    struct Flags {
        bool ongoingPeriod = false;
        bool hormonal = false;
        bool isToday = true;
        bool isFuture = false;
        bool busy = false;
    };
    struct Callbacks {
        std::function<void()> log;
        std::function<void()> startPeriod;
        std::function<void()> endPeriod;
        std::function<void()> pastPeriod;
    };

    CycleQuickActionsCard(Flags flags, Callbacks callbacks, QWidget *parent = nullptr);

    AppButton *logButton() const noexcept { return _log; }
    // Null unless the day is today.
    AppButton *periodButton() const noexcept { return _period; }
    AppButton *pastPeriodButton() const noexcept { return _past; }
    // Null unless the day is in the future.
    AppText *futureNoteText() const noexcept { return _note; }

private:
    AppButton *_log;
    AppButton *_period = nullptr;
    AppButton *_past;
    AppText *_note = nullptr;
};

// The chips of a day's log, in their order; the sexual-activity answer is never shown.
QStringList cycleSummaryChipsOf(const CycleDayLog &log);
// The summary card of the selected day: its chips, or the empty note.
AppCard *makeCycleTodaySummaryCard(const std::optional<CycleDayLog> &log);
inline const QString cycleEmptySummaryText = QStringLiteral(
    "برای این روز هنوز چیزی ثبت نشده؛ فقط چیزهایی را که برایت مهم‌اند ثبت کن.");

// The two entry cards to the partner pages; tappable only with a callback.
AppCard *makeCyclePartnerSharingEntryCard(std::function<void()> onTap);
AppCard *makeCyclePartnerSupportEntryCard(std::function<void()> onTap);

// The first two notices with the note that they are no diagnosis; none for an empty list.
AppCard *makeCycleHealthNoticesCard(const QList<CycleHealthNotice> &notices);

// How the forecast card reads: its intro, whether the signals are listed (at most three) or the
// general paragraph stands for them, and whether the personal tag shows.
struct CycleForecastCardView {
    QString intro;
    bool personalTag = false;
    bool generalParagraph = false;
    QList<CycleForecastSignal> tiles;
};
std::optional<CycleForecastCardView> cycleForecastCardView(const CycleBodyMoodForecast &forecast);
// None without signals.
AppCard *makeCycleBodyMoodForecastCard(const CycleBodyMoodForecast &forecast);

} // namespace vevuvi
