// Turns the fuzzer's bytes (JSON: a user id, a generation time, the enabled features and the
// sections) into the widget snapshot document, as the refresh writes it for the provider. The
// written text must read back as the same document: the same members in the same order, a UTC
// time and the schema version, whatever the sections hold.

#include "fuzz_support.h"

#include "core/errors/core_error.h"
#include "core/shared/json.h"
#include "core/shared/value.h"
#include "features/home_widgets/domain/home_widget_snapshot.h"

using namespace Qt::StringLiterals;
using namespace vevuvi;

namespace {

std::optional<DateTime> timeOf(const Value &value)
{
    return value.isString() ? DateTime::tryParse(value.toString()) : std::nullopt;
}

HomeWidgetSnapshot snapshotOf(const ValueMap &input)
{
    const DateTime generatedAt =
        timeOf(input.value(Value(u"generatedAt"_s))).value_or(DateTime::utc(2025, 6, 15, 6, 30));
    QStringList features;
    for (const Value &id : input.value(Value(u"enabledFeatures"_s)).asList().value_or(ValueList()))
        features.append(id.asString().value_or(toJson(id)));
    return HomeWidgetSnapshot(input.value(Value(u"userId"_s)).asString().value_or(QString()), generatedAt, features,
                              input.value(Value(u"sections"_s)).asMap().value_or(ValueMap()));
}

bool pendingIn(const ValueMap &sections)
{
    for (const auto &entry : sections) {
        const Value ready = entry.value.get(u"dataReady"_s);
        if (ready.isBool() && !ready.toBool())
            return true;
    }
    return false;
}

void check(const HomeWidgetSnapshot &snapshot)
{
    const QString text = snapshot.toJsonText();
    Value read;
    try {
        read = parseJson(text);
    } catch (const core::Error &) {
        fuzz::propertyFailed("the widget snapshot text is not JSON");
    }
    VEVUVI_FUZZ_CHECK(toJson(read) == text);
    VEVUVI_FUZZ_CHECK(read.get(u"schemaVersion"_s) == Value(qint64(HomeWidgetSnapshot::schemaVersion)));
    VEVUVI_FUZZ_CHECK(read.get(u"userId"_s) == Value(snapshot.userId()));
    const std::optional<DateTime> generatedAt = timeOf(read.get(u"generatedAt"_s));
    VEVUVI_FUZZ_CHECK(generatedAt && generatedAt->isUtc());
    VEVUVI_FUZZ_CHECK(generatedAt->microsecondsSinceEpoch() == snapshot.generatedAt().microsecondsSinceEpoch());
    VEVUVI_FUZZ_CHECK(read.get(u"enabledFeatures"_s).asList().value_or(ValueList()).size()
                      == snapshot.enabledFeatures().size());
    VEVUVI_FUZZ_CHECK(toJson(read.get(u"sections"_s)) == toJson(Value(snapshot.sections())));
    VEVUVI_FUZZ_CHECK(snapshot.hasPendingData() == pendingIn(snapshot.sections()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::quietApplication();
    static const bool emptyReads = parseJson(HomeWidgetSnapshot::emptyDocumentText()).isMap();
    VEVUVI_FUZZ_CHECK(emptyReads);
    Value input;
    try {
        input = parseJsonUtf8(fuzz::bytesOf(data, size));
    } catch (...) {
        return 0;
    }
    // Raw text as the user id too: whatever the account's id holds is written escaped.
    check(HomeWidgetSnapshot(fuzz::textOf(data, size), DateTime::utc(2025, 6, 15), {}, ValueMap()));
    if (input.isMap())
        check(snapshotOf(input.toMap()));
    return 0;
}
