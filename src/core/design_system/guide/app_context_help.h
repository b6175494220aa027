#pragma once

#include "core/design_system/buttons/app_button.h"

#include <QString>
#include <QWidget>

#include <QCoroTask>

namespace vevuvi {

struct AppGuideTopic;

// What the user asked for when closing the help.
enum class ContextHelpLaunchAction { featureGuide, mainTour };

// The help of one topic: its title and text, the topic's tour button (when it has a tour)
// and the main tour button. Closes its surface with a ContextHelpLaunchAction, or dismisses
// it from the close button.
class ContextHelpContent : public QWidget {
    Q_OBJECT

public:
    ContextHelpContent(const AppGuideTopic &topic, bool inDialog, QWidget *parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
};

// Opens the help of `topicId` (nothing for an unknown id): a 390-wide panel at the end side
// of desktop windows, a bottom sheet on smaller ones. Completes once it has closed and, when
// a tour was asked for, after the request went out on the command bus (on the next turn).
QCoro::Task<void> showAppContextHelp(QWidget *context, QString topicId);

// The app-bar help button of a screen with a help topic.
class AppContextHelpAction : public AppButton {
    Q_OBJECT

public:
    explicit AppContextHelpAction(QString topicId, QWidget *parent = nullptr);
    const QString &topicId() const noexcept { return _topicId; }

private:
    QString _topicId;
};

} // namespace vevuvi
