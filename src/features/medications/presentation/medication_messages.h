/*
 * Holds the fixed Persian texts that MedicationsCubit publishes as the message of its state, plus
 * one text built around a medication name. The constants are inline, so the sources that include
 * the header share a single object for each text.
 */
#pragma once

#include <QString>

namespace vevuvi::medication_messages {

// What the medications screens tell the user after each operation.
inline const QString loadFailed = QStringLiteral("اطلاعات داروها در دسترس نیست. دوباره تلاش کن.");
inline const QString dayLogsFailed =
    QStringLiteral("ثبت‌های این روز در دسترس نیست. دوباره تلاش کن.");
// Published when the dose belongs to a calendar day after today; a dose due later today can still
// be recorded.
inline const QString laterDay = QStringLiteral("این نوبت در روز خودش قابل ثبت است.");
inline const QString doseStatusFailed = QStringLiteral("ثبت وضعیت این نوبت انجام نشد. دوباره تلاش کن.");
inline const QString clearFailed =
    QStringLiteral("برگرداندن این نوبت به حالت ثبت‌نشده انجام نشد.");
// The ten minutes are written into the text, while the coordinator's snooze sets the real delay,
// so the two have to be kept in agreement.
inline const QString snoozed = QStringLiteral("۱۰ دقیقه بعد دوباره یادآوری می‌کنم.");
inline const QString snoozeFailed = QStringLiteral("یادآوری دوباره روی این دستگاه آماده نشد.");
inline const QString asNeededFailed = QStringLiteral("ثبت مصرف دارو انجام نشد. دوباره تلاش کن.");
inline const QString saveFailed = QStringLiteral("ذخیره دارو انجام نشد. دوباره تلاش کن.");
inline const QString permissionNeeded = QStringLiteral("برای اعلان دارو، اجازه اعلان لازم است.");
inline const QString alarmUnavailable = QStringLiteral("آلارم دارو در حال حاضر روی Android در دسترس است.");
inline const QString alarmOn = QStringLiteral("آلارم دارو روشن شد.");
inline const QString notificationOn = QStringLiteral("اعلان دارو روشن شد.");
inline const QString remindersOff = QStringLiteral("یادآوری دارو خاموش شد.");
// Follows a failed switch-on, after the reminder mode has been stored as off.
inline const QString alarmNotReady = QStringLiteral("آلارم روی این دستگاه آماده نشد. تنظیمات دارو حفظ شد.");
inline const QString notificationNotReady = QStringLiteral("اعلان روی این دستگاه آماده نشد. تنظیمات دارو حفظ شد.");
inline const QString reminderSaveFailed = QStringLiteral("ذخیره تنظیمات یادآوری انجام نشد.");
inline const QString archiveFailed = QStringLiteral("آرشیو کردن دارو انجام نشد.");
inline const QString restoreFailed = QStringLiteral("برگرداندن دارو انجام نشد.");
inline const QString deleted = QStringLiteral("دارو و سابقهٔ ثبت‌شدهٔ آن حذف شد.");
inline const QString deleteFailed = QStringLiteral("حذف دارو انجام نشد. دوباره تلاش کن.");
inline const QString logDeleted = QStringLiteral("ثبت انتخاب‌شده حذف شد.");
inline const QString logDeleteFailed = QStringLiteral("حذف این ثبت انجام نشد.");

// "مصرف <name> ثبت شد."
inline QString asNeededLogged(const QString &name)
{
    // The spaces around the name belong to the fixed pieces, and the name goes in exactly as
    // given.
    return QStringLiteral("مصرف ") + name + QStringLiteral(" ثبت شد.");
}

} // namespace vevuvi::medication_messages
