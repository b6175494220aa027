/*
 * Writes and reads the tags that link a task to education and to a course, using the same prefix
 * both ways so that an id written by one is found by the other.
 */
#include "features/education/domain/education_task_link.h"

namespace vevuvi {

QStringList EducationTaskLink::tagsForCourse(const QString &courseId)
{
    QStringList tags{QString::fromUtf16(sourceTag)};
    const QString trimmed = courseId.trimmed();
    if (!trimmed.isEmpty())
        tags.append(QString::fromUtf16(coursePrefix) + trimmed);
    return tags;
}

std::optional<QString> EducationTaskLink::courseIdOf(const QStringList &tags)
{
    const QString prefix = QString::fromUtf16(coursePrefix);
    for (const QString &tag : tags) {
        if (!tag.startsWith(prefix, Qt::CaseSensitive))
            continue;
        // A blank rest does not end the search; a later course tag can still match.
        const QString rest = tag.mid(prefix.size()).trimmed();
        if (!rest.isEmpty())
            return rest;
    }
    return std::nullopt;
}

} // namespace vevuvi
