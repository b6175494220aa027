#pragma once

#include "features/fitness/presentation/fitness_analytics_bloc.h"
#include "features/fitness/ui/widgets/fitness_trend_chart.h"

#include <QWidget>

#include <memory>

namespace vevuvi {

class FitnessRangeChips;

// The chart series of the analytics: the range's days cut in order into at most nine buckets of
// ceil(days / 9) days, each the sum of its days' values, labelled with its last day's short date.
struct FitnessAnalyticsSeries {
    QList<double> values;
    QStringList labels;
};
FitnessAnalyticsSeries fitnessAnalyticsSeries(const QList<DailyFitnessMetric> &days,
                                              const std::function<double(const DailyFitnessMetric &)> &value);

// The words of a correlation card: "+0.20", "هم‌جهت • ۲۰ روز مشترک".
QString fitnessCorrelationCoefficientText(double r);
QString fitnessCorrelationDirection(double r);

// "/life/fitness/analytics": the range chips, the descriptive notice, then the report's overview
// cards, its trend charts, the life connections, the exercise progress and the personal records;
// or the loading, error and no-data views.
class FitnessAnalyticsPage final : public QWidget {
    Q_OBJECT

public:
    explicit FitnessAnalyticsPage(std::shared_ptr<FitnessAnalyticsBloc> analytics, QWidget *parent = nullptr);
    ~FitnessAnalyticsPage() override;

    enum class Body { loading, failure, empty, content };
    Body body() const noexcept { return _body; }
    FitnessRangeChips *rangeChips() const noexcept { return _chips; }
    QWidget *content() const noexcept { return _content; }
    // The overview cards' values and labels in order ("۴۳٪", "پیوستگی ثبت‌شده").
    QList<QPair<QString, QString>> overviewCards() const { return _overview; }
    QList<FitnessTrendChart *> charts() const;
    int contentBuilds() const noexcept { return _builds; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void render(const FitnessAnalyticsState &state);
    QWidget *buildContent(const FitnessAnalyticsState &state);
    QWidget *buildLifeSection(const FitnessLifeAnalyticsSnapshot &snapshot);
    QWidget *buildExerciseSection(const FitnessAnalyticsState &state);
    QWidget *buildRecordsSection(const FitnessAnalyticsReport &report);
    void placeOverview(int width);

    std::shared_ptr<FitnessAnalyticsBloc> _analytics;
    Body _body = Body::empty;
    int _builds = 0;
    bool _built = false;
    FitnessRangeChips *_chips;
    QWidget *_holder;
    QWidget *_content = nullptr;
    QWidget *_overviewGrid = nullptr;
    QList<QWidget *> _overviewCards;
    QList<QPair<QString, QString>> _overview;
    int _overviewColumns = 0;
};

} // namespace vevuvi
