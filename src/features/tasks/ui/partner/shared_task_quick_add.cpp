/*
 * Runs the quick add's shared-task flow as one coroutine: it collects its collaborators from the
 * container, asks for the partner space, then either shows a message or opens the editor on a
 * cubit of its own. The flow suspends twice, for the space and for the editor, and the shell is
 * tested again after the first wait before anything is shown on it.
 */
#include "features/tasks/ui/partner/shared_task_quick_add.h"

#include "core/design_system/feedback/app_feedback.h"
#include "core/di/service_locator.h"
#include "features/partner/domain/partner_invalidation_source.h"
#include "features/partner/domain/partner_repository.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"
#include "features/partner/sharing/domain/partner_sharing_repository.h"
#include "features/tasks/presentation/partner/task_partner_cubit.h"
#include "features/tasks/ui/partner/shared_task_editor_presenter.h"

#include <QPointer>
#include <QWidget>

#include <exception>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// A null container and an unregistered type both come back as null, so callers have a single case
// to test.
template <typename T>
std::shared_ptr<T> registered(ServiceLocator *container)
{
    return container ? container->tryGet<T>() : nullptr;
}

void showSnack(QWidget *shell, const QString &message)
{
    const AppFeedbackMessenger messenger = AppFeedbackMessenger::of(shell);
    messenger.hideCurrentSnackBar();
    SnackBarRequest request;
    request.text = message;
    request.duration = sharedTaskQuickAddSnackDuration;
    messenger.showSnackBar(request);
}

} // namespace

QCoro::Task<void> openSharedTaskQuickAdd(QuickAddContext context)
{
    // The shell can be destroyed while the flow is suspended; the guarded pointer then turns null,
    // where a raw one would dangle.
    const QPointer<QWidget> shell = context.shell;
    ServiceLocator *container = context.container;
    std::shared_ptr<SharedTaskEditorPresenter> presenter = registered<SharedTaskEditorPresenter>(container);
    // This fallback is built without a clock, unlike one registered through
    // registerSharedTaskEditorPresenter when the container has a clock.
    if (!presenter)
        presenter = std::make_shared<TasksSharedTaskEditorPresenter>();
    const std::shared_ptr<PartnerRepository> partners = registered<PartnerRepository>(container);
    const std::shared_ptr<PartnerSharedLifeRepository> sharedLife = registered<PartnerSharedLifeRepository>(container);
    const std::shared_ptr<PartnerSharingRepository> sharing = registered<PartnerSharingRepository>(container);
    const std::shared_ptr<PartnerInvalidationSource> invalidations = registered<PartnerInvalidationSource>(container);
    const std::shared_ptr<TimerSource> timers = context.timers;
    if (!shell)
        co_return;

    std::optional<PartnerSpace> space;
    bool failed = false;
    if (partners) {
        try {
            QCoro::Task<std::optional<PartnerSpace>> asked = partners->getCurrentSpace();
            space = co_await asked;
        } catch (...) {
            failed = true;
        }
    }
    if (failed) {
        if (shell)
            showSnack(
                shell,
                u"کارهای شخصی آفلاین در دسترس‌اند؛ کار مشترک بعد از اتصال دوباره قابل ساخت است."_s);
        co_return;
    }
    if (!shell)
        co_return;
    // Without a partner repository the space was never asked for and is still empty, so that case
    // ends here too, with the activation message rather than the offline one.
    if (!space || space->status != PartnerSpaceStatus::active || !sharedLife || !sharing || !invalidations) {
        showSnack(shell, u"برای ساخت کار مشترک، ابتدا فضای «ما» را فعال کن."_s);
        co_return;
    }

    const auto cubit = std::make_shared<TaskPartnerCubit>(partners, sharedLife, sharing, invalidations, timers);
    std::exception_ptr error;
    try {
        QCoro::Task<void> edited = presenter->showCreate(shell, cubit);
        co_await edited;
    } catch (...) {
        // The error is held back instead of leaving the function here, so that the cubit is closed
        // on both paths before the caller sees it.
        error = std::current_exception();
    }
    cubit->close();
    if (error)
        std::rethrow_exception(error);
}

} // namespace vevuvi
