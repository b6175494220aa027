#pragma once

#include "core/shared/broadcast.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace vevuvi {

class AppText;
class AppUpdateController;

// The banner of an optional update above the today page: the title, the version and the first
// note, a close button and the compact download control. It takes no space unless the
// controller offers an optional build the user has not dismissed.
class AppUpdateBanner final : public QWidget {
    Q_OBJECT

public:
    explicit AppUpdateBanner(std::shared_ptr<AppUpdateController> controller, QWidget *parent = nullptr);
    ~AppUpdateBanner() override;

    bool isShowing() const;
    QString title() const;
    QString line() const;
    // Opens the details sheet of the answer shown.
    void openDetails();
    void dismiss();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();

    std::shared_ptr<AppUpdateController> _controller;
    Subscription _changes;
    QPointer<QWidget> _content;
    AppText *_title = nullptr;
    AppText *_line = nullptr;
};

} // namespace vevuvi
