#include "features/education/domain/education_focus_link.h"

#include <QStringList>
#include <QUrl>

namespace vevuvi {

namespace {

QString encoded(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}
QString decoded(const QString &text)
{
    return QUrl::fromPercentEncoding(text.toUtf8());
}

std::optional<QString> nonBlank(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

} // namespace

QString EducationFocusLink::encodeSourceId(const EducationFocusSource &source)
{
    QStringList parts{encoded(source.courseId)};
    const auto add = [&parts](const char *key, const std::optional<QString> &value) {
        if (value && !value->trimmed().isEmpty())
            parts.append(QString::fromLatin1(key) + u'=' + encoded(*value));
    };
    add("topic", source.topic);
    add("plan", source.studyPlanId);
    add("review", source.reviewedSessionId);
    return parts.join(u'|');
}

std::optional<EducationFocusSource> EducationFocusLink::decodeSourceId(const QString &sourceId)
{
    const QStringList parts = sourceId.trimmed().split(u'|');
    const std::optional<QString> course = nonBlank(decoded(parts.value(0)));
    if (!course)
        return std::nullopt;
    EducationFocusSource source{*course, std::nullopt, std::nullopt, std::nullopt};
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const qsizetype eq = parts[i].indexOf(u'=');
        if (eq <= 0)
            continue;
        const QString key = parts[i].left(eq);
        const std::optional<QString> value = nonBlank(decoded(parts[i].mid(eq + 1)));
        if (key == u"topic")
            source.topic = value;
        else if (key == u"plan")
            source.studyPlanId = value;
        else if (key == u"review")
            source.reviewedSessionId = value;
    }
    return source;
}

} // namespace vevuvi
