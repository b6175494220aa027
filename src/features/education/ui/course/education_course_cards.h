#pragma once

#include "features/education/ui/education_look.h"

#include <functional>

namespace vevuvi {

// A study whose review is due: its topic (or course), "مرور <course> • <due>" and "مرور".
class EducationReviewCard final : public EducationGlassCard {
    Q_OBJECT

public:
    EducationReviewCard(const EducationStudySession &session, const EducationCourse &course, const DateTime &now,
                        std::function<void()> onStart, QWidget *parent = nullptr);
    // "آماده" without a due time, "امروز", "عقب‌افتاده", else the compact date.
    static QString dueLabel(const std::optional<DateTime> &due, const DateTime &now);
    static QString title(const EducationStudySession &session, const EducationCourse &course);
};

// A course's active plan: its status, progress over its scheduled days and its start.
class EducationStudyPlanCard final : public EducationGlassCard {
    Q_OBJECT

public:
    EducationStudyPlanCard(const EducationStudyPlan &plan, const EducationCourse &course,
                           const QList<EducationStudySession> &sessions, const DateTime &now,
                           std::function<void()> onStart, std::function<void()> onEdit,
                           EducationGlidingBars *bars = nullptr, QWidget *parent = nullptr);
    struct Texts {
        QString status;
        QString count;
        // Empty for a finished plan, which offers no start.
        QString start;
        double ratio = 0;
    };
    static Texts texts(const EducationStudyPlan &plan, const QList<EducationStudySession> &sessions,
                       const DateTime &now);
};

// One recorded study: its icon, title, date and minutes, and its mastery when rated.
class EducationStudySessionCard final : public EducationGlassCard {
    Q_OBJECT

public:
    EducationStudySessionCard(const EducationStudySession &session, QColor accent,
                              std::optional<QString> chapterTitle = std::nullopt, QWidget *parent = nullptr);
    // The topic, else the title of the session's chapter, else "مرور" for a review and
    // "مطالعه آزاد" for a study of the whole course.
    static QString title(const EducationStudySession &session, const std::optional<QString> &chapterTitle);
    // "<date> • <m> دقیقه", "< ۱" for under a minute.
    static QString line(const EducationStudySession &session);
    // "4/5", empty without a rating.
    static QString masteryBadge(const EducationStudySession &session);
};

} // namespace vevuvi
