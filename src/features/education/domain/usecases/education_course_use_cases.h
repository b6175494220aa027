#pragma once

#include "features/education/domain/education_setup.h"
#include "features/education/domain/usecases/education_use_case_services.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace vevuvi {

// Screen inputs: a blank text means "not given".
struct EducationOnboardingInput {
    EducationTrack track = EducationTrack::university;
    QString studyField;
    QString stage;
    QString courseTitle;
    QString instructorName;
    qint64 colorValue = 0;
};

struct CreateEducationCourseInput {
    QString title;
    QString instructorName;
    qint64 colorValue = 0;
};

struct UpdateEducationCourseInput {
    EducationCourse course;
    QString title;
    QString instructorName;
    qint64 colorValue = 0;
};

struct CreateEducationChapterInput {
    QString courseId;
    QString title;
};

struct UpdateEducationChapterInput {
    EducationChapter chapter;
    QString title;
    EducationChapterStage stage = EducationChapterStage::notStarted;
    std::optional<int> manualProgressPercent;
};

// Writes the profile and the first course together; gives the setup of just those two.
class CompleteEducationOnboarding {
public:
    explicit CompleteEducationOnboarding(EducationUseCaseServices services) : _s(std::move(services)) {}
    virtual ~CompleteEducationOnboarding() = default;
    virtual QCoro::Task<EducationSetup> call(EducationOnboardingInput input);

private:
    EducationUseCaseServices _s;
};

class CreateEducationCourse {
public:
    explicit CreateEducationCourse(EducationUseCaseServices services) : _s(std::move(services)) {}
    virtual ~CreateEducationCourse() = default;
    virtual QCoro::Task<EducationCourse> call(CreateEducationCourseInput input);

private:
    EducationUseCaseServices _s;
};

// Writes under the course's id without reading it first.
class UpdateEducationCourse {
public:
    explicit UpdateEducationCourse(EducationUseCaseServices services) : _s(std::move(services)) {}
    virtual ~UpdateEducationCourse() = default;
    virtual QCoro::Task<EducationCourse> call(UpdateEducationCourseInput input);

private:
    EducationUseCaseServices _s;
};

// Removes the course with its records, then cancels the reminders they had.
class DeleteEducationCourse {
public:
    explicit DeleteEducationCourse(EducationUseCaseServices services) : _s(std::move(services)) {}
    virtual ~DeleteEducationCourse() = default;
    virtual QCoro::Task<void> call(QString courseId);

private:
    EducationUseCaseServices _s;
};

// A new chapter goes after the course's highest order.
class CreateEducationChapter {
public:
    explicit CreateEducationChapter(EducationUseCaseServices services) : _s(std::move(services)) {}
    virtual ~CreateEducationChapter() = default;
    virtual QCoro::Task<EducationChapter> call(CreateEducationChapterInput input);

private:
    EducationUseCaseServices _s;
};

class UpdateEducationChapter {
public:
    explicit UpdateEducationChapter(EducationUseCaseServices services) : _s(std::move(services)) {}
    virtual ~UpdateEducationChapter() = default;
    virtual QCoro::Task<EducationChapter> call(UpdateEducationChapterInput input);

private:
    EducationUseCaseServices _s;
};

// Detaches the chapter's sessions, then deletes it; an unknown id changes nothing.
class DeleteEducationChapter {
public:
    explicit DeleteEducationChapter(EducationUseCaseServices services) : _s(std::move(services)) {}
    virtual ~DeleteEducationChapter() = default;
    virtual QCoro::Task<void> call(QString chapterId);

private:
    EducationUseCaseServices _s;
};

} // namespace vevuvi
