// The widgets page: the no-host notice, one immediate refresh on opening, columns by width, the
// stars saved (never more than eight: a ninth asks which one it replaces), disabled families
// left out and nothing offered before the feature switches are read, the previews' samples, the
// last row clear of the status pill.
#include "features/home_widgets/ui/home_widget_gallery_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/overlay/overlay_host.h"

#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/typography/app_text.h"
#include "core/errors/core_error.h"
#include "core/shared/shared_future.h"
#include "features/feature_manager/domain/repositories/feature_repository.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "features/home_widgets/data/home_widget_device_settings.h"
#include "features/home_widgets/data/home_widget_gallery_preferences.h"
#include "features/home_widgets/ui/home_widget_windows_preview.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"
#include "support/pill_window.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using F = HomeWidgetFamily;

// An in-memory store of stars. A save is recorded first and then applied without suspending, so a
// test can compare what was asked for with what a later read gives. The base gets a null argument,
// and both read and save are overridden here.
class PageTestStars final : public HomeWidgetGalleryPreferences {
public:
    PageTestStars() : HomeWidgetGalleryPreferences(nullptr) {}
    QList<HomeWidgetFamily> read() const override { return stored; }
    QCoro::Task<void> save(QList<HomeWidgetFamily> families) const override
    {
        saves << families;
        stored = families;
        co_return;
    }
    // Both fields are mutable because save is const in the base class and still has to change
    // them.
    mutable QList<HomeWidgetFamily> stored = defaultFamilies();
    mutable QList<QList<HomeWidgetFamily>> saves;
};

// The feature switches: every system family's feature, on when its family is listed.
QList<AppFeature> switches(const QList<F> &enabled)
{
    QList<AppFeature> features;
    // The result follows the system order whatever the order of `enabled`, and a family that is
    // not listed is present with its switch off, not missing.
    for (F family : systemHomeWidgetFamilies()) {
        AppFeature feature;
        feature.id = homeWidgetFamilyFeatureId(family);
        feature.enabled = enabled.contains(family);
        features << feature;
    }
    return features;
}

// Gives the switches it is told, or fails while `failing`; counts the reads.
class CountingFeatures final : public FeatureRepository {
public:
    QCoro::Task<QList<AppFeature>> getFeatures() override
    {
        // Counted before the failure check, so a failed read counts too.
        ++loads;
        if (failing)
            throw StateError(u"features unreadable"_s);
        co_return features;
    }
    QCoro::Task<AppFeature> updateFeature(AppFeature feature) override { co_return feature; }
    QCoro::Task<QList<AppFeature>> resetFeatures() override { co_return features; }
    QList<AppFeature> features = switches(systemHomeWidgetFamilies());
    bool failing = false;
    int loads = 0;
};

// The feature machine with states the test sets.
class SetFeatures final : public FeatureManagerBloc {
public:
    explicit SetFeatures(std::shared_ptr<CountingFeatures> repository) : FeatureManagerBloc(repository, nullptr) {}
    // The state is built afresh and nothing is carried over from the previous one: a call without
    // features leaves an empty list, as the failure case below does.
    void set(FeatureManagerStatus status, QList<AppFeature> features = {})
    {
        FeatureManagerState next;
        next.status = status;
        next.features = std::move(features);
        emitState(std::move(next));
    }
};

// While it lives, every feedback message the process shows is kept.
struct FeedbackCapture {
    // The controller is installed process-wide, so a test creates this before the page whose
    // messages it wants to see.
    FeedbackCapture()
    {
        AppFeedback::setController(controller);
        QObject::connect(controller.get(), &AppFeedbackController::changed, controller.get(), [this] {
            // The signal can arrive again while the same item is current. Comparing identities
            // records each message once, which the tests that expect exactly one message rely on.
            if (const auto &item = controller->currentItem(); item && item->identity() != last) {
                shown << item->message;
                keys << item->feedbackKey.value_or(QString());
                last = item->identity();
            }
        });
    }
    // Takes the controller out of the process-wide slot again, so later tests do not report into
    // this one.
    ~FeedbackCapture() { AppFeedback::setController(nullptr); }
    // The fake clock and timers keep real time from ending a message while a test runs.
    std::shared_ptr<AppFeedbackController> controller = std::make_shared<AppFeedbackController>(
        std::make_shared<testing::FakeClockService>(DateTime::utc(2025, 6, 15, 9)),
        std::make_shared<testing::FakeTimerSource>());
    QStringList shown;
    QStringList keys;
    QString last;
};

void settlePage()
{
    // Handling one event can post another, such as a layout request after a resize, so a few
    // passes are made instead of one.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// Presses the dialog's button of that name and lets its surface go.
void dismissReplaceDialog(AppDialog *dialog, const QString &buttonName)
{
    AppButton *button = dialog->findChild<AppButton *>(buttonName);
    // A failed ASSERT returns only from this helper; the calling test carries on with its own
    // checks.
    ASSERT_NE(button, nullptr) << buttonName.toStdString();
    button->click();
    settlePage();
    // processEvents does not deliver deferred deletions when no event loop is running, so they are
    // sent explicitly. Without this, a later findChild could still find the closed dialog.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settlePage();
}

// Holds what the page is given, so a test can change the stars before opening and look at the
// saves, reads and refreshes afterwards. The refresh callback captures `this`, so the fixture has
// to outlive its page; the tests declare it first.
struct PageFixture {
    std::shared_ptr<PageTestStars> stars = std::make_shared<PageTestStars>();
    std::shared_ptr<CountingFeatures> repository = std::make_shared<CountingFeatures>();
    std::shared_ptr<SetFeatures> features = std::make_shared<SetFeatures>(repository);
    int refreshes = 0;

    std::unique_ptr<HomeWidgetGalleryPage> open(QList<F> enabled = systemHomeWidgetFamilies())
    {
        // The switches are ready before the page is built, so it can show its families at once. A
        // test that wants another state sets it after opening.
        features->set(FeatureManagerStatus::ready, switches(enabled));
        HomeWidgetGalleryInputs inputs;
        inputs.preferences = stars;
        inputs.features = features;
        inputs.refreshNow = [this] { ++refreshes; };
        return std::make_unique<HomeWidgetGalleryPage>(std::move(inputs));
    }
};

QStringList appTexts(QWidget *root)
{
    QStringList texts;
    for (const AppText *text : root->findChildren<AppText *>())
        texts << text->text();
    return texts;
}

// Finds the card by its object name and returns null when the family is not on the page, so a
// disabled or filtered family has no star here.
AppIconButton *starOf(HomeWidgetGalleryPage &page, F family)
{
    QWidget *card = page.findChild<QWidget *>(u"widget-family-"_s + homeWidgetFamilyId(family));
    return card ? card->findChild<AppIconButton *>(u"widgetStar"_s) : nullptr;
}

TEST(HomeWidgetGalleryPageTest, OpeningShowsTheNoHostNotice_AndAsksOneImmediateRefresh)
{
    PageFixture fixture;
    auto page = fixture.open();
    // No event has been processed and the page has not been shown yet, so the refresh is asked for
    // while the page is being constructed.
    EXPECT_EQ(fixture.refreshes, 1);
    bool notice = false;
    for (QLabel *label : page->findChildren<QLabel *>())
        notice = notice || label->text() == HomeWidgetGalleryPage::noHostNotice;
    EXPECT_TRUE(notice);
    EXPECT_TRUE(appTexts(page.get())
                    .contains(u"برای افزودن در Windows، کلید Win + W و سپس + را بزن. اندازه از منوی ویجت تغییر "
                              u"می‌کند."_s));
    EXPECT_EQ(page->shownFamilies(), HomeWidgetGalleryPreferences::defaultFamilies());
}

// Scrolled to its end under the status pill, the page's last row (the cards of every family, the
// provider's path and the section switches above them) stays above the pill, in a wide and in a
// compact window, whose pill sits higher.
TEST(HomeWidgetGalleryPageTest, ScrolledToItsEndTheLastRowStaysAboveThePill)
{
    for (const QSize size : {QSize(1400, 900), QSize(390, 844)}) {
        SCOPED_TRACE(size.width());
        PageFixture fixture;
        testing::PillWindow window(size.width(), size.height());
        // The page leaves its unique_ptr because the window's host takes it as content. The window
        // is declared after the fixture and so is destroyed before it, which keeps the page's
        // callbacks valid.
        HomeWidgetGalleryPage *page = fixture.open().release();
        window.host->setContent(page);
        // The view of all families is the longest one, and the page has to be taller than the
        // window for this test.
        page->showRecommendedOnly(false);
        settlePage();
        auto *scroll = page->findChild<QScrollArea *>();
        ASSERT_TRUE(scroll);
        // Without a scroll range the overlap check below would pass without testing anything.
        ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the page must scroll";
        ASSERT_TRUE(window.feedback->island()->isVisible());
        // Zero or less means that the last row ends at or above the pill's upper edge.
        EXPECT_LE(window.contentOverlapAtEnd(scroll), 0);
    }
}

TEST(HomeWidgetGalleryPageTest, ColumnsFollowTheWidth)
{
    PageFixture fixture;
    auto page = fixture.open();
    // The rule holds for the width the grid has.
    const struct {
        int width;
        int columns;
    } rule[] = {{390, 1}, {619, 1}, {620, 2}, {900, 2}, {939, 2}, {940, 3}, {1120, 3}};
    for (const auto &c : rule)
        EXPECT_EQ(HomeWidgetGalleryPage::columnsFor(c.width), c.columns) << c.width;
    // The page's grid gets its side padding taken off and is never wider than 1120.
    const struct {
        int pageWidth;
        int columns;
    } pages[] = {{390, 1}, {619, 1}, {800, 2}, {960, 2}, {1100, 3}, {1600, 3}};
    for (const auto &c : pages) {
        page->resize(c.pageWidth, 800);
        page->show();
        settlePage();
        EXPECT_EQ(page->columnCount(), c.columns) << c.pageWidth;
        EXPECT_LE(page->gridLayout()->parentWidget()->width(), HomeWidgetGalleryPage::maxContentWidth);
    }
}

// Five families in two columns make three rows; the last holds one card and an empty cell of
// the same width.
// A compact window shows the widgets glyph and the subtitle in the bar and pads 16 at the sides;
// a wider one only the title, padded 24. The class follows the window as it is resized.
TEST(HomeWidgetGalleryPageTest, TheBarAndThePaddingFollowTheWindowClass)
{
    PageFixture fixture;
    auto page = fixture.open();
    // One page goes through all four widths, narrow to wide and back twice, so a class fixed at
    // opening or changed in one direction only would fail.
    const struct {
        int width;
        bool compact;
    } cases[] = {{390, true}, {1200, false}, {599, true}, {900, false}};
    for (const auto &c : cases) {
        page->resize(c.width, 800);
        page->show();
        settlePage();
        // isVisibleTo tells whether the widget would show inside the page, whatever the state of
        // the page itself.
        EXPECT_EQ(page->barGlyph()->isVisibleTo(page.get()), c.compact) << c.width;
        EXPECT_EQ(page->barSubtitle()->isVisibleTo(page.get()), c.compact) << c.width;
        const int side = c.compact ? 16 : 24;
        // The content is measured against the viewport, because a vertical scroll bar can make it
        // narrower than the page. A viewport of 900 gives 900 - 48 = 852; one of 1200 gives 1152,
        // which is cut to 1120.
        const int viewport = page->findChild<QScrollArea *>()->viewport()->width();
        EXPECT_EQ(page->gridLayout()->parentWidget()->width(),
                  std::min(viewport - 2 * side, HomeWidgetGalleryPage::maxContentWidth))
            << c.width;
    }
}

TEST(HomeWidgetGalleryPageTest, TheLastRowIsCompletedWithAnEmptyCell)
{
    PageFixture fixture;
    // Travel is the fifth family, index 4, so in two columns it lands in row 2, column 0.
    fixture.stars->stored = {F::tasks, F::water, F::focus, F::weight, F::travel};
    auto page = fixture.open();
    page->resize(800, 900);
    page->show();
    settlePage();
    ASSERT_EQ(page->columnCount(), 2);
    EXPECT_EQ(page->rowCount(), 3);
    QGridLayout *grid = page->gridLayout();
    QWidget *last = grid->itemAtPosition(2, 0)->widget();
    QWidget *filler = grid->itemAtPosition(2, 1)->widget();
    EXPECT_EQ(last->objectName(), u"widget-family-travel"_s);
    ASSERT_NE(filler, nullptr);
    // The cards carry a "widget-family-" name, so a nameless widget here is a filler and not a
    // sixth card.
    EXPECT_TRUE(filler->objectName().isEmpty());
    // The filler keeps the lone card from stretching over the whole row; the next check compares
    // the card with one from a full row.
    EXPECT_EQ(filler->width(), last->width());
    EXPECT_EQ(grid->itemAtPosition(0, 0)->widget()->width(), last->width());
}

TEST(HomeWidgetGalleryPageTest, StarsAreSaved_AndANinthAsksWhichToReplace)
{
    PageFixture fixture;
    auto page = fixture.open();
    // The default stars already fill the limit and travel is not among them, so this press opens
    // the question instead of saving.
    page->toggleStar(F::travel);
    settlePage();
    EXPECT_TRUE(fixture.stars->saves.isEmpty());
    AppDialog *dialog = page->findChild<AppDialog *>(u"replaceStarDialog"_s);
    ASSERT_NE(dialog, nullptr);
    dismissReplaceDialog(dialog, u"replaceStarCancel"_s);
    EXPECT_TRUE(fixture.stars->saves.isEmpty());

    // Removing a star needs no question, and it frees the place that the next press on travel
    // takes.
    page->toggleStar(F::water);
    settlePage();
    ASSERT_EQ(fixture.stars->saves.size(), 1);
    EXPECT_FALSE(fixture.stars->saves.first().contains(F::water));
    page->toggleStar(F::travel);
    settlePage();
    ASSERT_EQ(fixture.stars->saves.size(), 2);
    // A star added while there is room goes to the end of the list, unlike a replacement, which
    // takes the place of the one it replaces.
    EXPECT_EQ(fixture.stars->saves.last().last(), F::travel);
}

TEST(HomeWidgetGalleryPageTest, TheReplaceDialogListsTheStarsInOrder_AChoiceTakesItsPlace_CancelKeepsAll)
{
    const QList<F> starred = HomeWidgetGalleryPreferences::defaultFamilies();
    // The whole test needs a full set: with one place free, the press would save at once and no
    // dialog would open.
    ASSERT_EQ(starred.size(), HomeWidgetGalleryPreferences::maxStarred);
    // Picks the first system family outside the defaults, so the test does not depend on which
    // families those are. If there were none, the fallback returns a starred one and the ASSERT
    // below stops the test.
    const F added = [&] {
        for (F family : systemHomeWidgetFamilies()) {
            if (!starred.contains(family))
                return family;
        }
        return starred.first();
    }();
    ASSERT_FALSE(starred.contains(added));

    struct Case {
        const char *name;
        // The entry pressed; -1 presses "انصراف", -2 dismisses the dialog.
        int pressed;
    };
    for (const Case &c :
         {Case{"the third entry", 2}, Case{"the first entry", 0}, Case{"cancel", -1}, Case{"dismissed", -2}}) {
        SCOPED_TRACE(c.name);
        // Each case gets its own fixture, because a choice changes the stored stars.
        PageFixture fixture;
        auto page = fixture.open();
        page->toggleStar(added);
        settlePage();
        AppDialog *dialog = page->findChild<AppDialog *>(u"replaceStarDialog"_s);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->title(), HomeWidgetGalleryPage::replaceTitle);
        QStringList listed;
        for (AppButton *button : dialog->findChildren<AppButton *>()) {
            // The cancel button is an AppButton too, but "replaceStarCancel" lacks the underscore
            // of this prefix and is skipped.
            if (button->objectName().startsWith(u"replaceStar_"_s))
                listed << button->label();
        }
        QStringList titles;
        for (F family : starred)
            titles << HomeWidgetGalleryCatalog::title(family);
        EXPECT_EQ(listed, titles);
        // A second press while the question is open is ignored.
        page->toggleStar(starred.first());
        settlePage();
        // Unstarring the first family would have saved without any question, so an empty list
        // shows that the press was dropped.
        EXPECT_TRUE(fixture.stars->saves.isEmpty());

        if (c.pressed >= 0) {
            dismissReplaceDialog(dialog, u"replaceStar_"_s + homeWidgetFamilyId(starred.at(c.pressed)));
            // The new family takes the index of the chosen one: pressing entry 2 changes only
            // expected[2], and the other stars keep their order.
            QList<F> expected = starred;
            expected[c.pressed] = added;
            ASSERT_EQ(fixture.stars->saves.size(), 1);
            EXPECT_EQ(fixture.stars->saves.first(), expected);
            EXPECT_EQ(page->shownFamilies(), expected);
        } else {
            if (c.pressed == -1) {
                dismissReplaceDialog(dialog, u"replaceStarCancel"_s);
            } else {
                // Closes the dialog through its overlay surface, without pressing a button. The
                // page has to take this as a cancel, or it would wait for an answer that cannot
                // come.
                OverlaySurface::of(dialog)->dismiss();
                settlePage();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            EXPECT_TRUE(fixture.stars->saves.isEmpty());
            EXPECT_EQ(page->shownFamilies(), starred);
            // The page takes presses again.
            page->toggleStar(starred.first());
            settlePage();
            // This save proves that the page no longer holds the question open; otherwise the
            // press would be ignored as the one above was.
            EXPECT_EQ(fixture.stars->saves.size(), 1);
        }
        EXPECT_EQ(page->findChild<AppDialog *>(u"replaceStarDialog"_s), nullptr);
    }
}

TEST(HomeWidgetGalleryPageTest, DisabledFamiliesAreLeftOut_AndASearchLooksThroughAllEnabled)
{
    PageFixture fixture;
    // Water is starred but its feature is off below, so the recommended view shows only tasks.
    fixture.stars->stored = {F::water, F::tasks};
    auto page = fixture.open({F::tasks, F::travel});
    EXPECT_EQ(page->shownFamilies(), (QList<F>{F::tasks}));
    page->searchField()->setText(u"سفر"_s);
    // Travel is not starred, yet it is found while the recommended view is on: a search covers the
    // enabled families, not just the stars.
    EXPECT_EQ(page->shownFamilies(), (QList<F>{F::travel}));
    page->showRecommendedOnly(false);
    page->searchField()->clear();
    // Without a search, all enabled families appear and water stays out.
    EXPECT_EQ(page->shownFamilies(), (QList<F>{F::tasks, F::travel}));
}

// Until the switches are read nothing is offered, not even a disabled feature's family; a failed
// read offers a retry that reads them again, and nothing for good.
TEST(HomeWidgetGalleryPageTest, TheFamiliesWaitForTheFeatureSwitches_AndAFailedReadOffersARetry)
{
    PageFixture fixture;
    auto page = fixture.open();
    // The page opened as ready and goes back to an unread state here. The tasks feature is passed
    // as enabled each time, so the status alone is what holds the families back, even while
    // saving.
    for (FeatureManagerStatus status :
         {FeatureManagerStatus::initial, FeatureManagerStatus::loading, FeatureManagerStatus::saving}) {
        fixture.features->set(status, switches({F::tasks}));
        EXPECT_EQ(page->bodyKey(), u"loading"_s) << enumName(status).toStdString();
        EXPECT_TRUE(page->shownFamilies().isEmpty());
        EXPECT_EQ(page->findChild<QWidget *>(u"widget-family-tasks"_s), nullptr);
    }

    fixture.features->set(FeatureManagerStatus::failure);
    settlePage();
    EXPECT_EQ(page->bodyKey(), u"failure"_s);
    EXPECT_TRUE(page->shownFamilies().isEmpty());
    EXPECT_TRUE(appTexts(page.get()).contains(HomeWidgetGalleryPage::featuresFailedText));
    auto *retry = page->findChild<AppTextButton *>(u"widgetGalleryRetry"_s);
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->label(), u"تلاش دوباره"_s);

    // Changed before the retry, so the two families expected below can only come from a new read.
    fixture.repository->features = switches({F::tasks, F::water});
    retry->click();
    // The read and the state change that follows it are asynchronous, so the loop is turned until
    // both have had time to finish.
    testing::pumpTurns(10);
    // The fixture sets states directly and opening reads nothing from the repository, so this one
    // read belongs to the retry.
    EXPECT_EQ(fixture.repository->loads, 1);
    EXPECT_EQ(page->bodyKey(), u"grid"_s);
    EXPECT_EQ(page->shownFamilies(), (QList<F>{F::tasks, F::water}));
}

TEST(HomeWidgetGalleryPageTest, ASwitchedOffFeaturesFamilyIsNeverOffered)
{
    PageFixture fixture;
    // Fitness is starred and switched off, so the star, the search and the full view are each
    // tried as a way to reach it.
    fixture.stars->stored = {F::fitness, F::tasks};
    QList<F> enabled = systemHomeWidgetFamilies();
    enabled.removeAll(F::fitness);
    auto page = fixture.open(enabled);
    EXPECT_EQ(page->shownFamilies(), (QList<F>{F::tasks}));
    page->searchField()->setText(u"گام"_s);
    EXPECT_TRUE(page->shownFamilies().isEmpty());
    page->searchField()->clear();
    page->showRecommendedOnly(false);
    EXPECT_FALSE(page->shownFamilies().contains(F::fitness));
    // The system families number ten, and only fitness is missing.
    EXPECT_EQ(page->shownFamilies().size(), 9);
}

// The caption above the grid, or the empty block's text, for each view.
TEST(HomeWidgetGalleryPageTest, CaptionsAndEmptyTextsFollowTheView)
{
    struct Case {
        QList<F> starred;
        bool recommendedOnly;
        QString search;
        QString body;
        QString text;
    };
    // The third case has a search in the recommended view, and the search caption wins. In the
    // fourth the search is two spaces, which counts as none. An empty result has its own text for
    // having no stars and for finding nothing.
    const Case cases[] = {
        {{F::tasks},
         true,
         {},
         u"grid"_s,
         u"پیشنهادی‌ها · برای تغییر، از ستارهٔ هر بخش استفاده کن"_s},
        {{F::tasks}, false, {}, u"grid"_s, u"هر بخش یک ویجت؛ نوع نمایش را در تنظیمات انتخاب کن"_s},
        {{F::tasks}, true, u"سفر"_s, u"grid"_s, u"نتیجه در همهٔ بخش‌های فعال"_s},
        {{F::tasks}, false, u"  "_s, u"grid"_s, u"هر بخش یک ویجت؛ نوع نمایش را در تنظیمات انتخاب کن"_s},
        {{},
         true,
         {},
         u"empty"_s,
         u"از همهٔ ویجت‌ها، موارد دلخواهت را ستاره‌دار کن."_s},
        {{F::tasks},
         true,
         u"ناموجود"_s,
         u"empty"_s,
         u"ویجتی با این عبارت در بخش‌های فعال پیدا نشد."_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        PageFixture fixture;
        fixture.stars->stored = c.starred;
        auto page = fixture.open();
        page->showRecommendedOnly(c.recommendedOnly);
        page->searchField()->setText(c.search);
        // Stops here on a wrong body, since the next line chooses between the caption and the
        // empty text by it.
        ASSERT_EQ(page->bodyKey(), c.body);
        EXPECT_EQ(c.body == u"grid"_s ? page->captionText() : page->emptyText(), c.text);
        EXPECT_TRUE(appTexts(page.get()).contains(c.text));
        if (c.body == u"empty"_s) {
            // Its button shows every widget with the search emptied.
            auto *showAll = page->findChild<AppTextButton *>(u"widgetGalleryShowAll"_s);
            ASSERT_NE(showAll, nullptr);
            EXPECT_EQ(showAll->label(), u"نمایش همهٔ ویجت‌ها"_s);
            showAll->click();
            EXPECT_TRUE(page->searchField()->text().isEmpty());
            EXPECT_EQ(page->shownFamilies(), systemHomeWidgetFamilies());
            // The button also leaves the recommended view, so the chip for all widgets has to show
            // as selected.
            EXPECT_TRUE(page->findChild<AppSelectionChip *>(u"widget-gallery-all"_s)->isSelected());
        }
    }
}

TEST(HomeWidgetGalleryPageTest, StarTooltipsTellTheFamily_AndAFailedSaveKeepsTheStarsAndSaysSoOnce)
{
    // A store whose save fails after it is counted, while read keeps giving tasks, so both the
    // number of attempts and the unchanged stars can be checked.
    class FailingStars final : public HomeWidgetGalleryPreferences {
    public:
        FailingStars() : HomeWidgetGalleryPreferences(nullptr) {}
        QList<HomeWidgetFamily> read() const override { return {F::tasks}; }
        QCoro::Task<void> save(QList<HomeWidgetFamily>) const override
        {
            ++saves;
            throw StateError(u"Device metadata is not ready"_s);
            // Never reached, but it makes the function a coroutine. Without it the exception would
            // leave the call itself instead of travelling in the task to whoever awaits it.
            co_return;
        }
        mutable int saves = 0;
    };
    // Declared before the page, so it is already listening when the save fails and is destroyed
    // after the page.
    FeedbackCapture feedback;
    auto stars = std::make_shared<FailingStars>();
    HomeWidgetGalleryInputs inputs;
    // Only the preferences are given. The cards are found below all the same, so a page without a
    // feature source does not wait for switches, and it opens without a refresh callback.
    inputs.preferences = stars;
    HomeWidgetGalleryPage page(std::move(inputs));
    page.showRecommendedOnly(false);
    const QString tasks = HomeWidgetGalleryCatalog::title(F::tasks);
    const QString water = HomeWidgetGalleryCatalog::title(F::water);
    ASSERT_NE(starOf(page, F::tasks), nullptr);
    EXPECT_EQ(starOf(page, F::tasks)->toolTip(), u"حذف "_s + tasks + u" از پیشنهادی‌ها"_s);
    EXPECT_EQ(starOf(page, F::water)->toolTip(), u"افزودن "_s + water + u" به پیشنهادی‌ها"_s);

    starOf(page, F::water)->click();
    settlePage();
    EXPECT_EQ(stars->saves, 1);
    // A failure has to end the saving state too, or the stars would stay disabled.
    EXPECT_FALSE(page.isSaving());
    // Comparing the whole list also proves that the message was shown only once.
    EXPECT_EQ(feedback.shown, QStringList{HomeWidgetGalleryPage::saveFailedText});
    EXPECT_EQ(feedback.keys, QStringList{u"widget-gallery-preferences-error"_s});
    // Back in the recommended view, water must be absent: a star is not shown before its save has
    // succeeded.
    page.showRecommendedOnly(true);
    EXPECT_EQ(page.shownFamilies(), QList<F>{F::tasks});
    EXPECT_FALSE(starOf(page, F::tasks)->property("starred").isNull());
    EXPECT_TRUE(starOf(page, F::tasks)->property("starred").toBool());
}

// A save that has not ended disables every star and ignores a second press.
TEST(HomeWidgetGalleryPageTest, WhileASaveRunsTheStarsAreDisabled_AndASecondPressIsIgnored)
{
    // A store whose save stops at a gate until the test opens it. The call is recorded before the
    // wait and the stars are stored after it, so the time in between can be examined.
    class SlowStars final : public HomeWidgetGalleryPreferences {
    public:
        SlowStars() : HomeWidgetGalleryPreferences(nullptr) {}
        QList<HomeWidgetFamily> read() const override { return stored; }
        QCoro::Task<void> save(QList<HomeWidgetFamily> families) const override
        {
            saves << families;
            // The copy shares its state with the member, so completing `gate` later resumes this
            // wait.
            SharedFuture<void> waiting = gate;
            co_await waiting;
            stored = families;
        }
        SharedFuture<void> gate;
        mutable QList<HomeWidgetFamily> stored{F::tasks};
        mutable QList<QList<HomeWidgetFamily>> saves;
    };
    auto stars = std::make_shared<SlowStars>();
    HomeWidgetGalleryInputs inputs;
    inputs.preferences = stars;
    HomeWidgetGalleryPage page(std::move(inputs));
    page.showRecommendedOnly(false);
    starOf(page, F::water)->click();
    settlePage();
    EXPECT_TRUE(page.isSaving());
    // Focus is not the star that was pressed; one running save locks them all.
    EXPECT_FALSE(starOf(page, F::focus)->isEnabled());
    // Calls the page directly, because a disabled button ignores clicks and would hide whether the
    // page itself refuses the second press.
    page.toggleStar(F::focus);
    settlePage();
    ASSERT_EQ(stars->saves.size(), 1);
    // The stars change once the save has ended.
    EXPECT_FALSE(starOf(page, F::water)->property("starred").toBool());
    // Ends the first save; only now can the star of water change.
    stars->gate.complete();
    settlePage();
    EXPECT_FALSE(page.isSaving());
    EXPECT_TRUE(starOf(page, F::water)->property("starred").toBool());
    EXPECT_TRUE(starOf(page, F::focus)->isEnabled());
    // Still one save after the gate has opened, so the second press was dropped and not kept for
    // later.
    EXPECT_EQ(stars->saves, (QList<QList<F>>{{F::tasks, F::water}}));
}

TEST(HomeWidgetGalleryPageTest, TheGuideButtonTellsHowToAddTheFamily)
{
    FeedbackCapture feedback;
    PageFixture fixture;
    // Travel is starred so that its card appears in the recommended view the page opens with.
    fixture.stars->stored = {F::travel};
    auto page = fixture.open();
    QWidget *card = page->findChild<QWidget *>(u"widget-family-travel"_s);
    ASSERT_NE(card, nullptr);
    auto *guide = card->findChild<AppButton *>(u"widgetGuide"_s);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->label(), u"راهنمای افزودن"_s);
    guide->click();
    EXPECT_EQ(feedback.shown, QStringList{u"Win + W را بزن و از +، ویجت «"_s + homeWidgetFamilyLabel(F::travel)
                                          + u"» تارنل را انتخاب کن."_s});
    // The key ends with the family's id, so the guides of different families have different keys.
    EXPECT_EQ(feedback.keys, QStringList{u"windows-widget-board:travel"_s});
    EXPECT_TRUE(appTexts(card).contains(HomeWidgetGalleryPage::previewCaption));
}

// Every family's preview: its tag word, the sample's texts, one label for assistive technology,
// the bar only for fitness (four of five segments) and at most two lines.
TEST(HomeWidgetGalleryPageTest, EachPreviewShowsItsFamilysSample)
{
    struct Case {
        F family;
        QString tag;
        QString main;
        QString secondary;
        int segments; // -1: no bar
        QStringList lines;
    };
    // The samples for cycle, medications and budget hide the private detail in their texts.
    // Fitness shows 6,240 of 8,000 steps, which is 0.78; times five that is 3.9, rounded up to
    // four segments.
    const Case cases[] = {
        {F::tasks,
         u"انجام"_s,
         u"۳ کار باقی مانده"_s,
         u"امروز"_s,
         -1,
         {u"ارسال گزارش پروژه"_s, u"تمرین کنترل پیشرفته"_s}},
        {F::water, u"مصرف"_s, u"۱٬۶۰۰ میلی‌لیتر"_s, u"آخرین ثبت · ۱۷:۲۰"_s, -1, {}},
        {F::focus, u"جلسه"_s, u"۱۸:۴۲"_s, u"در حال تمرکز · دور ۱ از ۴"_s, -1, {}},
        {F::wellbeing, u"چک‌این"_s, u"انرژی متوسط"_s, u"ثبت امروز · ۰۹:۱۵"_s, -1, {}},
        {F::cycle, u"خصوصی"_s, u"اطلاعات خصوصی"_s, u"برای مشاهده، تارنل را باز کن"_s, -1, {}},
        {F::weight, u"آخرین ثبت"_s, u"۷۲٫۴ کیلوگرم"_s, u"آخرین ثبت · امروز"_s, -1, {}},
        {F::medications, u"دوزها"_s, u"نوبت بعدی · ۲۰:۰۰"_s, u"نام دارو پنهان است"_s, -1, {}},
        {F::budget, u"هزینه"_s, u"مبلغ پنهان است"_s, u"خلاصهٔ هزینه‌ها در تارنل"_s, -1, {}},
        {F::travel, u"آمادگی"_s, u"سفر به شیراز"_s, u"۵ روز تا شروع سفر"_s, -1, {}},
        {F::fitness, u"حرکت"_s, u"۶٬۲۴۰ قدم"_s, u"از هدف ۸٬۰۰۰ قدم"_s, 4, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(homeWidgetFamilyId(c.family).toStdString());
        HomeWidgetWindowsPreview preview(HomeWidgetGalleryCatalog::primary(c.family));
        const QString label = homeWidgetFamilyLabel(c.family);
        // The expected list is in display order: label, tag, main text, secondary text, extra
        // lines, then the open link. An added or missing text fails the comparison.
        QStringList expected{label, c.tag, c.main, c.secondary};
        expected << c.lines << u"باز کردن در تارنل ↗"_s;
        EXPECT_EQ(preview.shownTexts(), expected);
        // The spoken name leaves out the tag, the extra lines and the link.
        EXPECT_EQ(preview.accessibleName(),
                  u"نمونهٔ ویجت Windows "_s + label + u": "_s + c.main + u"، "_s + c.secondary);
        if (c.segments < 0) {
            // A preview without progress has no bar at all, rather than an empty one.
            EXPECT_EQ(preview.bar(), nullptr);
        } else {
            ASSERT_NE(preview.bar(), nullptr);
            EXPECT_EQ(preview.bar()->filledSegments(), c.segments);
        }
        EXPECT_GE(preview.minimumHeight(), 150);
    }
}

// A design outside the table tells its family's label; only medications, cycle and budget
// have private samples.
TEST(HomeWidgetGalleryPageTest, OtherDesignsAndOtherFamiliesPrivateSamplesFallBack)
{
    HomeWidgetVariant other = HomeWidgetGalleryCatalog::primary(F::water);
    // Only the id changes and the family stays water, so the fallback shows that the sample is
    // looked up by design and not by family.
    other.id = u"water_week"_s;
    EXPECT_EQ(HomeWidgetPreviewSample::forVariant(other, false),
              (HomeWidgetPreviewSample{homeWidgetFamilyLabel(F::water), u"اطلاعات این بخش"_s, {}, std::nullopt}));
    const HomeWidgetVariant tasks = HomeWidgetGalleryCatalog::primary(F::tasks);
    // Asking for a private sample changes nothing for tasks, which has none of its own.
    EXPECT_EQ(HomeWidgetPreviewSample::forVariant(tasks, true), HomeWidgetPreviewSample::forVariant(tasks, false));
    for (F family : systemHomeWidgetFamilies())
        EXPECT_EQ(homeWidgetPreviewIsPrivate(family),
                  family == F::medications || family == F::cycle || family == F::budget);
}

TEST(HomeWidgetGalleryPageTest, TheBarFillsProgressTimesFiveRoundedUp)
{
    // An exact fifth is not rounded further: 0.2 gives 1 and stays 1, while 0.21 gives 1.05 and
    // fills 2. Any progress above zero fills at least one segment, and 1.4 would give 7 but stops
    // at five.
    const struct {
        double progress;
        int filled;
    } cases[] = {{0, 0}, {0.01, 1}, {0.2, 1}, {0.21, 2}, {0.78, 4}, {0.8, 4}, {0.99, 5}, {1, 5}, {1.4, 5}};
    for (const auto &c : cases)
        EXPECT_EQ(HomeWidgetPreviewBar(c.progress).filledSegments(), c.filled) << c.progress;
}

} // namespace
} // namespace vevuvi
