#pragma once

#include "features/cycle_tracker/ui/cycle_section_bar.h"
#include "features/cycle_tracker/ui/cycle_tracking_machine.h"

#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace vevuvi {

class AppLinearProgress;
class CycleLifeConnections;

// The insights section's content under its section bar: the privacy note, then the loading
// card, the empty card or the analysis cards with the note on how much data there is. It asks
// for both analyses once, after its first frame.
class CycleInsightsView final : public QWidget {
    Q_OBJECT

public:
    static const QString privacyText;
    static const QString loadingText;
    static const QString emptyTitle;
    static const QString emptyText;
    // The data-quality note for a number of cycles with logs.
    static QString dataQualityText(int loggedCycleCount);

    CycleInsightsView(std::shared_ptr<CycleTrackingMachine> machine, CycleSelectSection select,
                      QWidget *parent = nullptr);

    enum class Shown { loading, empty, cards };
    Shown shown() const noexcept { return _shown; }
    QWidget *cards() const noexcept { return _cards; }
    // Null unless the cards are shown.
    CycleLifeConnections *lifeConnections() const noexcept { return _life; }
    bool isRefreshing() const;

private:
    void render();

    std::shared_ptr<CycleTrackingMachine> _machine;
    CycleSelectSection _select;
    QVBoxLayout *_column;
    AppLinearProgress *_progress;
    QWidget *_body = nullptr;
    QWidget *_cards = nullptr;
    CycleLifeConnections *_life = nullptr;
    Shown _shown = Shown::loading;
    // The analytics the cards show, to keep them while nothing changed.
    std::optional<CycleAnalyticsSnapshot> _drawn;
    CycleCalendarSystem _drawnSystem = CycleCalendarSystem::persian;
};

} // namespace vevuvi
