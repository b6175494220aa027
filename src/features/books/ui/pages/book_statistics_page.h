#pragma once

#include "features/books/domain/book_reading_statistics.h"
#include "features/books/presentation/books_machine_ports.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace vevuvi {

class AppAnimatedBar;
class AppPullToRefresh;
class BookCoverImages;

// The reading statistics of the whole library: this month, this week day by day, the last six
// Persian months, the books finished lately and one calm sentence. Every figure comes from the
// insights machine; a later failed load keeps the last figures.
class BookStatisticsPage final : public QWidget {
    Q_OBJECT

public:
    enum class View { nothing, loading, failure, content };

    explicit BookStatisticsPage(std::shared_ptr<BookInsightsBlocPort> insights,
                                std::shared_ptr<BookCoverImages> covers = {}, QWidget *parent = nullptr);
    ~BookStatisticsPage() override;

    static QString gentleMessage(const BookReadingStatistics &statistics);
    // Two columns below 680, else one row of four.
    static int metricColumns(double width);
    // 5 + 92 × pages / scale, the scale at least 1.
    static double weekBarHeight(int pages, int scale);
    // The keys under which a day's and a month's bar keep what they show across new figures.
    static QString weekBarKey(const DateTime &dayStart);
    static QString monthBarKey(const DateTime &monthStart);
    // What the bar of `key` shows now: a day's height in pixels, a month's share; -1 for none.
    double shownBar(const QString &key) const;
    // The letter of the day's weekday: "ش" for Saturday … "ج" for Friday.
    static QString dayLetter(const DateTime &day);
    static QString monthName(const DateTime &monthStart);

    View view() const;
    // The shown texts of the summary, the four metric values and labels, the weekly and monthly
    // figures, the finished books' rows and the sentence.
    QStringList heroLines() const;
    QStringList metricTexts() const;
    QStringList weekTexts() const;
    QStringList monthTexts() const;
    QStringList completedTexts() const;
    QString sentence() const;
    int shownMetricColumns() const noexcept { return _metricColumns; }

    // What the pull and the retry do.
    QCoro::Task<void> refresh();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();
    void fill(const BookReadingStatistics &statistics);
    // The cards fill() lays out, in order; each keeps the texts it shows.
    void addHeroCard(const BookReadingStatistics &s);
    void addMetricCards(const BookReadingStatistics &s);
    void addWeekCard(const BookReadingStatistics &s);
    void addMonthsCard(const BookReadingStatistics &s);
    void addCompletedCard(const BookReadingStatistics &s);
    void addGentleCard(const BookReadingStatistics &s);
    void layoutMetrics();

    std::shared_ptr<BookInsightsBlocPort> _insights;
    std::shared_ptr<BookCoverImages> _covers;
    std::optional<BookReadingStatistics> _shown;
    // The bars' shown heights (week, in pixels) and shares (month) by key, kept across fills.
    QHash<QString, double> _barShown;
    QHash<QString, QPointer<AppAnimatedBar>> _monthBars;
    int _metricColumns = 0;

    QStackedWidget *_stack = nullptr;
    QWidget *_nothing = nullptr;
    QWidget *_loading = nullptr;
    QWidget *_failureHolder = nullptr;
    QWidget *_failure = nullptr;
    QScrollArea *_scroll = nullptr;
    QWidget *_content = nullptr;
    QVBoxLayout *_cards = nullptr;
    AppPullToRefresh *_pull = nullptr;
    QWidget *_metrics = nullptr;
    QList<QWidget *> _metricCards;
    QStringList _hero;
    QStringList _metricTexts;
    QStringList _week;
    QStringList _months;
    QStringList _completed;
    QString _sentence;
};

} // namespace vevuvi
