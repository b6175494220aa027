/*
 * Registers the builder for the profile completion page, along with the avatar picker and picture
 * check when the container has none yet. The builder takes two repositories from the container,
 * makes an account bloc and gives it to the page with callbacks into the application bloc. Those
 * callbacks hold the application bloc weakly, so once it is gone or closed they report false or do
 * nothing. The registered lambdas keep a plain pointer to the container, which must outlive them.
 */
#include "features/account/ui/account_pages.h"

#include "app/router/page_registry.h"
#include "app/router/route_inputs.h"
#include "app/state/app_bloc.h"
#include "core/security/biometric_lock_service.h"
#include "di/service_locator.h"
#include "features/account/domain/account_repository.h"
#include "features/account/presentation/account_bloc.h"
#include "features/account/ui/file_picker_account_avatar_picker.h"
#include "features/account/ui/profile_completion_page.h"
#include "features/auth/domain/auth_repository.h"

#include <QBuffer>
#include <QImageReader>

namespace vevuvi {

namespace {

// A picture counts only when it decodes (the image formats' plug-ins decide).
class ImageReaderPictureCheck final : public AccountAvatarPictureCheck {
public:
    bool decodes(const QByteArray &bytes) const override
    {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        // read() decodes the pixels instead of only recognising the format, and returns a null
        // image on failure.
        return !reader.read().isNull();
    }
};

ProfileCompletionAppLink appLinkOf(const std::shared_ptr<AppBloc> &app)
{
    // Without an application bloc all three functions stay empty, and calling an empty
    // std::function throws.
    if (!app)
        return {};
    std::weak_ptr<AppBloc> weak = app;
    return ProfileCompletionAppLink{
        [weak] {
            const auto bloc = weak.lock();
            return bloc && !bloc->isClosed() && bloc->state().status == AppStatus::profileCompletionRequired;
        },
        [weak] {
            if (const auto bloc = weak.lock(); bloc && !bloc->isClosed())
                bloc->add(AppRefreshRequested{});
        },
        [weak] {
            if (const auto bloc = weak.lock(); bloc && !bloc->isClosed())
                bloc->add(AppSignOutRequested{});
        },
    };
}

} // namespace

void registerAccountPages(ServiceLocator &container, PageRegistry &registry)
{
    ServiceLocator *c = &container;
    if (!c->isRegistered<AccountAvatarPicker>()) {
        c->registerLazySingleton<AccountAvatarPicker>([c] {
            // Looked up when the picker is first made, so the lock service may be registered after
            // this function has run.
            std::shared_ptr<BiometricLockService> lock =
                c->isRegistered<BiometricLockService>() ? c->get<BiometricLockService>() : nullptr;
            return std::make_shared<FilePickerAccountAvatarPicker>(std::move(lock));
        });
    }
    if (!c->isRegistered<AccountAvatarPictureCheck>())
        c->registerSingleton<AccountAvatarPictureCheck>(std::make_shared<ImageReaderPictureCheck>());

    registry.registerPage<AccountPageInputs>(AppRouteKind::profileCompletion, [c](const AccountPageInputs &inputs) {
        // Null means the page can't be built. The casts give both returns the one type that a
        // lambda's deduction needs.
        if (!c->isRegistered<AuthRepository>() || !c->isRegistered<AccountRepository>())
            return static_cast<QWidget *>(nullptr);
        // A fresh machine for each page; the page closes it.
        auto bloc = std::make_shared<AccountBloc>(c->get<AuthRepository>(), c->get<AccountRepository>());
        std::shared_ptr<AppBloc> app = inputs.context.scope ? inputs.context.scope->get<AppBloc>() : nullptr;
        return static_cast<QWidget *>(new ProfileCompletionPage(std::move(bloc), appLinkOf(app)));
    });
}

} // namespace vevuvi
