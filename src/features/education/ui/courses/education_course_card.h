#pragma once

#include "features/education/ui/education_look.h"

#include <functional>

namespace vevuvi {

// One course of the courses page: its tinted icon, title, instructor and "باز کردن درس"; a tap
// opens it. Icon and title are shared with the course page's head.
class EducationCourseCard final : public EducationGlassCard {
    Q_OBJECT

public:
    EducationCourseCard(const EducationCourse &course, std::function<void(const EducationCourse &)> onOpen,
                        QWidget *parent = nullptr);
    const QString &courseId() const noexcept { return _courseId; }

private:
    QString _courseId;
};

} // namespace vevuvi
