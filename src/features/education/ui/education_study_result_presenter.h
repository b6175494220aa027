#pragma once

#include "core/datetime/date_time.h"
#include "features/education/domain/education_focus_link.h"
#include "features/education/domain/education_study_session.h"

#include <QCoroTask>

#include <memory>

class QWidget;

namespace vevuvi {

// The sheet that asks how well a finished study went. A registration puts its presenter in the
// container; without one the empty form stands in.
class EducationStudyResultPresenter {
public:
    virtual ~EducationStudyResultPresenter() = default;
    // The result's mastery is none when the sheet is closed without a rating.
    virtual QCoro::Task<EducationStudyResult> show(Duration actual, QWidget *context, const EducationCourse &course,
                                                   const EducationFocusSource &source) = 0;
};

// A placeholder sheet that closes without a rating.
std::shared_ptr<EducationStudyResultPresenter> makeEmptyEducationStudyResultPresenter();

} // namespace vevuvi
