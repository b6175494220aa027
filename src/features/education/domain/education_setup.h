#pragma once

#include "core/datetime/date_time.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

struct EducationCourse {
    QString id;
    QString title;

    bool operator==(const EducationCourse &) const = default;
};

// One recorded study session.
struct EducationStudySession {
    QString id;
    QString courseId;
    DateTime startedAt;
    int actualSeconds = 0;
    bool completed = false;

    bool operator==(const EducationStudySession &) const = default;
};

// The account's education aggregate, as the reminders, the shell and the insights read it.
struct EducationSetup {
    QList<EducationCourse> courses;
    QList<EducationStudySession> studySessions;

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
