/*
 * Maps enum values to fixed Persian display texts, one switch per enum, and keeps no state. The
 * banner title is built from the mode's own label, and the answer for a field left unrecorded
 * comes from one shared text. The switches have no default, so a compiler that warns about
 * unhandled enumerators points at the places where a new value needs a label. A value outside the
 * enumerators reaches the return after the switch and gives a null QString.
 */
#include "features/cycle_tracker/domain/cycle_labels.h"

namespace vevuvi {

using namespace Qt::StringLiterals;

// Labels are not unique across enums: medium bleeding here and a moderate intensity() share one
// word. A label therefore cannot be turned back into a value without knowing its enum.
QString CycleLabels::bleeding(BleedingIntensity value)
{
    switch (value) {
    case BleedingIntensity::none:
        return u"ندارم"_s;
    // Reads as "recorded": it says that an entry exists without grading it, so it must stay
    // distinct from none above and the graded values below.
    case BleedingIntensity::unspecified:
        return u"ثبت شده"_s;
    case BleedingIntensity::spotting:
        // Holds a zero-width non-joiner between its two parts, as several other labels here do; an
        // editor that strips it changes how the letters join on screen.
        return u"لکه‌بینی"_s;
    case BleedingIntensity::light:
        return u"کم"_s;
    case BleedingIntensity::medium:
        return u"متوسط"_s;
    case BleedingIntensity::heavy:
        return u"زیاد"_s;
    }
    return {};
}

QString CycleLabels::intensity(CycleIntensity value)
{
    switch (value) {
    case CycleIntensity::none:
        return u"ندارم"_s;
    case CycleIntensity::mild:
        return u"خفیف"_s;
    case CycleIntensity::moderate:
        return u"متوسط"_s;
    case CycleIntensity::severe:
        return u"شدید"_s;
    }
    return {};
}

QString CycleLabels::painLocation(CyclePainLocation value)
{
    switch (value) {
    case CyclePainLocation::lowerAbdomen:
        return u"زیر شکم"_s;
    case CyclePainLocation::lowerBack:
        return u"کمر"_s;
    case CyclePainLocation::pelvis:
        return u"لگن"_s;
    case CyclePainLocation::head:
        return u"سر"_s;
    case CyclePainLocation::breasts:
        return u"سینه"_s;
    case CyclePainLocation::generalized:
        return u"بدن"_s;
    // The same word serves as "other" for symptoms, moods and contraception methods; only
    // emergency contraception words it differently.
    case CyclePainLocation::other:
        return u"سایر"_s;
    }
    return {};
}

QString CycleLabels::symptom(CycleSymptomType value)
{
    switch (value) {
    case CycleSymptomType::bloating:
        return u"نفخ"_s;
    case CycleSymptomType::fatigue:
        return u"خستگی"_s;
    case CycleSymptomType::headache:
        return u"سردرد"_s;
    case CycleSymptomType::breastTenderness:
        return u"حساسیت سینه"_s;
    case CycleSymptomType::acne:
        return u"جوش"_s;
    case CycleSymptomType::nausea:
        return u"تهوع"_s;
    case CycleSymptomType::digestiveChanges:
        return u"تغییرات گوارشی"_s;
    case CycleSymptomType::cravings:
        return u"ویار غذایی"_s;
    case CycleSymptomType::dizziness:
        return u"سرگیجه"_s;
    case CycleSymptomType::sleepDifficulty:
        return u"اختلال خواب"_s;
    case CycleSymptomType::bodyAches:
        return u"بدن‌درد"_s;
    case CycleSymptomType::hotFlashes:
        return u"گرگرفتگی"_s;
    case CycleSymptomType::nightSweats:
        return u"تعریق شبانه"_s;
    case CycleSymptomType::vaginalDryness:
        return u"خشکی واژن"_s;
    case CycleSymptomType::brainFog:
        return u"مه ذهنی"_s;
    case CycleSymptomType::other:
        return u"سایر"_s;
    }
    return {};
}

QString CycleLabels::mood(CycleMoodTag value)
{
    switch (value) {
    case CycleMoodTag::calm:
        return u"آرام"_s;
    case CycleMoodTag::happy:
        return u"شاد"_s;
    case CycleMoodTag::energetic:
        return u"پرانرژی"_s;
    case CycleMoodTag::sensitive:
        return u"حساس"_s;
    case CycleMoodTag::sad:
        return u"غمگین"_s;
    case CycleMoodTag::anxious:
        return u"مضطرب"_s;
    case CycleMoodTag::irritable:
        return u"تحریک‌پذیر"_s;
    // Worded as listless, which sets it apart from sad above.
    case CycleMoodTag::low:
        return u"بی‌حال"_s;
    case CycleMoodTag::other:
        return u"سایر"_s;
    }
    return {};
}

QString CycleLabels::discharge(CervicalDischarge value)
{
    switch (value) {
    // Not recorded and none are different answers: the first says nothing was entered, the second
    // that the user has none. One label for both would hide that.
    case CervicalDischarge::notTracked:
        return notRecorded();
    case CervicalDischarge::none:
        return u"ندارم"_s;
    case CervicalDischarge::dry:
        return u"خشک"_s;
    case CervicalDischarge::sticky:
        return u"چسبناک"_s;
    case CervicalDischarge::creamy:
        return u"کرم‌مانند"_s;
    case CervicalDischarge::watery:
        return u"آبکی"_s;
    case CervicalDischarge::eggWhite:
        return u"شفاف و کشسان"_s;
    case CervicalDischarge::unusual:
        return u"غیرمعمول"_s;
    }
    return {};
}

QString CycleLabels::libido(CycleLibidoLevel value)
{
    switch (value) {
    // There is no none value here; low is the lowest recorded answer, so only this case may read
    // as missing.
    case CycleLibidoLevel::notTracked:
        return notRecorded();
    case CycleLibidoLevel::low:
        return u"کم"_s;
    case CycleLibidoLevel::usual:
        return u"معمول"_s;
    case CycleLibidoLevel::high:
        return u"زیاد"_s;
    }
    return {};
}

QString CycleLabels::testResult(CycleTestResult value)
{
    switch (value) {
    // Must stay distinct from unclear, which is a recorded test whose result could not be told.
    case CycleTestResult::notTracked:
        return notRecorded();
    case CycleTestResult::negative:
        return u"منفی"_s;
    case CycleTestResult::positive:
        return u"مثبت"_s;
    case CycleTestResult::unclear:
        return u"نامشخص"_s;
    }
    return {};
}

QString CycleLabels::emergencyContraception(CycleEmergencyContraceptionType value)
{
    switch (value) {
    case CycleEmergencyContraceptionType::levonorgestrel:
        return u"لوونورژسترل"_s;
    case CycleEmergencyContraceptionType::ulipristal:
        return u"اولیپریستال"_s;
    case CycleEmergencyContraceptionType::combinedYuzpe:
        return u"روش ترکیبی یوزپه"_s;
    case CycleEmergencyContraceptionType::other:
        return u"نوع دیگر"_s;
    case CycleEmergencyContraceptionType::unknown:
        return u"نوعش را نمی‌دانم"_s;
    }
    return {};
}

QString CycleLabels::contraceptionMethod(CycleContraceptionMethod value)
{
    switch (value) {
    case CycleContraceptionMethod::none:
        return u"ثبت نمی‌کنم"_s;
    case CycleContraceptionMethod::combinedPill:
        return u"قرص ترکیبی"_s;
    case CycleContraceptionMethod::progestinOnlyPill:
        return u"قرص پروژستینی"_s;
    case CycleContraceptionMethod::hormonalIud:
        return u"IUD هورمونی"_s;
    case CycleContraceptionMethod::copperIud:
        return u"IUD مسی"_s;
    case CycleContraceptionMethod::implant:
        return u"ایمپلنت"_s;
    case CycleContraceptionMethod::injection:
        return u"تزریقی"_s;
    case CycleContraceptionMethod::patch:
        return u"پچ"_s;
    case CycleContraceptionMethod::ring:
        return u"رینگ"_s;
    case CycleContraceptionMethod::other:
        return u"سایر"_s;
    }
    return {};
}

// Names the kinds of record, not their values. The ovulation and pregnancy tests have separate
// names here, though their results share testResult().
QString CycleLabels::trackingField(CycleTrackingField value)
{
    switch (value) {
    case CycleTrackingField::bleeding:
        return u"خونریزی"_s;
    case CycleTrackingField::pain:
        return u"درد"_s;
    case CycleTrackingField::mood:
        return u"خلق"_s;
    case CycleTrackingField::bodySymptoms:
        return u"علائم بدن"_s;
    case CycleTrackingField::discharge:
        return u"ترشحات"_s;
    case CycleTrackingField::libido:
        return u"میل جنسی"_s;
    case CycleTrackingField::basalTemperature:
        return u"دمای پایه بدن"_s;
    case CycleTrackingField::ovulationTest:
        return u"تست تخمک‌گذاری"_s;
    case CycleTrackingField::pregnancyTest:
        return u"تست بارداری"_s;
    case CycleTrackingField::emergencyContraception:
        return u"قرص اورژانسی"_s;
    case CycleTrackingField::medications:
        return u"داروها"_s;
    case CycleTrackingField::sexualActivity:
        return u"فعالیت جنسی"_s;
    case CycleTrackingField::note:
        return u"یادداشت خصوصی"_s;
    }
    return {};
}

QString CycleLabels::trackingMode(CycleTrackingMode value)
{
    switch (value) {
    case CycleTrackingMode::cycleTracking:
        return u"پیگیری پریود"_s;
    case CycleTrackingMode::tryingToConceive:
        return u"اقدام به بارداری"_s;
    case CycleTrackingMode::pregnancy:
        return u"بارداری"_s;
    case CycleTrackingMode::perimenopause:
        return u"پریمنوپاز"_s;
    }
    return {};
}

std::optional<QString> CycleLabels::trackingModeBannerTitle(CycleTrackingMode value)
{
    // The default mode gets nullopt and not an empty text, so a caller can tell that there is no
    // title.
    if (value == CycleTrackingMode::cycleTracking)
        return std::nullopt;
    // The literal ends in a space that parts it from the name: pregnancy gives "حالت بارداری".
    // Going through trackingMode() keeps the banner and the chip on the same wording.
    return u"حالت "_s + trackingMode(value);
}

QString CycleLabels::sexualActivity(std::optional<bool> value)
{
    // Has to come before *value, since reading an empty optional is undefined. A stored false is a
    // recorded no, not a missing answer.
    if (!value)
        return notRecorded();
    return *value ? u"بله"_s : u"خیر"_s;
}

// Used for discharge, libido, test results and sexual activity, so a change here reaches all four.
QString CycleLabels::notRecorded()
{
    return u"ثبت نشده"_s;
}

} // namespace vevuvi
