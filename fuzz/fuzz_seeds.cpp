// Writes the fuzz targets' seed corpora with the project's own writers:
//   vevuvi_fuzz_seeds <folder>   (the folder gets one sub-folder per target)
// The checked-in seeds under fuzz/seeds/ were made with it.

#include "boxstore/binary_writer_impl.h"
#include "boxstore/frame.h"
#include "boxstore/type_registry_impl.h"
#include "boxstore/vorrel_aes_cipher.h"
#include "core/shared/json.h"
#include "core/shell_contracts/app_routes.h"
#include "features/notes/domain/rich/note_rich_document_codec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace vevuvi;
using namespace vevuvi::boxstore;

namespace {

QString root;

void write(const QString &target, const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(root + u'/' + target);
    QFile file(root + u'/' + target + u'/' + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
    file.write(bytes);
}

void boxSeeds()
{
    TypeRegistryImpl registry;
    registry.registerBuiltInAdapters();
    VorrelAesCipher cipher(QList<int>(32, 7));
    for (const bool encrypted : {false, true}) {
        VorrelCipher *c = encrypted ? &cipher : nullptr;
        const QByteArray mode(1, encrypted ? '\x01' : '\x00');
        const QString suffix = encrypted ? u"-encrypted"_s : u"-plain"_s;
        BinaryWriterImpl writer(registry);
        writer.writeFrame(Frame(FrameKey(u"task-1"_s), Value::map(ValueMap{{Value(u"title"_s), Value(u"نان"_s)},
                                                                           {Value(u"done"_s), Value(true)}})),
                          c);
        writer.writeFrame(Frame(FrameKey(7), Value::list({Value(1), Value(2.5), Value(u"x"_s)})), c);
        writer.writeFrame(Frame(FrameKey(u"when"_s), Value(DateTime::utc(2024, 3, 20, 9))), c);
        writer.writeFrame(Frame::deletion(FrameKey(7)), c);
        const QByteArray frames = writer.toBytes().toByteArray();
        write(u"box_open_fuzz"_s, u"frames"_s + suffix, mode + frames);
        write(u"box_open_fuzz"_s, u"truncated"_s + suffix, mode + frames.left(frames.size() - 5));
        QByteArray flipped = frames;
        flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x40);
        write(u"box_open_fuzz"_s, u"flipped"_s + suffix, mode + flipped);
    }
}

void noteSeeds()
{
    NoteRichDocument document;
    document.text = u"خرید\n• نان\n☐ شیر\n☑ تخم‌مرغ\n❝ نقل قول"_s;
    document.bold = {{0, 4}};
    document.italic = {{7, 10}};
    document.underline = {{12, 15}};
    document.headings = {{0, 1}};
    write(u"note_codec_fuzz"_s, u"rich"_s, NoteRichDocumentCodec::encode(document).toUtf8());
    write(u"note_codec_fuzz"_s, u"legacy"_s, u"# عنوان\n- مورد\n**پررنگ** و _کج_\n> نقل"_s.toUtf8());
}

void linkSeeds()
{
    write(u"link_match_fuzz"_s, u"task"_s, AppRoutes::taskDetails(u"00000000-0000-4000-8000-000000000001"_s).toUtf8());
    write(u"link_match_fuzz"_s, u"book-notes"_s, AppRoutes::bookNotes(u"کتاب/۱ ?#%"_s).toUtf8());
    write(u"link_match_fuzz"_s, u"widget"_s, "vevuvi://widget/notes?action=open&itemId=1");
    write(u"link_match_fuzz"_s, u"id"_s, "a b/c?d#e%20");
}

void syncSeeds()
{
    const ValueMap change{{u"entityType"_s, u"task"_s},
                          {u"recordId"_s, u"00000000-0000-4000-8000-000000000001"_s},
                          {u"version"_s, 2},
                          {u"revision"_s, 5},
                          {u"schemaVersion"_s, 1},
                          {u"deleted"_s, false},
                          {u"payload"_s, ValueMap{{u"title"_s, u"نان"_s}}},
                          {u"updatedAt"_s, u"2024-03-20T09:00:00.000Z"_s}};
    ValueMap deleted = change;
    deleted.insert(u"deleted"_s, true);
    deleted.insert(u"payload"_s, Value());
    write(u"sync_answers_fuzz"_s, u"pull"_s,
          toJson(ValueMap{{u"changes"_s, ValueList{change, deleted}},
                          {u"snapshotRevision"_s, 5},
                          {u"nextCursor"_s, 5},
                          {u"hasMore"_s, false}})
              .toUtf8());
    const ValueMap result{{u"mutationId"_s, u"m-1"_s},
                          {u"entityType"_s, u"task"_s},
                          {u"recordId"_s, u"r-1"_s},
                          {u"status"_s, u"conflict"_s},
                          {u"replayed"_s, false},
                          {u"noChange"_s, false},
                          {u"serverVersion"_s, 3},
                          {u"serverRevision"_s, 9},
                          {u"deleted"_s, false},
                          {u"schemaVersion"_s, 1},
                          {u"serverPayload"_s, ValueMap{{u"title"_s, u"x"_s}}}};
    write(u"sync_answers_fuzz"_s, u"push"_s,
          toJson(ValueMap{{u"results"_s, ValueList{result}},
                          {u"currentRevision"_s, 9},
                          {u"activePayloadBytes"_s, 120},
                          {u"recordCount"_s, 4}})
              .toUtf8());
    write(u"sync_answers_fuzz"_s, u"state"_s,
          toJson(ValueMap{{u"currentRevision"_s, 9},
                          {u"activePayloadBytes"_s, 120},
                          {u"maxActivePayloadBytes"_s, 1000000},
                          {u"recordCount"_s, 4},
                          {u"maxRecordCount"_s, 10000},
                          {u"maxBatchMutations"_s, 100},
                          {u"maxPullLimit"_s, 500}})
              .toUtf8());
}

void backupSeeds()
{
    const ValueMap payload{
        {u"format"_s, u"com.qorin.vevuvi.backup"_s},
        {u"backupVersion"_s, u"1.0.0"_s},
        {u"databaseSchemaVersion"_s, 7},
        {u"packageName"_s, u"com.qorin.vevuvi"_s},
        {u"createdAt"_s, u"2024-03-20T09:00:00.000Z"_s},
        {u"boxes"_s,
         ValueMap{{u"vevuvi_tasks"_s,
                   ValueList{ValueMap{{u"key"_s, u"t1"_s}, {u"value"_s, ValueMap{{u"title"_s, u"نان"_s}}}}}}}},
        {u"metadata"_s, ValueMap{}}};
    const QByteArray text = toJson(payload).toUtf8();
    write(u"backup_reader_fuzz"_s, u"payload-plain"_s, QByteArray(1, '\x01') + text);
    write(u"backup_reader_fuzz"_s, u"payload-sealed"_s, QByteArray(1, '\x02') + text);
    write(u"backup_reader_fuzz"_s, u"container"_s,
          QByteArray(1, '\x00')
              + toJson(ValueMap{{u"format"_s, u"com.qorin.vevuvi.backup"_s},
                                {u"containerVersion"_s, 1},
                                {u"id"_s, u"backup-1"_s},
                                {u"createdAt"_s, u"2024-03-20T09:00:00.000Z"_s},
                                {u"backupVersion"_s, u"1.0.0"_s},
                                {u"protection"_s, u"none"_s},
                                {u"checksum"_s, u"x"_s},
                                {u"payload"_s, QString::fromUtf8(text)}})
                    .toUtf8());
}

// Answers of the local test server's cycle-sharing routes, as it gave them to a viewer and an owner
// sharing three cycles and a day's log (everything shared, then nothing).
void periodPartnerSeeds()
{
    write(u"period_partner_fuzz"_s, u"connections"_s,
          R"json({"connections":[{"id":"period-connection-1","role":"viewer","partnerSpaceId":"space-2")json"
          R"json(,"partnerSpaceLinked":true,"partnerSpaceStatus":"active")json"
          R"json(,"counterpartyDisplayName":"Test User","permissions":{"shareCyclePhase":true)json"
          R"json(,"sharePredictedPeriod":true,"shareGeneralCalendar":true,"shareMood":true)json"
          R"json(,"shareSymptoms":true,"sharePain":true},"shareStartedAt":"2025-06-15T06:30:00.000Z")json"
          R"json(,"createdAt":"2025-06-15T06:30:00.000Z"}]})json");
    write(u"period_partner_fuzz"_s, u"sharing"_s,
          R"json({"id":"period-connection-1","role":"owner","partnerSpaceId":"space-2")json"
          R"json(,"partnerSpaceLinked":true,"partnerSpaceStatus":"active")json"
          R"json(,"counterpartyDisplayName":"Partner User","permissions":{"shareCyclePhase":true)json"
          R"json(,"sharePredictedPeriod":true,"shareGeneralCalendar":true,"shareMood":true)json"
          R"json(,"shareSymptoms":true,"sharePain":true},"shareStartedAt":"2025-06-15T06:30:00.000Z")json"
          R"json(,"createdAt":"2025-06-15T06:30:00.000Z"})json");
    write(u"period_partner_fuzz"_s, u"permissions"_s,
          R"json({"id":"period-connection-1","role":"owner","partnerSpaceId":"space-2")json"
          R"json(,"partnerSpaceLinked":true,"partnerSpaceStatus":"active")json"
          R"json(,"counterpartyDisplayName":"Partner User","permissions":{"shareCyclePhase":false)json"
          R"json(,"sharePredictedPeriod":false,"shareGeneralCalendar":false,"shareMood":false)json"
          R"json(,"shareSymptoms":false,"sharePain":false},"shareStartedAt":"2025-06-15T06:30:00.000Z")json"
          R"json(,"createdAt":"2025-06-15T06:30:00.000Z"})json");
    write(u"period_partner_fuzz"_s, u"snapshot-all"_s,
          R"json({"connectionId":"period-connection-1","ownerDisplayName":"Test User")json"
          R"json(,"generatedAt":"2025-06-15T06:30:00.000Z","permissions":{"shareCyclePhase":true)json"
          R"json(,"sharePredictedPeriod":true,"shareGeneralCalendar":true,"shareMood":true)json"
          R"json(,"shareSymptoms":true,"sharePain":true},"today":{"currentPhase":"menstrual")json"
          R"json(,"periodActive":true,"cycleDay":5},"prediction":{"mostLikelyStart":"2025-07-09")json"
          R"json(,"windowStart":"2025-07-06","windowEnd":"2025-07-12","confidence":"low")json"
          R"json(,"sourceCycleCount":2},"calendar":[{"startDate":"2025-04-16","periodEndDate":"2025-04-20"})json"
          R"json(,{"startDate":"2025-05-14","periodEndDate":"2025-05-18"},{"startDate":"2025-06-11")json"
          R"json(,"periodEndDate":"2025-06-15"}],"dailyInsights":[{"date":"2025-06-12","moodTags":["calm")json"
          R"json(,"آرام"],"symptoms":[{"type":"cramps","intensity":"mild"}],"pain":[{"location":"head")json"
          R"json(,"intensity":"moderate"}]}]})json");
    write(u"period_partner_fuzz"_s, u"snapshot-none"_s,
          R"json({"connectionId":"period-connection-1","ownerDisplayName":"Test User")json"
          R"json(,"generatedAt":"2025-06-15T06:30:00.000Z","permissions":{"shareCyclePhase":false)json"
          R"json(,"sharePredictedPeriod":false,"shareGeneralCalendar":false,"shareMood":false)json"
          R"json(,"shareSymptoms":false,"sharePain":false},"today":{},"prediction":null,"calendar":[])json"
          R"json(,"dailyInsights":[]})json");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: vevuvi_fuzz_seeds <folder>\n");
        return 2;
    }
    root = QString::fromLocal8Bit(argv[1]);
    boxSeeds();
    noteSeeds();
    linkSeeds();
    syncSeeds();
    backupSeeds();
    periodPartnerSeeds();
    return 0;
}
