/*
 * Sorts a caught error into a failure type, a message for the user and a flag for whether trying
 * again can help. map() rethrows the error it is given to learn its type, then the handlers look
 * at error codes and, failing that, at the wording of the message. What they do not recognise goes
 * to a fallback that takes the caller's type or, when that is unknown, derives one from the
 * operation label. The error itself stays attached as the cause.
 */
#include "core/database/database_exception_mapper.h"

#include "boxstore/box_key_mismatch_error.h"
#include "boxstore/file_system_error.h"
#include "core/errors/app_exception.h"

#include <cerrno>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The comparison is case-sensitive, so callers lower the text first and pass words in lower case.
bool containsAny(const QString &text, std::initializer_list<QString> words)
{
    for (const QString &word : words) {
        if (text.contains(word))
            return true;
    }
    return false;
}

bool isPermissionCode(int code)
{
#ifdef Q_OS_WIN
    return code == 5 || code == 13; // ERROR_ACCESS_DENIED, EACCES
#else
    return code == EACCES || code == EPERM;
#endif
}

// On the POSIX side a used-up disk quota (EDQUOT) counts as a full disk.
bool isNoSpaceCode(int code)
{
#ifdef Q_OS_WIN
    return code == 112 || code == 28; // ERROR_DISK_FULL, ENOSPC
#else
    return code == ENOSPC || code == EDQUOT;
#endif
}

} // namespace

// The tests run in order and the first match wins, on parts of words too: "flush after write"
// gives write, because the write words are tried before "flush". A new word must be placed with
// that in mind.
DatabaseFailureType DatabaseExceptionMapper::typeFromOperation(const QString &operation)
{
    const QString label = operation.toLower();
    if (containsAny(label, {u"read"_s, u"get"_s}))
        return DatabaseFailureType::read;
    if (containsAny(label, {u"write"_s, u"put"_s, u"save"_s, u"update"_s}))
        return DatabaseFailureType::write;
    if (containsAny(label, {u"delete"_s, u"remove"_s}))
        return DatabaseFailureType::delete_;
    if (label.contains(u"clear"_s))
        return DatabaseFailureType::clear;
    if (label.contains(u"flush"_s))
        return DatabaseFailureType::flush;
    if (label.contains(u"compact"_s))
        return DatabaseFailureType::compact;
    if (label.contains(u"migration"_s))
        return DatabaseFailureType::migration;
    // "initialize database" holds none of the words and ends here.
    return DatabaseFailureType::unknown;
}

AppDatabaseException DatabaseExceptionMapper::map(std::exception_ptr error, DatabaseFailureType type,
                                                  const QString &operation, std::optional<StackTrace> stackTrace,
                                                  std::optional<QString> boxName, Value key)
{
    // Captures by reference, so it must not outlive this call. Type, message and flag vary by
    // case; label, box name, key and cause are the same for all results.
    const auto make = [&](DatabaseFailureType resultType, const QString &message, bool recoverable,
                          const core::Error *source) {
        // A trace given by the caller wins over the error's own. With neither, the result carries
        // none.
        std::optional<StackTrace> trace = stackTrace;
        if (!trace && source)
            trace = source->stackTrace();
        return AppDatabaseException(resultType, message, operation, boxName, key, recoverable, error, std::move(trace));
    };
    // A type of `write` stays `write` whatever the label says; `unknown` with the label "flush
    // box" becomes `flush`. The result is marked as not recoverable.
    const auto fallback = [&](const core::Error *source) {
        const DatabaseFailureType resultType =
            type == DatabaseFailureType::unknown ? typeFromOperation(operation) : type;
        return make(resultType, u"A database operation failed."_s, false, source);
    };

    // Rethrowing a null exception_ptr is undefined, so the missing error is handled before the
    // try.
    if (!error)
        return fallback(nullptr);
    try {
        std::rethrow_exception(error);
    } catch (const AppDatabaseException &exception) {
        // Already mapped: it keeps its own type, label, box and key, and the arguments of this
        // call are dropped.
        return exception;
    } catch (const TimeoutError &timeout) {
        return make(DatabaseFailureType::timeout, u"The database operation timed out."_s, true, &timeout);
    } catch (const AppTimeoutException &timeout) {
        return make(DatabaseFailureType::timeout, u"The database operation timed out."_s, true, &timeout);
    } catch (const boxstore::FileSystemError &fileError) {
        // The error's message and the system's text are searched as one, for errors whose code is
        // not among those tested.
        const QString text = (fileError.message() + u' ' + fileError.osMessage()).toLower();
        const int code = fileError.osErrorCode();
        // Denied access is marked as not recoverable, a full disk below as recoverable.
        if (isPermissionCode(code) || containsAny(text, {u"permission denied"_s, u"access denied"_s}))
            return make(DatabaseFailureType::permissionDenied, u"The application cannot access local storage."_s, false,
                        &fileError);
        if (isNoSpaceCode(code) || containsAny(text, {u"no space left"_s, u"disk full"_s}))
            return make(DatabaseFailureType::insufficientStorage, u"There is not enough free storage space."_s, true,
                        &fileError);
        return fallback(&fileError);
    } catch (const boxstore::BoxKeyMismatchError &mismatch) {
        // The engine's refusal of a file that does not match the cipher.
        return make(DatabaseFailureType::encryption, u"The encrypted database could not be opened."_s, false,
                    &mismatch);
    } catch (const boxstore::VorrelError &storeError) {
        // Only the wording separates these cases, so a changed engine message can move an error to
        // another type. Encryption is tested before corruption: "corrupt encryption header" is
        // reported as encryption.
        const QString text = storeError.message().toLower();
        if (containsAny(text, {u"cipher"_s, u"encryption"_s, u"wrong key"_s}))
            return make(DatabaseFailureType::encryption, u"The encrypted database could not be opened."_s, false,
                        &storeError);
        if (containsAny(text, {u"corrupt"_s, u"invalid frame"_s, u"invalid header"_s}))
            return make(DatabaseFailureType::corruptedData, u"The database is corrupted or unreadable."_s, false,
                        &storeError);
        if (containsAny(text, {u"not open"_s, u"has not been opened"_s}))
            return make(DatabaseFailureType::boxNotOpen, u"The requested database box is not open."_s, true,
                        &storeError);
        return fallback(&storeError);
    } catch (const core::Error &other) {
        return fallback(&other);
    } catch (...) {
        // Anything not derived from core::Error, a plain std::exception for example, offers no
        // trace of its own but is still kept as the cause.
        return fallback(nullptr);
    }
}

} // namespace vevuvi
