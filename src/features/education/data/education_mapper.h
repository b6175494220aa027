#pragma once

#include "features/education/data/models/education_record_models.h"
#include "features/education/domain/education_setup.h"

namespace vevuvi {

// Education records and their stored maps. Toward the map every key of the kind is written in
// its fixed order, none as null and instants as UTC ISO 8601 text; toward the record the keys
// are read in the same order, texts trimmed, and the first field that cannot be read throws its
// FormatError.
class EducationMapper {
public:
    EducationMapper() = delete;

    static EducationProfile toProfileEntity(const EducationProfileModel &model);
    static EducationProfileModel toProfileModel(const EducationProfile &profile);
    static EducationCourse toCourseEntity(const EducationCourseModel &model);
    static EducationCourseModel toCourseModel(const EducationCourse &course);
    static EducationChapter toChapterEntity(const EducationChapterModel &model);
    static EducationChapterModel toChapterModel(const EducationChapter &chapter);
    static EducationAgendaItem toAgendaEntity(const EducationAgendaItemModel &model);
    static EducationAgendaItemModel toAgendaModel(const EducationAgendaItem &item);
    static EducationStudyPlan toStudyPlanEntity(const EducationStudyPlanModel &model);
    static EducationStudyPlanModel toStudyPlanModel(const EducationStudyPlan &plan);
    static EducationStudySession toStudySessionEntity(const EducationStudySessionModel &model);
    static EducationStudySessionModel toStudySessionModel(const EducationStudySession &session);
    static EducationTestSession toTestSessionEntity(const EducationTestSessionModel &model);
    static EducationTestSessionModel toTestSessionModel(const EducationTestSession &session);
};

} // namespace vevuvi
