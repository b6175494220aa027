#include "features/partner/presentation/partner_feature_cubit.h"

#include "core/errors/app_exception.h"
#include "core/errors/network_exception.h"
#include "core/network/api_error_mapper.h"

namespace vevuvi {

QString partnerErrorMessageOf(const std::exception_ptr &error, const QString &fallback,
                              const std::optional<QString> &unsteadyLink)
{
    try {
        std::rethrow_exception(error);
    } catch (const NetworkException &network) {
        if (unsteadyLink && network.isRetryable())
            return *unsteadyLink;
        try {
            std::rethrow_exception(ApiErrorMapper::toAppException(network));
        } catch (const AppException &mapped) {
            return mapped.message();
        } catch (...) {
            return network.message();
        }
    } catch (const AppException &app) {
        return app.message();
    } catch (...) {
    }
    return fallback;
}

} // namespace vevuvi
