#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QVBoxLayout;

namespace vevuvi {

class AppGuideController;
class AppText;
class AppTextField;
struct AppGuideTopic;

// The guided help in one place: a search over the help topics, the main tour's card and one
// row per topic that replays its tour or opens its help text.
class HelpCenterPage final : public QWidget {
    Q_OBJECT

public:
    struct Navigation {
        // Closes the help center (pops the root route, or closes the surface).
        std::function<void()> close;
        // Shows a topic's route before its tour.
        std::function<void(const QString &route)> pushRoute;
    };

    // With `ownsController` the page deletes the controller when it goes.
    HelpCenterPage(AppGuideController *controller, bool ownsController, Navigation navigation = {},
                   QWidget *parent = nullptr);
    ~HelpCenterPage() override;

    void setNavigation(Navigation navigation) { _navigation = std::move(navigation); }

    AppTextField *searchField() const noexcept { return _search; }
    AppText *mainTourSubtitle() const noexcept { return _mainSubtitle; }
    QAbstractButton *mainTourButton() const noexcept { return _mainButton; }
    // The ids of the topic rows shown, in order.
    QStringList shownTopicIds() const;
    QAbstractButton *topicRow(const QString &topicId) const;
    bool isEmptyMessageShown() const;

    void replayMainTour();
    void runTopic(const AppGuideTopic &topic);

private:
    void render();

    QPointer<AppGuideController> _controller;
    bool _owns;
    Navigation _navigation;
    AppTextField *_search;
    AppText *_mainSubtitle;
    QAbstractButton *_mainButton;
    QVBoxLayout *_rows;
    QList<QAbstractButton *> _topicRows;
    QWidget *_empty;
};

} // namespace vevuvi
