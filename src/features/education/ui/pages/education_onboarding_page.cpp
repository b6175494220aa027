#include "features/education/ui/pages/education_onboarding_page.h"

#include "core/design_system/typography/app_text.h"
#include "features/education/ui/education_look.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

EducationOnboardingPage::EducationOnboardingPage(std::shared_ptr<EducationBloc> education, QWidget *parent)
    : QWidget(parent), _education(std::move(education))
{
    setObjectName(u"educationOnboardingPage"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 24, 16, 24);
    column->addStretch(1);
    column->addWidget(new EducationEmptyState(
        u"school_rounded"_s, u"تحصیل"_s,
        u"مسیر تحصیلی‌ات را بساز تا برنامه مطالعه از همین‌جا شکل بگیرد."_s));
    column->addStretch(1);
}

} // namespace vevuvi
