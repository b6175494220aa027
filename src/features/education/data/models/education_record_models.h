#pragma once

#include "core/shared/value.h"

namespace vevuvi {

// The stored boxes of the education records.
namespace education_boxes {
inline const QString profiles = QStringLiteral("vevuvi_education_profiles_v2");
inline const QString courses = QStringLiteral("vevuvi_education_courses_v2");
inline const QString chapters = QStringLiteral("vevuvi_education_chapters_v1");
inline const QString agendaItems = QStringLiteral("vevuvi_education_agenda_items_v2");
inline const QString studyPlans = QStringLiteral("vevuvi_education_study_plans_v2");
inline const QString studySessions = QStringLiteral("vevuvi_education_study_sessions_v2");
inline const QString testSessions = QStringLiteral("vevuvi_education_test_sessions_v1");
// The profile lies under this fixed key (the one synchronised), a local copy under "active".
inline const QString profileKey = QStringLiteral("96fb6130-b991-48ec-9d1a-408365651326");
inline const QString activeProfileKey = QStringLiteral("active");
} // namespace education_boxes

// The stored map with every key in its text form (the same map when all keys are texts).
ValueMap educationRecordMap(const ValueMap &stored);

// One stored education record: its map as read or as the mapper wrote it. `toMap` gives a copy.
template <typename Tag>
class EducationRecordModel {
public:
    EducationRecordModel() = default;
    explicit EducationRecordModel(ValueMap map) : _map(std::move(map)) {}

    static EducationRecordModel fromMap(const ValueMap &stored)
    {
        return EducationRecordModel(educationRecordMap(stored));
    }
    ValueMap toMap() const { return _map; }
    const ValueMap &map() const { return _map; }

private:
    ValueMap _map;
};

using EducationProfileModel = EducationRecordModel<struct EducationProfileTag>;
using EducationCourseModel = EducationRecordModel<struct EducationCourseTag>;
using EducationChapterModel = EducationRecordModel<struct EducationChapterTag>;
using EducationAgendaItemModel = EducationRecordModel<struct EducationAgendaItemTag>;
using EducationStudyPlanModel = EducationRecordModel<struct EducationStudyPlanTag>;
using EducationStudySessionModel = EducationRecordModel<struct EducationStudySessionTag>;
using EducationTestSessionModel = EducationRecordModel<struct EducationTestSessionTag>;

} // namespace vevuvi
