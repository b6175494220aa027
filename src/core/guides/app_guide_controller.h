#pragma once

#include "core/guides/app_guide_anchor_registry.h"
#include "core/guides/app_guide_progress_store.h"
#include "core/guides/app_guide_types.h"

#include <QObject>
#include <QString>

namespace vevuvi {

// Runs one guided tour at a time and decides whether a tour may be offered on its own.
// At most one automatic offer is made per run of the program, across every controller.
// changed() follows every change of the running tour or its step, after the store write.
class AppGuideController : public QObject {
    Q_OBJECT

public:
    static constexpr const char16_t *defaultUserKey = u"local-user";
    static QString _defaultPlatformKey() { return QStringLiteral("windows"); }

    // A blank user id becomes "local-user". `store` is the store's root; null means the process's own.
    explicit AppGuideController(const QString &userId = QString(), boxstore::VorrelInterface *store = nullptr,
                                QObject *parent = nullptr);
    ~AppGuideController() override;

    AppGuideAnchorRegistry &anchors() noexcept { return _anchors; }
    const AppGuideAnchorRegistry &anchors() const noexcept { return _anchors; }
    AppGuideProgressStore &progressStore() noexcept { return _progressStore; }
    const AppGuideProgressStore &progressStore() const noexcept { return _progressStore; }

    // The running tour (a catalogue constant), or null.
    const AppGuideDefinition *activeGuide() const noexcept { return _activeGuide; }
    // 0 when no tour runs.
    int activeStepIndex() const noexcept { return _activeStepIndex; }
    // The running tour's current step, or null.
    const AppGuideStep *activeStep() const;

    // `guide` must outlive the run (the catalogue's constants do). A replay forgets the
    // stored progress first.
    void startGuide(const AppGuideDefinition &guide, bool replay = false);
    void startMainTour();
    void next();
    void previous();
    void skip();
    void complete();

    bool canOfferMainTour() const;
    bool canAutoOfferGuide(const AppGuideDefinition &guide) const;
    void consumeOfferForSession();
    void consumeFeatureAutoOfferForSession();
    void dismissMainTourOffer();
    void dismissGuideAutoOffer(const AppGuideDefinition &guide);

    // Whether any controller of this run has made an offer or started a tour.
    static bool offerConsumedThisRun();
    // Tests only: forget the run-wide offer, as a program start would.
    static void resetOfferConsumedThisRunForTesting();

Q_SIGNALS:
    void changed();

private:
    void finish(AppGuideProgressStatus status);

    AppGuideAnchorRegistry _anchors;
    AppGuideProgressStore _progressStore;
    const AppGuideDefinition *_activeGuide = nullptr;
    int _activeStepIndex = 0;
    bool _mainTourOfferConsumed = false;
    bool _featureOfferConsumed = false;
    static bool _offerConsumedThisRun;
};

} // namespace vevuvi
