// The widgets page: the no-host notice, one immediate refresh on opening, columns by width, the
// stars saved (never more than eight: a ninth asks which one it replaces), and disabled families
// left out.
#include "features/home_widgets/ui/home_widget_gallery_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/overlay/overlay_host.h"

#include "features/home_widgets/data/home_widget_device_settings.h"
#include "features/home_widgets/data/home_widget_gallery_preferences.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using F = HomeWidgetFamily;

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
    mutable QList<HomeWidgetFamily> stored = defaultFamilies();
    mutable QList<QList<HomeWidgetFamily>> saves;
};

void settlePage()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// Presses the dialog's button of that name and lets its surface go.
void dismissReplaceDialog(AppDialog *dialog, const QString &buttonName)
{
    AppButton *button = dialog->findChild<AppButton *>(buttonName);
    ASSERT_NE(button, nullptr) << buttonName.toStdString();
    button->click();
    settlePage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settlePage();
}

struct PageFixture {
    std::shared_ptr<PageTestStars> stars = std::make_shared<PageTestStars>();
    int refreshes = 0;

    std::unique_ptr<HomeWidgetGalleryPage> open(QList<F> enabled = systemHomeWidgetFamilies())
    {
        HomeWidgetGalleryInputs inputs;
        inputs.preferences = stars;
        inputs.enabled = enabled;
        inputs.refreshNow = [this] { ++refreshes; };
        return std::make_unique<HomeWidgetGalleryPage>(std::move(inputs));
    }
};

TEST(HomeWidgetGalleryPageTest, OpeningShowsTheNoHostNotice_AndAsksOneImmediateRefresh)
{
    PageFixture fixture;
    auto page = fixture.open();
    EXPECT_EQ(fixture.refreshes, 1);
    bool notice = false;
    for (QLabel *label : page->findChildren<QLabel *>()) {
        notice = notice || label->text() == HomeWidgetGalleryPage::noHostNotice;
        EXPECT_FALSE(label->text().contains(u"راهنمای افزودن"_s));
        EXPECT_FALSE(label->text().contains(u"Win + W"_s));
    }
    EXPECT_TRUE(notice);
    EXPECT_EQ(page->shownFamilies(), HomeWidgetGalleryPreferences::defaultFamilies());
}

TEST(HomeWidgetGalleryPageTest, ColumnsFollowTheWidth)
{
    PageFixture fixture;
    auto page = fixture.open();
    const struct {
        int width;
        int columns;
    } cases[] = {{390, 1}, {619, 1}, {620, 2}, {900, 2}};
    for (const auto &c : cases) {
        page->resize(c.width, 800);
        page->show();
        settlePage();
        EXPECT_EQ(page->columnCount(), c.columns) << c.width;
    }
}

TEST(HomeWidgetGalleryPageTest, StarsAreSaved_AndANinthAsksWhichToReplace)
{
    PageFixture fixture;
    auto page = fixture.open();
    page->toggleStar(F::travel);
    settlePage();
    EXPECT_TRUE(fixture.stars->saves.isEmpty());
    AppDialog *dialog = page->findChild<AppDialog *>(u"replaceStarDialog"_s);
    ASSERT_NE(dialog, nullptr);
    dismissReplaceDialog(dialog, u"replaceStarCancel"_s);
    EXPECT_TRUE(fixture.stars->saves.isEmpty());

    page->toggleStar(F::water);
    settlePage();
    ASSERT_EQ(fixture.stars->saves.size(), 1);
    EXPECT_FALSE(fixture.stars->saves.first().contains(F::water));
    page->toggleStar(F::travel);
    settlePage();
    ASSERT_EQ(fixture.stars->saves.size(), 2);
    EXPECT_EQ(fixture.stars->saves.last().last(), F::travel);
}

TEST(HomeWidgetGalleryPageTest, TheReplaceDialogListsTheStarsInOrder_AChoiceTakesItsPlace_CancelKeepsAll)
{
    const QList<F> starred = HomeWidgetGalleryPreferences::defaultFamilies();
    ASSERT_EQ(starred.size(), HomeWidgetGalleryPreferences::maxStarred);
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
        PageFixture fixture;
        auto page = fixture.open();
        page->toggleStar(added);
        settlePage();
        AppDialog *dialog = page->findChild<AppDialog *>(u"replaceStarDialog"_s);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->title(), HomeWidgetGalleryPage::replaceTitle);
        QStringList listed;
        for (AppButton *button : dialog->findChildren<AppButton *>()) {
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
        EXPECT_TRUE(fixture.stars->saves.isEmpty());

        if (c.pressed >= 0) {
            dismissReplaceDialog(dialog, u"replaceStar_"_s + homeWidgetFamilyId(starred.at(c.pressed)));
            QList<F> expected = starred;
            expected[c.pressed] = added;
            ASSERT_EQ(fixture.stars->saves.size(), 1);
            EXPECT_EQ(fixture.stars->saves.first(), expected);
            EXPECT_EQ(page->shownFamilies(), expected);
        } else {
            if (c.pressed == -1) {
                dismissReplaceDialog(dialog, u"replaceStarCancel"_s);
            } else {
                OverlaySurface::of(dialog)->dismiss();
                settlePage();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            EXPECT_TRUE(fixture.stars->saves.isEmpty());
            EXPECT_EQ(page->shownFamilies(), starred);
            // The page takes presses again.
            page->toggleStar(starred.first());
            settlePage();
            EXPECT_EQ(fixture.stars->saves.size(), 1);
        }
        EXPECT_EQ(page->findChild<AppDialog *>(u"replaceStarDialog"_s), nullptr);
    }
}

TEST(HomeWidgetGalleryPageTest, DisabledFamiliesAreLeftOut_AndASearchLooksThroughAllEnabled)
{
    PageFixture fixture;
    fixture.stars->stored = {F::water, F::tasks};
    auto page = fixture.open({F::tasks, F::travel});
    EXPECT_EQ(page->shownFamilies(), (QList<F>{F::tasks}));
    page->searchField()->setText(u"سفر"_s);
    EXPECT_EQ(page->shownFamilies(), (QList<F>{F::travel}));
    page->showRecommendedOnly(false);
    page->searchField()->clear();
    EXPECT_EQ(page->shownFamilies(), (QList<F>{F::tasks, F::travel}));
}

} // namespace
} // namespace vevuvi
