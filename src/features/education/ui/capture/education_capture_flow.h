#pragma once

#include "features/education/domain/education_setup.h"
#include "features/focus_timer/domain/focus_setup_arguments.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class ClockService;
class CreateEducationChapter;
class CreateEducationManualStudySession;
class EducationRepository;
class FocusRepository;
class RecordEducationStudySession;
class RecordEducationTestSession;
class ServiceLocator;
class TimerSource;
class UuidService;
struct FocusSession;

// What a capture records through and where it opens the focus screens.
struct EducationCaptureServices {
    std::shared_ptr<CreateEducationManualStudySession> createManualStudy;
    std::shared_ptr<RecordEducationStudySession> recordStudy;
    std::shared_ptr<RecordEducationTestSession> recordTest;
    std::shared_ptr<CreateEducationChapter> createChapter;
    std::shared_ptr<EducationRepository> repository;
    std::shared_ptr<FocusRepository> focus;
    std::shared_ptr<UuidService> uuids;
    std::shared_ptr<ClockService> clock;
    // What bounds the wait for a focus session that runs on; Qt's timers when none.
    std::shared_ptr<TimerSource> timers;
    std::shared_ptr<class UpdateEducationStudySession> updateStudy;
    std::shared_ptr<class DeleteEducationStudySession> deleteStudy;
    std::shared_ptr<class UpdateEducationTestSession> updateTest;
    std::shared_ptr<class DeleteEducationTestSession> deleteTest;
    // Pushes "/focus"; completes when the screens it opened are closed. Without it a capture
    // offers no focus start.
    std::function<QCoro::Task<void>(FocusSetupArguments arguments)> openFocus;
    // A widget of the shell's navigator, for what a capture asks after its page has gone; none
    // when there is no shell.
    std::function<QWidget *()> shellContext;

    static EducationCaptureServices of(ServiceLocator &container);
};

// The one entry for capturing a study or a test of a course: a sheet, then either a record at
// once or a focus session found again by its own source id and turned into a record.
class EducationCaptureFlow {
public:
    EducationCaptureFlow() = delete;

    // True when a study was recorded. A focus session still running when its screens are left
    // releases the caller at once (false) and is recorded when it ends, within a day of its start.
    static QCoro::Task<bool> captureStudy(QWidget *context, EducationCaptureServices services, EducationCourse course,
                                          EducationSetup setup, std::optional<QString> initialChapterId = std::nullopt);
    // True when a test was recorded; a focus session that runs on is waited for as a study's is,
    // its counts then asked on the shell when the calling page has gone.
    static QCoro::Task<bool> captureTest(QWidget *context, EducationCaptureServices services, EducationCourse course,
                                         EducationSetup setup, std::optional<QString> initialChapterId = std::nullopt);

    // The newest session of that source type and id started from a day before `now` to two
    // minutes after it.
    static std::optional<FocusSession> findCaptureSession(const FocusRepository &focus, const DateTime &now,
                                                          const QString &sourceId, const QString &sourceType);
    static QString studySourceLabel(const EducationCourse &course, const EducationSetup &setup,
                                    const std::optional<QString> &chapterId);
    static QString testSourceLabel(const EducationCourse &course, const EducationSetup &setup,
                                   const std::optional<QString> &chapterId);
};

} // namespace vevuvi
