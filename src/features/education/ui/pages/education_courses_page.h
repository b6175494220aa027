#pragma once

#include "features/education/ui/education_look.h"

#include <QList>
#include <QWidget>

namespace vevuvi {

// The courses destination: one card per course, in setup order.
class EducationCoursesPage : public QWidget {
    Q_OBJECT

public:
    explicit EducationCoursesPage(EducationDestinationAction onSelected, QWidget *parent = nullptr);

    void setUp(const QList<EducationCourse> &courses);
    void setShowsCompactNavigation(bool on);
    void setWindowWidth(double width);
    EducationContentFrame *frame() const noexcept { return _frame; }
    QStringList shownIds() const { return _ids; }

private:
    EducationContentFrame *_frame;
    QStringList _ids;
};

} // namespace vevuvi
