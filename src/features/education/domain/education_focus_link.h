#pragma once

#include <QString>

#include <optional>

namespace vevuvi {

// What a focus session started from an education study points at.
struct EducationFocusSource {
    QString courseId;
    std::optional<QString> topic;
    std::optional<QString> studyPlanId;
    std::optional<QString> reviewedSessionId;

    friend bool operator==(const EducationFocusSource &, const EducationFocusSource &) = default;
};

// The focus session's source id of an education study: the course id, then the optional
// fields as "key=value" parts, each separated by "|" and percent-encoded.
class EducationFocusLink {
public:
    static constexpr const char16_t *sourceType = u"education_study";

    static QString encodeSourceId(const EducationFocusSource &source);
    // None for a blank id or one without a course.
    static std::optional<EducationFocusSource> decodeSourceId(const QString &sourceId);
};

} // namespace vevuvi
