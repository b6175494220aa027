#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class QBoxLayout;
class QScrollArea;

namespace vevuvi {

class AppButton;
class EnergyBloc;
class EnergyRecommendationCard;
class EnergyTimeline;

// The energy of now, the day's energy blocks and the tasks that fit the energy, on the shared
// EnergyBloc. Without a profile it offers only the setup.
class EnergyMapPage final : public QWidget {
    Q_OBJECT

public:
    struct Inputs {
        QString userId;
        std::function<void()> onOpenSetup;
        std::function<void()> onOpenCheckIn;
    };

    EnergyMapPage(Inputs inputs, std::shared_ptr<EnergyBloc> bloc, QWidget *parent = nullptr);
    ~EnergyMapPage() override;

    enum class View { loading, setup, map };
    View view() const noexcept { return _view; }
    // Whether the energy and task parts stand side by side.
    bool isSideBySide() const noexcept { return _sideBySide; }
    AppButton *setupButton() const noexcept { return _setup; }
    EnergyRecommendationCard *recommendationCard() const noexcept { return _card; }
    EnergyTimeline *timeline() const noexcept { return _timeline; }
    int listedTaskCount() const noexcept { return _taskCount; }
    QWidget *energyPart() const noexcept { return _energyPart; }
    QWidget *taskPart() const noexcept { return _taskPart; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();

    Inputs _inputs;
    std::shared_ptr<EnergyBloc> _bloc;
    QWidget *_body = nullptr;
    QBoxLayout *_bodyLayout = nullptr;
    View _view = View::loading;
    bool _sideBySide = false;
    AppButton *_setup = nullptr;
    EnergyRecommendationCard *_card = nullptr;
    EnergyTimeline *_timeline = nullptr;
    QWidget *_energyPart = nullptr;
    QWidget *_taskPart = nullptr;
    int _taskCount = 0;
};

} // namespace vevuvi
