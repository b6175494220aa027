// The widgets page: the no-host notice, one immediate refresh on opening, columns by width, the
// stars saved (never more than eight), and disabled families left out.
#include "features/home_widgets/ui/home_widget_gallery_page.h"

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

TEST(HomeWidgetGalleryPageTest, StarsAreSaved_AndANinthIsRefused)
{
    PageFixture fixture;
    auto page = fixture.open();
    page->toggleStar(F::travel);
    settlePage();
    EXPECT_TRUE(fixture.stars->saves.isEmpty());
    EXPECT_FALSE(page->messageLabel()->text().isEmpty());

    page->toggleStar(F::water);
    settlePage();
    ASSERT_EQ(fixture.stars->saves.size(), 1);
    EXPECT_FALSE(fixture.stars->saves.first().contains(F::water));
    page->toggleStar(F::travel);
    settlePage();
    ASSERT_EQ(fixture.stars->saves.size(), 2);
    EXPECT_EQ(fixture.stars->saves.last().last(), F::travel);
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
