#include "features/education/ui/pages/education_agenda_page.h"

#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "features/education/ui/education_look.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

EducationAgendaPage::EducationAgendaPage(std::shared_ptr<EducationBloc> education, QWidget *parent)
    : QWidget(parent), _education(std::move(education))
{
    setObjectName(u"educationAgendaPage"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new CompactPageAppBar(u"برنامه تحصیل"_s, {.icon = u"calendar_month_rounded"_s}));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 8, 16, 24);
    body->addWidget(new EducationEmptyState(
        u"event_note_rounded"_s, u"برنامه تحصیل"_s,
        u"کلاس‌ها، امتحان‌ها و تکلیف‌های پیش رو اینجا دیده می‌شوند."_s));
    body->addStretch(1);
    column->addLayout(body, 1);
}

} // namespace vevuvi
