/*
 * Builds a BackupException around a caught error, rethrowing it to find its type and copying the
 * stack trace if that type has one.
 */
#include "core/backup/backup_exception.h"

namespace vevuvi {

BackupException BackupException::wrapping(QString message, QString code, std::exception_ptr cause)
{
    AppExceptionDetails details;
    try {
        std::rethrow_exception(cause);
    } catch (const AppException &error) {
        details.stackTrace = error.stackTrace();
    } catch (const core::Error &error) {
        details.stackTrace = error.stackTrace();
    } catch (...) {
    }
    // Moved only now, because the rethrow above still needs the pointer.
    details.cause = std::move(cause);
    return BackupException(std::move(message), std::move(code), std::move(details));
}

} // namespace vevuvi
