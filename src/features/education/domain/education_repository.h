#pragma once

#include "features/education/domain/education_setup.h"

#include <QCoroTask>

namespace vevuvi {

class EducationRepository {
public:
    virtual ~EducationRepository() = default;

    virtual QCoro::Task<EducationSetup> getSetup() = 0;
};

} // namespace vevuvi
