/*
 * Turns the exception of a failed start into a message for the person and shows it in a window
 * with its ways out. Retry and reset both end in the same step, which removes the window and
 * starts again. A flag shared by the callbacks tells the window's destruction which case it is: a
 * new attempt, or a person closing the window, which ends the program with exit code 1.
 */
#include "app/bootstrap/start_failure.h"

#include "app/pages/failure_page.h"
#include "core/database/encryption/database_cipher_factory.h"
#include "core/errors/app_database_exception.h"
#include "core/errors/exception_info.h"

#include <QCoreApplication>
#include <QPointer>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString kResetHint =
    u"برای شروع با اطلاعات تازه، «شروع دوباره با اطلاعات تازه» را بزنید؛ فایل‌های قبلی کنار گذاشته می‌شوند و پاک نمی‌شوند."_s;

} // namespace

// Rethrows the error to choose by its type, since an exception_ptr cannot be inspected directly. A
// null error or an exception of another type falls through to the page's default message without a
// reset. For example, corruptedData returns its text with the reset hint and true, while
// insufficientStorage returns false.
StartFailureText describeStartFailure(const std::exception_ptr &error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const AppDatabaseException &e) {
        switch (e.type()) {
        case DatabaseFailureType::encryption:
            // A missing key and a key that does not fit the files arrive as the same failure type;
            // the operation tells them apart. Both offer the reset.
            if (e.operation() == QString::fromUtf16(DatabaseCipherFactory::missingKeyOperation)) {
                return {
                    u"اطلاعات رمزگذاری‌شدهٔ این دستگاه باز نشد: کلید رمزگذاری برنامه در کیف کلید سیستم پیدا نشد. "
                    u"فایل‌های شما دست‌نخورده مانده‌اند؛ اگر کلید را از نسخهٔ پشتیبان کیف کلید برمی‌گردانید، آن را "
                    u"برگردانید و «تلاش دوباره» را بزنید. "_s
                        + kResetHint,
                    true};
            }
            return {
                u"اطلاعات رمزگذاری‌شدهٔ این دستگاه باز نشد: کلید رمزگذاری برنامه با فایل‌ها جور نیست. "
                u"فایل‌های شما دست‌نخورده مانده‌اند؛ اگر کلید درست را دارید، آن را در کیف کلید سیستم برگردانید و "
                u"«تلاش دوباره» را بزنید. "_s
                    + kResetHint,
                true};
        case DatabaseFailureType::permissionDenied:
            return {u"برنامه اجازهٔ نوشتن در پوشهٔ اطلاعات خود روی دستگاه را ندارد. دسترسی پوشه را بررسی کنید و "
                    u"دوباره تلاش کنید."_s,
                    false};
        case DatabaseFailureType::insufficientStorage:
            return {u"فضای کافی برای ذخیره روی دستگاه نیست. کمی فضا آزاد کنید و دوباره تلاش کنید."_s, false};
        case DatabaseFailureType::corruptedData:
            return {u"بخشی از اطلاعات محلی آسیب دیده است و برنامه باز نشد. دوباره تلاش کنید. "_s + kResetHint, true};
        default:
            return {u"اطلاعات محلی برنامه باز نشد. دوباره تلاش کنید."_s, false};
        }
    } catch (...) {
    }
    return {FailurePage::defaultMessage(), false};
}

QWidget *showStartFailureWindow(const std::exception_ptr &error, std::function<void()> retry,
                                std::function<void()> reset)
{
    const StartFailureText text = describeStartFailure(error);
    // Retrying replaces the window; closing it ends the program as a failed start.
    auto retrying = std::make_shared<bool>(false);
    auto *page = new FailurePage(text.message, {}, nullptr);
    // Becomes null once the page is deleted, so the callbacks can test whether there is still a
    // window to act on.
    QPointer<FailurePage> window(page);
    // The flag must be set before the page goes, because the destroyed handler reads it. Deletion
    // is deferred since this runs from a callback of the page itself, whose code may still be on
    // the stack.
    const auto again = [window, retrying, retry] {
        *retrying = true;
        if (window)
            window->deleteLater();
        if (retry)
            retry();
    };
    page->setRetry(again);
    // Otherwise closing the last window would let Qt quit by itself with code 0, also while a
    // retry is replacing this page.
    page->setAttribute(Qt::WA_QuitOnClose, false);
    if (text.offersReset && reset) {
        // A reset that throws leaves the page open with a new message and starts no attempt, so
        // the person can try either button again; only a completed reset goes on to the retry.
        page->setReset([again, reset, window] {
            try {
                reset();
            } catch (...) {
                const QString reason = exceptionText(std::current_exception()).value_or(u"unknown error"_s);
                std::fprintf(stderr, "The local store could not be set aside: %s\n", qPrintable(reason));
                if (window)
                    window->setMessage(u"اطلاعات قبلی کنار گذاشته نشد. دسترسی پوشهٔ اطلاعات برنامه را بررسی کنید و "
                                       u"دوباره تلاش کنید."_s);
                return;
            }
            again();
        });
    }
    // Closing must destroy the page, not just hide it: the exit code is set from the destroyed
    // signal.
    page->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(page, &QObject::destroyed, qApp, [retrying] {
        if (!*retrying)
            QCoreApplication::exit(1);
    });
    page->setWindowTitle(u"تارنل"_s);
    page->resize(720, 560);
    page->show();
    return page;
}

} // namespace vevuvi
