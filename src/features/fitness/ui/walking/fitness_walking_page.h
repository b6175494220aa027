#pragma once

#include "features/fitness/presentation/fitness_walking_bloc.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QTimer;
class QVBoxLayout;

namespace vevuvi {

class AppCrossFadeStack;
class ClockService;
class WalkingImageShareService;

// The live walk: start, follow, pause, finish or discard a walk, or the panel of why none can
// be recorded. The walk runs on the platform; this page only shows it and sends requests.
class FitnessWalkingPage final : public QWidget {
    Q_OBJECT

public:
    struct Callbacks {
        // "بازگشت به گام‌ها".
        std::function<void()> onBackToSteps;
        std::shared_ptr<WalkingImageShareService> share;
    };

    FitnessWalkingPage(std::shared_ptr<FitnessWalkingBloc> walking, std::shared_ptr<ClockService> clock,
                       Callbacks callbacks = {}, QWidget *parent = nullptr);
    ~FitnessWalkingPage() override;

    // "loading", "completed:<id>", "availability:<name>" or "session:<id>".
    QString contentIdentity() const noexcept { return _identity; }
    // The labels of the buttons shown now.
    QStringList buttonLabels() const;
    // The elapsed time shown, when a walk is tracked.
    QString elapsedText() const;

private:
    void render(const FitnessWalkingState &state);
    // Builds the content anew; `fade` cross-fades to it (a new content identity).
    void rebuild(const FitnessWalkingState &state, bool fade);
    void feedback(const FitnessWalkingState &state);
    void tick();

    std::shared_ptr<FitnessWalkingBloc> _walking;
    std::shared_ptr<ClockService> _clock;
    Callbacks _callbacks;
    QString _identity;
    std::optional<FitnessWalkingState> _previous;
    std::optional<QString> _acknowledged;
    std::optional<WalkingTrackingStatus> _lastStatus;
    QVBoxLayout *_content;
    AppCrossFadeStack *_stack;
    QWidget *_body = nullptr;
    QPointer<QWidget> _elapsed;
    QTimer *_ticker;
};

} // namespace vevuvi
