#pragma once

#include "features/focus_timer/domain/focus_session.h"
#include "features/focus_timer/domain/focus_statistics.h"

#include <QList>
#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace vevuvi {

class AppText;
class ClockService;
class FocusBloc;

// Six measures, the quality score and the timeline of one session.
class FocusSessionDetailSheet final : public QWidget {
    Q_OBJECT

public:
    FocusSessionDetailSheet(FocusSession session, DateTime now, QWidget *parent = nullptr);

    // Label and value of each measure, in order.
    QList<std::pair<QString, QString>> metrics() const { return _metrics; }
    // Text of each timeline row, oldest first.
    QStringList timelineTexts() const { return _timeline; }

private:
    QList<std::pair<QString, QString>> _metrics;
    QStringList _timeline;
};

// Every recorded session of the shared FocusBloc with the all-time figures, the last seven days'
// chart, the quality card and the list (a table on large windows, cards on small ones). Reads only.
class FocusHistoryPage final : public QWidget {
    Q_OBJECT

public:
    FocusHistoryPage(std::shared_ptr<FocusBloc> bloc, std::shared_ptr<ClockService> clock, QWidget *parent = nullptr);
    ~FocusHistoryPage() override;

    bool isLarge() const noexcept { return _large; }
    // The four figures' values: sessions, focus, average, streak.
    QStringList statisticValues() const { return _statValues; }
    QString efficiencyPercentText() const { return _efficiencyPercent; }
    QString adviceText() const { return _advice; }
    QList<double> chartValues() const { return _chartValues; }
    // The rows of the table (large) or the tiles' lines (small), in list order.
    QList<QStringList> sessionRows() const { return _rows; }
    bool showsEmptyList() const noexcept { return _empty; }
    // Opens the details of the session at `index` of the list.
    void openDetails(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();
    QWidget *statisticsCard(const FocusStatistics &statistics);
    QWidget *chartCard(const QList<FocusSession> &sessions, const DateTime &now);
    QWidget *efficiencyCard(const QList<FocusSession> &sessions, const DateTime &now);
    QWidget *sessionTable(const QList<FocusSession> &sessions, const DateTime &now);
    QWidget *sessionTiles(const QList<FocusSession> &sessions, const DateTime &now);

    std::shared_ptr<FocusBloc> _bloc;
    std::shared_ptr<ClockService> _clock;
    QWidget *_content = nullptr;
    QVBoxLayout *_column = nullptr;
    bool _large = false;
    bool _rendered = false;
    QList<FocusSession> _sessions;
    QStringList _statValues;
    QString _efficiencyPercent;
    QString _advice;
    QList<double> _chartValues;
    QList<QStringList> _rows;
    bool _empty = false;
};

} // namespace vevuvi
