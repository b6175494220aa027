// Every value of every cycle enumeration has its label, in declared order.
#include "features/cycle_tracker/domain/cycle_labels.h"

#include "support/persian_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Erases the enumeration type: after labelsOf every table is read through an int, so tables of
// different enumerations fit in one vector and one loop.
struct LabelTable {
    const char *name;
    // The labels of the values 0, 1, 2, … as one function gives them.
    std::function<QString(int)> label;
    // Taken from the enumeration's own name table and not from the expected list, so a value added
    // without a label here shows up as a size mismatch.
    std::size_t valueCount;
    // Position is meaning: entry i is the label of the value whose number is i.
    std::vector<QString> expected;
};

// E is deduced from the function pointer, so a table cannot pair one enumeration's labels with
// another's count.
template <NamedEnum E>
LabelTable labelsOf(const char *name, QString (*label)(E), std::vector<QString> expected)
{
    // The cast turns the index straight into a value, so this works for enumerations numbered from
    // 0 without gaps. The lambda copies the function pointer, so the table stays valid after this
    // call returns.
    return {name, [label](int i) { return label(static_cast<E>(i)); }, enumNameTable(E{}).size(), std::move(expected)};
}

// Adding, removing or reordering a value means editing its row here at the same position. For
// bleeding, index 3 must give u"کم".
std::vector<LabelTable> cycleLabelTables()
{
    return {
        labelsOf("bleeding", &CycleLabels::bleeding,
                 {u"ندارم"_s, u"ثبت شده"_s, u"لکهبینی"_s, u"کم"_s, u"متوسط"_s, u"زیاد"_s}),
        labelsOf("intensity", &CycleLabels::intensity, {u"ندارم"_s, u"خفیف"_s, u"متوسط"_s, u"شدید"_s}),
        labelsOf("painLocation", &CycleLabels::painLocation,
                 {u"زیر شکم"_s, u"کمر"_s, u"لگن"_s, u"سر"_s, u"سینه"_s, u"بدن"_s, u"سایر"_s}),
        labelsOf("symptom", &CycleLabels::symptom,
                 {u"نفخ"_s, u"خستگی"_s, u"سردرد"_s, u"حساسیت سینه"_s, u"جوش"_s, u"تهوع"_s, u"تغییرات گوارشی"_s,
                  u"ویار غذایی"_s, u"سرگیجه"_s, u"اختلال خواب"_s, u"بدندرد"_s, u"گرگرفتگی"_s, u"تعریق شبانه"_s,
                  u"خشکی واژن"_s, u"مه ذهنی"_s, u"سایر"_s}),
        labelsOf("mood", &CycleLabels::mood,
                 {u"آرام"_s, u"شاد"_s, u"پرانرژی"_s, u"حساس"_s, u"غمگین"_s, u"مضطرب"_s, u"تحریکپذیر"_s, u"بیحال"_s,
                  u"سایر"_s}),
        labelsOf("discharge", &CycleLabels::discharge,
                 {u"ثبت نشده"_s, u"ندارم"_s, u"خشک"_s, u"چسبناک"_s, u"کرممانند"_s, u"آبکی"_s, u"شفاف و کشسان"_s,
                  u"غیرمعمول"_s}),
        labelsOf("libido", &CycleLabels::libido, {u"ثبت نشده"_s, u"کم"_s, u"معمول"_s, u"زیاد"_s}),
        labelsOf("testResult", &CycleLabels::testResult, {u"ثبت نشده"_s, u"منفی"_s, u"مثبت"_s, u"نامشخص"_s}),
        labelsOf("emergencyContraception", &CycleLabels::emergencyContraception,
                 {u"لوونورژسترل"_s, u"اولیپریستال"_s, u"روش ترکیبی یوزپه"_s, u"نوع دیگر"_s, u"نوعش را نمیدانم"_s}),
        labelsOf("contraceptionMethod", &CycleLabels::contraceptionMethod,
                 {u"ثبت نمیکنم"_s, u"قرص ترکیبی"_s, u"قرص پروژستینی"_s, u"IUD هورمونی"_s, u"IUD مسی"_s, u"ایمپلنت"_s,
                  u"تزریقی"_s, u"پچ"_s, u"رینگ"_s, u"سایر"_s}),
        labelsOf("trackingField", &CycleLabels::trackingField,
                 {u"خونریزی"_s, u"درد"_s, u"خلق"_s, u"علائم بدن"_s, u"ترشحات"_s, u"میل جنسی"_s, u"دمای پایه بدن"_s,
                  u"تست تخمکگذاری"_s, u"تست بارداری"_s, u"قرص اورژانسی"_s, u"داروها"_s, u"فعالیت جنسی"_s,
                  u"یادداشت خصوصی"_s}),
        labelsOf("trackingMode", &CycleLabels::trackingMode,
                 {u"پیگیری پریود"_s, u"اقدام به بارداری"_s, u"بارداری"_s, u"پریمنوپاز"_s}),
    };
}

TEST(CycleLabels_EveryValue, HasItsLabelInDeclaredOrder)
{
    for (const LabelTable &table : cycleLabelTables()) {
        SCOPED_TRACE(table.name);
        // The sizes must agree before the loop, because it indexes the expected list up to
        // valueCount. A mismatch ends the whole test, so the tables after it are not checked in
        // that run.
        ASSERT_EQ(table.expected.size(), table.valueCount);
        for (std::size_t i = 0; i < table.valueCount; ++i)
            EXPECT_PERSIAN_EQ(table.label(int(i)), table.expected[i]) << "value " << i;
    }
}

// The banner title is empty for the default mode, which is how a caller knows to show no banner;
// the other three modes have a title of their own, different from their trackingMode label.
TEST(CycleLabels_ModesAndYesNo, BannerOnlyOutsideTheDefaultModeAndThreeAnswers)
{
    EXPECT_FALSE(CycleLabels::trackingModeBannerTitle(CycleTrackingMode::cycleTracking));
    EXPECT_PERSIAN_EQ(*CycleLabels::trackingModeBannerTitle(CycleTrackingMode::tryingToConceive),
                      u"حالت اقدام به بارداری"_s);
    EXPECT_PERSIAN_EQ(*CycleLabels::trackingModeBannerTitle(CycleTrackingMode::pregnancy), u"حالت بارداری"_s);
    EXPECT_PERSIAN_EQ(*CycleLabels::trackingModeBannerTitle(CycleTrackingMode::perimenopause), u"حالت پریمنوپاز"_s);
    // No answer and the answer "no" are different states: an empty optional reads as not recorded,
    // while false reads as no.
    EXPECT_PERSIAN_EQ(CycleLabels::sexualActivity(std::nullopt), u"ثبت نشده"_s);
    EXPECT_PERSIAN_EQ(CycleLabels::sexualActivity(true), u"بله"_s);
    EXPECT_PERSIAN_EQ(CycleLabels::sexualActivity(false), u"خیر"_s);
}

} // namespace
} // namespace vevuvi
