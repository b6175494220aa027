#include "features/education/ui/pages/education_courses_page.h"

#include "core/design_system/typography/app_text.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

EducationCoursesPage::EducationCoursesPage(EducationDestinationAction onSelected, QWidget *parent)
    : QWidget(parent), _frame(new EducationContentFrame(EducationDestination::courses, std::move(onSelected)))
{
    setObjectName(u"education-courses"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_frame);
}

void EducationCoursesPage::setUp(const QList<EducationCourse> &courses)
{
    _ids.clear();
    if (courses.isEmpty()) {
        _frame->setContent(new EducationEmptyState(
            u"book_rounded"_s, u"هنوز درسی نداری"_s,
            u"درس‌هایی که می‌سازی اینجا کنار هم می‌آیند."_s));
        return;
    }
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    for (const EducationCourse &course : courses) {
        _ids.append(course.id);
        auto *body = new QWidget;
        auto *row = new QHBoxLayout(body);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        row->addWidget(
            new EducationIconTile(u"book_rounded"_s, education_ui::courseColour(course.colorValue), 44, 0.16, 13));
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(education_ui::text(course.title, TypeRole::titleSmall, true));
        if (course.instructorName && !course.instructorName->trimmed().isEmpty())
            texts->addWidget(education_ui::text(*course.instructorName, TypeRole::bodySmall, false, true));
        row->addLayout(texts, 1);
        column->addWidget(new EducationGlassCard(body, QMargins(16, 14, 16, 14), false, {}, u"درس "_s + course.title));
    }
    _frame->setContent(content);
}

void EducationCoursesPage::setShowsCompactNavigation(bool on)
{
    _frame->setShowsCompactNavigation(on);
}

void EducationCoursesPage::setWindowWidth(double width)
{
    _frame->setWindowWidth(width);
}

} // namespace vevuvi
