/*
 * Tests the guide host from the offer dialog to the end of a tour, together with the anchors, the
 * first-visit trigger and the bubble placement it relies on. Most tests build a page with
 * makeHost() and a chosen set of anchors, then move fake time or send a command on the bus, and
 * read the result from the controller, the overlay and the stored status. Which anchors exist
 * decides which steps can be shown, so the anchor lists are a main input of a test.
 */
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/guide/guide_anchor_views.h"
#include "core/design_system/motion/app_cross_fade_stack.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/typography/app_text.h"
#include "core/guides/app_guide_command_bus.h"
#include "guide_host_fixture.h"
#include "support/layout_request_counter.h"
#include "support/persian_text.h"
#include "support/widget_events.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi::testing {
namespace {

// Returned by reference because the tests compare its address with activeGuide().
const AppGuideDefinition &mainTour()
{
    return AppGuideRegistry::mainTour();
}
// The pointer is used without a check, so the registry has to know "tasks".
const AppGuideDefinition &tasksGuide()
{
    return *AppGuideRegistry::guideById(u"tasks"_s);
}

// Listed in step order: index 0 is "main.today" and index 2 "main.quick_add", which the step index
// checks below count on.
const QStringList mainAnchors{u"main.today"_s, u"main.program"_s, u"main.quick_add"_s, u"main.analytics"_s,
                              u"main.life"_s};
const QStringList tasksAnchors{u"tasks.views"_s, u"tasks.filters"_s, u"tasks.list"_s};

// Options of a host that offers the main tour and answers commands for both the main and the tasks
// guide.
AppGuideHostOptions shellOptions()
{
    AppGuideHostOptions options;
    options.offerMainTour = true;
    options.handledGuideIds = {u"main_shell"_s, u"tasks"_s};
    return options;
}

// Options of a page that offers its own guide on the first visit and handles that guide alone.
AppGuideHostOptions routeOptions(const QString &guideId)
{
    AppGuideHostOptions options;
    options.firstVisitGuideId = guideId;
    options.handledGuideIds = {guideId};
    return options;
}

// A failed assertion here leaves only this helper, and the calling test goes on. A missing button
// is thus reported without a null pointer being clicked.
void press(QWidget *button)
{
    ASSERT_NE(button, nullptr);
    clickWidget(button);
    QApplication::processEvents();
}

// A missing parent or text gives an empty string, so the caller's comparison fails instead of
// crashing.
QString textOf(const QWidget *parent, const QString &name)
{
    const auto *text = parent ? parent->findChild<AppText *>(name) : nullptr;
    return text ? text->text() : QString();
}

TEST_F(GuideHostTest, MainTourOffer_ComesAt450msAsAnInertDialogAndStarts)
{
    makeHost(shellOptions(), mainAnchors);
    // One millisecond short of the 450 ms delay; the next step reaches it exactly.
    advance(449ms);
    EXPECT_EQ(openSurface(), nullptr);
    advance(1ms);
    ASSERT_NE(openSurface(), nullptr);
    EXPECT_TRUE(host->isOfferOpen());
    // The run's single offer counts as used once the dialog is open, before the user has answered.
    EXPECT_TRUE(AppGuideController::offerConsumedThisRun());
    auto *dialog = inSurface<AppDialog>(u"guideOfferDialog"_s);
    ASSERT_NE(dialog, nullptr);
    EXPECT_PERSIAN_EQ(dialog->title(), u"تارنل را سریع بشناس"_s);

    // The barrier does not close it.
    clickWidget(openSurface()->barrier(), QPoint(2, 2));
    QApplication::processEvents();
    ASSERT_NE(openSurface(), nullptr);

    press(inSurface(u"guideOfferStart"_s));
    EXPECT_EQ(openSurface(), nullptr);
    EXPECT_FALSE(host->isOfferOpen());
    EXPECT_EQ(controller->activeGuide(), &mainTour());
    EXPECT_EQ(status(mainTour()), AppGuideProgressStatus::started);
    ASSERT_NE(overlay(), nullptr);
    // The overlay lies in the stack host as a layer and does not count as a modal, unlike what its
    // blocking of clicks might suggest.
    EXPECT_TRUE(stack->host()->layers().contains(overlay()));
    EXPECT_FALSE(stack->host()->hasModal());
}

TEST_F(GuideHostTest, OfferDialog_StopsLayingOutOnceShown)
{
    makeHost(shellOptions(), mainAnchors);
    advance(450ms);
    auto *dialog = inSurface<AppDialog>(u"guideOfferDialog"_s);
    ASSERT_NE(dialog, nullptr);
    // Ten turns let the layout work of opening finish, so that it is not counted below.
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    // Counts layout requests on the dialog, its parent and its action row over 20 idle turns.
    // Widgets that keep changing each other's size would go on asking for layout, and the count
    // would not stay at 0.
    testing::LayoutRequestCounter requests;
    requests.watch(dialog);
    requests.watch(dialog->parentWidget());
    requests.watch(dialog->actionRow());
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    EXPECT_EQ(requests.count, 0);
    press(inSurface(u"guideOfferLater"_s));
    EXPECT_EQ(openSurface(), nullptr);
}

// One answer to the offer: the button to press, the status stored afterwards and whether a tour is
// then running. A row without a button name closes the surface directly.
struct OutcomeCase {
    const char *name;
    const char *button;
    AppGuideProgressStatus stored;
    bool running;
};

class GuideOfferOutcomeTest : public GuideHostTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(GuideOfferOutcomeTest, Answer_DecidesWhatIsStored)
{
    const OutcomeCase &c = GetParam();
    makeHost(shellOptions(), mainAnchors);
    advance(450ms);
    ASSERT_NE(openSurface(), nullptr);
    if (QString::fromLatin1(c.button).isEmpty())
        openSurface()->dismiss(); // closed another way: later
    else
        press(inSurface(QString::fromLatin1(c.button)));
    EXPECT_EQ(status(mainTour()), c.stored);
    EXPECT_EQ(controller->activeGuide() != nullptr, c.running);
    // Whatever the answer, nothing else is offered in this run.
    EXPECT_FALSE(controller->canOfferMainTour());
    // The stored status alone cannot be what blocks further offers, since two of the rows leave it
    // at neverShown; the offer used up in this run has to count too.
    EXPECT_FALSE(controller->canAutoOfferGuide(tasksGuide()));
}

// The last argument names each test after its row, so a failure reads "later" or "never" and not a
// number.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, GuideOfferOutcomeTest,
    ::testing::Values(OutcomeCase{"start", "guideOfferStart", AppGuideProgressStatus::started, true},
                      OutcomeCase{"later", "guideOfferLater", AppGuideProgressStatus::neverShown, false},
                      OutcomeCase{"never", "guideOfferNever", AppGuideProgressStatus::dismissed, false},
                      OutcomeCase{"closed", "", AppGuideProgressStatus::neverShown, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(GuideHostTest, Offers_WaitForTheirRouteAndElements_ConsumingNothingOtherwise)
{
    makeHost(shellOptions(), mainAnchors);
    // A second route covers the host's page before the delay is over, so the offer comes due while
    // the page is not current.
    auto pushed = stack->push(std::make_unique<AppPageRoute>([] { return new QWidget; }));
    stack->finishTransitions();
    advance(450ms);
    EXPECT_EQ(openSurface(), nullptr);
    // An offer that could not be shown must not use up the run's single offer, or the user would
    // never see one.
    EXPECT_FALSE(AppGuideController::offerConsumedThisRun());
    EXPECT_TRUE(controller->canOfferMainTour());
    stack->pop();
    stack->finishTransitions();
    drain();
}

TEST_F(GuideHostTest, FeatureOffer_NeedsTheFirstElementOnScreen)
{
    // With the main tour already dealt with, the tasks guide is free to be offered.
    storeStatus(mainTour(), AppGuideProgressStatus::completed);
    // Only the second anchor of the guide exists. The offer needs the first, "tasks.views", so
    // nothing opens at 760 ms.
    makeHost(routeOptions(u"tasks"_s), {u"tasks.filters"_s});
    advance(760ms);
    EXPECT_EQ(openSurface(), nullptr);
    EXPECT_FALSE(AppGuideController::offerConsumedThisRun());

    // Asked again once the first element is there.
    auto *views = new QPushButton(u"views"_s);
    host->child()->layout()->addWidget(new AppGuideAnchor(u"tasks.views"_s, host->scope(), views));
    QApplication::processEvents();
    AppGuideCommandBus::offerGuide(u"habits"_s); // not this host's
    // The command brings the offer without another wait: no time is advanced before the dialog is
    // looked for.
    AppGuideCommandBus::offerGuide(u"tasks"_s);
    QApplication::processEvents();
    auto *dialog = inSurface<AppDialog>(u"guideOfferDialog"_s);
    ASSERT_NE(dialog, nullptr);
    EXPECT_PERSIAN_EQ(dialog->title(), u"راهنمای کارها"_s);
    EXPECT_TRUE(AppGuideController::offerConsumedThisRun());
    press(inSurface(u"guideOfferNever"_s));
    EXPECT_EQ(status(tasksGuide()), AppGuideProgressStatus::dismissed);
}

TEST_F(GuideHostTest, FeatureOffer_At760msAfterFirstShow)
{
    // Dismissed serves as well as completed here: either way the main tour no longer stands before
    // the feature offer.
    storeStatus(mainTour(), AppGuideProgressStatus::dismissed);
    makeHost(routeOptions(u"tasks"_s), tasksAnchors);
    advance(759ms);
    EXPECT_EQ(openSurface(), nullptr);
    advance(1ms);
    ASSERT_NE(inSurface(u"guideOfferStart"_s), nullptr);
    press(inSurface(u"guideOfferStart"_s));
    QApplication::processEvents(); // the prepare step's turn
    EXPECT_EQ(controller->activeGuide(), &tasksGuide());
}

TEST_F(GuideHostTest, Overlay_SwallowsTapsAndEscapeSkips)
{
    makeHost(shellOptions(), mainAnchors);
    controller->startMainTour();
    QApplication::processEvents();
    ASSERT_NE(overlay(), nullptr);
    auto *today = window->findChild<QPushButton *>(u"main.program"_s);
    const QPoint inWindow = today->mapTo(window.get(), today->rect().center());
    // Finds the topmost widget at the centre of the button. It has to be the overlay or a child of
    // it, otherwise a real click would reach the page.
    QWidget *under = window->childAt(inWindow);
    ASSERT_NE(under, nullptr);
    EXPECT_TRUE(under == overlay() || overlay()->isAncestorOf(under));
    clickWidget(under, under->mapFrom(window.get(), inWindow));
    EXPECT_EQ(contentClicks, 0);
    EXPECT_PERSIAN_EQ(overlay()->accessibleName(), u"راهنمای امروز"_s);

    // Escape counts as skipping: the tour ends and dismissed is stored, not completed.
    pressKey(overlay(), Qt::Key_Escape);
    EXPECT_EQ(controller->activeGuide(), nullptr);
    EXPECT_EQ(status(mainTour()), AppGuideProgressStatus::dismissed);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_TRUE(stack->host()->layers().isEmpty());
}

TEST_F(GuideHostTest, Bubble_ShowsStepControlsAndCounter)
{
    makeHost(shellOptions(), mainAnchors);
    controller->startMainTour();
    QApplication::processEvents();
    guide_detail::GuideBubble *bubble = overlay()->bubble();
    ASSERT_NE(bubble, nullptr);
    // The first step has nothing before it, so the bubble leaves the back button out altogether.
    EXPECT_EQ(bubble->findChild<QWidget *>(u"guidePrevious"_s), nullptr);
    EXPECT_PERSIAN_EQ(textOf(bubble, u"guideBubbleTitle"_s), u"امروز"_s);

    press(bubble->findChild<QWidget *>(u"guideNext"_s));
    press(overlay()->bubble()->findChild<QWidget *>(u"guideNext"_s));
    // The bubble is fetched anew after a step, because the overlay can put another one in its
    // place and the old pointer would be stale.
    bubble = overlay()->bubble();
    EXPECT_EQ(controller->activeStepIndex(), 2);
    // The counter starts at one: index 2 of five steps reads "3 of 5", in Persian digits.
    EXPECT_EQ(textOf(bubble, u"guideCounter"_s), u"۳ از ۵"_s);
    EXPECT_NE(bubble->findChild<QWidget *>(u"guidePrevious"_s), nullptr);
    EXPECT_PERSIAN_EQ(bubble->findChild<AppButton *>(u"guideNext"_s)->label(), u"بعدی"_s);

    press(bubble->findChild<QWidget *>(u"guidePrevious"_s));
    EXPECT_EQ(controller->activeStepIndex(), 1);
    // Three steps from index 1 lead to index 4, the last one, where the button changes from next
    // to finish.
    controller->next();
    controller->next();
    controller->next();
    QApplication::processEvents();
    EXPECT_PERSIAN_EQ(overlay()->bubble()->findChild<AppButton *>(u"guideNext"_s)->label(), u"تمام"_s);
    press(overlay()->bubble()->findChild<QWidget *>(u"guideNext"_s));
    EXPECT_EQ(status(mainTour()), AppGuideProgressStatus::completed);
    EXPECT_EQ(overlay(), nullptr);

    press(host->findChild<QWidget *>(u"main.life"_s));
    EXPECT_EQ(contentClicks, 1); // the content works again
}

TEST_F(GuideHostTest, UnmeasurableElement_IsSkippedAfter60Frames)
{
    makeHost(shellOptions(), {u"main.program"_s, u"main.quick_add"_s});
    // "main.today" is on screen but never gets a size.
    auto *today = new QWidget;
    // With a fixed size of zero the anchor counts as shown but offers no rectangle to point at,
    // which is a different case from a missing anchor.
    today->setFixedSize(0, 0);
    host->child()->layout()->addWidget(new AppGuideAnchor(u"main.today"_s, host->scope(), today));
    QApplication::processEvents();
    ASSERT_TRUE(isAnchorShown(controller->anchors(), u"main.today"_s));
    controller->startMainTour();
    QApplication::processEvents();
    EXPECT_EQ(controller->activeStepIndex(), 0);
    EXPECT_EQ(overlay()->target(), std::nullopt);
    // After 59 frames the overlay is still waiting for a size. One more frame makes 60 and moves
    // the tour to index 1, whose anchor can be measured.
    advance(59 * guide_detail::GuideOverlay::frame);
    EXPECT_EQ(controller->activeStepIndex(), 0);
    advance(guide_detail::GuideOverlay::frame);
    EXPECT_EQ(controller->activeStepIndex(), 1);
    ASSERT_TRUE(overlay()->target().has_value());
}

// Only steps 0 and 2 have anchors. Going forward leads from 0 to 2, going back from 2 to 0, and
// going on from 2 finds neither 3 nor 4, which completes the tour.
TEST_F(GuideHostTest, StepsWithoutElements_ArePassedOverTheWayTheTourGoes)
{
    makeHost(shellOptions(), {u"main.today"_s, u"main.quick_add"_s});
    controller->startMainTour();
    QApplication::processEvents();
    EXPECT_EQ(controller->activeStepIndex(), 0);
    controller->next(); // "main.program" is not there
    EXPECT_EQ(controller->activeStepIndex(), 2);
    EXPECT_EQ(overlay()->bubble()->anchorId(), u"main.quick_add"_s);
    controller->previous(); // backwards past it too
    EXPECT_EQ(controller->activeStepIndex(), 0);
    controller->next();
    controller->next(); // nothing is left after quick add: the tour is over
    EXPECT_EQ(controller->activeGuide(), nullptr);
    EXPECT_EQ(status(mainTour()), AppGuideProgressStatus::completed);

    // A tour none of whose elements are on screen ends as soon as it starts.
    controller->startGuide(tasksGuide());
    // With no anchor to show, neither a running guide nor an empty overlay layer may be left
    // behind.
    QApplication::processEvents();
    EXPECT_EQ(controller->activeGuide(), nullptr);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_TRUE(stack->host()->layers().isEmpty());
}

TEST_F(GuideHostTest, Spotlight_JumpsWithReducedMotionAndGlidesOtherwise)
{
    makeHost(shellOptions(), mainAnchors);
    controller->startMainTour();
    QApplication::processEvents();
    auto *today = window->findChild<QPushButton *>(u"main.today"_s);
    const QRectF todayRect(today->mapTo(window.get(), QPoint(0, 0)), today->size());
    ASSERT_EQ(overlay()->target(), todayRect);
    controller->next();
    // Under reduced motion the spotlight is at its goal right after next(), and no old bubble is
    // still fading out.
    EXPECT_EQ(overlay()->target(), overlay()->targetEnd());
    EXPECT_EQ(overlay()->bubbleStack()->leavingCount(), 0);

    // Has to change before next(), since the move that starts there is the one that must glide.
    AppMotionPolicy::setPlatformReduceMotion(false);
    controller->next();
    // targetEnd() is where the move will stop, while target() is where the spotlight is now. The
    // two differ after 160 ms and agree after 160 + 200 = 360 ms.
    const std::optional<QRectF> end = overlay()->targetEnd();
    ASSERT_TRUE(end.has_value());
    EXPECT_NE(overlay()->target(), end);
    EXPECT_EQ(overlay()->bubbleStack()->leavingCount(), 1);
    advance(160ms);
    EXPECT_NE(overlay()->target(), end);
    advance(200ms);
    EXPECT_EQ(overlay()->target(), end);
}

TEST_F(GuideHostTest, Replay_WaitsUntilTheRouteIsCurrentAndResetsProgress)
{
    makeHost(shellOptions(), mainAnchors);
    // A finished tour is stored so that the later check for started proves that the replay reset
    // it.
    storeStatus(mainTour(), AppGuideProgressStatus::completed);
    auto pushed = stack->push(std::make_unique<AppPageRoute>([] { return new QWidget; }));
    stack->finishTransitions();
    AppGuideCommandBus::replayMainTour();
    QApplication::processEvents();
    // 50 frames stay below the limit of 90, so the request is still waiting when the covering page
    // goes.
    advance(50 * AppGuideHost::frame);
    EXPECT_EQ(controller->activeGuide(), nullptr);
    stack->pop();
    stack->finishTransitions();
    advance(AppGuideHost::frame);
    QApplication::processEvents(); // the prepare step's turn
    EXPECT_EQ(controller->activeGuide(), &mainTour());
    EXPECT_EQ(status(mainTour()), AppGuideProgressStatus::started);
    // Ends the running tour, so that the null check at the end speaks for the second request
    // alone.
    controller->skip();

    // A page that stays on top for more than 90 frames drops the request.
    auto again = stack->push(std::make_unique<AppPageRoute>([] { return new QWidget; }));
    stack->finishTransitions();
    AppGuideCommandBus::replayGuide(u"tasks"_s);
    AppGuideCommandBus::replayGuide(u"life"_s); // not handled here
    QApplication::processEvents();
    // With 91 frames the limit of 90 is passed, so uncovering the page afterwards no longer starts
    // anything.
    advance(91 * AppGuideHost::frame);
    stack->pop();
    stack->finishTransitions();
    drain();
    EXPECT_EQ(controller->activeGuide(), nullptr);
}

TEST_F(GuideHostTest, Prepare_RunsBeforeAFeatureTourStarts)
{
    AppGuideHostOptions options = shellOptions();
    QStringList prepared;
    // The lambda is a coroutine that holds prepared by reference and takes the guide by reference.
    // It uses both before any point where it could be suspended, so neither reference has to
    // outlast the call.
    options.prepare = [&prepared](const AppGuideDefinition &guide) -> QCoro::Task<void> {
        prepared.append(guide.id);
        co_return;
    };
    makeHost(std::move(options), tasksAnchors);
    AppGuideCommandBus::replayGuide(u"tasks"_s);
    QApplication::processEvents();
    // A second turn, because the tour starts only after the prepare step has finished.
    QApplication::processEvents();
    EXPECT_EQ(prepared, QStringList{u"tasks"_s});
    EXPECT_EQ(controller->activeGuide(), &tasksGuide());
}

TEST_F(GuideHostTest, OwnedController_GoesWithTheHost)
{
    AppGuideHostOptions options = routeOptions(u"tasks"_s);
    options.ownsController = true;
    makeHost(std::move(options), tasksAnchors);
    // Replacing the root removes the page with the host, and isNull() turning true shows that the
    // controller was deleted with it.
    stack->setRoot(new QWidget);
    EXPECT_TRUE(controller.isNull());
}

TEST_F(GuideHostTest, Anchor_FollowsItsScopeAndId)
{
    makeHost(shellOptions(), {});
    auto *button = new QPushButton;
    auto *anchor = new AppGuideAnchor(u"a.b"_s, host->scope(), button);
    host->child()->layout()->addWidget(anchor);
    QApplication::processEvents();
    // The registry gives the wrapped button and not the anchor widget around it.
    EXPECT_EQ(liveAnchorViews(controller->anchors(), u"a.b"_s), QList<QWidget *>{button});
    // Changing the id has to take the old entry away as well as add the new one, or a guide could
    // point at a name that no longer applies.
    anchor->setAnchorId(u"a.c"_s);
    EXPECT_FALSE(isAnchorShown(controller->anchors(), u"a.b"_s));
    EXPECT_TRUE(isAnchorShown(controller->anchors(), u"a.c"_s));

    AppGuideController other(QString(), store.get());
    // The scope now leads to another controller, so the anchor must leave the first registry and
    // enter the second without being rebuilt.
    host->setController(&other);
    EXPECT_FALSE(isAnchorShown(controller->anchors(), u"a.c"_s));
    EXPECT_TRUE(isAnchorShown(other.anchors(), u"a.c"_s));
    delete anchor;
    EXPECT_TRUE(other.anchors().anchorIds().isEmpty());
    // other is a local object and dies at the end of the test, so the host must not go on pointing
    // at it.
    host->setController(controller);
}

TEST_F(GuideHostTest, FirstVisitTrigger_AsksAfter720msOnlyOnce)
{
    makeHost(AppGuideHostOptions{}, {});
    std::vector<AppGuideFeatureRequest> requests;
    auto listening = AppGuideCommandBus::featureStream().listen(
        [&](const AppGuideFeatureRequest &request) { requests.push_back(request); });
    auto *trigger = new AppGuideFirstVisitTrigger(u"habits"_s, host->scope(), new QWidget, timers);
    host->child()->layout()->addWidget(trigger);
    QApplication::processEvents();
    EXPECT_TRUE(trigger->isScheduled());
    // 719 + 1 = 720 ms. The trigger sends an offer request on the bus and does not open a dialog
    // by itself.
    advance(719ms);
    EXPECT_TRUE(requests.empty());
    advance(1ms);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], (AppGuideFeatureRequest{AppGuideFeatureRequestKind::offer, u"habits"_s}));
    // Hiding and showing again counts as the same visit, so even two more seconds bring no second
    // request.
    trigger->hide();
    trigger->show();
    advance(2s);
    EXPECT_EQ(requests.size(), 1u);

    // Without a controller in its scope it waits.
    AppGuideScope empty;
    auto *idle = new AppGuideFirstVisitTrigger(u"habits"_s, &empty, new QWidget, timers);
    host->child()->layout()->addWidget(idle);
    QApplication::processEvents();
    EXPECT_FALSE(idle->isScheduled());
    // The trigger holds the address of the local scope, so it has to go before the scope does.
    delete idle;
}

TEST(GuideBubblePlacement, KeepsBesideTheTargetAndInsideTheWindow)
{
    using guide_detail::placeBubble;
    const QSize window(800, 900);
    // Width: W - 32 within 260..380.
    EXPECT_EQ(placeBubble(window, std::nullopt).width, 380);
    EXPECT_EQ(placeBubble(QSize(300, 900), std::nullopt).width, 268);
    EXPECT_EQ(placeBubble(QSize(200, 900), std::nullopt).width, 260);

    struct Case {
        const char *name;
        QSize size;
        std::optional<QRectF> target;
        // Height of a strip at the top that the bubble has to stay below: with 30, the row that
        // uses it expects y = 42.
        int topInset;
        QPoint topLeft;
    };
    // Sideways the bubble is centred on the target but stays 16 from the window's edges. In the
    // second row the target's centre is 200, and 200 - 190 = 10 becomes 16; in the fifth, 650 -
    // 190 = 460 becomes 800 - 380 - 16 = 404. In the last row the bubble is 260 wide in a window
    // of 280, too tight for that margin, so it sits at (280 - 260) / 2 = 10. Below a target the
    // gap is 16: 40 + 40 + 16 = 96.
    const Case cases[] = {
        {"no target: low centre", window, std::nullopt, 0, {210, 710}},
        {"low target: above", window, QRectF(100, 700, 200, 60), 0, {16, 526}},
        {"high target: below", window, QRectF(500, 40, 100, 40), 0, {360, 96}},
        {"low but no room above", QSize(800, 300), QRectF(100, 200, 100, 60), 0, {16, 122}},
        {"never above the inset", QSize(800, 200), QRectF(600, 10, 100, 40), 30, {404, 42}},
        {"narrow window: centred", QSize(280, 900), QRectF(200, 40, 60, 40), 0, {10, 96}},
    };
    for (const Case &c : cases) {
        const auto place = placeBubble(c.size, c.target, c.topInset);
        EXPECT_EQ(place.topLeft, c.topLeft) << c.name;
    }
    // The index counts from zero and the total does not, so 2 of 5 is shown as 3 of 5. The second
    // case checks numbers with two digits.
    EXPECT_EQ(guide_detail::stepCounterText(2, 5), u"۳ از ۵"_s);
    EXPECT_EQ(guide_detail::stepCounterText(9, 12), u"۱۰ از ۱۲"_s);
}

} // namespace
} // namespace vevuvi::testing
