#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

struct EducationCourse {
    QString id;
    QString title;

    bool operator==(const EducationCourse &) const = default;
};

// The account's education aggregate, as the reminders and the shell read it.
struct EducationSetup {
    QList<EducationCourse> courses;

    std::optional<EducationCourse> courseById(const QString &id) const
    {
        for (const EducationCourse &course : courses) {
            if (course.id == id)
                return course;
        }
        return std::nullopt;
    }

    bool operator==(const EducationSetup &) const = default;
};

} // namespace vevuvi
