/*
 * Builds the steps screen from one state object: a constructor lays out the widgets once, and
 * render() refills them from the machine's current state on each change. User actions go the other
 * way, as events added to the machine, whose next change signal brings the result back through
 * handleFeedback() and render(). The goal is edited in a sheet that runs as a coroutine: the form
 * closes its surface with an int, the page awaits that int and turns it into an event. The ring
 * and the metric pair hold no domain data and just display what render() passes in.
 */
#include "features/fitness/ui/steps/fitness_steps_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/adaptive_quick_surface.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_segmented_control.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/layout/app_scroll_column.h"
#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "features/fitness/ui/steps/hourly_step_chart.h"
#include "features/fitness/ui/widgets/fitness_ui_parts.h"
#include "features/fitness/ui/widgets/step_trend_summary_card.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>

#include <algorithm>
#include <chrono>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Only the synced layout is built here: the access card, the paused note, the live-walk card and
// the unavailable panel belong to a build that counts steps itself.
static_assert(!fitnessStepsTrackingLayout, "this desktop build shows the synced layout only");

// Sentinel the form closes with for "remove". It lies outside the 100..100000 that submit()
// accepts, so it can't be mistaken for a typed goal; editGoalTask() turns it into an empty
// optional.
constexpr int goalRemoved = -1;
// The limit is inclusive: a width of 390 puts the metrics side by side, 389 stacks them.
constexpr int sideBySideWidth = 390;

// Pads before converting, so the filler zero becomes a Persian digit too: 9 gives "09", then "۰۹".
QString twoDigits(int hour)
{
    return StringX::toPersianDigits(QString::number(hour).rightJustified(2, u'0'));
}

AppCard *cardAround(QWidget *body, int padding = 16)
{
    auto *card = new AppCard(body);
    card->setPadding(padding);
    return card;
}

// Returned without a parent; the layout the caller adds it to takes it over.
QWidget *sectionTitle(const QString &title, const QString &subtitle)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(4, 12, 4, 0);
    column->setSpacing(2);
    column->addWidget(appBoldText(title, TypeRole::titleMedium));
    auto *sub = new AppText(subtitle, TypeRole::bodySmall);
    sub->setMuted(true);
    sub->setWordWrap(true);
    column->addWidget(sub);
    return box;
}

// The object name goes on the outer card, which is the widget the caller receives, so showing or
// hiding it takes the border along with the text.
QWidget *gentleNote(const QString &iconName, const QString &text, const QString &name)
{
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto *icon = new AppIconView(iconName, 20);
    icon->setColor(mutedColor(body));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto *label = new AppText(text, TypeRole::bodySmall);
    label->setMuted(true);
    label->setWordWrap(true);
    row->addWidget(label, 1);
    AppCard *card = cardAround(body, 14);
    card->setVariant(AppCardVariant::outlined);
    card->setObjectName(name);
    return card;
}

// The caller creates the value label and keeps its pointer, so render() can change the text later
// without knowing about the card around it.
QWidget *todayMetric(const QString &iconName, const QString &label, AppText *value)
{
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto *icon = new AppIconView(iconName, 22);
    icon->setColor(schemeOf(body).primary);
    row->addWidget(icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *caption = new AppText(label, TypeRole::labelMedium);
    caption->setMuted(true);
    texts->addWidget(caption);
    value->setMaxLines(2);
    value->setWordWrap(true);
    texts->addWidget(value);
    row->addLayout(texts, 1);
    AppCard *card = cardAround(body, 14);
    card->setVariant(AppCardVariant::outlined);
    return card;
}

} // namespace

// Both metrics get stretch 1, so neither is favoured when the space is shared out.
StepMetricPair::StepMetricPair(QWidget *first, QWidget *second, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"stepMetricPair"_s);
    _layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(12);
    _layout->addWidget(first, 1);
    _layout->addWidget(second, 1);
}

void StepMetricPair::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool side = event->size().width() >= sideBySideWidth;
    // Resizes arrive for each small change of width; the layout is touched just when the limit is
    // crossed.
    if (side == _sideBySide)
        return;
    _sideBySide = side;
    // LeftToRight follows the reading direction, so the first metric leads on either side.
    _layout->setDirection(side ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

// Progress and count are animated separately, and each step of either one schedules a repaint, in
// which paintEvent() reads the current values.
StepGoalRing::StepGoalRing(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"stepGoalRing"_s);
    setFixedSize(176, 176);
    _progress = new AppAnimatedDouble(0, AppMotionDurations::standard, AppMotionCurves::standard(), this);
    _count = new AppAnimatedDouble(0, AppMotionDurations::standard, AppMotionCurves::standard(), this);
    _progress->setParent(this);
    _count->setParent(this);
    // QWidget::update has several overloads; the empty qOverload picks the one without arguments,
    // so the signal's value is dropped.
    connect(_progress, &AppAnimatedDouble::valueChanged, this, qOverload<>(&QWidget::update));
    connect(_count, &AppAnimatedDouble::valueChanged, this, qOverload<>(&QWidget::update));
}

// Sets targets, not shown values: the arc and the number move there over time. The accessible
// description gets the final count at once, so it doesn't follow the intermediate numbers.
void StepGoalRing::setValues(double progress, qint64 steps)
{
    _progress->setTarget(std::clamp(progress, 0.0, 1.0));
    _count->setTarget(double(steps));
    setAccessibleName(u"قدم امروز"_s);
    setAccessibleDescription(StringX::persianNumber(steps));
    update();
}

// Where the arc is heading, which differs from what is painted while the animation runs.
double StepGoalRing::progressTarget() const
{
    return _progress->target();
}

// Rounds the animated value, so whole numbers are shown during the glide as well.
QString StepGoalRing::countText() const
{
    return StringX::persianNumber(std::llround(_count->value()));
}

void StepGoalRing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColorScheme &scheme = schemeOf(this);
    const double stroke = 12;
    // The pen is centred on the ellipse, so half its width lies outside. Insetting by 6 + 2 = 8 on
    // each side turns the 176 square into a ring rectangle of 160, from 8 to 168, and keeps the
    // stroke from being cut at the widget's edge.
    const QRectF ring = QRectF(rect()).adjusted(stroke / 2 + 2, stroke / 2 + 2, -stroke / 2 - 2, -stroke / 2 - 2);
    painter.setPen(QPen(withOpacity(scheme.surfaceContainerHighest.value_or(scheme.surface), 1.0), stroke,
                        Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(ring);
    // Clamped again here because this is the animated value, not the clamped target; the sweep
    // can't pass one full turn.
    const double value = std::clamp(_progress->value(), 0.0, 1.0);
    // Skipped at zero so that the round pen cap can't leave a dot at the top for no progress.
    if (value > 0) {
        painter.setPen(QPen(scheme.primary, stroke, Qt::SolidLine, Qt::RoundCap));
        // Qt measures arcs in sixteenths of a degree, counter-clockwise from three o'clock. 90 *
        // 16 starts at the top and the minus sign makes it run clockwise: a value of 0.25 gives a
        // span of -1440, ending at three o'clock.
        painter.drawArc(ring, 90 * 16, -int(std::round(value * 360 * 16)));
    }
    // Everything inside is placed from this rectangle, which runs from 20 to 156 with its centre
    // at 88. Vertically the icon takes 34 to 62, the count 70 to 106 and the caption 106 to 126,
    // so changing one offset can make them overlap.
    const QRectF inner = ring.adjusted(stroke, stroke, -stroke, -stroke);
    AppIcons::paint(painter, QRectF(inner.center().x() - 14, inner.top() + 14, 28, 28), u"directions_walk_rounded"_s,
                    scheme.primary);
    QFont big = font();
    big.setPixelSize(28);
    big.setBold(true);
    painter.setFont(big);
    painter.setPen(scheme.onSurface);
    painter.drawText(QRectF(inner.left(), inner.center().y() - 18, inner.width(), 36), Qt::AlignCenter, countText());
    QFont small = font();
    small.setPixelSize(12);
    painter.setFont(small);
    painter.setPen(mutedColor(this));
    painter.drawText(QRectF(inner.left(), inner.center().y() + 18, inner.width(), 20), Qt::AlignCenter, u"قدم امروز"_s);
}

StepGoalForm::StepGoalForm(std::optional<int> stored, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"stepGoalForm"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *text = new AppText(
        u"این عدد انتخاب خودت است و هر زمان خواستی می‌توانی تغییرش بدهی."_s,
        TypeRole::bodyMedium);
    text->setMuted(true);
    text->setWordWrap(true);
    column->addWidget(text);
    // A stored goal is shown with group separators, which parseGoal() strips again, so saving it
    // unchanged yields the same number.
    _field = new AppTextField(stored ? StringX::persianGrouped(*stored) : QString());
    _field->setObjectName(u"stepGoalField"_s);
    _field->setLabel(u"تعداد قدم"_s);
    _field->setHint(u"مثلاً ۸۰۰۰"_s);
    _field->setSupportingText(u"قدم"_s);
    // A hint for input methods, not a filter: other text can still reach the field, which is why
    // submit() checks it.
    _field->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
    // The callbacks hold a guarded pointer instead of this, so they do nothing once the form is
    // gone.
    const QPointer<StepGoalForm> self(this);
    // The range error disappears with the next edit and returns only if another submit fails.
    _field->setOnChanged([self](const QString &) {
        if (self && self->_field->errorText())
            self->_field->setErrorText(std::nullopt);
    });
    _field->setOnSubmitted([self](const QString &) {
        if (self)
            self->submit();
    });
    column->addWidget(_field);
    _save = new AppButton(AppButtonVariant::primary, u"ذخیره"_s, [self] {
        if (self)
            self->submit();
    });
    _save->setObjectName(u"stepGoalSave"_s);
    _save->setIconName(u"check_rounded"_s);
    column->addWidget(_save);
    // Without a stored goal there is nothing to remove, and _remove stays null.
    if (stored) {
        _remove = new AppButton(AppButtonVariant::text, u"حذف هدف"_s, [self] {
            if (self)
                self->removeGoal();
        });
        _remove->setObjectName(u"stepGoalRemove"_s);
        column->addWidget(_remove);
    }
    _field->lineEdit()->setFocus();
}

// Only reads the number; the allowed range is left to submit(). "۱۲٬۵۰۰" gives 12500, while empty
// text, "8.5" or a number too large for int gives none.
std::optional<int> StepGoalForm::parseGoal(const QString &text)
{
    QString plain = StringX::toAsciiDigits(text);
    // Separators are dropped wherever they stand, without checking the grouping, so "1,2,3" reads
    // as 123.
    plain.remove(u',');
    plain.remove(QChar(0x066C));
    plain = plain.trimmed();
    bool ok = false;
    const int value = plain.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<int> StepGoalForm::submit()
{
    const std::optional<int> goal = parseGoal(_field->text());
    // The empty case has to come first, since the comparisons dereference the optional. Unreadable
    // and out-of-range input share one message: 99 is refused, 100 and 100000 are accepted.
    if (!goal || *goal < 100 || *goal > 100000) {
        _field->setErrorText(u"یک عدد بین ۱۰۰ تا ۱۰۰٬۰۰۰ وارد کن."_s);
        return std::nullopt;
    }
    close(*goal);
    // Returns the local copy, so no member is read after the surface was told to close.
    return goal;
}

void StepGoalForm::removeGoal()
{
    // Goes straight to close(), because the sentinel would fail the range check in submit().
    close(goalRemoved);
}

void StepGoalForm::close(int value)
{
    // Stored before looking for a surface, so the outcome can be read from result() even when the
    // form stands alone.
    _result = value;
    if (OverlaySurface *surface = OverlaySurface::of(this))
        surface->close(std::any(value));
}

QCoro::Task<std::optional<int>> showStepGoalSheet(QWidget *context, std::optional<int> stored)
{
    AdaptiveQuickSurfaceOptions options;
    options.maxWidth = 520;
    options.maxHeight = 560;
    options.barrierLabel = u"بستن هدف قدم"_s;
    // Worked out before the builder is made, so the builder needs just two copied values and no
    // pointer to the context widget.
    const bool handle = !AppBreakpoints::isDesktop(context);
    std::function<QWidget *()> builder = [stored, handle] {
        return new BottomSheetContainer(new StepGoalForm(stored), u"هدف قدم روزانه"_s, handle, 0.92);
    };
    QCoro::Task<std::optional<int>> shown = showAdaptiveQuickSurface<int>(context, std::move(builder), options);
    co_return co_await std::move(shown);
}

// Creates the widgets once and ends with the first render(). That order matters: render() uses the
// loading view, content, ring, charts and notes without null checks, so a new widget it touches
// must be created above that call. The machine and the clock may be null.
FitnessStepsPage::FitnessStepsPage(std::shared_ptr<FitnessStepsBloc> bloc, std::shared_ptr<ClockService> clock,
                                   Callbacks callbacks, QWidget *parent)
    : QWidget(parent), _bloc(std::move(bloc)), _clock(std::move(clock)), _callbacks(std::move(callbacks))
{
    setObjectName(u"fitnessStepsPage"_s);
    const QPointer<FitnessStepsPage> self(this);
    auto *column = new QWidget;
    column->setMaximumWidth(980);
    auto *outer = new QVBoxLayout(column);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    _loading = new LoadingState(std::nullopt, LoadingStateType::spinner);
    _loading->setObjectName(u"fitnessStepsLoading"_s);
    outer->addWidget(_loading);
    _content = new QWidget;
    outer->addWidget(_content);
    auto *layout = new QVBoxLayout(_content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);

    // The goal card.
    auto *goalBody = new QWidget;
    auto *goalColumn = new QVBoxLayout(goalBody);
    goalColumn->setContentsMargins(0, 0, 0, 0);
    goalColumn->setSpacing(12);
    _ring = new StepGoalRing;
    goalColumn->addWidget(_ring, 0, Qt::AlignHCenter);
    _goalLine = new AppText({}, TypeRole::bodyMedium);
    _goalLine->setObjectName(u"stepGoalLine"_s);
    _goalLine->setWordWrap(true);
    _goalLine->setAlignment(Qt::AlignCenter);
    goalColumn->addWidget(_goalLine);
    _goalButton = new AppButton(AppButtonVariant::secondary, u"تعیین هدف شخصی"_s, [self] {
        if (self)
            self->editGoal();
    });
    _goalButton->setObjectName(u"stepGoalButton"_s);
    _goalButton->setIconName(u"flag_rounded"_s);
    goalColumn->addWidget(_goalButton, 0, Qt::AlignHCenter);
    layout->addWidget(cardAround(goalBody, 20));

    layout->addWidget(gentleNote(
        u"visibility_rounded"_s,
        u"گام‌های همگام‌شده از دستگاه اندرویدی نمایش داده می‌شوند. هدف را همین‌جا می‌توانی "
        u"تغییر دهی؛ ثبت خودکار قدم در اندروید انجام می‌شود."_s,
        u"stepSyncedNote"_s));

    // The saved walks.
    auto *walkBody = new QWidget;
    auto *walkRow = new QHBoxLayout(walkBody);
    walkRow->setContentsMargins(0, 0, 0, 0);
    walkRow->setSpacing(12);
    walkRow->addWidget(fitnessIconTile(u"history_rounded"_s, schemeOf(this).primary, 42));
    auto *walkTexts = new QVBoxLayout;
    walkTexts->setSpacing(2);
    walkTexts->addWidget(appBoldText(u"پیاده‌روی‌های ذخیره‌شده"_s, TypeRole::titleSmall));
    auto *walkText = new AppText(u"مسیر و آمار پیاده‌روی‌های قبلی را ببین."_s,
                                 TypeRole::bodySmall);
    walkText->setMuted(true);
    walkText->setWordWrap(true);
    walkTexts->addWidget(walkText);
    walkRow->addLayout(walkTexts, 1);
    walkRow->addWidget(
        new AppDirectionalIcon(AppDirectionalIconKind::disclosure, AppDirectionalIconStyle::chevron, 20));
    _walkHistory = cardAround(walkBody, 14);
    _walkHistory->setObjectName(u"stepWalkHistoryCard"_s);
    _walkHistory->setAccessibleName(u"پیاده‌روی‌های ذخیره‌شده"_s);
    layout->addWidget(_walkHistory);

    // Today hour by hour.
    layout->addWidget(sectionTitle(
        u"حرکت امروز"_s, u"ببین در چه ساعت‌هایی بیشتر در حرکت بوده‌ای."_s));
    _hourly = new HourlyStepChart;
    layout->addWidget(cardAround(_hourly));
    // The two value labels are made before their cards, because todayMetric() builds the card
    // around a label it is given; the page keeps the pointers for render().
    _thisHour = appBoldText({}, TypeRole::titleSmall);
    _thisHour->setObjectName(u"stepThisHour"_s);
    _busiest = appBoldText({}, TypeRole::titleSmall);
    _busiest->setObjectName(u"stepBusiestHour"_s);
    _metrics = new StepMetricPair(todayMetric(u"schedule_rounded"_s, u"همین ساعت"_s, _thisHour),
                                  todayMetric(u"auto_graph_rounded"_s, u"فعال‌ترین ساعت"_s, _busiest));
    layout->addWidget(_metrics);
    _incompleteNote = gentleNote(u"history_rounded"_s,
                                 u"بخشی از جزئیات ساعتی امروز در دسترس نیست؛ مجموع قدم امروز همچنان حفظ شده است."_s,
                                 u"stepIncompleteNote"_s);
    layout->addWidget(_incompleteNote);

    // The history.
    layout->addWidget(sectionTitle(u"روند من"_s, u"گذشته را برای شناخت ریتم خودت ببین، نه برای قضاوت."_s));
    // The segment ids are the enum names, so the callback can map an id back with enumFromName();
    // an id that matches no period is ignored.
    _segments = new AppSegmentedControl({{enumName(StepHistoryPeriod::day), u"روز"_s, std::nullopt},
                                         {enumName(StepHistoryPeriod::week), u"هفته"_s, std::nullopt},
                                         {enumName(StepHistoryPeriod::month), u"ماه"_s, std::nullopt},
                                         {enumName(StepHistoryPeriod::year), u"سال"_s, std::nullopt}},
                                        enumName(_period), [self](const QString &id) {
                                            if (!self)
                                                return;
                                            if (const auto period = enumFromName<StepHistoryPeriod>(id))
                                                self->setPeriod(*period);
                                        });
    _segments->setObjectName(u"stepPeriodSegments"_s);
    // The segments sit in a horizontal scroller, so a narrow page scrolls them instead of being
    // forced wider.
    auto *segmentScroll = new QScrollArea;
    segmentScroll->setFrameShape(QFrame::NoFrame);
    segmentScroll->setWidgetResizable(true);
    segmentScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    segmentScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    segmentScroll->setWidget(_segments);
    // A scroll area would otherwise take a height of its own; it is tied to the control's size
    // hint plus 4 pixels.
    segmentScroll->setFixedHeight(_segments->sizeHint().height() + 4);
    segmentScroll->setStyleSheet(u"QScrollArea { background: transparent; }"_s);
    segmentScroll->viewport()->setAutoFillBackground(false);
    layout->addWidget(segmentScroll);
    _periodChart = new StepPeriodChart;
    layout->addWidget(cardAround(_periodChart));
    // A permanent place for the trend card, which render() replaces; the holder keeps the card's
    // position in the column.
    _trendHolder = new QWidget;
    auto *trendLayout = new QVBoxLayout(_trendHolder);
    trendLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_trendHolder);

    CompactPageAppBarOptions bar;
    bar.subtitle = u"حرکت روزانه‌ات، با ریتم خودت"_s;
    bar.icon = u"directions_walk_rounded"_s;
    fitnessRefreshablePage(this, column, u"fitnessStepsScroll"_s, u"گام‌ها"_s, bar, [self] {
        if (self)
            self->refresh();
    });

    if (_bloc) {
        // Takes over the current token, so a message already in the state when the page opens is
        // not shown; just later tokens count as news.
        _lastToken = _bloc->state().messageToken;
        // Feedback comes before the redraw. Passing this as the context ends the connection
        // together with the page, so the lambda may use it directly.
        connect(_bloc.get(), &StateMachineBase::changed, this, [this] {
            handleFeedback(_bloc->state());
            render();
        });
    }
    // The steps come from another device, so returning to the application asks for fresh data.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [self](Qt::ApplicationState state) {
        if (self && state == Qt::ApplicationActive)
            self->refresh();
    });
    render();
}

FitnessStepsPage::~FitnessStepsPage() = default;

// The end hour wraps at midnight: 23 gives "۲۳–۰۰", not 24.
QString FitnessStepsPage::hourRange(int hour)
{
    return twoDigits(hour) + u"–"_s + twoDigits((hour + 1) % 24);
}

// Can be called at any time, also from the application-state signal; without a machine, or after
// it has closed, the request is dropped.
void FitnessStepsPage::refresh()
{
    if (_bloc && !_bloc->isClosed())
        _bloc->add(FitnessStepsRefreshRequested{});
}

void FitnessStepsPage::setPeriod(StepHistoryPeriod period)
{
    if (period == _period)
        return;
    // Stored before the control is updated: should the control report the new selection back, the
    // check above ends the second call. The period belongs to the page, not to the machine's
    // state, so render() has to be called here.
    _period = period;
    _segments->setSelectedId(enumName(period));
    render();
}

// Shows a message once per token. It runs from the machine's change signal, so _bloc is set here.
void FitnessStepsPage::handleFeedback(const FitnessStepsState &state)
{
    if (state.messageToken == _lastToken)
        return;
    // Recorded before any other work, so a further state change with the same token doesn't show
    // the message again.
    _lastToken = state.messageToken;
    // Also reached when the new token carries no text, in which case the old message is just taken
    // away.
    AppFeedback::dismiss();
    // An error wins over an ordinary message when the state has both.
    const std::optional<QString> text = state.errorMessage ? state.errorMessage : state.message;
    if (!text || text->isEmpty())
        return;
    SnackBarRequest request;
    request.text = *text;
    request.duration = 3000ms;
    AppFeedbackMessenger::of(this).showSnackBar(request);
    ++_shownMessages;
    // Tells the machine that the message was shown; not sent when there was no text.
    _bloc->add(FitnessStepsMessageConsumed{});
}

// Can be repeated freely: it derives all it shows from the state, the clock and the chosen period.
// It runs at construction, on state changes and when the period changes.
void FitnessStepsPage::render()
{
    // A copy, so all parts of one pass see the same state. Without a machine, a default state is
    // drawn.
    const FitnessStepsState state = _bloc ? _bloc->state() : FitnessStepsState{};
    const bool loading = state.status == FitnessStepsStatus::initial || state.status == FitnessStepsStatus::loading;
    _loading->setVisible(loading);
    _content->setVisible(!loading);
    // The hidden content keeps its former values until a state that isn't loading arrives.
    if (loading)
        return;
    // Read once and passed on, so the hourly chart, the two metrics, the note and the history
    // can't disagree when the hour turns during a pass.
    const DateTime now = _clock ? _clock->now() : DateTime::now();

    const qint64 steps = state.today ? state.today->steps : 0;
    const std::optional<int> goal = state.settings ? state.settings->personalStepGoal : std::nullopt;
    // A goal below 1 counts as no goal, which also keeps the percentage below from dividing by
    // zero.
    const bool hasGoal = goal && *goal >= 1;
    // The ring stops at full while the text goes on: 12000 steps with a goal of 8000 fill the
    // ring, and the line says 150 percent.
    _ring->setValues(hasGoal ? std::clamp(state.goalProgress().value_or(0.0), 0.0, 1.0) : 0.0, steps);
    if (hasGoal) {
        const qint64 percent = std::llround(double(steps) / *goal * 100);
        _goalLine->setText(StringX::persianNumber(percent) + u"٪ از هدف "_s + StringX::persianNumber(*goal)
                           + u" قدم"_s);
    } else {
        _goalLine->setText(u"اگر دوست داری، یک هدف شخصی برای خودت انتخاب کن."_s);
    }
    _goalButton->setLabel(hasGoal ? u"ویرایش هدف"_s : u"تعیین هدف شخصی"_s);

    const QString user = state.userId;
    if (!user.isEmpty() && _callbacks.onOpenWalkHistory) {
        const QPointer<FitnessStepsPage> self(this);
        // Set again on each pass because the user id is captured by value; a tap opens the walks
        // of the user last rendered.
        _walkHistory->setOnTap([self, user] {
            if (self && self->_callbacks.onOpenWalkHistory)
                self->_callbacks.onOpenWalkHistory(user);
        });
    } else {
        // Clears an earlier handler, so the card doesn't keep opening the walks of a user who is
        // no longer in the state.
        _walkHistory->setOnTap({});
    }

    const std::array<qint64, 24> hours = state.hourlyStepsFor(now);
    // The chart is given the hour in local time, whatever zone the clock's value is in.
    _hourly->setInputs(HourlyStepCounts::create(hours), now.toLocal().hour());
    _thisHour->setText(StringX::persianNumber(state.stepsThisHour(now)) + u" قدم"_s);
    if (const std::optional<int> busiest = state.busiestHour(now))
        _busiest->setText(hourRange(*busiest) + u" • "_s + StringX::persianNumber(state.busiestHourSteps(now))
                          + u" قدم"_s);
    else
        _busiest->setText(u"هنوز مشخص نیست"_s);
    // Incomplete hours are mentioned only while tracking is enabled; otherwise the note stays
    // hidden.
    _incompleteNote->setVisible(state.trackingEnabled && !state.hourlyDetailsComplete(now));

    _periodChart->setInputs(_period, state.history, state.hourlyHistory, now);

    // The card is replaced, not updated. deleteLater() waits for the event loop, so the old card
    // is hidden at once to keep it from appearing beside the new one, and the pointer is reset
    // because showsTrend() reads it.
    if (_trend) {
        _trend->deleteLater();
        _trend->hide();
        _trend = nullptr;
    }
    if (state.trendSummary) {
        _trend = new StepTrendSummaryCard(*state.trendSummary);
        _trendHolder->layout()->addWidget(_trend);
    }
    _trendHolder->setVisible(state.trendSummary.has_value());
}

// Ignores further clicks while a sheet is open. QCoro tasks start running right away, so the flag
// is already set in editGoalTask() when this call returns.
void FitnessStepsPage::editGoal()
{
    if (_sheetOpen)
        return;
    spawnReported(editGoalTask());
}

QCoro::Task<> FitnessStepsPage::editGoalTask()
{
    // The page can be destroyed while the sheet is awaited; after the await, no member may be
    // touched before this pointer is checked.
    const QPointer<FitnessStepsPage> self(this);
    const FitnessStepsState state = _bloc ? _bloc->state() : FitnessStepsState{};
    const std::optional<int> stored = state.settings ? state.settings->personalStepGoal : std::nullopt;
    _sheetOpen = true;
    QCoro::Task<std::optional<int>> shown = showStepGoalSheet(this, stored);
    const std::optional<int> result = co_await std::move(shown);
    if (!self)
        co_return;
    // Reset before the early return below, so the sheet can be opened again after it was dismissed
    // as well.
    _sheetOpen = false;
    // No result means the sheet was dismissed, and the stored goal is left alone. The machine is
    // checked again because it may have closed during the wait.
    if (!result || !_bloc || _bloc->isClosed())
        co_return;
    // -1 becomes an empty optional, which clears the goal; 8000 is passed on as 8000.
    _bloc->add(FitnessStepsGoalChanged{*result == goalRemoved ? std::nullopt : std::optional<int>(*result)});
}

bool FitnessStepsPage::isLoadingShown() const
{
    // Asks for the widget's own hidden flag. isVisible() would be false as long as the page itself
    // isn't on screen; showsIncompleteNote() relies on the same difference.
    return !_loading->isHidden();
}

QString FitnessStepsPage::goalLine() const
{
    return _goalLine->text();
}

QString FitnessStepsPage::goalButtonLabel() const
{
    return _goalButton->label();
}

QString FitnessStepsPage::busiestHourText() const
{
    return _busiest->text();
}

QString FitnessStepsPage::thisHourText() const
{
    return _thisHour->text();
}

bool FitnessStepsPage::showsIncompleteNote() const
{
    return !_incompleteNote->isHidden();
}

bool FitnessStepsPage::showsTrend() const
{
    // While loading, this still answers for the last content drawn, since render() returns before
    // it reaches the trend.
    return _trend != nullptr;
}

bool FitnessStepsPage::walkHistoryTappable() const
{
    return _walkHistory->isTappable();
}

} // namespace vevuvi
