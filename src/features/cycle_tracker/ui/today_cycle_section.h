#pragma once

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class TodaySections;
class CalculateCyclePrediction;
class ClockService;
class CycleObservedStatusResolver;
class CycleRepository;
struct CycleCardTexts;

struct TodayCycleSectionInputs {
    std::shared_ptr<CycleRepository> cycleRepository;
    // The cycle feature's calculators; null ones fall back to the feature's own defaults.
    std::shared_ptr<CalculateCyclePrediction> calculatePrediction;
    std::shared_ptr<CycleObservedStatusResolver> statusResolver;
    // "local-user" for the guest; a blank id reads the guest's data.
    QString userId;
    std::optional<QString> userGender;
    // Opens the cycle area; the task ends when that area is closed again.
    std::function<QCoro::Task<void>()> onOpenCycle;
    // Null: the system clock.
    std::shared_ptr<ClockService> clock;
};

// Today's cycle card: the cycle or pill day and the next period for the woman tracking her
// own cycle, a fixed card leading to the cycle area for everyone else and, after reading only
// the settings, for the owner while the tracker's lock is on.
class TodayCycleSection : public QWidget {
    Q_OBJECT

public:
    explicit TodayCycleSection(TodayCycleSectionInputs inputs, QWidget *parent = nullptr);
    ~TodayCycleSection() override;

    // Reloads unless the repository, the user id and the gender are the same as before.
    void setInputs(TodayCycleSectionInputs inputs);

private:
    void refresh();
    void open();
    void display(QWidget *content);
    void showCard(const CycleCardTexts &texts, bool owner);
    void showUnavailable();

    struct Private;
    std::unique_ptr<Private> d;
};

// Adds the cycle card to Today's summaries, shown while the cycle shows in today and the
// container has its records.
void addCycleTodaySection(TodaySections &sections);

} // namespace vevuvi
