#include "features/education/data/empty_education_services.h"

#include "core/errors/app_exception.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

[[noreturn]] void refuse()
{
    throw CacheException(u"ذخیره‌سازی تحصیل در دسترس نیست."_s);
}

} // namespace

QCoro::Task<EducationSetup> EmptyEducationRepository::getSetup()
{
    co_return EducationSetup{};
}
QCoro::Task<EducationSetup> EmptyEducationRepository::completeOnboarding(EducationProfile, EducationCourse)
{
    refuse();
    co_return EducationSetup{};
}
QCoro::Task<EducationCourse> EmptyEducationRepository::createCourse(EducationCourse course)
{
    refuse();
    co_return course;
}
QCoro::Task<EducationCourse> EmptyEducationRepository::updateCourse(EducationCourse course)
{
    refuse();
    co_return course;
}
QCoro::Task<void> EmptyEducationRepository::deleteCourse(QString)
{
    refuse();
    co_return;
}
QCoro::Task<EducationChapter> EmptyEducationRepository::saveChapter(EducationChapter chapter)
{
    refuse();
    co_return chapter;
}
QCoro::Task<void> EmptyEducationRepository::deleteChapter(QString)
{
    refuse();
    co_return;
}
QCoro::Task<EducationAgendaItem> EmptyEducationRepository::createAgendaItem(EducationAgendaItem item)
{
    refuse();
    co_return item;
}
QCoro::Task<EducationAgendaItem> EmptyEducationRepository::updateAgendaItem(EducationAgendaItem item)
{
    refuse();
    co_return item;
}
QCoro::Task<void> EmptyEducationRepository::deleteAgendaItem(QString)
{
    refuse();
    co_return;
}
QCoro::Task<EducationStudySession> EmptyEducationRepository::saveStudySession(EducationStudySession session)
{
    refuse();
    co_return session;
}
QCoro::Task<void> EmptyEducationRepository::deleteStudySession(QString)
{
    refuse();
    co_return;
}
QCoro::Task<EducationTestSession> EmptyEducationRepository::saveTestSession(EducationTestSession session)
{
    refuse();
    co_return session;
}
QCoro::Task<void> EmptyEducationRepository::deleteTestSession(QString)
{
    refuse();
    co_return;
}
QCoro::Task<EducationStudyPlan> EmptyEducationRepository::saveStudyPlan(EducationStudyPlan plan)
{
    refuse();
    co_return plan;
}
QCoro::Task<void> EmptyEducationRepository::deleteStudyPlan(QString)
{
    refuse();
    co_return;
}

QCoro::Task<void> IdleEducationReminderCoordinator::syncSetup(EducationSetup)
{
    co_return;
}

QCoro::Task<void> IdleEducationReminderCoordinator::suspendAll()
{
    co_return;
}

} // namespace vevuvi
