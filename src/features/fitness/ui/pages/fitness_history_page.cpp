/*
 * Shows a scrollable timeline of days and keeps it in step with a bloc. The page constructor
 * builds the chips, a slot for state views and the lazy list once; after that render() only swaps
 * what the slot holds and refills the list. Chip taps, pull to refresh and retry just add events
 * to the bloc, and their outcome comes back through its changed signal. Day cards are made on
 * demand by the list's row factory, which reads _days by index, so _days must be set before the
 * list is reset.
 */
#include "features/fitness/ui/pages/fitness_history_page.h"

#include "core/datetime/date_formatter.h"
#include "core/datetime/time_formatter.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_pull_to_refresh.h"
#include "core/design_system/layout/app_scroll_column.h"
#include "core/design_system/layout/lazy_row_column.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/extensions/string_x.h"
#include "features/fitness/presentation/fitness_activity_ui.h"
#include "features/fitness/presentation/fitness_analytics_ui.h"
#include "features/fitness/ui/widgets/fitness_ui_parts.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// A tinted rounded background behind its children.
class Pill final : public QWidget {
public:
    explicit Pill(QColor tint) : _tint(tint) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(_tint);
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    }

private:
    QColor _tint;
};

// The text column takes all spare width, so the chevron stays at the far end, and both texts are
// held to one line. The whole card is one tap target, which is why its accessible name joins title
// and detail.
QWidget *timelineRow(const QString &icon, const QColor &color, const QString &title, const QString &detail,
                     std::function<void()> onTap)
{
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(fitnessIconTile(icon, color, 40), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    AppText *titleText = appBoldText(title, TypeRole::titleSmall);
    titleText->setMaxLines(1);
    texts->addWidget(titleText);
    auto *detailText = new AppText(detail, TypeRole::bodySmall);
    detailText->setMuted(true);
    detailText->setMaxLines(1);
    texts->addWidget(detailText);
    row->addLayout(texts, 1);
    // The chevron points along the reading direction.
    row->addWidget(new AppIconView(u"chevron_left_rounded"_s, 20), 0, Qt::AlignVCenter);
    auto *card = new AppCard(body);
    card->setVariant(AppCardVariant::outlined);
    card->setPadding(12);
    card->setOnTap(std::move(onTap));
    card->setAccessibleName(title + u"، "_s + detail);
    return card;
}

} // namespace

QString FitnessHistoryDayCard::activityDetail(const FitnessActivity &activity)
{
    // The distance is added only when one is stored. The test is for presence, not size, so a
    // stored 0 is still shown.
    QString detail =
        TimeFormatter::formatClock(activity.startedAt) + u" • "_s + FitnessActivityUi::durationLabel(activity.duration);
    if (activity.distanceMeters)
        detail += u" • "_s + FitnessActivityUi::distanceLabel(*activity.distanceMeters);
    return detail;
}

QString FitnessHistoryDayCard::workoutDetail(const WorkoutSession &workout)
{
    // The set count has no condition, so a workout without completed sets still ends with a zero
    // count.
    return TimeFormatter::formatClock(workout.startedAt) + u" • "_s
           + FitnessAnalyticsUi::duration(workout.elapsedDuration()) + u" • "_s
           + StringX::persianNumber(workout.completedSetCount()) + u" ست"_s;
}

FitnessHistoryDayCard::FitnessHistoryDayCard(FitnessHistoryDay day, std::function<void()> onActivityTap,
                                             std::function<void()> onWorkoutTap, QWidget *parent)
    : QWidget(parent), _day(std::move(day))
{
    // The day parameter has been moved from by now, so everything below reads _day.
    setObjectName(u"fitnessHistoryDayCard"_s);
    const AppColorScheme &scheme = schemeOf(this);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *header = new QHBoxLayout;
    _header = DateFormatter::format(_day.date, AppDateFormatStyle::weekdayLong);
    header->addWidget(appBoldText(_header, TypeRole::titleSmall), 1);
    // A record with zero steps counts as no steps: the pill is not created and _pill stays empty.
    if (_day.stepRecord && _day.stepRecord->steps > 0) {
        _pill = u"👣 "_s + StringX::persianNumber(_day.stepRecord->steps) + u" قدم"_s;
        auto *pill = new AppText(_pill, TypeRole::labelMedium);
        pill->setObjectName(u"fitnessHistoryStepPill"_s);
        QColor tint = scheme.secondary;
        tint.setAlphaF(0.14);
        // HexArgb writes the alpha into the colour string; the default name format would drop it
        // and paint the pill in the solid colour.
        pill->setStyleSheet(
            u"background: %1; border-radius: 10px; padding: 3px 10px;"_s.arg(tint.name(QColor::HexArgb)));
        header->addWidget(pill, 0, Qt::AlignVCenter);
    }
    column->addLayout(header);
    // Activities come first and workouts after them, with no sorting by time between the two.
    // _titles grows in the same order, so its entries match the rows from top to bottom. The
    // callback is copied into each row because several rows can share it.
    for (const FitnessActivity &activity : _day.activities) {
        const QString title = FitnessActivityUi::activityTitle(activity);
        _titles << title;
        column->addWidget(timelineRow(fitnessActivityIconName(activity.type), scheme.primary, title,
                                      activityDetail(activity), onActivityTap));
    }
    for (const WorkoutSession &workout : _day.workouts) {
        _titles << workout.title;
        column->addWidget(timelineRow(u"fitness_center_rounded"_s, scheme.secondary, workout.title,
                                      workoutDetail(workout), onWorkoutTap));
    }
    auto *card = new AppCard(body);
    card->setPadding(14);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
}

QString FitnessHistoryDayCard::headerText() const
{
    return _header;
}

QString FitnessHistoryDayCard::stepPillText() const
{
    return _pill;
}

QStringList FitnessHistoryDayCard::rowTitles() const
{
    return _titles;
}

FitnessHistoryPage::FitnessHistoryPage(std::shared_ptr<FitnessHistoryBloc> history, Callbacks callbacks,
                                       QWidget *parent)
    : QWidget(parent), _history(std::move(history)), _callbacks(std::move(callbacks))
{
    setObjectName(u"fitnessHistoryPage"_s);
    // The callbacks below are handed to other objects and may be called late. The QPointer turns
    // null when the page is destroyed, so each one checks it before touching a member.
    const QPointer<FitnessHistoryPage> self(this);
    auto *calendar = new AppIconButton(u"calendar_month_rounded"_s, u"تقویم"_s, [self] {
        if (self && self->_callbacks.onCalendarTap)
            self->_callbacks.onCalendarTap();
    });
    calendar->setObjectName(u"fitnessHistoryCalendar"_s);
    CompactPageAppBarOptions bar;
    bar.subtitle = u"فعالیت، تمرین و قدم‌ها در یک تایم‌لاین"_s;
    bar.icon = u"history_rounded"_s;
    bar.actions = {calendar};

    auto *column = new QWidget;
    column->setMaximumWidth(860);
    auto *content = new QVBoxLayout(column);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(14);
    _chips =
        new FitnessRangeChips({FitnessTimeRange::thirtyDays, FitnessTimeRange::ninetyDays, FitnessTimeRange::allTime},
                              [self](FitnessTimeRange range) {
                                  if (self && self->_history)
                                      self->_history->add(FitnessHistoryRangeChanged{range});
                              });
    content->addWidget(_chips);
    // A permanent slot between chips and list. State views come and go inside it, so the order of
    // the outer column never has to be rebuilt.
    _bodyHolder = new QWidget;
    new QVBoxLayout(_bodyHolder);
    _bodyHolder->layout()->setContentsMargins(0, 0, 0, 0);
    content->addWidget(_bodyHolder);
    _list = new LazyRowColumn;
    _list->setObjectName(u"fitnessHistoryList"_s);
    _list->setSpacing(12);
    _list->setEstimatedRowHeight(150);
    // Runs whenever the list wants a row and reads _days as it is at that time. A row past the
    // end, such as row 3 of 3 days, or a page already gone, gives a blank widget instead of null.
    _list->setRowFactory([self](int row, QWidget *parent) -> QWidget * {
        if (!self || row >= self->_days.size())
            return new QWidget(parent);
        // Takes a pointer to a Callbacks member, so one helper serves both kinds of tap. The
        // callback is looked up at tap time, and an unset one makes the tap do nothing.
        const auto call = [self](std::function<void()> Callbacks::*member) {
            return [self, member] {
                if (self && (self->_callbacks.*member))
                    (self->_callbacks.*member)();
            };
        };
        return new FitnessHistoryDayCard(self->_days[row], call(&Callbacks::onActivityTap),
                                         call(&Callbacks::onWorkoutTap), parent);
    });
    content->addWidget(_list);
    // Takes up the leftover height, which keeps a short page aligned to the top.
    content->addStretch(1);
    fitnessRefreshablePage(this, column, u"fitnessHistoryScroll"_s, u"تاریخچه فعالیت بدنی"_s, bar, [self] {
        if (self && self->_history)
            self->_history->add(FitnessHistoryRefreshed{});
    });

    if (_history) {
        // The signal reports changes only, so the present state is rendered by hand right after
        // connecting. With this as the context object the connection ends with the page, which is
        // why the lambda can capture a plain this.
        connect(_history.get(), &StateMachineBase::changed, this, [this] { render(_history->state()); });
        render(_history->state());
    } else {
        render(FitnessHistoryState{});
    }
}

FitnessHistoryPage::~FitnessHistoryPage() = default;

void FitnessHistoryPage::render(const FitnessHistoryState &state)
{
    // isSharedWith compares storage, not contents, so it costs the same for any number of days; an
    // equal list in separate storage counts as changed. _shown keeps its own reference to the
    // list, so that storage cannot be freed and reused for other days while it is being compared.
    if (_shown && _shown->status == state.status && _shown->range == state.range
        && _shown->errorMessage == state.errorMessage && _shown->days.isSharedWith(state.days))
        return;
    // Must be worked out before _shown is overwritten; afterwards both lists would be the same and
    // the rows would never be refilled.
    const bool daysChanged = !_shown || !_shown->days.isSharedWith(state.days);
    _shown = state;
    ++_rebuilds;
    // The chips are told about loading even when days are on screen, as the body below does not
    // change in that case.
    _chips->setState(state.range, state.status == FitnessHistoryStatus::loading);

    // Existing days win over loading and errors: loading with 5 days keeps the list, loading with
    // 0 days shows the spinner. With no days, loading is tested before the error, so a leftover
    // message does not hide the spinner.
    Body body = Body::days;
    if (state.status == FitnessHistoryStatus::loading && state.days.isEmpty())
        body = Body::loading;
    else if (state.errorMessage && state.days.isEmpty())
        body = Body::failure;
    else if (state.days.isEmpty())
        body = Body::empty;
    // A failure view is rebuilt each time because its message may differ. The null check covers
    // the first render, where _body already equals loading but no view exists yet.
    if (body != _body || body == Body::failure || !_bodyWidget) {
        if (_bodyWidget) {
            // Deletion is deferred because the retry button inside this view can be what led here,
            // and its handler may still be running.
            _bodyWidget->deleteLater();
            _bodyWidget = nullptr;
        }
        const QPointer<FitnessHistoryPage> self(this);
        switch (body) {
        case Body::loading:
            _bodyWidget = new LoadingState(std::nullopt, LoadingStateType::spinner);
            break;
        case Body::failure:
            // The dereference relies on failure being chosen only when a message is set.
            _bodyWidget = new EmptyState(u"تاریخچه در دسترس نیست"_s, *state.errorMessage, u"cloud_off_rounded"_s,
                                         u"تلاش دوباره"_s, [self] {
                                             if (self && self->_history)
                                                 self->_history->add(FitnessHistoryRefreshed{});
                                         });
            break;
        case Body::empty:
            _bodyWidget = new EmptyState(
                u"هنوز چیزی برای نمایش نیست"_s,
                u"با ثبت فعالیت یا تمرین، تاریخچه اینجا شکل می‌گیرد."_s,
                u"history_rounded"_s);
            break;
        // Days need no view of their own, so _bodyWidget stays null and the slot is hidden below.
        case Body::days:
            break;
        }
        if (_bodyWidget) {
            _bodyWidget->setObjectName(u"fitnessHistoryState"_s);
            _bodyHolder->layout()->addWidget(_bodyWidget);
        }
        _body = body;
    }
    _bodyHolder->setVisible(_bodyWidget != nullptr);
    // Rows are reset only for a new list, so a change of status or range alone keeps the cards
    // already built. _days goes first because the factory reads it for the new rows.
    if (daysChanged) {
        _days = state.days;
        _list->resetRows(int(_days.size()));
    }
    _list->setVisible(body == Body::days);
}

} // namespace vevuvi
