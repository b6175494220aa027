#pragma once

#include "core/shared/enum_names.h"
#include "features/analytics/domain/life_daily_snapshot.h"
#include "features/analytics/domain/life_trend_buckets.h"
#include "features/analytics/domain/trend_report_period.h"

#include <QList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QGridLayout;

namespace vevuvi {

class AppSelectionChip;
class AppText;
class LifeColumnFlowLayout;

enum class LifeChartSection { work, movement, wellbeing, body };

constexpr auto enumNameTable(LifeChartSection)
{
    return enumNames(u"work", u"movement", u"wellbeing", u"body");
}

// The section a feature connection opens on; any other id, or none, opens the work section.
LifeChartSection lifeChartSectionFor(const std::optional<QString> &connectionId);

// The mean of the last three recorded buckets at each recorded bucket; unrecorded buckets keep 0
// and false, however many lie between.
LifeTrendSeries lifeMovingAverage(const QList<double> &values, const QList<bool> &present);

// The cards of a section: two columns (each (width − 14) / 2) from 1040 pixels of the given
// width, else one, 14 apart.
class LifeChartGrid : public QWidget {
    Q_OBJECT
public:
    explicit LifeChartGrid(QWidget *parent = nullptr);
    void addCard(QWidget *card);
    int columnsAt(int width) const { return width >= 1040 ? 2 : 1; }

private:
    LifeColumnFlowLayout *_flow;
};

// The range as charts in four life sections; one action: choosing a section. Only the section
// shown is built and kept up to date; the others are brought up to date when chosen.
class LifeTrendChartGallery : public QWidget {
    Q_OBJECT
public:
    explicit LifeTrendChartGallery(QWidget *parent = nullptr);
    ~LifeTrendChartGallery() override;

    // A connection id that differs from the last one resets the section to its own.
    void setData(QList<LifeDailySnapshot> snapshots, TrendReportPeriod period,
                 std::optional<QString> focusConnectionId);
    void setSection(LifeChartSection section);
    LifeChartSection section() const noexcept { return _section; }

    QString periodBadgeText() const;
    QString descriptionText() const;
    bool badgeBesideTexts() const noexcept { return _badgeBeside; }
    QList<AppSelectionChip *> chips() const { return _chips; }
    // The widget of the chosen section: a grid, or for wellbeing the strip above its grid.
    QWidget *sectionWidget() const;
    // The chart cards of the chosen section, in order (the wellbeing strip not included).
    QList<QWidget *> sectionCards() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct SectionView;
    struct SectionBuild;
    void showSection();
    void placeHeader(int width);
    std::unique_ptr<SectionView> buildSection(LifeChartSection section);
    void buildWorkSection(SectionBuild &build);
    void buildMovementSection(SectionBuild &build);
    void buildWellbeingSection(SectionBuild &build);
    void buildBodySection(SectionBuild &build);

    QList<LifeDailySnapshot> _snapshots;
    TrendReportPeriod _period = TrendReportPeriod::weekly;
    LifeTrendBuckets _buckets;
    std::optional<QString> _focusConnectionId;
    bool _hasData = false;
    LifeChartSection _section = LifeChartSection::work;
    int _generation = 0;

    QGridLayout *_headerGrid;
    QWidget *_headerTexts;
    QWidget *_badge;
    bool _badgeBeside = true;
    QList<AppSelectionChip *> _chips;
    AppText *_description;
    QWidget *_content;
    std::array<std::unique_ptr<SectionView>, 4> _sections;
};

} // namespace vevuvi
