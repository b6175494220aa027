#pragma once

#include "core/datetime/date_time.h"
#include "features/education/domain/education_setup.h"
#include "features/education/domain/usecases/education_session_use_cases.h"
#include "features/education/domain/usecases/get_education_setup.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace vevuvi {

// What the study result sheet hands back: the mastery is none when it was closed unrated.
struct EducationStudyResult {
    std::optional<int> mastery;

    friend bool operator==(const EducationStudyResult &, const EducationStudyResult &) = default;
};

} // namespace vevuvi
