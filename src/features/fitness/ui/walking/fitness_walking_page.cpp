/*
 * Draws the walk held by a bloc as one of four bodies: loading, an availability panel, a walk in
 * progress or a saved walk. Each state change goes to render, which compares it with the previous
 * state, rebuilds the body if something visible differs, gives feedback and then starts or stops
 * the ticker. Between states, a tick rewrites just the elapsed text. Buttons that steer the walk
 * only add events to the bloc, and the page changes when a new state comes back. The comparisons
 * need the previous state, so render stores the new one after them.
 */
#include "features/fitness/ui/walking/fitness_walking_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/layout/app_scroll_column.h"
#include "core/design_system/motion/app_cross_fade_stack.h"
#include "core/design_system/motion/app_haptics.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/shared/clock_service.h"
#include "core/shared/enum_names.h"
#include "features/fitness/presentation/walking_session_display.h"
#include "features/fitness/ui/walking/walking_pages.h"
#include "features/fitness/ui/walking/walking_share_sheet.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QScrollArea>
#include <QTimer>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {

namespace {

struct Panel {
    QString icon;
    QString title;
    QString text;
    QString button;
    // Empty when the user can do nothing about the availability; the panel then gets no button.
    std::optional<FitnessWalkingEvent> event;
};

// The panel of an availability with no walk tracked.
Panel panelFor(WalkingTrackingAvailability availability, const QString &user)
{
    switch (availability) {
    case WalkingTrackingAvailability::available:
        return {
            u"directions_walk_rounded"_s, u"آماده‌ای برای پیاده‌روی؟"_s,
            u"از لحظه شروع، زمان، قدم‌ها، مسافت و مسیر همین پیاده‌روی ثبت می‌شود."_s,
            u"شروع پیاده‌روی"_s, FitnessWalkingStartRequested{}};
    case WalkingTrackingAvailability::permissionRequired:
        return {
            u"location_on_rounded"_s, u"اجازه موقعیت دقیق را فعال کن"_s,
            u"برای ثبت درست مسیر این پیاده‌روی، دسترسی دقیق موقعیت هنگام استفاده از برنامه لازم است."_s,
            u"فعال‌کردن دسترسی"_s, FitnessWalkingPermissionRequested{}};
    case WalkingTrackingAvailability::permissionDenied:
        return {u"location_off_rounded"_s, u"دسترسی دقیق موقعیت کامل نیست"_s,
                u"از تنظیمات گوشی، موقعیت دقیق را برای تارنل فعال کن تا مسیر درست ثبت شود."_s, u"بازکردن تنظیمات"_s,
                FitnessWalkingOpenSettingsRequested{}};
    // Checking again sends the same event as coming back to the foreground, so both ways lead to
    // one check in the bloc.
    case WalkingTrackingAvailability::locationServicesDisabled:
        return {u"location_off_rounded"_s, u"موقعیت گوشی خاموش است"_s,
                u"موقعیت مکانی گوشی را روشن کن؛ بعد برگرد و دوباره بررسی کن."_s, u"دوباره بررسی کن"_s,
                FitnessWalkingStarted{user}};
    case WalkingTrackingAvailability::unsupportedPlatform:
        return {
            u"route_rounded"_s, u"ثبت مسیر روی این نسخه فعال نیست"_s,
            u"ثبت مسیر پیاده‌روی فعلاً در این نسخه از برنامه در دسترس نیست."_s,
            QString(), std::nullopt};
    // Leaves the switch for the general panel below, which offers another try.
    case WalkingTrackingAvailability::unavailable:
        break;
    }
    return {u"explore_rounded"_s, u"ثبت مسیر فعلاً در دسترس نیست"_s, u"کمی بعد دوباره امتحان کن."_s,
            u"دوباره بررسی کن"_s, FitnessWalkingStarted{user}};
}

// Names the content a state calls for; render fades only when this name changes. Pausing a walk
// with session id "w1" keeps "session:w1", so the body is swapped without a fade, while saving it
// leads to a "completed:" name and a fade. The order of the tests counts: loading wins over a
// completed walk, and that over a tracked one.
QString identityOf(const FitnessWalkingState &state)
{
    if (state.status == FitnessWalkingStatus::initial || state.status == FitnessWalkingStatus::loading)
        return u"loading"_s;
    if (state.completedSession)
        return u"completed:"_s + state.completedSession->id;
    if (!state.isTracking())
        return u"availability:"_s + enumName(state.availability);
    // Relies on isTracking() meaning that a snapshot is present. A session without an id gets a
    // fixed name, so its updates don't fade either.
    return u"session:"_s + state.snapshot->sessionId.value_or(u"active"_s);
}

QWidget *card(QWidget *body, AppCardVariant variant = AppCardVariant::glass)
{
    auto *c = new AppCard(body);
    c->setVariant(variant);
    c->setPadding(18);
    return c;
}

// Hands the same text back so the call can be nested inside addWidget.
AppText *centredText(AppText *text)
{
    text->setAlignment(Qt::AlignHCenter);
    return text;
}

// An outlined card with an icon beside a short text.
QWidget *iconNote(const QString &icon, const QString &text, const QColor &color)
{
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto *glyph = new AppIconView(icon, 20);
    glyph->setColor(color);
    row->addWidget(glyph, 0, Qt::AlignTop);
    row->addWidget(appWrappedText(text, TypeRole::bodySmall), 1);
    return card(body, AppCardVariant::outlined);
}

// Asks whether to discard the walk: "ادامه پیاده‌روی" closes with no, "لغو و ذخیره نکن" with
// yes.
class DiscardWalkSheet final : public QWidget {
public:
    DiscardWalkSheet()
    {
        setObjectName(u"discardWalkSheet"_s);
        const AppColorScheme &c = AppTheme::of(this).colorScheme;
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(10);
        column->addWidget(appWrappedText(
            u"مسیر و آمار همین پیاده‌روی کنار گذاشته می‌شود؛ قدم‌های روزانه‌ات باقی می‌مانند."_s,
            TypeRole::bodyMedium));
        auto *keep = new PrimaryButton(u"ادامه پیاده‌روی"_s, [this] { close(false); });
        keep->setIconName(AppDirectionalIcon::resolve(QGuiApplication::layoutDirection(), AppDirectionalIconKind::back,
                                                      AppDirectionalIconStyle::arrow));
        keep->setColors(c.secondaryContainer, c.onSecondaryContainer);
        column->addWidget(keep);
        auto *discard = new AppTextButton(u"لغو و ذخیره نکن"_s, [this] { close(true); });
        discard->setIconName(u"delete_outline_rounded"_s);
        column->addWidget(discard);
    }

private:
    // The value becomes the answer that the discard button's coroutine waits for. Outside an
    // overlay surface there is nothing to close and the tap does nothing.
    void close(bool discard)
    {
        if (OverlaySurface *surface = OverlaySurface::of(this))
            surface->close(discard);
    }
};

} // namespace

FitnessWalkingPage::FitnessWalkingPage(std::shared_ptr<FitnessWalkingBloc> walking, std::shared_ptr<ClockService> clock,
                                       Callbacks callbacks, QWidget *parent)
    : QWidget(parent), _walking(std::move(walking)), _clock(std::move(clock)), _callbacks(std::move(callbacks))
{
    setObjectName(u"fitnessWalkingPage"_s);
    auto *column = new QWidget;
    column->setMaximumWidth(760);
    _content = new QVBoxLayout(column);
    _content->setContentsMargins(0, 0, 0, 0);
    _stack = new AppCrossFadeStack;
    _content->addWidget(_stack);
    // The content keeps its own height at the top of a taller view.
    _content->addStretch(1);
    auto *row = new QWidget;
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(16, 12, 16, 40);
    AppFeedbackHost::keepBottomClear(rowLayout, 40);
    rowLayout->addStretch(1);
    // The large stretch gives the column nearly the whole width until it reaches its maximum; the
    // side stretches then share the rest. In a row 1032 wide, the margins leave 1000, the column
    // takes 760 and each side gets 120.
    rowLayout->addWidget(column, 1000);
    rowLayout->addStretch(1);
    CompactPageAppBarOptions bar;
    bar.subtitle = u"مسیر و حرکت همین پیاده‌روی"_s;
    bar.icon = u"route_rounded"_s;
    AppScaffoldOptions options;
    options.topBar = new CompactPageAppBar(u"پیاده‌روی"_s, bar);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AppScaffold(makeScrollColumn(row, ScrollColumnBackground::transparent), options));

    // Created stopped; render starts it when a walk is active. It has to exist before the first
    // render below, which already uses it.
    _ticker = new QTimer(this);
    _ticker->setInterval(1s);
    // The clock moves only while it is seen in a window in the foreground.
    connect(_ticker, &QTimer::timeout, this, [this] {
        // The timer keeps running while the page is hidden. A skipped tick loses no time, because
        // tick works the value out from the clock instead of counting seconds.
        if (AppMotionPolicy::isVisible(this))
            tick();
    });
    // Back in the foreground without a walk, the availability is checked again (the location
    // settings may have changed meanwhile).
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState appState) {
        // This signal belongs to the application and can arrive after the bloc was closed, so the
        // bloc is checked each time.
        if (appState != Qt::ApplicationActive || !_walking || _walking->isClosed())
            return;
        const FitnessWalkingState &current = _walking->state();
        // A tracked walk is left alone, and a state without a user id has nobody to check for.
        if (!current.userId.isEmpty() && !current.isTracking())
            _walking->add(FitnessWalkingStarted{current.userId});
    });
    if (_walking) {
        connect(_walking.get(), &StateMachineBase::changed, this, [this] { render(_walking->state()); });
        // The signal reports later changes only, so the state the bloc already holds is drawn by
        // hand.
        render(_walking->state());
    } else {
        render(FitnessWalkingState{});
    }
}

FitnessWalkingPage::~FitnessWalkingPage()
{
    _ticker->stop();
}

// Looks under the current body alone, so buttons of a body that is fading out aren't listed.
QStringList FitnessWalkingPage::buttonLabels() const
{
    QStringList labels;
    if (_body) {
        for (const AppButton *button : _body->findChildren<AppButton *>())
            labels << button->label();
    }
    return labels;
}

// Gives an empty string when there is no clock label, as on the availability panel of a fresh
// page.
QString FitnessWalkingPage::elapsedText() const
{
    const auto *text = qobject_cast<AppText *>(_elapsed.data());
    return text ? text->text() : QString();
}

// Runs for each bloc state, including those that change nothing on screen. The steps below are
// ordered: compare, rebuild, feedback, and only then remember the state.
void FitnessWalkingPage::render(const FitnessWalkingState &state)
{
    const QString identity = identityOf(state);
    const bool newContent = !_previous || identity != _identity;
    // These are the fields the body is built from besides its identity. Messages are left out, so
    // a new one shows a snack bar without rebuilding the page. Testing newContent first also keeps
    // the empty _previous of the first call from being dereferenced.
    const bool changed = newContent || _previous->isBusy != state.isBusy || _previous->status != state.status
                         || _previous->liveSteps != state.liveSteps || _previous->snapshot != state.snapshot;
    _identity = identity;
    // The first body has nothing to fade from, so it appears at once even though its content is
    // new.
    if (changed)
        rebuild(state, newContent && _previous);
    // Must come before the assignment below; otherwise it would compare the state with itself and
    // stay silent.
    feedback(state);
    _previous = state;
    // A paused walk needs no ticker, since its elapsed time stands still.
    const bool active = state.isTracking() && state.snapshot->status == WalkingTrackingStatus::active;
    // Starting a running QTimer restarts its interval, so frequent state updates would keep
    // pushing the next tick away.
    if (active && !_ticker->isActive())
        _ticker->start();
    else if (!active)
        _ticker->stop();
}

// Builds a whole new body instead of updating the old one. It reads _identity, so render sets that
// first, and the stack takes the finished body at the end.
void FitnessWalkingPage::rebuild(const FitnessWalkingState &state, bool fade)
{
    _body = new QWidget;
    auto *column = new QVBoxLayout(_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // The button handlers and the discard coroutine hold this guarded pointer, because they may
    // run after the page is gone.
    const QPointer<FitnessWalkingPage> self(this);
    // Turns an event into a click handler. The event is captured by value, so it outlives this
    // call and the same button can send it more than once.
    const auto send = [self](FitnessWalkingEvent event) {
        return [self, event] {
            if (self && self->_walking && !self->_walking->isClosed())
                self->_walking->add(event);
        };
    };
    const bool busy = state.isBusy;
    if (_identity == u"loading"_s) {
        column->addWidget(new LoadingState(std::nullopt, LoadingStateType::spinner));
    } else if (state.completedSession) {
        const WalkingSession &walk = *state.completedSession;
        auto *head = new QWidget;
        auto *headColumn = new QVBoxLayout(head);
        auto *check = new AppIconView(u"check_circle_rounded"_s, 42);
        check->setColor(AppTheme::of(this).colorScheme.primary);
        headColumn->addWidget(check, 0, Qt::AlignHCenter);
        headColumn->addWidget(centredText(appBoldText(u"پیاده‌روی ذخیره شد"_s, TypeRole::titleLarge)));
        headColumn->addWidget(centredText(appWrappedText(
            u"آمار و مسیر این پیاده‌روی برای خودت نگه داشته شد."_s,
            TypeRole::bodyMedium)));
        column->addWidget(card(head));
        // A saved walk without route points gets no map, whereas a walk in progress shows one from
        // the start.
        if (!walk.route.isEmpty())
            column->addWidget(new WalkingRouteMap(walk.route, 300));
        column->addWidget(new WalkingMetricPair(
            new WalkingMetricTile(u"directions_walk_rounded"_s, u"قدم"_s, WalkingSessionDisplay::steps(walk.steps)),
            new WalkingMetricTile(u"route_rounded"_s, u"مسافت"_s,
                                  WalkingSessionDisplay::distance(walk.distanceMeters))));
        column->addWidget(new WalkingMetricPair(
            new WalkingMetricTile(u"timer_rounded"_s, u"زمان"_s, WalkingSessionDisplay::duration(walk.activeDuration)),
            new WalkingMetricTile(u"bolt_rounded"_s, u"ریتم میانگین"_s,
                                  WalkingSessionDisplay::pace(walk.activeDuration, walk.distanceMeters))));
        // Capturing walk copies the session although it is a reference here, so sharing still
        // works after the bloc's state has moved on.
        auto *share = new PrimaryButton(u"اشتراک‌گذاری"_s, [self, walk] {
            if (self)
                WalkingShareSheet::show(self, walk, self->_callbacks.share);
        });
        share->setIconName(u"save_rounded"_s);
        column->addWidget(share);
        auto *back = new PrimaryButton(u"بازگشت به گام‌ها"_s, [self] {
            if (self && self->_callbacks.onBackToSteps)
                self->_callbacks.onBackToSteps();
        });
        back->setIconName(u"check_rounded"_s);
        column->addWidget(back);
    } else if (state.isTracking()) {
        const WalkingTrackingSnapshot &snapshot = *state.snapshot;
        // Any tracked status other than paused is drawn as recording, with the pause button.
        const bool paused = snapshot.status == WalkingTrackingStatus::paused;
        column->addWidget(new WalkingRouteMap(snapshot.route, 320));
        auto *clockBody = new QWidget;
        auto *clockColumn = new QVBoxLayout(clockBody);
        // Left empty here; the tick at the end of this method fills it before the event loop can
        // paint the new body.
        auto *elapsed = appBoldText(QString(), TypeRole::displaySmall);
        elapsed->setAlignment(Qt::AlignHCenter);
        // Fixed direction, so the parts of the time keep their order in a right-to-left page.
        elapsed->setLayoutDirection(Qt::LeftToRight);
        _elapsed = elapsed;
        clockColumn->addWidget(elapsed);
        clockColumn->addWidget(centredText(new AppText(u"زمان پیاده‌روی"_s, TypeRole::bodySmall)));
        column->addWidget(card(clockBody));
        // Steps come from the state and the distance from its snapshot, which is why render
        // compares liveSteps separately.
        column->addWidget(
            new WalkingMetricPair(new WalkingMetricTile(u"directions_walk_rounded"_s, u"قدم"_s,
                                                        WalkingSessionDisplay::steps(state.liveSteps)),
                                  new WalkingMetricTile(u"route_rounded"_s, u"مسافت"_s,
                                                        WalkingSessionDisplay::distance(snapshot.distanceMeters))));
        column->addWidget(new WalkingMetricPair(
            new WalkingMetricTile(u"bolt_rounded"_s, u"ریتم"_s,
                                  WalkingSessionDisplay::pace(snapshot.activeDuration, snapshot.distanceMeters)),
            new WalkingMetricTile(paused ? u"pause_rounded"_s : u"radio_button_unchecked_rounded"_s, u"وضعیت"_s,
                                  paused ? u"در مکث"_s : u"در حال ثبت"_s)));
        // Three cases: a walk found unfinished and brought back paused, one that is simply paused,
        // and one being recorded. The restored flag counts only during a pause.
        const QString note =
            paused
                ? (snapshot.restoredPaused
                       ? u"پیاده‌روی ناتمام پیدا شد؛ برای حفظ کنترل، در حالت مکث برگشته است."_s
                       : u"پیاده‌روی در مکث است."_s)
                : u"می‌توانی به بخش‌های دیگر برنامه برگردی؛ ثبت این پیاده‌روی تا وقتی خودت مکث یا پایانش بدهی ادامه دارد."_s;
        column->addWidget(iconNote(paused ? u"pause_rounded"_s : u"directions_walk_rounded"_s, note,
                                   AppTheme::of(this).colorScheme.primary));
        auto *toggle =
            new SecondaryButton(paused ? u"ادامه"_s : u"مکث"_s,
                                paused ? send(FitnessWalkingResumeRequested{}) : send(FitnessWalkingPauseRequested{}));
        toggle->setIconName(paused ? u"play_arrow_rounded"_s : u"pause_rounded"_s);
        toggle->setEnabled(!busy);
        column->addWidget(toggle);
        // Busy disables all three buttons, while saving also changes this one's label and shows
        // its loading mark. A pause still being handled therefore greys it out without announcing
        // a save.
        const bool saving = state.status == FitnessWalkingStatus::saving;
        auto *finish =
            new PrimaryButton(saving ? u"در حال ذخیره…"_s : u"پایان و ذخیره"_s, send(FitnessWalkingFinishRequested{}));
        finish->setIconName(u"stop_circle_rounded"_s);
        finish->setLoading(saving);
        finish->setEnabled(!busy);
        column->addWidget(finish);
        auto *discard = new AppTextButton(u"لغو و ذخیره نکن"_s, [self] {
            if (!self)
                return;
            // The page is passed as a parameter, because a capture would be lost with the
            // temporary lambda while the sheet is open.
            [](QPointer<FitnessWalkingPage> page) -> QCoro::Task<void> {
                std::function<QWidget *()> builder = [] { return new DiscardWalkSheet; };
                const std::optional<bool> yes = co_await BottomSheetContainer::show<bool>(
                    page, u"این پیاده‌روی ذخیره نشود؟"_s, builder);
                // An empty answer counts as no. The page and the bloc are checked again after the
                // wait, since either may have gone while the question was open.
                if (yes.value_or(false) && page && page->_walking && !page->_walking->isClosed())
                    page->_walking->add(FitnessWalkingCancelRequested{});
            }(self);
        });
        discard->setEnabled(!busy);
        column->addWidget(discard);
    } else {
        const Panel panel = panelFor(state.availability, state.userId);
        auto *body = new QWidget;
        auto *panelColumn = new QVBoxLayout(body);
        panelColumn->setSpacing(10);
        auto *icon = new AppIconView(panel.icon, 44);
        icon->setColor(AppTheme::of(this).colorScheme.primary);
        panelColumn->addWidget(icon, 0, Qt::AlignHCenter);
        panelColumn->addWidget(centredText(appBoldText(panel.title, TypeRole::titleLarge)));
        panelColumn->addWidget(centredText(appWrappedText(panel.text, TypeRole::bodyMedium)));
        // The note on location use appears only beside the button that starts a walk.
        if (state.availability == WalkingTrackingAvailability::available)
            panelColumn->addWidget(centredText(appWrappedText(
                u"موقعیت فقط در طول پیاده‌روی‌ای که خودت شروع می‌کنی استفاده می‌شود."_s,
                TypeRole::bodySmall)));
        // Without an event the empty label is not used and the panel is text only.
        if (panel.event) {
            auto *button = new PrimaryButton(panel.button, send(*panel.event));
            if (state.availability == WalkingTrackingAvailability::available)
                button->setIconName(u"play_arrow_rounded"_s);
            button->setLoading(busy);
            button->setEnabled(!busy);
            panelColumn->addWidget(button);
        }
        column->addWidget(card(body));
    }
    // Fading is kept for a change of content. New steps or a new snapshot of the same walk replace
    // the body directly, as they would otherwise set off a fade at each update.
    if (fade) {
        _stack->switchTo(_body, AppCrossFadeStack::Transition{
                                    .duration = AppMotionPolicy::effectiveDuration(this, AppMotionDurations::standard),
                                    .enterCurve = AppMotionCurves::standard(),
                                    .leaveCurve = AppMotionCurves::standard(),
                                });
    } else {
        _stack->replace(_body);
    }
    // Writes the elapsed time into the new label now; waiting for the ticker would leave it blank
    // for up to a second, and for good in a paused walk.
    tick();
}

// Works out the time from the last snapshot plus what has passed since it was captured. With 10:00
// active, captured at 12:00:00, a tick at 12:00:07 shows 10 minutes and 7 seconds; if paused, it
// stays at 10 minutes. The next snapshot brings a new base, so errors don't add up.
void FitnessWalkingPage::tick()
{
    auto *text = qobject_cast<AppText *>(_elapsed.data());
    // Other bodies have no clock label, and rebuild calls this for them too.
    if (!text || !_walking || !_walking->state().snapshot)
        return;
    const WalkingTrackingSnapshot &snapshot = *_walking->state().snapshot;
    Duration elapsed = snapshot.activeDuration;
    if (snapshot.status == WalkingTrackingStatus::active && _clock) {
        const Duration since = _clock->now() - snapshot.capturedAt;
        // A clock behind the capture time gives a negative span, which is ignored so the display
        // doesn't fall below the snapshot's own value.
        if (since > Duration{0})
            elapsed += since;
    }
    text->setText(WalkingSessionDisplay::duration(elapsed));
}

// Gives the haptics and the snack bar a state calls for, each once. It works from differences to
// the previous state, so render has to call it before storing the new one.
void FitnessWalkingPage::feedback(const FitnessWalkingState &state)
{
    const auto completedId = [](const FitnessWalkingState &s) {
        return s.completedSession ? std::optional(s.completedSession->id) : std::nullopt;
    };
    const auto snapshotStatus = [](const FitnessWalkingState &s) {
        return s.snapshot ? std::optional(s.snapshot->status) : std::nullopt;
    };
    // Updates that bring only steps or route points end here. The token tells messages apart, not
    // their text, so the same sentence with a new token is shown again.
    if (_previous && _previous->messageToken == state.messageToken && completedId(*_previous) == completedId(state)
        && snapshotStatus(*_previous) == snapshotStatus(state))
        return;
    // The id is remembered because a later message on the same saved walk passes the test above
    // and would play the success haptic again.
    if (state.completedSession && state.completedSession->id != _acknowledged) {
        _acknowledged = state.completedSession->id;
        AppHaptics::play(AppHapticKind::success);
    }
    const std::optional<WalkingTrackingStatus> status = snapshotStatus(state);
    const auto walking = [](std::optional<WalkingTrackingStatus> s) {
        return s == WalkingTrackingStatus::active || s == WalkingTrackingStatus::paused;
    };
    // Plays for active to paused and back. Starting goes from no walk to active and fails the
    // first test, so it stays quiet here.
    if (walking(_lastStatus) && walking(status) && _lastStatus != status)
        AppHaptics::play(AppHapticKind::selection);
    _lastStatus = status;
    // An error takes precedence when the state carries both texts.
    const std::optional<QString> text = state.errorMessage ? state.errorMessage : state.message;
    if (!text || text->isEmpty())
        return;
    // Clears the feedback on screen first, so the new text doesn't wait behind an older one.
    AppFeedback::dismiss();
    AppFeedbackMessenger::of(this).showSnackBar({.text = *text, .duration = 3000ms});
    // Tells the bloc that the text was shown. An empty text returns above and is not reported.
    if (_walking && !_walking->isClosed())
        _walking->add(FitnessWalkingMessageConsumed{});
}

} // namespace vevuvi
