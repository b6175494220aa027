// The courses page: which courses a query shows, the count, the empty and no-result states,
// the grid and toolbar by content width, and a card opening its own course.
#include "features/education/ui/pages/education_courses_page.h"

#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_tactile_surface.h"
#include "features/education/ui/courses/education_course_card.h"
#include "features/education/ui/education_ui_fixture.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The instructor is left empty unless given, which lets the list below hold a course that a search
// by instructor has to pass over.
EducationCourse coursesPageCourse(const QString &id, const QString &title, std::optional<QString> instructor = {})
{
    const DateTime at = DateTime::utc(2025, 1, 1);
    return EducationCourse{id, title, std::move(instructor), 0xFF7A8FC4, at, at};
}

const QList<EducationCourse> threeCourses = {
    coursesPageCourse(u"a"_s, u"Statistics"_s, u"Dr. Rahimi"_s),
    coursesPageCourse(u"b"_s, u"آمار"_s),
    coursesPageCourse(u"c"_s, u"روان‌سنجی"_s, u"دکتر کریمی"_s),
};

// The query is trimmed first, so three blanks show everything and "  STAT " finds "Statistics".
// The single letter "د" occurs in no title, only in the instructor of c, so that case proves the
// second field is searched too.
TEST(EducationCoursesPageQuery, MatchesTitleOrInstructorCaseBlind_AndKeepsTheOrder)
{
    const struct {
        QString query;
        QStringList ids;
    } cases[] = {
        {QString(), {u"a"_s, u"b"_s, u"c"_s}},
        {u"   "_s, {u"a"_s, u"b"_s, u"c"_s}},
        {u"  STAT "_s, {u"a"_s}},
        {u"rahimi"_s, {u"a"_s}},
        {u"کریمی"_s, {u"c"_s}},
        {u"آمار"_s, {u"b"_s}},
        {u"د"_s, {u"c"_s}},
        {u"شیمی"_s, {}},
    };
    for (const auto &c : cases) {
        QStringList ids;
        for (const EducationCourse &course : EducationCoursesPage::visibleCourses(threeCourses, c.query))
            ids.append(course.id);
        EXPECT_EQ(ids, c.ids) << c.query.toStdString();
    }
}

class EducationCoursesPageTest : public ::testing::Test {
protected:
    // The callbacks write into the fixture. Each test holds the page in a local pointer, so the
    // page is gone before the members it writes to. The window width is given to the page
    // separately from its real size.
    std::unique_ptr<EducationCoursesPage> make(const QList<EducationCourse> &courses)
    {
        auto page = std::make_unique<EducationCoursesPage>([](EducationDestination) {});
        page->setOnOpenCourse([this](const EducationCourse &course) { opened.append(course.id); });
        page->setOnAddCourse([this] { ++adds; });
        page->setWindowWidth(390);
        page->setUp(courses);
        page->resize(390, 800);
        page->show();
        testing::pumpTurns(10, 5);
        return page;
    }
    QStringList opened;
    int adds = 0;
};

// With no courses at all, the state stays "none" under a query that matches nothing, rather than
// turning into "no-results".
TEST_F(EducationCoursesPageTest, NoCoursesShowsTheFirstCourseStateWhateverTheQuery)
{
    auto page = make({});
    page->setQuery(u"x"_s);
    EXPECT_EQ(page->countText(), u"هنوز درسی نداری"_s);
    EXPECT_EQ(page->listState(), u"none"_s);
    EXPECT_TRUE(page->shownIds().isEmpty());
}

// The count line describes the whole list: it stays at three while the search leaves one card.
TEST_F(EducationCoursesPageTest, TheCountStaysAtAllCourses_AndClearingTheSearchShowsThemAgain)
{
    auto page = make(threeCourses);
    // Typed as a person would.
    page->searchField()->lineEdit()->insert(u"rahimi"_s);
    EXPECT_EQ(page->countText(), u"۳ درس"_s);
    EXPECT_EQ(page->shownIds(), QStringList{u"a"_s});

    page->setQuery(u"nothing"_s);
    EXPECT_EQ(page->listState(), u"no-results"_s);
    // Clearing has to empty the text field and the filter together; the checks below look at both.
    page->clearSearch();
    EXPECT_TRUE(page->searchField()->text().isEmpty());
    EXPECT_EQ(page->listState(), u"list"_s);
    EXPECT_EQ(page->shownIds(), (QStringList{u"a"_s, u"b"_s, u"c"_s}));
}

TEST_F(EducationCoursesPageTest, AFilteredCardOpensItsOwnCourse_AndTheButtonAddsOne)
{
    auto page = make(threeCourses);
    page->setQuery(u"کریمی"_s);
    testing::pumpTurns(5, 5);
    QList<EducationCourseCard *> cards;
    // findChildren also returns cards the filter has hidden, so visibility relative to the page
    // picks out the one the query left.
    for (EducationCourseCard *card : page->findChildren<EducationCourseCard *>()) {
        if (card->isVisibleTo(page.get()))
            cards.append(card);
    }
    ASSERT_EQ(cards.size(), 1);
    auto *surface = cards.front()->findChild<AppTactileSurface *>();
    ASSERT_NE(surface, nullptr);
    surface->activate();
    // Course c is the last of the three, so a card that reported its position among the shown
    // cards, here 0, would open a instead.
    EXPECT_EQ(opened, QStringList{u"c"_s});
    page->addButton()->click();
    EXPECT_EQ(adds, 1);
}

// Both limits are inclusive: 804 - 44 = 760 still gives the grid and 664 - 44 = 620 still gives
// one row, while a tenth less loses it. The page itself stays 390 wide, so the layout must follow
// the width passed to setWindowWidth.
TEST_F(EducationCoursesPageTest, TheGridAndTheOneRowToolbarFollowTheContentWidth)
{
    auto page = make(threeCourses);
    // Below the desktop width the content is the window less 22 on each side.
    const struct {
        double window;
        bool grid;
        bool oneRow;
    } cases[] = {
        {804, true, true},     // content 760
        {803.9, false, true},  // 759.9
        {664, false, true},    // 620
        {663.9, false, false}, // 619.9
        {390, false, false},
    };
    for (const auto &c : cases) {
        page->setWindowWidth(c.window);
        EXPECT_EQ(page->showsGrid(), c.grid) << c.window;
        EXPECT_EQ(page->toolbarIsOneRow(), c.oneRow) << c.window;
    }
}

} // namespace
} // namespace vevuvi
