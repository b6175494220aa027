#pragma once

#include <QString>

#include <optional>

namespace vevuvi {

// What a focus session started from an education study points at.
struct EducationFocusSource {
    QString courseId;
    std::optional<QString> topic;
    std::optional<QString> studyPlanId;
    std::optional<QString> reviewOfSessionId;

    friend bool operator==(const EducationFocusSource &, const EducationFocusSource &) = default;
};

// The focus session's source id of an education study: a form-encoded query ("course=c1&topic=Ch+2"),
// keys in a fixed order, a key with an empty value written alone.
class EducationFocusLink {
public:
    static constexpr const char16_t *sourceType = u"education_study";
    static constexpr const char16_t *studyCaptureSourceType = u"education_study_capture";
    static constexpr const char16_t *testCaptureSourceType = u"education_test_capture";

    // "course" always, then "topic", "plan" and "review" when not blank; every value trimmed.
    static QString encodeSourceId(const QString &courseId, const std::optional<QString> &topic = std::nullopt,
                                  const std::optional<QString> &studyPlanId = std::nullopt,
                                  const std::optional<QString> &reviewOfSessionId = std::nullopt);
    static QString encodeSourceId(const EducationFocusSource &source);
    // "capture" and "course" always, then "chapter" when not blank.
    static QString encodeCaptureSourceId(const QString &captureId, const std::optional<QString> &chapterId,
                                         const QString &courseId);
    // None for a blank id or one whose course is blank; decoding itself never fails.
    static std::optional<EducationFocusSource> decodeSourceId(const QString &sourceId);

    // The form encoding of one key or value, and its reverse ("+" a space, a "%" that begins no
    // valid escape kept as it is).
    static QString formEncode(const QString &text);
    static QString formDecode(const QString &text);
};

} // namespace vevuvi
