#pragma once

#include "features/fitness/presentation/fitness_walking_history_bloc.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QBoxLayout;
class QStackedWidget;

namespace vevuvi {

class AppIconButton;
class AppText;
class LazyRowColumn;
class WalkingImageShareService;

// A rounded box: the icon, the value in bold (two lines at most) and the label.
class WalkingMetricTile final : public QWidget {
    Q_OBJECT

public:
    WalkingMetricTile(const QString &iconName, const QString &label, const QString &value, QWidget *parent = nullptr);
    QString value() const;

private:
    AppText *_value;
};

// Two tiles side by side from 390 px of width and a text scale up to 1.25, else one above the other.
class WalkingMetricPair final : public QWidget {
    Q_OBJECT

public:
    WalkingMetricPair(WalkingMetricTile *first, WalkingMetricTile *second, QWidget *parent = nullptr);
    bool isStacked() const noexcept { return _stacked; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange(int width);

    QBoxLayout *_layout;
    bool _stacked = false;
};

// The route panel of exactly the given height; maps are not drawn on this platform.
class WalkingRouteMap final : public QWidget {
    Q_OBJECT

public:
    WalkingRouteMap(QList<WalkingRoutePoint> route, int height, QWidget *parent = nullptr);
    const QList<WalkingRoutePoint> &route() const noexcept { return _route; }

private:
    QList<WalkingRoutePoint> _route;
};

// One walk of the history: its date and time range, and pills for steps, distance, time and route.
class WalkingHistoryCard final : public QWidget {
    Q_OBJECT

public:
    WalkingHistoryCard(const WalkingSession &walk, std::function<void()> onTap, QWidget *parent = nullptr);
    QStringList pillTexts() const noexcept { return _pills; }

private:
    QStringList _pills;
};

// One walk: the route panel, date and time, the figures; with share and delete unless read-only.
class FitnessWalkingDetailPage final : public QWidget {
    Q_OBJECT

public:
    struct Callbacks {
        std::function<void(const WalkingSession &)> onShare;
        // After this walk's deletion succeeded.
        std::function<void()> onClosed;
    };

    FitnessWalkingDetailPage(WalkingSession walk, std::shared_ptr<FitnessWalkingHistoryBloc> history, bool readOnly,
                             Callbacks callbacks, QWidget *parent = nullptr);

    const WalkingSession &walk() const noexcept { return _walk; }
    QWidget *routePanel() const noexcept { return _routePanel; }
    AppIconButton *deleteButton() const noexcept { return _delete; }
    AppIconButton *shareButton() const noexcept { return _share; }
    bool isDeleting() const;
    // Sends the deletion of this walk (after the confirmation).
    void requestDelete();

private:
    void follow(const FitnessWalkingHistoryState &state);

    WalkingSession _walk;
    std::shared_ptr<FitnessWalkingHistoryBloc> _history;
    Callbacks _callbacks;
    QWidget *_routePanel = nullptr;
    AppIconButton *_share = nullptr;
    AppIconButton *_delete = nullptr;
    QWidget *_spinner = nullptr;
    std::optional<FitnessWalkingHistoryState> _previous;
};

// "/life/fitness/walks": the saved walks newest first (only the cards in view are built), the
// empty state, and a walk's details on a tap.
class FitnessWalkingHistoryPage final : public QWidget {
    Q_OBJECT

public:
    FitnessWalkingHistoryPage(std::shared_ptr<FitnessWalkingHistoryBloc> history,
                              std::shared_ptr<WalkingImageShareService> share, QWidget *parent = nullptr);
    ~FitnessWalkingHistoryPage() override;

    enum class Body { loading, empty, walks };
    Body body() const noexcept { return _body; }
    LazyRowColumn *list() const noexcept { return _list; }
    AppIconButton *refreshButton() const noexcept { return _refresh; }
    // The open detail page, if any.
    FitnessWalkingDetailPage *detail() const noexcept { return _detail; }
    void openDetail(int row);
    void closeDetail();

private:
    void render(const FitnessWalkingHistoryState &state);

    std::shared_ptr<FitnessWalkingHistoryBloc> _history;
    std::shared_ptr<WalkingImageShareService> _share;
    QList<WalkingSession> _walks;
    std::optional<QList<WalkingSession>> _shownWalks;
    int _shownToken = 0;
    Body _body = Body::loading;
    QStackedWidget *_pages;
    QStackedWidget *_stack;
    QWidget *_loading;
    QWidget *_empty;
    LazyRowColumn *_list;
    AppIconButton *_refresh;
    QPointer<FitnessWalkingDetailPage> _detail;
};

} // namespace vevuvi
