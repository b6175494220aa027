#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;

namespace vevuvi {

class AppBackButton;
class AppNavigatorHandle;
class AppText;

struct CompactPageAppBarOptions {
    std::optional<QString> subtitle;
    // An AppIcons name shown in a badge before the title.
    std::optional<QString> icon;
    QList<QWidget *> actions;
    // Adds the page's context-help action after the actions ("topic.alarms" …).
    std::optional<QString> helpTopicId;
};

// The flat bar of most pages, 62 high (its toolbar 58): a back button while the page's
// navigator can go back, the optional icon badge, the title and subtitle on one line each,
// then the actions and the help action.
class CompactPageAppBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int preferredHeight = 62;
    static constexpr int toolbarHeight = 58;
    static constexpr int titleSpacing = 16;
    static constexpr int leadingWidth = 56;

    // Makes the help action of a topic.
    using HelpActionFactory = std::function<QWidget *(const QString &topicId)>;

    CompactPageAppBar(QString title, CompactPageAppBarOptions options = {}, QWidget *parent = nullptr);

    AppText *titleText() const noexcept { return _title; }
    AppText *subtitleText() const noexcept { return _subtitle; }
    QWidget *iconBadge() const noexcept { return _badge; }
    AppBackButton *backButton() const noexcept { return _back; }
    // Whether the back button is shown now.
    bool showsBackButton() const;
    // The actions in order, the help action last.
    QList<QWidget *> trailingWidgets() const { return _trailing; }
    QWidget *helpAction() const noexcept { return _help; }

    // Replaces how help actions are made (the context-help button by default).
    static void setHelpActionFactory(HelpActionFactory factory);
    static QWidget *makeHelpAction(const QString &topicId);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    void followNavigator();
    void refreshLeading();

    QWidget *_leading;
    AppBackButton *_back;
    QWidget *_badge = nullptr;
    AppText *_title;
    AppText *_subtitle = nullptr;
    QList<QWidget *> _trailing;
    QWidget *_help = nullptr;
    QPointer<AppNavigatorHandle> _navigator;
    QMetaObject::Connection _canPopConnection;
};

} // namespace vevuvi
