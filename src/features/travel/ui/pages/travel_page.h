#pragma once

#include "features/travel/presentation/travel_bloc_port.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace vevuvi {

class AppPullToRefresh;
class AppSegmentedControl;
class AppText;
class AppTextField;
class ClockService;
class LazyRowColumn;
class TripListCard;

struct TravelPageCallbacks {
    // Open the editor for a new trip, or a trip's details; each completes when that screen closes.
    std::function<QCoro::Task<void>()> createTrip;
    std::function<QCoro::Task<void>(QString tripId)> openTrip;
};

// The trips under three filters with a search, quick access to the next trip and to a new one,
// a short preparation hint for the next trip, and the trip cards (built as they scroll in).
class TravelPage final : public QWidget {
    Q_OBJECT

public:
    enum class Filter { upcoming, past, all };
    enum class View { loading, failure, content };
    enum class TripsArea { empty, noResults, trips };

    TravelPage(std::shared_ptr<TravelBlocPort> travel, TravelPageCallbacks callbacks,
               std::shared_ptr<ClockService> clock, QWidget *parent = nullptr);
    ~TravelPage() override;

    // Active or upcoming trips, earliest start first.
    static QList<Trip> upcomingTrips(const QList<Trip> &trips, const DateTime &now);
    // Past or cancelled trips, latest start first.
    static QList<Trip> pastTrips(const QList<Trip> &trips, const DateTime &now);
    // The filter's trips whose title or destination holds the trimmed, lower-cased query.
    static QList<Trip> visibleTrips(const QList<Trip> &trips, Filter filter, const QString &query, const DateTime &now);
    static std::optional<Trip> nextTrip(const QList<Trip> &trips, const DateTime &now);
    // The hint about the next trip.
    static QString contextTipMessage(const Trip &trip, const DateTime &now);
    static QString sectionTitle(Filter filter);
    // 3 from 1180, 2 from 720, else 1; and the cells' width-to-height ratio (none for a list).
    static int gridColumns(double width);
    static std::optional<double> cellRatio(double width);

    Filter filter() const noexcept { return _filter; }
    void setFilter(Filter filter);
    const QString &query() const noexcept { return _query; }
    void setQuery(const QString &query);
    void clearSearch();

    View view() const;
    TripsArea tripsArea() const;
    const QStringList &shownTripIds() const noexcept { return _shownIds; }
    QStringList builtCardIds() const;
    TripListCard *card(const QString &tripId) const;
    AppTextField *searchField() const noexcept { return _search; }
    QString countBadge() const;
    bool isQuickAccessShown() const;
    QString firstQuickActionLabel() const;
    bool isContextTipShown() const;
    QString contextTip() const;
    QString noResultsText() const;
    bool isClearSearchShown() const;

    QCoro::Task<void> create();
    QCoro::Task<void> open(QString tripId);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The constructor's parts, in the order it builds them.
    QWidget *buildLoading();
    QWidget *buildFailure();
    QWidget *buildContent();
    QWidget *buildHeader();
    QWidget *buildControls();
    QWidget *buildQuickAccess();
    QWidget *buildSectionTitle();
    QWidget *buildTripsArea();
    QWidget *buildNoResults();
    QWidget *buildTip();
    // Opens the editor for a new trip while the page lives.
    std::function<void()> creator();

    void render();
    void renderCards(const QList<Trip> &trips);
    void showError();
    QWidget *makeRow(int row, QWidget *parent);
    void relayoutForWidth();
    DateTime now() const;
    int listWidth() const;

    std::shared_ptr<TravelBlocPort> _travel;
    TravelPageCallbacks _callbacks;
    std::shared_ptr<ClockService> _clock;
    Filter _filter = Filter::upcoming;
    QString _query;
    std::optional<QString> _lastError;
    QList<Trip> _shownTrips;
    QStringList _shownIds;
    DateTime _renderedAt;
    int _columns = 0;
    QHash<QString, QPointer<TripListCard>> _cards;

    QStackedWidget *_stack = nullptr;
    QWidget *_loading = nullptr;
    QWidget *_failure = nullptr;
    AppText *_failureMessage = nullptr;
    QScrollArea *_scroll = nullptr;
    AppPullToRefresh *_pull = nullptr;
    QWidget *_hero = nullptr;
    QWidget *_body = nullptr;
    QWidget *_controls = nullptr;
    AppTextField *_search = nullptr;
    AppSegmentedControl *_filters = nullptr;
    QWidget *_quickAccess = nullptr;
    AppText *_firstQuickLabel = nullptr;
    AppText *_sectionTitle = nullptr;
    AppText *_countBadge = nullptr;
    QStackedWidget *_tripsStack = nullptr;
    QWidget *_empty = nullptr;
    QWidget *_noResults = nullptr;
    AppText *_noResultsText = nullptr;
    QWidget *_clearSearch = nullptr;
    LazyRowColumn *_rows = nullptr;
    QWidget *_tip = nullptr;
    AppText *_tipText = nullptr;
};

} // namespace vevuvi
