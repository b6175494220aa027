/*
 * Moves one tour through its steps and records its status in the progress store. Starting writes
 * started; finishing writes completed or dismissed. Offers depend on that stored status, on two
 * flags of this controller and on a static flag shared by all controllers, so an offer consumed in
 * one blocks the others.
 */
#include "core/guides/app_guide_controller.h"

#include "core/guides/app_guide_registry.h"

namespace vevuvi {

namespace {

QString userKeyFor(const QString &userId)
{
    const QString trimmed = userId.trimmed();
    return trimmed.isEmpty() ? QString::fromUtf16(AppGuideController::defaultUserKey) : trimmed;
}

bool isOfferable(AppGuideProgressStatus status)
{
    // A tour that was started but never finished may be offered again; a completed or dismissed
    // one may not.
    return status == AppGuideProgressStatus::neverShown || status == AppGuideProgressStatus::started;
}

} // namespace

bool AppGuideController::_offerConsumedThisRun = false;

AppGuideController::AppGuideController(const QString &userId, boxstore::VorrelInterface *store, QObject *parent)
    : QObject(parent), _progressStore(userKeyFor(userId), _defaultPlatformKey(), store)
{
}

AppGuideController::~AppGuideController() = default;

const AppGuideStep *AppGuideController::activeStep() const
{
    if (!_activeGuide || _activeStepIndex < 0 || _activeStepIndex >= _activeGuide->steps.size())
        return nullptr;
    return &_activeGuide->steps[_activeStepIndex];
}

void AppGuideController::startGuide(const AppGuideDefinition &guide, bool replay)
{
    _offerConsumedThisRun = true;
    // The main tour is recognised by address, so a copy of its definition would count as a feature
    // guide.
    if (&guide == &AppGuideRegistry::mainTour())
        _mainTourOfferConsumed = true;
    else
        _featureOfferConsumed = true;
    // Must come before the write below, or it would erase the new started status.
    if (replay)
        _progressStore.reset(guide);
    // Replaces a running tour without finishing it, so that tour's stored status is left as it
    // was.
    _activeGuide = &guide;
    _activeStepIndex = 0;
    _progressStore.write(guide, AppGuideProgressStatus::started);
    Q_EMIT changed();
}

void AppGuideController::startMainTour()
{
    startGuide(AppGuideRegistry::mainTour());
}

void AppGuideController::next()
{
    if (!_activeGuide)
        return;
    if (_activeStepIndex < _activeGuide->steps.size() - 1) {
        ++_activeStepIndex;
        Q_EMIT changed();
        return;
    }
    // Going on from the last step completes the tour.
    complete();
}

void AppGuideController::previous()
{
    if (!_activeGuide || _activeStepIndex == 0)
        return;
    --_activeStepIndex;
    Q_EMIT changed();
}

void AppGuideController::skip()
{
    finish(AppGuideProgressStatus::dismissed);
}

void AppGuideController::complete()
{
    finish(AppGuideProgressStatus::completed);
}

void AppGuideController::finish(AppGuideProgressStatus status)
{
    const AppGuideDefinition *guide = _activeGuide;
    if (!guide)
        return;
    // Cleared before changed() is sent, so listeners already see no running tour. A second skip()
    // or complete() finds null and writes nothing.
    _activeGuide = nullptr;
    _activeStepIndex = 0;
    _progressStore.write(*guide, status);
    Q_EMIT changed();
}

bool AppGuideController::canOfferMainTour() const
{
    if (_mainTourOfferConsumed || _offerConsumedThisRun || _activeGuide)
        return false;
    return isOfferable(_progressStore.read(AppGuideRegistry::mainTour()));
}

bool AppGuideController::canAutoOfferGuide(const AppGuideDefinition &guide) const
{
    // The main tour goes first: while it can still be offered, no feature guide is.
    if (_featureOfferConsumed || _offerConsumedThisRun || _activeGuide || canOfferMainTour())
        return false;
    return isOfferable(_progressStore.read(guide));
}

void AppGuideController::consumeOfferForSession()
{
    // Only flags in memory change, so the tour can be offered again in a later run.
    _mainTourOfferConsumed = true;
    _offerConsumedThisRun = true;
}

void AppGuideController::consumeFeatureAutoOfferForSession()
{
    _featureOfferConsumed = true;
    _offerConsumedThisRun = true;
}

void AppGuideController::dismissMainTourOffer()
{
    _mainTourOfferConsumed = true;
    // The stored status outlasts this controller and makes isOfferable refuse the tour from then
    // on, until a replay resets it.
    _progressStore.write(AppGuideRegistry::mainTour(), AppGuideProgressStatus::dismissed);
}

void AppGuideController::dismissGuideAutoOffer(const AppGuideDefinition &guide)
{
    _featureOfferConsumed = true;
    _progressStore.write(guide, AppGuideProgressStatus::dismissed);
}

bool AppGuideController::offerConsumedThisRun()
{
    return _offerConsumedThisRun;
}

void AppGuideController::resetOfferConsumedThisRunForTesting()
{
    _offerConsumedThisRun = false;
}

} // namespace vevuvi
