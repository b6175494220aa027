/*
 * Draws one course as a card that opens it when tapped. cardBody lays out the icon, title,
 * instructor and call to open, and the constructor hands that widget to the glass card base
 * together with the tap callback. The card is a snapshot: it keeps its own copy of the course, so
 * a changed course needs a new card.
 */
#include "features/education/ui/courses/education_course_card.h"

#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/motion/app_shared_element.h"
#include "core/design_system/typography/app_text.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// A free function because its result is an argument of the base constructor, which runs before the
// card's own members exist.
QWidget *cardBody(const EducationCourse &course)
{
    const QColor colour = education_ui::courseColour(course.colorValue);
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    auto *tile = new EducationIconTile(u"book_rounded"_s, colour, 54, 0.15, 18);
    tile->setBorderOpacity(0.22);
    // The tag is built from the course id, so two cards for one course would carry the same tag.
    row->addWidget(new AppSharedElement(AppSharedElementTags::educationCourseIcon(course.id), tile));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    AppText *title = education_ui::text(course.title, TypeRole::titleMedium, true);
    title->setWordWrap(true);
    title->setMaxLines(1);
    texts->addWidget(new AppSharedElement(AppSharedElementTags::educationCourseTitle(course.id), title));
    // A name that is missing or only spaces counts as none, and the hint is shown in its place.
    const bool hasInstructor = course.instructorName && !course.instructorName->trimmed().isEmpty();
    AppText *instructor =
        education_ui::text(hasInstructor ? *course.instructorName : u"جزئیات را هر وقت لازم شد اضافه کن"_s,
                           TypeRole::bodySmall, false, true);
    instructor->setWordWrap(true);
    instructor->setMaxLines(1);
    texts->addWidget(instructor);
    // Plain text and not a button; the tap belongs to the whole card.
    AppText *open = education_ui::text(u"باز کردن درس"_s, TypeRole::labelLarge, true);
    open->setColor(colour);
    texts->addWidget(open);
    row->addLayout(texts, 1);
    row->addWidget(new AppDirectionalIcon(AppDirectionalIconKind::disclosure, AppDirectionalIconStyle::chevron, 22));
    return body;
}

} // namespace

EducationCourseCard::EducationCourseCard(const EducationCourse &course,
                                         std::function<void(const EducationCourse &)> onOpen, QWidget *parent)
    : EducationGlassCard(
        cardBody(course), QMargins(17, 17, 17, 17), false,
        [course, onOpen = std::move(onOpen)] {
            // An empty callback makes the tap do nothing.
            if (onOpen)
                onOpen(course);
        },
        u"درس "_s + course.title, parent),
      _courseId(course.id)
{
    setObjectName(u"education-course-card"_s);
}

} // namespace vevuvi
