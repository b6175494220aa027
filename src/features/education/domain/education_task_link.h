#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace vevuvi {

// The tags that tie a task to the education feature and to one course.
class EducationTaskLink {
public:
    EducationTaskLink() = delete;

    static constexpr const char16_t *sourceTag = u"source:education";
    static constexpr const char16_t *coursePrefix = u"education:course:";

    // "source:education", then "education:course:<id>" when the trimmed id is not blank.
    static QStringList tagsForCourse(const QString &courseId);
    // The trimmed rest of the first "education:course:" tag (exact case) whose rest is not blank.
    static std::optional<QString> courseIdOf(const QStringList &tags);
    template <typename Task>
    requires requires(const Task &task) { task.tags(); }
    static std::optional<QString> courseIdOf(const Task &task) { return courseIdOf(QStringList(task.tags())); }
};

} // namespace vevuvi
