/*
 * Shows the courses that match a search below a toolbar, replacing the whole list widget when the
 * courses or the query change. setUp, setQuery and typing each store their input and end in
 * rebuildList, which reads _courses, _query and the content width and picks one of three states.
 * setWindowWidth stores the width first, then reflows the toolbar and rebuilds the cards if the
 * column count changes. The add and open callbacks are looked up at the tap, so the owner can set
 * them after construction.
 */
#include "features/education/ui/pages/education_courses_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_haptics.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "features/education/ui/courses/education_course_card.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

QList<EducationCourse> EducationCoursesPage::visibleCourses(const QList<EducationCourse> &courses, const QString &query)
{
    // " Alg " becomes "alg" and finds "Linear Algebra"; a query of spaces becomes empty and
    // filters nothing.
    const QString q = query.trimmed().toLower();
    if (q.isEmpty())
        return courses;
    QList<EducationCourse> shown;
    for (const EducationCourse &course : courses) {
        // The instructor is optional and tested before use, so a course without one can match by
        // its title alone.
        if (course.title.toLower().contains(q)
            || (course.instructorName && course.instructorName->toLower().contains(q)))
            shown.append(course);
    }
    return shown;
}

EducationCoursesPage::EducationCoursesPage(EducationDestinationAction onSelected, QWidget *parent)
    : QWidget(parent), _frame(new EducationContentFrame(EducationDestination::courses, std::move(onSelected)))
{
    setObjectName(u"education-courses"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_frame);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    _toolbar = new QWidget;
    _toolbarLayout = new QGridLayout(_toolbar);
    _toolbarLayout->setContentsMargins(0, 0, 0, 0);
    _toolbarLayout->setHorizontalSpacing(12);
    _toolbarLayout->setVerticalSpacing(14);
    _search = new AppTextField({}, _toolbar);
    _search->setObjectName(u"education-courses-search"_s);
    _search->setHint(u"جست‌وجوی درس یا استاد"_s);
    _search->setPrefixIcon(u"search_rounded"_s);
    _search->setShowClearButton(true);
    _search->setOnChanged([this](const QString &text) {
        _query = text;
        rebuildList();
    });
    _count = new QWidget(_toolbar);
    auto *countRow = new QHBoxLayout(_count);
    countRow->setContentsMargins(0, 0, 0, 0);
    countRow->setSpacing(6);
    countRow->addWidget(new AppIconView(u"book_rounded"_s, 18));
    _countText = education_ui::text({}, TypeRole::labelLarge, true, true);
    _countText->setWordWrap(false);
    countRow->addWidget(_countText);
    _add = new PrimaryButton(u"درس جدید"_s, [this] {
        AppHaptics::play(AppHapticKind::selection);
        if (_addCourse)
            _addCourse();
    });
    _add->setObjectName(u"education-courses-add"_s);
    _add->setIconName(u"add_rounded"_s);
    _add->setMinimumHeight(52);
    column->addWidget(
        new EducationAnimatedReveal(u"courses-toolbar"_s, new EducationGlassCard(_toolbar, QMargins(16, 14, 16, 14))));

    auto *listArea = new QWidget;
    _listHolder = new QVBoxLayout(listArea);
    _listHolder->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new EducationAnimatedReveal(u"courses-list"_s, listArea, std::chrono::milliseconds(50)));
    column->addStretch(1);
    _frame->setContent(content);
    // Both calls need the widgets and layouts made above: the toolbar's three parts have no place
    // in its grid until the first, and the second puts its list into _listHolder.
    relayoutToolbar();
    rebuildList();
}

// Counts all the courses, not the matches: with 5 courses and a search that finds 2, it still says
// 5.
QString EducationCoursesPage::countText() const
{
    return _courses.isEmpty() ? u"هنوز درسی نداری"_s : u"%1 درس"_s.arg(StringX::persianNumber(_courses.size()));
}

// Falls back to the page's own width until setWindowWidth has given a positive one. Both the
// toolbar and the card grid measure against this value.
double EducationCoursesPage::contentWidth() const
{
    return EducationDesignTokens::contentWidth(_windowWidth > 0 ? _windowWidth : width());
}

void EducationCoursesPage::setUp(const QList<EducationCourse> &courses)
{
    _courses = courses;
    _countText->setText(countText());
    rebuildList();
}

void EducationCoursesPage::setQuery(const QString &query)
{
    _search->setText(query);
    // Stored and rebuilt here as well, so the outcome does not rest on the field reporting the
    // change through its callback.
    _query = query;
    rebuildList();
}

void EducationCoursesPage::clearSearch()
{
    setQuery({});
}

// Moves the same three widgets between one row, from a content width of 620, and two rows below
// that.
void EducationCoursesPage::relayoutToolbar()
{
    const bool row = contentWidth() >= toolbarRowWidth;
    // The count check lets the first call through: _toolbarRow starts false, so a narrow page
    // would otherwise look laid out already and its toolbar would stay empty.
    if (row == _toolbarRow && _toolbarLayout->count() > 0)
        return;
    _toolbarRow = row;
    for (QWidget *w : {static_cast<QWidget *>(_search), _count, static_cast<QWidget *>(_add)})
        _toolbarLayout->removeWidget(w);
    // Column stretches outlive the widgets, so those of the former arrangement are cleared first.
    for (int c = 0; c < 3; ++c)
        _toolbarLayout->setColumnStretch(c, 0);
    if (row) {
        _toolbarLayout->addWidget(_search, 0, 0);
        _toolbarLayout->addWidget(_count, 0, 1, Qt::AlignVCenter);
        _toolbarLayout->addWidget(_add, 0, 2);
        _toolbarLayout->setColumnStretch(0, 5);
    } else {
        _toolbarLayout->addWidget(_count, 0, 0, Qt::AlignVCenter);
        _toolbarLayout->addWidget(_add, 0, 1);
        // Spans both columns, so the search fills the second row under the count and the button.
        _toolbarLayout->addWidget(_search, 1, 0, 1, 2);
        _toolbarLayout->setColumnStretch(0, 1);
    }
}

// Builds the new list in full before swapping out the old one. _ids and _listState are set along
// the way, so they describe the list that ends up shown.
void EducationCoursesPage::rebuildList()
{
    _ids.clear();
    _grid = contentWidth() >= gridWidth;
    auto *list = new QWidget;
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    const QList<EducationCourse> shown = visibleCourses(_courses, _query);
    // Tested before the matches: with no courses at all, the invitation to add one appears even if
    // a query is set.
    if (_courses.isEmpty()) {
        _listState = u"none"_s;
        column->addWidget(new EducationEmptyState(
            u"book_rounded"_s, u"اولین درس را اضافه کن"_s,
            u"فقط نام درس کافی است. استاد و رنگ را می‌توانی همین حالا یا بعداً مشخص کنی."_s));
        auto *add = new PrimaryButton(u"افزودن درس"_s, [this] {
            AppHaptics::play(AppHapticKind::selection);
            if (_addCourse)
                _addCourse();
        });
        add->setObjectName(u"education-courses-add-first"_s);
        add->setIconName(u"add_rounded"_s);
        column->addWidget(add, 0, Qt::AlignHCenter);
    } else if (shown.isEmpty()) {
        _listState = u"no-results"_s;
        column->setSpacing(10);
        column->addWidget(new EducationEmptyState(
            u"search_off_rounded"_s, u"چیزی پیدا نشد"_s,
            u"نام درس یا استاد را کمی ساده‌تر جست‌وجو کن."_s));
        auto *clear = new AppTextButton(u"پاک‌کردن جست‌وجو"_s, [this] { clearSearch(); });
        clear->setObjectName(u"education-courses-clear"_s);
        clear->setIconName(u"close_rounded"_s);
        column->addWidget(clear, 0, Qt::AlignHCenter);
    } else {
        _listState = u"list"_s;
        auto open = [this](const EducationCourse &course) {
            if (_openCourse)
                _openCourse(course);
        };
        if (_grid) {
            auto *grid = new QGridLayout;
            grid->setSpacing(14);
            for (qsizetype i = 0; i < shown.size(); ++i) {
                _ids.append(shown[i].id);
                // Fills row by row: index 5 lands in row 2, column 1.
                grid->addWidget(new EducationCourseCard(shown[i], open), int(i / 2), int(i % 2));
            }
            grid->setColumnStretch(0, 1);
            grid->setColumnStretch(1, 1);
            column->addLayout(grid);
        } else {
            column->setSpacing(11);
            for (const EducationCourse &course : shown) {
                _ids.append(course.id);
                column->addWidget(new EducationCourseCard(course, open));
            }
        }
    }
    if (_list) {
        // Hidden at once; deleted later, since a tap inside it may be running.
        _listHolder->removeWidget(_list);
        _list->hide();
        _list->deleteLater();
    }
    _list = list;
    // The layout gives the list its holder widget as parent, which owns it from here on.
    _listHolder->addWidget(list);
}

void EducationCoursesPage::setShowsCompactNavigation(bool on)
{
    _frame->setShowsCompactNavigation(on);
}

void EducationCoursesPage::setWindowWidth(double width)
{
    // Taken before the width changes, as the form the cards have now. Going from a content width
    // of 700 to 800 crosses 760 and rebuilds; 800 to 900 keeps the cards as they are.
    const bool grid = _grid;
    _windowWidth = width;
    _frame->setWindowWidth(width);
    relayoutToolbar();
    if (grid != (contentWidth() >= gridWidth))
        rebuildList();
}

} // namespace vevuvi
