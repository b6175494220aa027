// Writes record_maps_fuzz's seeds: for each record type its selector byte and the JSON of a
// record's map as the feature writes it, the type's defaults filled in where its reader needs
// more (an id, a time, a positive number), plus two maps it refuses.
//   vevuvi_fuzz_record_seeds <folder>   (the seeds go to <folder>/record_maps_fuzz)

#include "core/errors/core_error.h"
#include "core/shared/json.h"
#include "record_map_readers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace vevuvi;

namespace {

// Why the reader refuses the map; none when it reads it.
std::optional<QString> refusal(const fuzz::RecordReader &reader, const ValueMap &map)
{
    try {
        reader.reread(map);
        return std::nullopt;
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
}

// Every blank key given a likely value by its name: ids, times, dates and texts.
ValueMap filled(ValueMap map)
{
    for (qsizetype i = 0; i < map.size(); ++i) {
        const Value &value = map.valueAt(i);
        if (!value.isNull() && !(value.isString() && value.toString().trimmed().isEmpty()))
            continue;
        const QString key = map.keyAt(i).toString();
        if (key == u"id" || key.endsWith(u"Id"))
            map.insert(map.keyAt(i), u"00000000-0000-4000-8000-00000000000%1"_s.arg(i % 10));
        else if (key.endsWith(u"At"))
            map.insert(map.keyAt(i), u"2025-06-15T06:30:00.000Z"_s);
        else if (key.contains(u"date"_s, Qt::CaseInsensitive) || key.endsWith(u"Day"))
            map.insert(map.keyAt(i), u"2025-06-15"_s);
        else if (value.isString())
            map.insert(map.keyAt(i), u"نان"_s);
    }
    return map;
}

// Fills one key at a time with a likely value, keeping a change that moves the refusal on.
std::optional<ValueMap> readable(const fuzz::RecordReader &reader, ValueMap map)
{
    const QList<Value> candidates{Value(u"00000000-0000-4000-8000-000000000001"_s),
                                  Value(u"2025-06-15T06:30:00.000Z"_s),
                                  Value(u"2025-06-15"_s),
                                  Value(qint64(1)),
                                  Value(u"نان"_s),
                                  Value(true)};
    for (int round = 0; round < 40; ++round) {
        const std::optional<QString> before = refusal(reader, map);
        if (!before)
            return map;
        bool moved = false;
        for (qsizetype i = 0; i < map.size() && !moved; ++i) {
            for (const Value &candidate : candidates) {
                ValueMap next = map;
                next.insert(map.keyAt(i), candidate);
                const std::optional<QString> after = refusal(reader, next);
                if (after != before) {
                    map = next;
                    moved = true;
                    break;
                }
            }
        }
        if (!moved)
            return std::nullopt;
    }
    return std::nullopt;
}

void write(const QString &folder, const QString &name, char selector, const QString &json)
{
    QFile file(folder + u'/' + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
    file.write(QByteArray(1, selector) + json.toUtf8());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: vevuvi_fuzz_record_seeds <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + u"/record_maps_fuzz"_s;
    QDir().mkpath(folder);
    for (std::size_t i = 0; i < fuzz::recordReaders.size(); ++i) {
        const fuzz::RecordReader &reader = fuzz::recordReaders[i];
        std::optional<ValueMap> map;
        try {
            map = readable(reader, filled(reader.sample()));
        } catch (const std::exception &error) {
            std::fprintf(stderr, "%s: no default record (%s)\n", reader.name, error.what());
            continue;
        }
        if (!map) {
            std::fprintf(stderr, "%s: no readable record (%s)\n", reader.name,
                         qPrintable(refusal(reader, filled(reader.sample())).value_or(QString())));
            continue;
        }
        write(folder, QString::fromLatin1(reader.name), char(i), toJson(Value(reader.reread(*map))));
    }
    write(folder, u"refused-empty"_s, 0, u"{}"_s);
    write(folder, u"refused-types"_s, 24, u"{\"id\":7,\"title\":[],\"createdAt\":\"yesterday\"}"_s);
    return 0;
}
