#pragma once

#include <QObject>
#include <QPointer>

namespace vevuvi {

class AppGuideController;

// Hands one guide controller to the views of a page. The scope travels with the page's
// inputs (a host gives its scope to what it builds); views read the controller from it and
// listen to controllerChanged() to follow a replaced one.
class AppGuideScope : public QObject {
    Q_OBJECT

public:
    explicit AppGuideScope(AppGuideController *controller = nullptr, QObject *parent = nullptr);
    ~AppGuideScope() override;

    AppGuideController *controller() const { return _controller.data(); }
    // Announces controllerChanged() only when the instance differs.
    void setController(AppGuideController *controller);

    // The scope's controller, or null without a scope (or a controller).
    static AppGuideController *maybeOf(const AppGuideScope *scope);

Q_SIGNALS:
    void controllerChanged(AppGuideController *controller);

private:
    QPointer<AppGuideController> _controller;
};

} // namespace vevuvi
