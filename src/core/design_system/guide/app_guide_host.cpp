/*
 * Offers and runs guided tours over a wrapped child. Work arrives from timers started on the first
 * show and from the AppGuideCommandBus streams, and ends in coroutines that check their
 * conditions, ask or prepare, and then start a guide on the controller. The coroutines do not
 * touch the tour overlay: the controller's `changed` signal leads to onControllerChanged, which
 * creates, syncs or drops it. The host can be deleted while a coroutine is suspended, so its
 * members are used after a wait only once a QPointer has shown that it still exists.
 */
#include "core/design_system/guide/app_guide_host.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/adaptive_quick_surface.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/guide/guide_anchor_views.h"
#include "core/design_system/guide/guide_overlay.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/typography/app_text.h"
#include "core/guides/app_guide_command_bus.h"
#include "core/guides/app_guide_controller.h"
#include "core/guides/app_guide_registry.h"
#include "core/guides/app_guide_scope.h"
#include "core/shared/spawn.h"
#include "core/shared/timer_source.h"

#include <QCoroTimer>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString mainTourId = u"main_shell"_s;

AppDialog *buildOfferDialog(const QString &title, const QString &message)
{
    auto *text = new AppText(message, TypeRole::bodyMedium);
    text->setWordWrap(true);
    auto *holder = new QWidget;
    auto *holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->addWidget(text);
    auto *never = new AppTextButton(u"دیگه خودکار نشون نده"_s);
    never->setObjectName(u"guideOfferNever"_s);
    auto *later = new AppTextButton(u"فعلاً نه"_s);
    later->setObjectName(u"guideOfferLater"_s);
    auto *start = new PrimaryButton(u"شروع راهنما"_s);
    start->setObjectName(u"guideOfferStart"_s);
    auto *dialog = new AppDialog(title, u"explore_outlined"_s, holder, {never, later, start});
    dialog->setObjectName(u"guideOfferDialog"_s);
    // The dialog needs the buttons and their actions need the dialog, so the actions are attached
    // last. The surface is looked up on the click, because the dialog is not in one yet.
    const auto closeWith = [dialog](GuideOfferDecision decision) {
        return [dialog, decision] {
            if (OverlaySurface *surface = OverlaySurface::of(dialog))
                surface->close(decision);
        };
    };
    never->setAction(closeWith(GuideOfferDecision::dismissForever));
    later->setAction(closeWith(GuideOfferDecision::later));
    start->setAction(closeWith(GuideOfferDecision::start));
    return dialog;
}

} // namespace

AppGuideHost::AppGuideHost(AppGuideController *controller, QWidget *child, AppGuideHostOptions options, QWidget *parent)
    : QWidget(parent),
      _controller(controller),
      _child(child),
      _options(std::move(options)),
      _timers(_options.timers ? _options.timers : std::make_shared<QtTimerSource>()),
      _scope(new AppGuideScope(controller, this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (_child)
        layout->addWidget(_child);
    if (_controller)
        connect(_controller, &AppGuideController::changed, this, &AppGuideHost::onControllerChanged);

    QPointer<AppGuideHost> self(this);
    _commands = AppGuideCommandBus::stream().listen([self](const AppGuideCommand &command) {
        if (!self || command != AppGuideCommand::replayMainTour)
            return;
        // Starts the replay on the next turn, outside the bus's delivery of the command. The host
        // is tested again then, as it may go in between.
        QTimer::singleShot(0, self, [self] {
            if (self)
                spawnReported(self->replayGuide(mainTourId));
        });
    });
    _requests = AppGuideCommandBus::featureStream().listen([self](const AppGuideFeatureRequest &request) {
        if (self)
            self->onFeatureRequest(request.kind == AppGuideFeatureRequestKind::replay, request.guideId);
    });
}

AppGuideHost::~AppGuideHost()
{
    _commands.cancel();
    _requests.cancel();
    // The overlay sits in the OverlayHost's layers and not under this widget, so it is deleted by
    // hand, and before an owned controller, whose pointer it was given. Deleting null is harmless
    // when no tour runs.
    delete _overlay.data();
    if (_options.ownsController && _controller)
        delete _controller.data();
}

void AppGuideHost::setChild(QWidget *child)
{
    // Without this check, setting the same widget again would delete it and then add the dangling
    // pointer to the layout.
    if (child == _child)
        return;
    delete _child;
    _child = child;
    if (_child)
        layout()->addWidget(_child);
}

AppGuideController *AppGuideHost::controller() const
{
    return _controller.data();
}

void AppGuideHost::setController(AppGuideController *controller)
{
    if (_controller == controller)
        return;
    // Only connections from the old controller to this host are cut, which matters when the
    // controller is not owned and lives on.
    if (_controller) {
        disconnect(_controller, nullptr, this, nullptr);
        if (_options.ownsController)
            delete _controller.data();
    }
    _controller = controller;
    if (_controller)
        connect(_controller, &AppGuideController::changed, this, &AppGuideHost::onControllerChanged);
    _scope->setController(controller);
    // The overlay was built for the old controller, so it is not reused. The call after it builds
    // a new one if the new controller already has an active guide.
    dropOverlay();
    onControllerChanged();
}

guide_detail::GuideOverlay *AppGuideHost::overlay() const
{
    return _overlay.data();
}

// A host outside any navigator counts as current.
bool AppGuideHost::isRouteCurrent() const
{
    const AppNavigatorHandle *navigator = AppNavigatorHandle::of(this);
    return !navigator || navigator->isCurrent(this);
}

void AppGuideHost::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Show events come again whenever the page reappears; only the first one starts the offer
    // timers.
    if (_shownOnce)
        return;
    _shownOnce = true;
    QPointer<AppGuideHost> self(this);
    if (_options.offerMainTour && handles(mainTourId)) {
        _mainOfferTimer = _timers->startOneShot(mainTourOfferDelay, [self] {
            if (self)
                spawnReported(self->offerMainTour());
        });
    }
    // Both timers may be started. If one offer is still open when the other is due, _offerOpen
    // makes the later one return without a dialog.
    if (_options.firstVisitGuideId && AppGuideRegistry::guideById(*_options.firstVisitGuideId)) {
        const QString id = *_options.firstVisitGuideId;
        _featureOfferTimer = _timers->startOneShot(featureOfferDelay, [self, id] {
            if (self)
                spawnReported(self->offerFeatureGuide(id));
        });
    }
}

// Safe to call on any change: the overlay is created at the first signal of a running guide, later
// signals only sync it, and the first one without an active guide removes it.
void AppGuideHost::onControllerChanged()
{
    AppGuideController *controller = _controller.data();
    const bool running = controller && controller->activeGuide();
    if (!running) {
        dropOverlay();
        return;
    }
    if (!_overlay) {
        OverlayHost *host = OverlayHost::of(this);
        _overlay = new guide_detail::GuideOverlay(controller, _timers);
        host->addLayer(_overlay);
        // Key presses go to the focused widget, so the overlay takes the focus to receive keys
        // such as Escape.
        _overlay->setFocus(Qt::OtherFocusReason);
    }
    _overlay->sync();
}

void AppGuideHost::dropOverlay()
{
    // The overlay may be inside one of its own handlers (Escape, a bubble button): it goes
    // on the next turn, out of sight and out of the host's layers at once.
    guide_detail::GuideOverlay *overlay = _overlay.data();
    // Cleared first, so a guide started in the same turn gets a fresh overlay instead of the one
    // about to be deleted.
    _overlay = nullptr;
    if (!overlay)
        return;
    if (OverlayHost *host = qobject_cast<OverlayHost *>(overlay->parentWidget()))
        host->removeLayer(overlay);
    overlay->hide();
    overlay->deleteLater();
}

void AppGuideHost::onFeatureRequest(bool replay, const QString &guideId)
{
    if (!AppGuideRegistry::guideById(guideId) || !handles(guideId))
        return;
    QPointer<AppGuideHost> self(this);
    // The lambda copies the id, because the reference parameter may be gone by the next turn.
    QTimer::singleShot(0, this, [self, replay, guideId] {
        if (!self)
            return;
        if (replay)
            spawnReported(self->replayGuide(guideId));
        else
            spawnReported(self->offerFeatureGuide(guideId));
    });
}

QCoro::Task<void> AppGuideHost::offerMainTour()
{
    QPointer<AppGuideHost> self(this);
    AppGuideController *controller = _controller.data();
    if (!controller || !_options.offerMainTour || !handles(mainTourId))
        co_return;
    if (!controller->canOfferMainTour() || _offerOpen || !isRouteCurrent())
        co_return;
    // Called before the dialog opens, so it takes effect whatever the answer is, and even if the
    // host disappears during the wait.
    controller->consumeOfferForSession();
    const GuideOfferDecision decision = co_await showOfferDialog(
        mainTourId, u"تارنل را سریع بشناس"_s,
        u"یک راهنمای کوتاه داریم تا جای بخش‌های اصلی را نشانت بدهیم. کمتر از یک دقیقه طول می‌کشد."_s);
    // The local `controller` is not used after the wait, since setController may have replaced or
    // deleted it. An answer of `later` calls nothing.
    if (!self || !self->_controller)
        co_return;
    if (decision == GuideOfferDecision::dismissForever)
        self->_controller->dismissMainTourOffer();
    else if (decision == GuideOfferDecision::start)
        self->_controller->startMainTour();
}

QCoro::Task<void> AppGuideHost::offerFeatureGuide(QString guideId)
{
    QPointer<AppGuideHost> self(this);
    // The pointer is kept across the waits below, so the registry's definitions must stay in place
    // while this runs.
    const AppGuideDefinition *guide = AppGuideRegistry::guideById(guideId);
    AppGuideController *controller = _controller.data();
    if (!guide || !controller || !handles(guideId) || _offerOpen)
        co_return;
    // An element that is not on screen (another tab, say) keeps the offer for later.
    if (!guide->steps.isEmpty() && !isAnchorShown(controller->anchors(), guide->steps.first().anchorId))
        co_return;
    if (!controller->canAutoOfferGuide(*guide) || !isRouteCurrent())
        co_return;
    // Reached only after every check has passed, so an offer held back above does not use this up.
    controller->consumeFeatureAutoOfferForSession();
    const GuideOfferDecision decision = co_await showOfferDialog(
        guideId, guide->title,
        u"اولین باره این بخش را باز می‌کنی. اگر بخواهی، در چند مرحله کوتاه قسمت‌های اصلی را نشانت می‌دهیم."_s);
    if (!self || !self->_controller)
        co_return;
    if (decision == GuideOfferDecision::dismissForever) {
        self->_controller->dismissGuideAutoOffer(*guide);
    } else if (decision == GuideOfferDecision::start) {
        // Preparing can suspend as well, so the host and its controller are tested once more
        // before the start.
        co_await self->prepare(guideId);
        if (self && self->_controller)
            self->_controller->startGuide(*guide);
    }
}

// Answers an explicit request, so it skips the auto-offer and anchor checks and waits for the page
// to become current instead of giving up at once.
QCoro::Task<void> AppGuideHost::replayGuide(QString guideId)
{
    QPointer<AppGuideHost> self(this);
    const AppGuideDefinition *guide = AppGuideRegistry::guideById(guideId);
    if (!guide || !handles(guideId))
        co_return;
    const bool current = co_await waitUntilCurrentRoute();
    if (!current || !self)
        co_return;
    co_await self->prepare(guideId);
    if (!self)
        co_return;
    // Preparing takes time and the page may have changed meanwhile, so the route is awaited a
    // second time.
    const bool stillCurrent = co_await self->waitUntilCurrentRoute();
    if (stillCurrent && self && self->_controller)
        self->_controller->startGuide(*guide, true);
}

// Callers check _offerOpen first. It is set here before any suspension, so no second offer can
// slip in while the dialog is open.
QCoro::Task<GuideOfferDecision> AppGuideHost::showOfferDialog(QString guideId, QString title, QString message)
{
    QPointer<AppGuideHost> self(this);
    _offerOpen = true;
    _offeredGuideId = guideId;
    OverlaySurfaceOptions options;
    options.barrierColor = QColor(0, 0, 0, 138);
    options.barrierLabel = u"بستن"_s;
    options.dismissible = false;
    // An end without a button's choice counts as `later`, the answer that changes nothing in the
    // controller.
    options.dismissedResult = GuideOfferDecision::later;
    options.entranceDuration = std::chrono::milliseconds(150);
    options.shadowBlur = 24;
    options.placement = [](const QRect &area, QWidget *panel) {
        return dialog_detail::centredPlacement(area, panel, AppDialog::maxWidth, area.height(), AppDialog::windowInset);
    };
    OverlayHost *host = OverlayHost::of(this);
    AppDialog *dialog = buildOfferDialog(title, message);
    _offerDialog = dialog;
    // The offer belongs to this host's page: a page pushed over it takes the offer away.
    if (AppNavigatorHandle *navigator = AppNavigatorHandle::of(this)) {
        // The connection is kept so that it can be cut when the dialog closes; otherwise each
        // further offer would add another handler.
        _transitions = connect(navigator, &AppNavigatorHandle::transitionStarted, this,
                               [this](QWidget *, QWidget *incoming, int, bool) { onPageTransition(incoming); });
    }
    QCoro::Task<std::any> opened = host->open(dialog, std::move(options));
    const std::any result = co_await std::move(opened);
    // Only the bookkeeping needs the host. The result lives in the coroutine, so the decision is
    // returned even if the host has gone.
    if (self) {
        self->_offerOpen = false;
        self->_offeredGuideId.clear();
        self->_offerDialog = nullptr;
        disconnect(self->_transitions);
    }
    const GuideOfferDecision *decision = std::any_cast<GuideOfferDecision>(&result);
    co_return decision ? *decision : GuideOfferDecision::later;
}

// Only closes the surface. That resumes showOfferDialog, which resets the offer's state, so
// nothing is cleared here.
void AppGuideHost::withdrawOffer()
{
    if (!_offerOpen || !_offerDialog)
        return;
    if (OverlaySurface *surface = OverlaySurface::of(_offerDialog))
        surface->close(GuideOfferDecision::later);
}

void AppGuideHost::onPageTransition(QWidget *incoming)
{
    // The page coming to the top is not the one that holds this host.
    if (incoming && incoming != this && !incoming->isAncestorOf(this))
        withdrawOffer();
}

// A switch to another tab hides a widget between this one and the window, so isVisibleTo is false
// and the offer goes. When just the window is hidden it stays true and the offer remains.
void AppGuideHost::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Hidden for good, not merely with its window minimised.
    if (!isVisibleTo(window()))
        withdrawOffer();
}

QCoro::Task<bool> AppGuideHost::waitUntilCurrentRoute()
{
    QPointer<AppGuideHost> self(this);
    // Holding its own reference keeps the timer source alive for the sleep even if the host is
    // deleted meanwhile.
    std::shared_ptr<TimerSource> timers = _timers;
    for (int i = 0; i < routeWaitFrames; ++i) {
        if (!self)
            co_return false;
        if (self->isRouteCurrent())
            co_return true;
        // Polls once per `frame`, at most routeWaitFrames times, and then gives up with false, so
        // a replay does not wait forever for a page that never comes back.
        co_await sleep(*timers, frame);
    }
    co_return false;
}

QCoro::Task<void> AppGuideHost::prepare(QString guideId)
{
    QPointer<AppGuideHost> self(this);
    const AppGuideDefinition *guide = AppGuideRegistry::guideById(guideId);
    if (guide && _options.prepare) {
        // Copied into the coroutine because the host, and _options with it, may be destroyed while
        // the step is suspended, and a coroutine lambda reads its captures from the function
        // object. Nothing after the wait uses the host.
        auto step = _options.prepare;
        co_await step(*guide);
    }
    // Let the prepared page lay itself out before the tour looks for its elements.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
}

} // namespace vevuvi
