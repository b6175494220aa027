/*
 * Fetches the device headers before a request goes on, then either appends those it lacks or
 * refuses it.
 */
#include "core/network/client_device_metadata_interceptor.h"

#include "core/network/client_device_metadata.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

ClientDeviceMetadataInterceptor::ClientDeviceMetadataInterceptor(std::shared_ptr<ClientDeviceMetadata> metadata)
    : _metadata(std::move(metadata))
{
    // Checks the member, since the parameter has already been moved from.
    requireNonNull(_metadata, u"metadata"_s);
}

ClientDeviceMetadataInterceptor::~ClientDeviceMetadataInterceptor() = default;

QCoro::Task<RequestDecision> ClientDeviceMetadataInterceptor::onRequest(HttpRequest request)
{
    // A copy in the coroutine frame keeps the metadata alive across the wait, even if the
    // interceptor goes away.
    const std::shared_ptr<ClientDeviceMetadata> metadata = _metadata;
    HttpHeaders deviceHeaders;
    std::exception_ptr failure;
    try {
        deviceHeaders = co_await metadata->headers();
    } catch (...) {
        failure = std::current_exception();
    }
    // Nothing has been added to the request at this point, so the refusal carries it as it came.
    if (failure) {
        co_return RequestDecision::reject(HttpFailure(HttpFailureKind::unknown, std::move(request),
                                                      u"Unable to prepare client device metadata."_s, std::nullopt,
                                                      failure));
    }
    for (const auto &[name, value] : deviceHeaders) {
        // Decided for each header by itself: a value already present is kept, and a request
        // passing through again gets no duplicates.
        if (!hasHeader(request.headers, name))
            request.headers.append({name, value});
    }
    co_return RequestDecision::next(std::move(request));
}

} // namespace vevuvi
