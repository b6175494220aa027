/*
 * Shows a searchable list of help topics under a card that replays the main tour. Each change of
 * the search text makes render() rebuild the topic rows from AppGuideRegistry. A tap is queued
 * before it acts; starting a tour then closes the page first and sends the command through
 * AppGuideCommandBus on a later pass of the event loop. Since closing may destroy the page,
 * whatever is needed afterwards is copied beforehand. Topics without a guide open their help text
 * over the page, which stays open.
 */
#include "features/help_center/ui/pages/help_center_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/guide/app_context_help.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/guides/app_guide_command_bus.h"
#include "core/guides/app_guide_controller.h"
#include "core/guides/app_guide_registry.h"
#include "core/shared/spawn.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

void paintCard(QWidget *widget)
{
    const AppColorScheme &scheme = schemeOf(widget);
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half-pixel inset centres the 1 px outline on whole pixels and keeps it inside the
    // widget; without it half of the stroke would be cut off at the edges.
    path.addRoundedRect(QRectF(widget->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    painter.fillPath(path, scheme.surfaceContainerLow.value_or(scheme.surface));
    painter.setPen(QPen(scheme.outlineVariant, 1));
    painter.drawPath(path);
}

class Card final : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override { paintCard(this); }
};

// A topic: its help icon, title, two lines of description and what a tap does.
class TopicRow final : public QAbstractButton {
public:
    explicit TopicRow(const AppGuideTopic &topic)
    {
        setText(topic.title);
        setAccessibleName(topic.title);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(14, 12, 14, 12);
        row->setSpacing(12);
        auto *help = new AppIconView(u"help_outline_rounded"_s, 22);
        help->setColor(schemeOf(this).primary);
        row->addWidget(help, 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto *title = new AppText(topic.title, TypeRole::titleSmall);
        title->setMaxLines(1);
        texts->addWidget(title);
        auto *body = new AppText(topic.body, TypeRole::bodySmall);
        body->setMuted(true);
        body->setMaxLines(2);
        texts->addWidget(body);
        row->addLayout(texts, 1);
        // The same test on guideId decides in runTopic between replaying a tour and opening the
        // help text, so the icon and the action must change together.
        row->addWidget(new AppIconView(topic.guideId ? u"play_arrow_rounded"_s : u"open_in_new_rounded"_s, 20), 0,
                       Qt::AlignVCenter);
        // Lets taps on the icons and texts reach the row, which is the button. The loop has to
        // stay last: title and body become descendants of the row only when their layout is added
        // to it.
        for (QWidget *child : findChildren<QWidget *>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override { paintCard(this); }
};

// Runs `action` after the current frame, on the application (the page may be gone by then).
void afterFrame(std::function<void()> action)
{
    // A zero timer fires once control is back in the event loop. With the page as its context, the
    // call would be dropped when the page is deleted.
    QTimer::singleShot(0, qApp, std::move(action));
}

} // namespace

// The widgets in the initialiser list start without a parent and get one when they join a layout
// below.
HelpCenterPage::HelpCenterPage(AppGuideController *controller, bool ownsController, Navigation navigation,
                               QWidget *parent)
    : QWidget(parent),
      _controller(controller),
      _owns(ownsController),
      _navigation(std::move(navigation)),
      _search(new AppTextField),
      _mainSubtitle(new AppText(QString(), TypeRole::bodySmall)),
      _mainButton(new PrimaryButton(u"اجرا"_s)),
      _rows(new QVBoxLayout),
      _empty(new QWidget)
{
    setObjectName(u"helpCenterPage"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    CompactPageAppBarOptions bar;
    bar.subtitle = u"آشنایی با بخش‌های تارنل و اجرای دوباره راهنماها"_s;
    layout->addWidget(new CompactPageAppBar(u"راهنما و آموزش"_s, bar));

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(12);
    _search->setObjectName(u"helpSearch"_s);
    _search->setHint(u"دنبال چه چیزی می‌گردی؟"_s);
    _search->setPrefixIcon(u"search_rounded"_s);
    column->addWidget(_search);

    auto *tour = new Card;
    auto *tourRow = new QHBoxLayout(tour);
    tourRow->setContentsMargins(14, 12, 14, 12);
    tourRow->setSpacing(12);
    auto *compass = new AppIconView(u"explore_outlined"_s, 24);
    compass->setColor(schemeOf(this).primary);
    tourRow->addWidget(compass, 0, Qt::AlignVCenter);
    auto *tourTexts = new QVBoxLayout;
    tourTexts->setSpacing(2);
    tourTexts->addWidget(new AppText(u"راهنمای اصلی تارنل"_s, TypeRole::titleSmall));
    _mainSubtitle->setMuted(true);
    tourTexts->addWidget(_mainSubtitle);
    tourRow->addLayout(tourTexts, 1);
    _mainButton->setObjectName(u"helpMainTour"_s);
    // The member is a plain QAbstractButton, so the casts hold only as long as the initialiser
    // creates an AppButton type.
    static_cast<AppButton *>(_mainButton)->setIconName(u"replay_rounded"_s);
    static_cast<AppButton *>(_mainButton)->setFullWidth(false);
    // Closing may take the page down: the tap finishes first.
    static_cast<AppButton *>(_mainButton)->setAction([this] {
        // With the page as its context, the queued call is dropped if the page is deleted before
        // it runs.
        QMetaObject::invokeMethod(this, &HelpCenterPage::replayMainTour, Qt::QueuedConnection);
    });
    tourRow->addWidget(_mainButton, 0, Qt::AlignVCenter);
    column->addWidget(tour);

    column->addWidget(new AppText(u"راهنمای بخش‌ها"_s, TypeRole::titleMedium));
    _rows->setSpacing(8);
    column->addLayout(_rows);
    auto *emptyLayout = new QHBoxLayout(_empty);
    emptyLayout->setContentsMargins(0, 16, 0, 16);
    emptyLayout->addStretch(1);
    emptyLayout->addWidget(new AppIconView(u"search_off_rounded"_s, 22));
    auto *emptyText = new AppText(u"راهنمایی با این عبارت پیدا نشد."_s, TypeRole::bodyMedium);
    emptyText->setMuted(true);
    emptyLayout->addWidget(emptyText);
    emptyLayout->addStretch(1);
    column->addWidget(_empty);
    column->addStretch(1);

    auto *scroll = new QScrollArea;
    // The content follows the width of the viewport, so with the horizontal bar off the page
    // scrolls vertically only.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);

    connect(_search->lineEdit(), &QLineEdit::textChanged, this, &HelpCenterPage::render);
    // The first fill. It needs the search field, the rows layout and the empty message to be in
    // place.
    render();
}

HelpCenterPage::~HelpCenterPage()
{
    // The QPointer turns null if the controller was deleted elsewhere, which prevents a second
    // delete. Without ownership the controller is left alone.
    if (_owns && _controller)
        delete _controller.data();
}

QStringList HelpCenterPage::shownTopicIds() const
{
    QStringList ids;
    for (QAbstractButton *row : _topicRows)
        ids << row->property("topicId").toString();
    return ids;
}

// The row returned lives until the next render(), which deletes all rows; don't keep the pointer
// across a change of the search text. An id that the search has filtered out gives null.
QAbstractButton *HelpCenterPage::topicRow(const QString &topicId) const
{
    for (QAbstractButton *row : _topicRows) {
        if (row->property("topicId").toString() == topicId)
            return row;
    }
    return nullptr;
}

bool HelpCenterPage::isEmptyMessageShown() const
{
    // isVisibleTo looks at the state relative to the page, so the answer is right even while the
    // page itself isn't on screen.
    return _empty->isVisibleTo(this);
}

void HelpCenterPage::render()
{
    // Without a controller the tour counts as not completed and the introductory subtitle is
    // shown. The status is read again on each render.
    const bool completed =
        _controller
        && _controller->progressStore().read(AppGuideRegistry::mainTour()) == AppGuideProgressStatus::completed;
    _mainSubtitle->setText(
        completed
            ? u"قبلاً کامل شده؛ هر زمان بخواهی می‌توانی دوباره اجرا کنی."_s
            : u"پنج بخش اصلی برنامه را کوتاه و تصویری مرور کن."_s);
    // Deleting a row also takes it out of the layout. The list is cleared straight after, as its
    // pointers no longer lead anywhere.
    qDeleteAll(_topicRows);
    _topicRows.clear();
    const QList<const AppGuideTopic *> topics = AppGuideRegistry::searchTopics(_search->text());
    for (const AppGuideTopic *topic : topics) {
        auto *row = new TopicRow(*topic);
        // shownTopicIds and topicRow read the id back from this property, so the name must match
        // in all three places.
        row->setProperty("topicId", topic->id);
        row->setObjectName(u"helpTopic."_s + topic->id);
        const QString id = topic->id;
        // The action is queued so that the click handler returns before the page closes. It
        // carries the id and not the row, because the rows may have been rebuilt by then; an id
        // the registry doesn't know is ignored.
        connect(row, &QAbstractButton::clicked, this, [this, id] {
            QMetaObject::invokeMethod(
                this,
                [this, id] {
                    if (const AppGuideTopic *t = AppGuideRegistry::topicById(id))
                        runTopic(*t);
                },
                Qt::QueuedConnection);
        });
        _rows->addWidget(row);
        _topicRows << row;
    }
    _empty->setVisible(topics.isEmpty());
}

void HelpCenterPage::replayMainTour()
{
    if (_navigation.close)
        _navigation.close();
    // Captures nothing, so the page may already be gone when the command is sent.
    afterFrame([] { AppGuideCommandBus::replayMainTour(); });
}

void HelpCenterPage::runTopic(const AppGuideTopic &topic)
{
    if (!topic.guideId) {
        // There is no tour to run here, so the page isn't closed.
        spawnReported(showAppContextHelp(this, topic.id));
        return;
    }
    // Copies are taken before close(), because the members and perhaps the topic can't be relied
    // on after it.
    const QString guideId = *topic.guideId;
    const std::optional<QString> route = topic.route;
    const std::function<void(const QString &)> push = _navigation.pushRoute;
    if (_navigation.close)
        _navigation.close();
    // A topic with a route takes two passes: close now, push the route on the next pass, replay
    // the guide on the one after, which gives the new route a pass of the event loop before its
    // tour starts. If the route or the push callback is missing, the guide starts on the first
    // pass.
    afterFrame([guideId, route, push] {
        if (route && push) {
            push(*route);
            afterFrame([guideId] { AppGuideCommandBus::replayGuide(guideId); });
            return;
        }
        AppGuideCommandBus::replayGuide(guideId);
    });
}

} // namespace vevuvi
