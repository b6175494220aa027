/*
 * Holds the Persian texts that the machine puts into its state's message: fixed ones as constants,
 * and those that name a food built by small functions. Being inline, each constant is one object
 * shared by all files that include it.
 */
#pragma once

#include <QString>

namespace vevuvi::nutrition_messages {

// The machine's texts; the nutrition page matches them exactly.
inline const QString loadFailed = QStringLiteral("اطلاعات تغذیه بارگذاری نشد.");
// Repeats the limits of NutritionBloc::acceptsGoal, 500 and 10000, in words; change both together.
inline const QString goalOutOfRange = QStringLiteral("هدف کالری باید بین ۵۰۰ تا ۱۰۰۰۰ باشد.");
// Names the macros too, since the new targets are published along with the goal.
inline const QString goalSaved = QStringLiteral("هدف کالری و ماکروها به‌روزرسانی شد.");
inline const QString goalSaveFailed = QStringLiteral("ذخیره هدف کالری انجام نشد.");
inline const QString searchFailed =
    QStringLiteral("جست‌وجوی غذا انجام نشد. فایل دیتابیس غذا را بررسی کن.");
inline const QString servingsFailed = QStringLiteral("واحدهای مصرف این غذا بارگذاری نشد.");
inline const QString noCalorieData = QStringLiteral("برای این مقدار، اطلاعات کالری موجود نیست.");
inline const QString invalidMacro = QStringLiteral("مقدار ماکروها نمی‌تواند منفی باشد.");
inline const QString manualFoodIncomplete = QStringLiteral("نام غذا و کالری یا حداقل یکی از ماکروها را وارد کن.");
inline const QString tooManyCalories =
    QStringLiteral("کالری یک غذا نمی‌تواند بیشتر از ۱۰۰۰۰ باشد.");
inline const QString tooMuchMacro =
    QStringLiteral("مقدار هر ماکرو نمی‌تواند بیشتر از ۱۰۰۰ گرم باشد.");
inline const QString logFailed = QStringLiteral("ثبت غذا انجام نشد. دوباره تلاش کن.");
inline const QString deleteFailed = QStringLiteral("حذف غذا انجام نشد.");
inline const QString restoreFailed = QStringLiteral("بازگردانی غذا انجام نشد. دوباره تلاش کن.");

// The name comes first and the suffix starts with its own space, so the caller passes the bare
// name.
inline QString logged(const QString &name)
{
    return name + QStringLiteral(" ثبت شد.");
}
inline QString deleted(const QString &name)
{
    return name + QStringLiteral(" حذف شد.");
}
inline QString restored(const QString &name)
{
    return name + QStringLiteral(" بازگردانده شد.");
}

} // namespace vevuvi::nutrition_messages
