// The walk history and detail pages over walks written into a temporary store, the walks route,
// the share card image and the composer saving it through a scripted save dialog.
#include "features/fitness/ui/register_fitness_pages.h"
#include "features/fitness/ui/walking/fitness_walking_page.h"
#include "features/fitness/ui/walking/walking_pages.h"
#include "features/fitness/ui/walking/walking_share_card.h"
#include "features/fitness/ui/walking/walking_share_sheet.h"

#include "core/build_constants/build_constants.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/layout/lazy_row_column.h"
#include "core/design_system/motion/app_haptics.h"
#include "core/design_system/theme/app_theme.h"
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "features/fitness/data/datasources/vorrel_fitness_local_data_source.h"
#include "features/fitness/data/repositories/fitness_repository_impl.h"
#include "features/fitness/domain/usecases/delete_walking_session.h"
#include "features/fitness/domain/usecases/get_walking_sessions.h"

#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_uuid_service.h"
#include "support/fitness_repository_stub.h"
#include "support/page_registry_fixture.h"
#include "support/row_lines.h"
#include "support/store_scope_fixture.h"
#include "support/wait_for.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Drives the walk history, share card, share composer, live walk page and walks route, and checks
// the text, pixels, files and bloc state they end up with. This helper supplies the walk that the
// card, composer and store tests start from, with or without a route. The store tests run a real
// repository over a database, while the live tests put a scripted recorder under a real
// coordinator and the route test fills the container with stubs. Blocs answer through the event
// loop, so a test adds an event, pumps until the state has settled, and only then looks at the
// page. Feedback, haptics and the theme are shared by the whole process, so tests that change them
// put them back.
WalkingSession sharedWalk(bool withRoute)
{
    const DateTime start = DateTime::local(2025, 3, 15, 7, 5);
    // The ids differ so that both variants can be stored side by side. Active time is 42 minutes
    // of the 45 between start and end, which keeps the two durations distinguishable.
    WalkingSession walk{.id = withRoute ? u"w-route"_s : u"w-plain"_s,
                        .userId = u"u1"_s,
                        .startedAt = start,
                        .endedAt = start.add(45min),
                        .activeDuration = 42min,
                        .steps = 5400,
                        .distanceMeters = 3600,
                        .createdAt = start,
                        .updatedAt = start};
    if (withRoute) {
        // Six points, five minutes apart, run from 07:05 to 07:30. Latitude climbs from 35.700 to
        // 35.705 while longitude cycles through 51.400, 51.4015 and 51.403, so the line has bends
        // instead of being straight.
        for (int i = 0; i < 6; ++i)
            walk.route.append(WalkingRoutePoint{.latitude = 35.70 + 0.001 * i,
                                                .longitude = 51.40 + 0.0015 * (i % 3),
                                                .recordedAt = start.add(std::chrono::minutes(5 * i)),
                                                .accuracyMeters = 5});
    }
    return walk;
}

// Compares red, green and blue with a tolerance of 2 each, because painting a gradient can round a
// channel. A red of 10 matches 12 but not 13, and alpha is ignored.
bool near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2
           && std::abs(a.blue() - b.blue()) <= 2;
}

// A history card's pills read from the start edge, the right one in right-to-left, on every line
// they wrap to.
TEST(WalkingHistoryCardTest, PillsReadFromTheRightEdgeOnEveryLine)
{
    // The card is built with the routed walk, so the route pill is among those laid out.
    WalkingHistoryCard card(sharedWalk(true), {});
    card.setLayoutDirection(Qt::RightToLeft);
    card.show();
    // The same card is laid out narrow and then wide, so the rule is checked for different
    // wrappings of the same pills.
    for (const int width : {260, 900}) {
        card.resize(width, 300);
        // The resize reaches the row's layout through the event loop, so the gaps are measured
        // only after some turns.
        testing::pumpTurns();
        const auto *row = card.findChild<WrappingRow *>();
        ASSERT_NE(row, nullptr);
        const QList<int> gaps = testing::lineStartGaps(row);
        // An empty list would equal the empty expected list below and pass without measuring
        // anything.
        ASSERT_FALSE(gaps.isEmpty());
        // The expected list has one zero for each measured line: three lines must give 0, 0, 0. A
        // single indented line fails the comparison and the width is printed.
        EXPECT_EQ(gaps, QList<int>(gaps.size(), 0)) << width;
    }
}

TEST(WalkShareCardTest, TheImageIs1080By1920WithThePalettesCornersInEveryStyleAndTone)
{
    // Three styles, two tones and two route variants give twelve rendered images.
    for (const WalkingShareStyle style :
         {WalkingShareStyle::minimal, WalkingShareStyle::mapFocus, WalkingShareStyle::poster}) {
        for (const WalkingShareTone tone : {WalkingShareTone::light, WalkingShareTone::dark}) {
            for (const bool route : {true, false}) {
                const QImage image =
                    WalkingShareCard::render(sharedWalk(route), WalkingShareLanguage::persian, style, tone);
                // Fatal on purpose: the corner pixels read below exist only at this size, (1079,
                // 1919) being the last one of a 1080 by 1920 image.
                ASSERT_EQ(image.size(), QSize(1080, 1920));
                // The expected colours come from the card itself, so a palette change needs no
                // edit here. What is checked is that the first colour lands at the top left and
                // the second at the bottom right.
                const auto [first, second] = WalkingShareCard::gradientColors(style, tone);
                EXPECT_TRUE(near(image.pixelColor(0, 0), first)) << int(style) << int(tone);
                // The map style's glow band lies over the bottom corners.
                if (style != WalkingShareStyle::mapFocus) {
                    EXPECT_TRUE(near(image.pixelColor(1079, 1919), second)) << int(style) << int(tone);
                }
            }
        }
    }
    // The same 5400 steps are grouped with a comma in English but written without a separator in
    // Persian digits.
    EXPECT_EQ(WalkingShareCard::stepsText(sharedWalk(false), WalkingShareLanguage::english), u"5,400"_s);
    EXPECT_EQ(WalkingShareCard::stepsText(sharedWalk(false), WalkingShareLanguage::persian), u"۵۴۰۰"_s);
}

class WalkComposerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The composer takes its initial tone from the process-wide theme, so each test starts
        // from a known light one.
        AppTheme::apply(buildAppTheme(AppPalette::vevuviTeal, Brightness::light));
        // Drops a controller left by another test. The tests read controller() afterwards without
        // setting one, so they rely on it still returning a usable object after this reset.
        AppFeedback::setController(nullptr);
    }
    void TearDown() override
    {
        // TearDown also runs when a fatal assertion ends the test early, so a dark theme cannot
        // leak into the next test.
        AppTheme::apply(buildAppTheme(AppPalette::vevuviTeal, Brightness::light));
        AppFeedback::dismiss();
    }
    QString shown() const { return AppFeedback::controller()->visibleItem().message; }

    // The directory and the images saved in it are removed when the fixture is destroyed.
    QTemporaryDir folder;
    // What the scripted save dialog returns: a path to save to, or nothing for a cancelled dialog.
    // It is read at the moment of the call, so a test can change it between two shares.
    std::optional<QString> answer;
    int asked = 0;
    // The callback captures the fixture and touches the answer and the counter. Both are declared
    // before the service, so they are constructed earlier and destroyed later than it.
    std::shared_ptr<WalkingImageShareService> service = std::make_shared<WalkingImageShareService>(
        [this](QWidget *, const QString &proposed) -> std::optional<QString> {
            ++asked;
            // The proposed name carries the walk's start date, 15 March 2025. Only the ending is
            // compared, so a folder may come before it.
            EXPECT_TRUE(proposed.endsWith(u"walk-2025-03-15.png"_s)) << proposed.toStdString();
            return answer;
        });
};

TEST_F(WalkComposerTest, ADarkThemePreselectsDarkUntilAToneIsChosen)
{
    // Applied before the composer is built, so that the tone it starts with is the one under test.
    AppTheme::apply(buildAppTheme(AppPalette::vevuviTeal, Brightness::dark));
    WalkingShareComposer composer(sharedWalk(true), service);
    EXPECT_EQ(composer.effectiveTone(), WalkingShareTone::dark);
    EXPECT_EQ(composer.preview()->tone(), WalkingShareTone::dark);
    AppTheme::apply(buildAppTheme(AppPalette::vevuviTeal, Brightness::light));
    // No tone has been chosen yet, so the existing preview follows the theme change without being
    // rebuilt by the test.
    EXPECT_EQ(composer.preview()->tone(), WalkingShareTone::light);
    // From here the tone is an explicit choice and must win over the theme: the preview stays dark
    // although a light theme is applied again.
    composer.setTone(WalkingShareTone::dark);
    AppTheme::apply(buildAppTheme(AppPalette::vevuviTeal, Brightness::light));
    EXPECT_EQ(composer.preview()->tone(), WalkingShareTone::dark);
    // Style and language are set on the composer but read from the preview, which shows that the
    // setters pass them on.
    composer.setStyle(WalkingShareStyle::poster);
    composer.setLanguage(WalkingShareLanguage::english);
    EXPECT_EQ(composer.preview()->style(), WalkingShareStyle::poster);
    EXPECT_EQ(composer.preview()->language(), WalkingShareLanguage::english);
}

TEST_F(WalkComposerTest, ThePreviewsBrandFooterIsAPictureNamedByTheLogoAndTheAddress)
{
    WalkingShareComposer composer(sharedWalk(true), service);
    composer.resize(420, 900);
    // The footer's geometry is measured below, so the composer must have been shown and laid out
    // at its size first.
    composer.show();
    testing::pumpTurns();
    const WalkingShareCard *card = composer.preview();
    // The label joins the Persian logo name with the configured domain, so it follows the build
    // constants.
    const QString expected = u"لوگوی تارنل، "_s + build_constants::webDomain();
    EXPECT_EQ(WalkingShareCard::footerLabel(), expected);
    // The label stays the same in both card languages: an English card still announces the Persian
    // logo name.
    for (const WalkingShareLanguage language : {WalkingShareLanguage::persian, WalkingShareLanguage::english}) {
        composer.setLanguage(language);
        // Looked up again for each language, so the test does not depend on the card keeping the
        // same child.
        const auto *footer = card->findChild<QWidget *>(u"walkingShareBrandFooter"_s);
        ASSERT_NE(footer, nullptr);
        EXPECT_EQ(footer->accessibleName(), expected);
        // The accessibility query takes a non-const object, hence the cast; nothing is modified
        // through it.
        QAccessibleInterface *told = QAccessible::queryAccessibleInterface(const_cast<QWidget *>(footer));
        ASSERT_NE(told, nullptr);
        // The role makes a screen reader announce the footer as a picture, with the label as its
        // only text.
        EXPECT_EQ(told->role(), QAccessible::Graphic);
        EXPECT_EQ(told->text(QAccessible::Name), expected);
        // It lies over the painted footer, at the bottom of the card at the preview's scale.
        const double scale = card->width() / double(WalkingShareCard::logicalWidth);
        // The numbers are logical card units multiplied by the preview's scale. At a scale of 0.5
        // the footer would end near 311, be about 34.5 high and 158 wide. The tolerance of 2
        // pixels absorbs rounding and the fact that a QRect's bottom is one less than top plus
        // height.
        EXPECT_NEAR(footer->geometry().bottom(), 622 * scale, 2);
        EXPECT_NEAR(footer->geometry().height(), 69 * scale, 2);
        EXPECT_NEAR(footer->geometry().width(), 316 * scale, 2);
    }
}

TEST_F(WalkComposerTest, SavingWritesAFullSizePngOrSaysWhyNot)
{
    WalkingShareComposer composer(sharedWalk(true), service);
    composer.resize(390, 900);

    // The preview is only 390 wide at most, yet the saved file must have the full size, so the
    // export cannot be a grab of the preview.
    const QString path = folder.filePath(u"my-walk.png"_s);
    answer = path;
    // Everything is checked right after the call without pumping, so with a dialog that answers at
    // once the share has to finish before returning.
    composer.share();
    EXPECT_EQ(asked, 1);
    // The size is read back from the file on disk, which proves that a readable image was written
    // there.
    EXPECT_EQ(QImageReader(path).size(), QSize(1080, 1920));
    EXPECT_EQ(shown(), u"تصویر ذخیره شد."_s);
    EXPECT_FALSE(composer.isSharing());

    // The success message has to go first, or the check after the cancelled share would find it.
    AppFeedback::dismiss();
    // An empty answer stands for a cancelled dialog, which ends the share silently: neither a
    // success nor an error is shown.
    answer.reset();
    composer.share();
    EXPECT_FALSE(AppFeedback::controller()->currentItem());

    // The parent folders do not exist, so the write fails. The user gets the error text, and the
    // sharing flag is released so that another try is possible.
    answer = folder.filePath(u"missing/folder/walk.png"_s);
    composer.share();
    EXPECT_EQ(shown(), u"ساخت تصویر انجام نشد. دوباره تلاش کن."_s);
    EXPECT_FALSE(composer.isSharing());
}

class WalkPagesStoreTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override
    {
        // Runs before the repository is built, which takes the fixture's database.
        initialize();
        AppFeedback::setController(nullptr);
        repository =
            std::make_shared<FitnessRepositoryImpl>(std::make_shared<VorrelFitnessLocalDataSource>(database, uuids),
                                                    std::make_shared<const FitnessDataIntegrityService>(),
                                                    std::make_shared<EventDispatcher>(std::make_shared<EventBus>()));
        // Both use cases share the repository the tests write to, so a walk saved directly shows
        // up at the next refresh.
        history = std::make_shared<FitnessWalkingHistoryBloc>(std::make_shared<DeleteWalkingSession>(repository),
                                                              std::make_shared<GetWalkingSessions>(repository));
    }
    void TearDown() override
    {
        // Closing comes first, then the queue is drained while the repository and the database are
        // still alive, so no handler is left running into destroyed members.
        history->close();
        testing::pumpUntil([this] { return history->pendingEvents() == 0; });
        AppFeedback::dismiss();
    }
    // Waits for the bloc's queue to empty. It says nothing about work the page has scheduled for
    // later turns.
    void settle()
    {
        testing::pumpUntil([this] { return history->pendingEvents() == 0; });
    }

    std::shared_ptr<testing::FakeUuidService> uuids = std::make_shared<testing::FakeUuidService>();
    std::shared_ptr<FitnessRepositoryImpl> repository;
    std::shared_ptr<FitnessWalkingHistoryBloc> history;
};

TEST_F(WalkPagesStoreTest, TheHistoryShowsItsEmptyStateThenTheStoredWalksAndTheirDetails)
{
    FitnessWalkingHistoryPage page(history, nullptr);
    page.resize(800, 900);
    page.show();
    // The user id must match the one in sharedWalk, or the stored walks would not belong to this
    // history.
    history->add(FitnessWalkingHistoryStarted{u"u1"_s});
    settle();
    EXPECT_EQ(page.body(), FitnessWalkingHistoryPage::Body::empty);

    // Saved past the bloc, straight into the repository, so the page learns of the walks only
    // through the refresh below.
    testing::waitFor(repository->saveWalkingSession(sharedWalk(false)));
    WalkingSession routed = sharedWalk(true);
    // Moves the routed walk to 16 March at 07:05, making it the newer of the two.
    routed.startedAt = routed.startedAt.add(24h);
    routed.endedAt = routed.endedAt.add(24h);
    testing::waitFor(repository->saveWalkingSession(routed));
    // The refresh carries no user; the bloc keeps the one given when it was started.
    history->add(FitnessWalkingHistoryRefreshRequested{});
    settle();
    ASSERT_EQ(page.body(), FitnessWalkingHistoryPage::Body::walks);
    ASSERT_EQ(page.list()->rowCount(), 2);
    // Newest first: row 0 is the routed walk of 16 March and row 1 the plain one of 15 March. They
    // were saved in the opposite order.
    const auto *first = qobject_cast<WalkingHistoryCard *>(page.list()->row(0));
    const auto *second = qobject_cast<WalkingHistoryCard *>(page.list()->row(1));
    // The casts give null for a row of another type, so both are checked before use.
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->pillTexts().contains(u"مسیر ثبت‌شده"_s));
    EXPECT_FALSE(second->pillTexts().contains(u"مسیر ثبت‌شده"_s));
    // The steps pill leads the row.
    EXPECT_EQ(second->pillTexts().first(), u"۵۴۰۰ قدم"_s);

    // The argument is a list row, so 0 opens the routed walk and its route panel is a map.
    page.openDetail(0);
    ASSERT_NE(page.detail(), nullptr);
    auto *map = qobject_cast<WalkingRouteMap *>(page.detail()->routePanel());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->height(), 340);
    // Called while the first details are still open: detail() then refers to the plain walk, whose
    // panel is the card for a missing route.
    page.openDetail(1);
    EXPECT_EQ(page.detail()->routePanel()->objectName(), u"walkingNoRouteCard"_s);

    // Deleting closes the details and the history tells so, without the walk.
    page.detail()->requestDelete();
    settle();
    // Settling covers only the bloc; the extra turns let the page close the details and rebuild
    // the list.
    testing::pumpTurns();
    EXPECT_EQ(page.detail(), nullptr);
    EXPECT_EQ(page.list()->rowCount(), 1);
    EXPECT_EQ(AppFeedback::controller()->visibleItem().message,
              u"پیاده‌روی حذف شد. قدم‌های روزانه‌ات تغییری نکرد."_s);
    // The message is cleared from the state once it has been shown, so a later state change does
    // not show it again.
    EXPECT_FALSE(history->state().message);
}

// A recorder holding one walk the test moves between active and paused.
class PageWalkRecorder final : public WalkingTrackingPort {
public:
    // Counts the calls, so a test can tell whether the page asked again. The answer itself is the
    // same each time.
    QCoro::Task<WalkingTrackingAvailability> availability() override
    {
        ++availabilityAsked;
        co_return WalkingTrackingAvailability::available;
    }
    QCoro::Task<void> bindUser(std::optional<QString>) override { co_return; }
    // Returns a copy of the held snapshot, so a test that fills it before starting the bloc makes
    // the page find a walk already running.
    QCoro::Task<WalkingTrackingSnapshot> current() override { co_return WalkingTrackingSnapshot(held); }
    // The listener is registered on the broadcast, but these tests send nothing through it. State
    // changes reach the bloc through the snapshots returned by the commands.
    Subscription watch(std::function<void(const WalkingTrackingSnapshot &)> onSnapshot,
                       std::function<void()> onDone) override
    {
        return live.listen(std::move(onSnapshot), std::move(onDone));
    }
    QCoro::Task<WalkingTrackingSnapshot> start(QString, qint64, DateTime) override
    {
        co_return WalkingTrackingSnapshot(held);
    }
    // Changes the held walk before returning it, so a later current() agrees with the answer given
    // here.
    QCoro::Task<WalkingTrackingSnapshot> pause() override
    {
        held.status = WalkingTrackingStatus::paused;
        co_return WalkingTrackingSnapshot(held);
    }
    QCoro::Task<WalkingTrackingSnapshot> resume() override { co_return WalkingTrackingSnapshot(held); }
    QCoro::Task<void> stop() override { co_return; }
    // Replaces the walk with an idle snapshot that keeps only the capture time. The session is
    // gone, which ends tracking.
    QCoro::Task<WalkingTrackingSnapshot> cancel() override
    {
        held = WalkingTrackingSnapshot::idle(held.capturedAt);
        co_return WalkingTrackingSnapshot(held);
    }

    WalkingTrackingSnapshot held;
    int availabilityAsked = 0;
    Broadcast<WalkingTrackingSnapshot> live;
};

TEST(LiveWalkPageTest, TheUnsupportedPanelHasNoButtonAndAPauseKeepsTheWalksPanel)
{
    const auto clock = std::make_shared<testing::FakeClockService>(DateTime::local(2025, 3, 15, 10, 0));
    // Builds a bloc over the given port. The clock is captured by value, so the coordinator and
    // the page share one fixed time.
    const auto walkingOn = [clock](std::shared_ptr<WalkingTrackingPort> port) {
        return std::make_shared<FitnessWalkingBloc>(std::make_shared<WalkingSessionCoordinator>(
            WalkingSessionCoordinator::Dependencies{.port = std::move(port),
                                                    .steps = std::make_shared<UnsupportedStepCounterAdapter>(),
                                                    .repository = std::make_shared<testing::FitnessRepositoryStub>(),
                                                    .clock = clock}));
    };
    {
        // The platform's own port is used here, and the test expects it to report an unsupported
        // platform where it runs. The block ends this page and bloc before the second half begins.
        auto bloc = walkingOn(WalkingTrackingPlatformFactory::create());
        FitnessWalkingPage page(bloc, clock);
        // Before the start event is handled, the page has no availability to show.
        EXPECT_EQ(page.contentIdentity(), u"loading"_s);
        bloc->add(FitnessWalkingStarted{u"u1"_s});
        testing::pumpUntil([&] { return bloc->state().status == FitnessWalkingStatus::ready; });
        EXPECT_EQ(page.contentIdentity(), u"availability:unsupportedPlatform"_s);
        EXPECT_TRUE(page.buttonLabels().isEmpty());
        bloc->close();
        testing::pumpUntil([&] { return bloc->pendingEvents() == 0; });
    }
    auto recorder = std::make_shared<PageWalkRecorder>();
    // Filled before the bloc starts, so the page picks up a walk in progress instead of starting
    // one.
    recorder->held.sessionId = u"w1"_s;
    recorder->held.status = WalkingTrackingStatus::active;
    recorder->held.startedAt = DateTime::local(2025, 3, 15, 9, 0);
    // Deliberately far from the hour since the start. The capture time equals the clock's time, so
    // nothing is added and the page shows 00:59, not 60 minutes.
    recorder->held.activeDuration = 59s;
    recorder->held.capturedAt = DateTime::local(2025, 3, 15, 10, 0);
    auto bloc = walkingOn(recorder);
    FitnessWalkingPage page(bloc, clock);
    bloc->add(FitnessWalkingStarted{u"u1"_s});
    testing::pumpUntil([&] { return bloc->state().status == FitnessWalkingStatus::ready; });
    // The identity is built from the session id and not from the status, which is why it can stay
    // the same through a pause.
    EXPECT_EQ(page.contentIdentity(), u"session:w1"_s);
    EXPECT_EQ(page.elapsedText(), u"۰۰:۵۹"_s);
    EXPECT_TRUE(page.buttonLabels().contains(u"مکث"_s));
    bloc->add(FitnessWalkingPauseRequested{});
    // Both conditions are needed: right after the event is added the bloc may not be busy yet, and
    // only the paused status shows that it was handled.
    testing::pumpUntil(
        [&] { return !bloc->state().isBusy && bloc->state().snapshot->status == WalkingTrackingStatus::paused; });
    EXPECT_EQ(page.contentIdentity(), u"session:w1"_s);
    // Within the same panel only the button changes, from pause to resume.
    EXPECT_TRUE(page.buttonLabels().contains(u"ادامه"_s));
    bloc->close();
    testing::pumpUntil([&] { return bloc->pendingEvents() == 0; });
}

// Does the wiring of the previous test's lambda for the tests below: a real coordinator over the
// given port, with no step counter and a stub repository.
std::shared_ptr<FitnessWalkingBloc> walkingMachine(std::shared_ptr<WalkingTrackingPort> port,
                                                   std::shared_ptr<ClockService> clock)
{
    return std::make_shared<FitnessWalkingBloc>(std::make_shared<WalkingSessionCoordinator>(
        WalkingSessionCoordinator::Dependencies{.port = std::move(port),
                                                .steps = std::make_shared<UnsupportedStepCounterAdapter>(),
                                                .repository = std::make_shared<testing::FitnessRepositoryStub>(),
                                                .clock = std::move(clock)}));
}

// Pausing and resuming tick as a selection; back in the foreground the page checks the
// availability again only while no walk is held.
TEST(LiveWalkPageTest, PauseAndResumeTickAndTheForegroundChecksAgainWithoutAWalk)
{
    QList<AppHapticKind> played;
    // The player is process-wide and holds a reference to the local list, so it has to be taken
    // out before the test returns.
    AppHaptics::setPlayer([&played](AppHapticKind kind) { played.append(kind); });
    const auto clock = std::make_shared<testing::FakeClockService>(DateTime::local(2025, 3, 15, 10, 0));
    auto recorder = std::make_shared<PageWalkRecorder>();
    recorder->held.sessionId = u"w1"_s;
    recorder->held.status = WalkingTrackingStatus::active;
    recorder->held.startedAt = DateTime::local(2025, 3, 15, 9, 0);
    recorder->held.capturedAt = DateTime::local(2025, 3, 15, 10, 0);
    auto bloc = walkingMachine(recorder, clock);
    FitnessWalkingPage page(bloc, clock);
    bloc->add(FitnessWalkingStarted{u"u1"_s});
    testing::pumpUntil([&] { return bloc->state().status == FitnessWalkingStatus::ready; });
    // Picking up a walk that is already active must not tick; only a change the user asks for
    // does.
    EXPECT_TRUE(played.isEmpty());
    bloc->add(FitnessWalkingPauseRequested{});
    testing::pumpUntil(
        [&] { return !bloc->state().isBusy && bloc->state().snapshot->status == WalkingTrackingStatus::paused; });
    // Exactly one tick, so a second state emitted for the same pause must not play again.
    EXPECT_EQ(played, QList<AppHapticKind>{AppHapticKind::selection});

    // A walk is held: the foreground asks nothing.
    const int asked = recorder->availabilityAsked;
    // Emitting the application's signal by hand stands in for a return to the foreground.
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    // That nothing happens cannot be waited for with a condition, so the loop gets some turns in
    // which a wrong call would show up.
    testing::pumpTurns();
    EXPECT_EQ(recorder->availabilityAsked, asked);

    // Discarded: the page goes back to the ready panel and the foreground checks again.
    bloc->add(FitnessWalkingCancelRequested{});
    testing::pumpUntil([&] { return !bloc->state().isBusy && !bloc->state().isTracking(); });
    EXPECT_EQ(page.contentIdentity(), u"availability:available"_s);
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    // Waits for the count to rise and for the state to be ready again, so the check is over and
    // not just begun.
    testing::pumpUntil(
        [&] { return recorder->availabilityAsked > asked && bloc->state().status == FitnessWalkingStatus::ready; });
    // The wait accepts any increase; this line demands a single extra call.
    EXPECT_EQ(recorder->availabilityAsked, asked + 1);
    bloc->close();
    testing::pumpUntil([&] { return bloc->pendingEvents() == 0; });
    // Removes the callback while the list it refers to still exists.
    AppHaptics::setPlayer({});
}

// The discard sheet keeps the walk unless "لغو و ذخیره نکن" is chosen.
TEST(LiveWalkPageTest, TheDiscardSheetKeepsTheWalkUnlessDiscardIsChosen)
{
    const auto clock = std::make_shared<testing::FakeClockService>(DateTime::local(2025, 3, 15, 10, 0));
    auto recorder = std::make_shared<PageWalkRecorder>();
    recorder->held.sessionId = u"w1"_s;
    recorder->held.status = WalkingTrackingStatus::active;
    recorder->held.startedAt = DateTime::local(2025, 3, 15, 9, 0);
    recorder->held.capturedAt = DateTime::local(2025, 3, 15, 10, 0);
    auto bloc = walkingMachine(recorder, clock);
    // The sheet is searched in the window and not in the page, since it opens above the page. The
    // page is a child of the window and is deleted with it.
    QWidget window;
    window.resize(420, 900);
    auto *page = new FitnessWalkingPage(bloc, clock, {}, &window);
    page->setGeometry(window.rect());
    // Has to be set before show(), so the window is laid out and gets its events without appearing
    // on a screen.
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    bloc->add(FitnessWalkingStarted{u"u1"_s});
    testing::pumpUntil([&] { return bloc->state().status == FitnessWalkingStatus::ready; });
    // Goes through one whole round: press discard on the page, wait for the new sheet, check its
    // two buttons and click the given choice.
    const auto pressDiscardThen = [&](const QString &choice) {
        AppButton *discard = nullptr;
        for (AppButton *button : page->findChildren<AppButton *>())
            if (button->label() == u"لغو و ذخیره نکن"_s)
                discard = button;
        // A fatal assertion in here leaves only the lambda; the test body goes on after the call.
        ASSERT_NE(discard, nullptr);
        // The newest sheet: one closed before may still be leaving.
        const qsizetype before = window.findChildren<QWidget *>(u"discardWalkSheet"_s).size();
        discard->click();
        testing::pumpUntil([&] { return window.findChildren<QWidget *>(u"discardWalkSheet"_s).size() > before; });
        // The old count is the index of the new sheet: with one sheet still leaving, before is 1
        // and value(1) is the one just opened. An index out of range gives null, which the next
        // line catches.
        QWidget *sheet = window.findChildren<QWidget *>(u"discardWalkSheet"_s).value(before);
        ASSERT_NE(sheet, nullptr);
        QStringList labels;
        AppButton *chosen = nullptr;
        for (AppButton *button : sheet->findChildren<AppButton *>()) {
            labels << button->label();
            if (button->label() == choice)
                chosen = button;
        }
        // Compares the order too: keeping the walk comes first and discarding second.
        EXPECT_EQ(labels, (QStringList{u"ادامه پیاده‌روی"_s, u"لغو و ذخیره نکن"_s}));
        ASSERT_NE(chosen, nullptr);
        chosen->click();
        testing::pumpTurns();
    };
    // Keeping goes first because discarding ends the walk and takes the page's discard button with
    // it.
    pressDiscardThen(u"ادامه پیاده‌روی"_s);
    EXPECT_TRUE(bloc->state().isTracking());
    pressDiscardThen(u"لغو و ذخیره نکن"_s);
    testing::pumpUntil([&] { return !bloc->state().isBusy && !bloc->state().isTracking(); });
    EXPECT_FALSE(bloc->state().isTracking());
    bloc->close();
    testing::pumpUntil([&] { return bloc->pendingEvents() == 0; });
}

class WalkRoutesTest : public testing::PageRegistryFixture {
protected:
    // Registers the pages before the test adds its bloc factory, so the bloc must be looked up
    // when the path is opened.
    WalkRoutesTest() { registerFitnessPages(container, *registry); }
};

TEST_F(WalkRoutesTest, TheWalksPathShowsTheHistoryOfTheUser)
{
    auto store = std::make_shared<testing::FitnessRepositoryStub>();
    // Holds a reference to each bloc the factory makes, so its state can still be read after the
    // page is gone.
    auto made = std::make_shared<std::vector<std::shared_ptr<FitnessWalkingHistoryBloc>>>();
    container.registerFactory<FitnessWalkingHistoryBloc>([store, made] {
        auto bloc = std::make_shared<FitnessWalkingHistoryBloc>(std::make_shared<DeleteWalkingSession>(store),
                                                                std::make_shared<GetWalkingSessions>(store));
        made->push_back(bloc);
        return bloc;
    });
    const auto opened = open(u"/life/fitness/walks"_s, {}, testing::signedIn(u"u1"_s));
    ASSERT_NE(testing::findIn<FitnessWalkingHistoryPage>(opened.page), nullptr);
    // Opening the path once may create one bloc only; a second would load the history twice.
    ASSERT_EQ(made->size(), 1u);
    testing::pumpUntil([&] { return made->front()->state().status == FitnessWalkingHistoryStatus::ready; });
    // The path has no user in it, so the id can only have come from the signed-in session.
    EXPECT_EQ(made->front()->state().userId, u"u1"_s);
    // Dropping the page has to close the bloc explicitly. The vector still owns it, so its
    // destructor has not run.
    pages.clear();
    EXPECT_TRUE(made->front()->isClosed());
}

} // namespace
} // namespace vevuvi
