#include "features/account/ui/register_account_pages.h"

#include "core/di/service_locator.h"
#include "core/security/biometric_lock_service.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/page_request.h"
#include "core/shell_contracts/route_wiring.h"
#include "features/account/domain/account_repository.h"
#include "features/account/presentation/account_bloc.h"
#include "features/account/ui/account_page_inputs.h"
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
        return !reader.read().isNull();
    }
};

// The page's hand-back to the shell: the session's actions of its context.
ProfileCompletionAppLink appLinkOf(const ShellSessionActions &session)
{
    return ProfileCompletionAppLink{session.awaitsProfileCompletion, session.refresh, session.signOut};
}

} // namespace

void registerAccountPages(ServiceLocator &container, PageRegistry &registry)
{
    ServiceLocator *c = &container;
    const PageRegistry *r = &registry;
    // The profile forms on the container's account machine; the profile settings also get the
    // avatar cubit. Both are closed with the page.
    for (const AppRouteKind kind : {AppRouteKind::profileCompletion, AppRouteKind::settingsProfile}) {
        registry.registerRoute(kind, [c, r, kind](const PageRequest &request) {
            AccountPageInputs inputs{request.context, registeredOrNull<AccountBlocPort>(*c), nullptr};
            if (kind == AppRouteKind::settingsProfile)
                inputs.avatar = registeredOrNull<AccountAvatarCubitPort>(*c);
            return closingWithPage(r->pageOr(kind, inputs, request.path), {inputs.account, inputs.avatar});
        });
    }
    if (!c->isRegistered<AccountAvatarPicker>()) {
        c->registerLazySingleton<AccountAvatarPicker>([c] {
            std::shared_ptr<BiometricLockService> lock =
                c->isRegistered<BiometricLockService>() ? c->get<BiometricLockService>() : nullptr;
            return std::make_shared<FilePickerAccountAvatarPicker>(std::move(lock));
        });
    }
    if (!c->isRegistered<AccountAvatarPictureCheck>())
        c->registerSingleton<AccountAvatarPictureCheck>(std::make_shared<ImageReaderPictureCheck>());

    registry.registerPage<AccountPageInputs>(AppRouteKind::profileCompletion, [c](const AccountPageInputs &inputs) {
        if (!c->isRegistered<AuthRepository>() || !c->isRegistered<AccountRepository>())
            return static_cast<QWidget *>(nullptr);
        // A fresh machine for each page; the page closes it.
        auto bloc = std::make_shared<AccountBloc>(c->get<AuthRepository>(), c->get<AccountRepository>());
        return static_cast<QWidget *>(new ProfileCompletionPage(std::move(bloc), appLinkOf(inputs.context.session)));
    });
}

} // namespace vevuvi
