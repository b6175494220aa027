// Writes the fuzz targets' seed corpora with the project's own writers:
//   vevuvi_fuzz_seeds <folder>   (the folder gets one sub-folder per target)
// The checked-in seeds under fuzz/seeds/ were made with it; a target's minimised/ folder holds
// the smallest set of inputs from a long run that reaches what the run reached (libFuzzer
// -set_cover_merge=1 -use_counters=0 over the grown corpus).

#include "boxstore/binary_writer_impl.h"
#include "boxstore/frame.h"
#include "boxstore/type_registry_impl.h"
#include "boxstore/vorrel_aes_cipher.h"
#include "core/shared/json.h"
#include "core/shell_contracts/app_routes.h"
#include "features/notes/domain/rich/note_rich_document_codec.h"
#include "features/support/data/support_models.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace vevuvi;
using namespace vevuvi::boxstore;

namespace {

// Set once in main before any seed function runs; write() builds every path from it, so a seed
// written earlier would not land in the chosen folder.
QString root;

// Puts one seed at root/target/name. The bytes go in exactly as given, because a target reads its
// whole input, and for some targets the first byte already chooses a mode. The target text must
// equal the fuzz target's name, since it becomes that target's sub-folder. A name used twice
// within one target would leave only the later seed.
void write(const QString &target, const QString &name, const QByteArray &bytes)
{
    // Makes the root folder too when it is missing, and does nothing when the path already exists.
    // A folder that cannot be made shows up as the open below failing.
    QDir().mkpath(root + u'/' + target);
    QFile file(root + u'/' + target + u'/' + name);
    // Running the tool again over the same folder replaces seeds of the same name whole, so a
    // shorter new seed keeps no tail of the old one. Seeds whose names are no longer written stay
    // where they are.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        // Ends the whole program with status 1, so a script sees the failure; seeds written before
        // this one remain on disk.
        std::exit(1);
    }
    file.write(bytes);
}

// Builds one run of frames, then stores it whole, cut short and with one bit changed, each both
// plain and encrypted, which makes six seeds. box_open_fuzz appends these frames to its own good
// records, so none of the keys here may be one of its "good-" keys: it skips the value check for a
// key whose text it finds in the input.
void boxSeeds()
{
    TypeRegistryImpl registry;
    // box_open_fuzz registers the same built-in adapters, so what this writer encodes is read
    // there with the same set.
    registry.registerBuiltInAdapters();
    // Must stay the key box_open_fuzz uses, 32 times the number 7. With another key its encrypted
    // frames could not be read there, and the encrypted seeds would all be mere damage.
    VorrelAesCipher cipher(QList<int>(32, 7));
    for (const bool encrypted : {false, true}) {
        // A null cipher means plain frames here, as it does in the target.
        VorrelCipher *c = encrypted ? &cipher : nullptr;
        // box_open_fuzz takes the lowest bit of the first byte as "encrypted" and strips that byte
        // before use. The count and fill constructor is needed for the plain case: a string
        // literal holding only a zero byte would give an empty array, and the first frame byte
        // would then be taken as the mode.
        const QByteArray mode(1, encrypted ? '\x01' : '\x00');
        const QString suffix = encrypted ? u"-encrypted"_s : u"-plain"_s;
        BinaryWriterImpl writer(registry);
        // The frames cover a text key and a number key, and a map, a list and a date as values.
        writer.writeFrame(Frame(FrameKey(u"task-1"_s), Value::map(ValueMap{{Value(u"title"_s), Value(u"نان"_s)},
                                                                           {Value(u"done"_s), Value(true)}})),
                          c);
        writer.writeFrame(Frame(FrameKey(7), Value::list({Value(1), Value(2.5), Value(u"x"_s)})), c);
        writer.writeFrame(Frame(FrameKey(u"when"_s), Value(DateTime::utc(2024, 3, 20, 9))), c);
        // Has to follow the frame that sets key 7, so that reading the seed in order meets a
        // record first and its removal afterwards.
        writer.writeFrame(Frame::deletion(FrameKey(7)), c);
        const QByteArray frames = writer.toBytes().toByteArray();
        write(u"box_open_fuzz"_s, u"frames"_s + suffix, mode + frames);
        // Five bytes short, so the data stops inside the last frame, the deletion, while the
        // earlier frames stay whole.
        write(u"box_open_fuzz"_s, u"truncated"_s + suffix, mode + frames.left(frames.size() - 5));
        QByteArray flipped = frames;
        // Flips a single bit of the middle byte, for example 0x41 becomes 0x01, and keeps the
        // size. The change is made in a copy, so the frames written above are not touched, and the
        // cast is there because the exclusive or yields an int.
        flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x40);
        write(u"box_open_fuzz"_s, u"flipped"_s + suffix, mode + flipped);
    }
}

// Gives the note codec both kinds of input: a document in the codec's own encoding, and marked-up
// plain text that never went through the encoder.
void noteSeeds()
{
    NoteRichDocument document;
    // The pairs below are offsets into this text in UTF-16 units. The first word fills 0 to 3 with
    // its newline at 4, and the word after the bullet starts at 7 with its newline at 10, which is
    // where the bold and italic pairs point. Editing the text moves what they cover.
    document.text = u"خرید\n• نان\n☐ شیر\n☑ تخم‌مرغ\n❝ نقل قول"_s;
    document.bold = {{0, 4}};
    document.italic = {{7, 10}};
    document.underline = {{12, 15}};
    document.headings = {{0, 1}};
    // Encoded by the codec itself, so regenerating the seeds follows a change of its format.
    write(u"note_codec_fuzz"_s, u"rich"_s, NoteRichDocumentCodec::encode(document).toUtf8());
    write(u"note_codec_fuzz"_s, u"legacy"_s, u"# عنوان\n- مورد\n**پررنگ** و _کج_\n> نقل"_s.toUtf8());
}

void linkSeeds()
{
    // Built by the app's own route functions, like the next seed, so both follow the routes when
    // those change; the last two seeds are fixed texts.
    write(u"link_match_fuzz"_s, u"task"_s, AppRoutes::taskDetails(u"00000000-0000-4000-8000-000000000001"_s).toUtf8());
    // The id holds a slash, a space, a question mark, a hash and a percent sign, all of which mean
    // something in a link, besides letters and a digit outside ASCII. It tests that an id survives
    // being placed in a route.
    write(u"link_match_fuzz"_s, u"book-notes"_s, AppRoutes::bookNotes(u"کتاب/۱ ?#%"_s).toUtf8());
    write(u"link_match_fuzz"_s, u"widget"_s, "vevuvi://widget/notes?action=open&itemId=1");
    // No link at all, only text with bare separators and an escape, "%20", that is already
    // encoded.
    write(u"link_match_fuzz"_s, u"id"_s, "a b/c?d#e%20");
}

// Writes one plausible answer for each of the three sync calls. The numbers agree with each other,
// so that the fuzzer starts from input that gets deep into the decoders and changes it from there.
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
    // Starting from a copy keeps the deleted record equal to the live one in everything but the
    // flag and the payload, which is emptied rather than left out.
    ValueMap deleted = change;
    deleted.insert(u"deleted"_s, true);
    deleted.insert(u"payload"_s, Value());
    // Both changes carry revision 5, and the snapshot revision and the cursor are 5 as well with
    // nothing more to come, so this reads as a complete last page.
    write(u"sync_answers_fuzz"_s, u"pull"_s,
          toJson(ValueMap{{u"changes"_s, ValueList{change, deleted}},
                          {u"snapshotRevision"_s, 5},
                          {u"nextCursor"_s, 5},
                          {u"hasMore"_s, false}})
              .toUtf8());
    // A conflict is the status that brings the server's own version, revision and payload along,
    // so these fields are filled here.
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
    // The current revision, 9, is the one the conflicting record carries.
    write(u"sync_answers_fuzz"_s, u"push"_s,
          toJson(ValueMap{{u"results"_s, ValueList{result}},
                          {u"currentRevision"_s, 9},
                          {u"activePayloadBytes"_s, 120},
                          {u"recordCount"_s, 4}})
              .toUtf8());
    // Revision, bytes and record count repeat those of the push answer, and both counts stay under
    // the limits given beside them.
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

// The first byte of each seed is the mode backup_reader_fuzz takes modulo 3: 0 for a whole
// container, 1 for a plain payload, 2 for a payload to be sealed. The rest is the text that mode
// expects.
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
    // One payload serves all three seeds, so they differ only in how it is carried.
    const QByteArray text = toJson(payload).toUtf8();
    write(u"backup_reader_fuzz"_s, u"payload-plain"_s, QByteArray(1, '\x01') + text);
    // Stays readable text although the mode is the sealed one: the target encrypts it with its own
    // fixed key and computes the checksum itself, so sealing it here would seal it twice.
    write(u"backup_reader_fuzz"_s, u"payload-sealed"_s, QByteArray(1, '\x02') + text);
    // The target copies id and checksum out of this container into the artifact, so the two agree
    // with each other. The checksum "x" is still not the payload's SHA-256; getting past the
    // checksum is left to the two payload seeds. The payload is put in as a text, so its quotes
    // are escaped inside the outer JSON, the same nesting the target builds for its own
    // containers.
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
    // Adjacent raw literals join into one text with nothing between them, so each piece carries
    // its own commas. This seed is the list form; the next two are a single connection without the
    // wrapper.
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
    // The same connection as in the seed before, with all six permissions turned off.
    write(u"period_partner_fuzz"_s, u"permissions"_s,
          R"json({"id":"period-connection-1","role":"owner","partnerSpaceId":"space-2")json"
          R"json(,"partnerSpaceLinked":true,"partnerSpaceStatus":"active")json"
          R"json(,"counterpartyDisplayName":"Partner User","permissions":{"shareCyclePhase":false)json"
          R"json(,"sharePredictedPeriod":false,"shareGeneralCalendar":false,"shareMood":false)json"
          R"json(,"shareSymptoms":false,"sharePain":false},"shareStartedAt":"2025-06-15T06:30:00.000Z")json"
          R"json(,"createdAt":"2025-06-15T06:30:00.000Z"})json");
    // The dates fit together. The cycles start on 04-16, 05-14 and 06-11, 28 days apart, so the
    // next start is 07-09, with a window of three days on either side. Three starts give two full
    // cycles, hence a source count of 2. Counting 06-11 as day 1 makes 06-15 day 5, the last day
    // of the period, so it is still active. Change one date and the others have to follow.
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
    // Data that is not shared appears in three shapes here: an empty object, a null and empty
    // lists.
    write(u"period_partner_fuzz"_s, u"snapshot-none"_s,
          R"json({"connectionId":"period-connection-1","ownerDisplayName":"Test User")json"
          R"json(,"generatedAt":"2025-06-15T06:30:00.000Z","permissions":{"shareCyclePhase":false)json"
          R"json(,"sharePredictedPeriod":false,"shareGeneralCalendar":false,"shareMood":false)json"
          R"json(,"shareSymptoms":false,"sharePain":false},"today":{},"prediction":null,"calendar":[])json"
          R"json(,"dailyInsights":[]})json");
}

// Answers of the local test server's partner routes to the signed-in user of a space with a
// partner: the space, an invite and its preview, blocks, one record of each shared kind, the
// sharing settings and a feed page; then a few it would never give.
void partnerSeeds()
{
    // Takes the text up to its first zero byte, which is enough for JSON. The joined byte arrays
    // passed below live until the call ends, and write() is done with them by then.
    const auto seed = [](const char *name, const char *json) {
        write(u"partner_answers_fuzz"_s, QString::fromLatin1(name), QByteArray(json));
    };
    seed("me", R"json({"space":{"status":"active","id":"space-2","partnerDisplayName":"Partner User")json"
               R"json(,"acceptedAt":"2025-06-15T06:30:00.000Z","pausedAt":null,"pausedByMe":false)json"
               R"json(,"createdAt":"2025-06-15T06:30:00.000Z"}})json");
    // A user without a partner gets a null space, not a missing field.
    seed("me-none", R"json({"space":null})json");
    // A space on its own, without the "space" wrapper of the two seeds above, with a pause time
    // set and no partner name.
    seed("paused", R"json({"status":"paused","id":"space-2","partnerDisplayName":null)json"
                   R"json(,"acceptedAt":"2025-06-15T06:30:00.000Z","pausedAt":"2025-06-16T08:00:00.000Z")json"
                   R"json(,"pausedByMe":true,"createdAt":"2025-06-15T06:30:00.000Z"})json");
    seed("invite", R"json({"id":"invite-1","inviteCode":"K7QM-2XHP-9RTA-WE4N")json"
                   R"json(,"expiresAt":"2025-06-17T06:30:00.000Z"})json");
    seed("preview", R"json({"inviteId":"invite-1","inviterDisplayName":"Test User")json"
                    R"json(,"expiresAt":"2025-06-17T06:30:00.000Z"})json");
    // One entry has a name and the other a null, so both forms of the optional name are present.
    seed("blocks", R"json({"blocks":[{"id":"block-3","blockedDisplayName":"Partner User")json"
                   R"json(,"createdAt":"2025-06-15T07:00:00.000Z"},{"id":"block-4","blockedDisplayName":null)json"
                   R"json(,"createdAt":"2025-06-15T07:05:00.000Z"}]})json");
    // Reused in the single task, the task list, today's answer and the broken revision below, so
    // an edit here changes four seeds.
    const QByteArray task =
        R"json({"id":"shared-task-5","title":"خرید نان","description":"","assignment":"partner")json"
        R"json(,"assignmentStatus":"pending","assignedToMe":false,"createdByMe":true)json"
        R"json(,"scheduledAt":"2025-06-15T16:00:00.000Z","dueAt":null,"status":"open","completedByMe":false)json"
        R"json(,"completedByPartner":false,"revision":1,"createdAt":"2025-06-15T06:30:00.000Z")json"
        R"json(,"updatedAt":"2025-06-15T06:30:00.000Z"})json";
    const QByteArray event =
        R"json({"id":"shared-event-6","title":"شام","description":"رستوران","startsAt":"2025-06-15T16:30:00.000Z")json"
        R"json(,"endsAt":"2025-06-15T18:00:00.000Z","isAllDay":false,"location":"تهران","createdByMe":false)json"
        R"json(,"revision":2,"createdAt":"2025-06-15T06:30:00.000Z","updatedAt":"2025-06-15T07:30:00.000Z"})json";
    const QByteArray reactions = R"json([{"reaction":"heart","count":1,"mine":true},{"reaction":"hug")json"
                                 R"json(,"count":2,"mine":false}])json";
    // A fragment with no braces and no comma at its start: the text placed before it must end with
    // a comma, as it does in the habits, goals and statuses seeds.
    const QByteArray stamps = R"json("revision":3,"createdAt":"2025-06-14T06:30:00.000Z")json"
                              R"json(,"updatedAt":"2025-06-15T06:30:00.000Z")json";
    seed("task", task);
    seed("tasks", "{\"tasks\":[" + task + "]}");
    seed("events", "{\"events\":[" + event + "]}");
    seed("today", R"json({"spaceId":"space-2","partnerDisplayName":"Partner User","tasks":[)json" + task
                      + "],\"events\":[" + event + "]}");
    // One day is completed by one partner only and the other by both.
    seed("habits", R"json({"habits":[{"id":"shared-habit-7","title":"پیاده‌روی","description":"")json"
                   R"json(,"mode":"together","daysOfWeek":[1,3,5],"completionDays":{"2025-06-13":{"me":true)json"
                   R"json(,"partner":false},"2025-06-15":{"me":true,"partner":true}},"createdByMe":true,)json"
                       + stamps + ",\"reactions\":" + reactions + "}]}");
    seed("goals", R"json({"goals":[{"id":"shared-goal-8","title":"سفر","description":"شمال")json"
                  R"json(,"dueAt":"2025-08-01T00:00:00.000Z","progress":40,"status":"active","createdByMe":false,)json"
                      + stamps + ",\"reactions\":" + reactions + "}]}");
    seed("statuses", R"json({"statuses":[{"id":"shared-status-9","kind":"need_space","note":"")json"
                     R"json(,"isMine":false,"expiresAt":"2025-06-15T08:30:00.000Z",)json"
                         + stamps + R"json(,"reactions":[]}],"partnerDisplayName":"Partner User"})json");
    // Its target is the goal from the goals seed, with the same reactions.
    seed("reaction", "{\"targetId\":\"shared-goal-8\",\"reactions\":" + reactions + "}");
    const QByteArray feature = R"json({"id":"tasks","label":"کارها","supportsAll":true,"sensitive":false)json"
                               R"json(,"defaultDetailLevel":"standard"})json";
    // Two policies: one feature shared in part, and a sensitive one that is off and does not
    // support sharing everything.
    seed("sharing",
         R"json({"sharingPaused":false,"policies":[{"feature":)json" + feature
             + R"json(,"mode":"selected","includeFuture":false,"detailLevel":"standard"},{"feature":)json"
               R"json({"id":"notes","label":"یادداشت‌ها","supportsAll":false,"sensitive":true)json"
               R"json(,"defaultDetailLevel":"standard"},"mode":"off","includeFuture":false)json"
               R"json(,"detailLevel":"standard"}]})json");
    seed("feed", R"json({"items":[{"featureId":"tasks","featureLabel":"کارها","recordId":"task-1")json"
                 R"json(,"projection":{"title":"نان","status":"completed"},"updatedAt":"2025-06-15T06:30:00.000Z")json"
                 R"json(,"effectiveShared":true,"decision":"shared","detailLevel":"standard","reactions":[]}])json"
                 R"json(,"nextCursor":"YXQ6MjA","hasMore":true})json");
    // Answers the server never gives: a fractional revision, a day beyond an int, a blank code, an
    // unknown kind and a count that is text.
    QByteArray fractional = task;
    // Matches the exact text of the task's revision, which has no space after the colon. If the
    // task above got another revision, nothing would be replaced and this seed would be a good
    // task again.
    fractional.replace("\"revision\":1", "\"revision\":1.0");
    seed("bad-revision", fractional);
    // 4294967297 is 2 to the power 32 plus 1, so cut down to 32 bits it would turn into 1 and pass
    // for a real day; -1 tries the other side of the range. The two times also use a form without
    // milliseconds and one with an offset instead of Z.
    seed("bad-days", R"json({"id":"h","title":"t","mode":"anyone","daysOfWeek":[4294967297,-1])json"
                     R"json(,"completionDays":{},"createdByMe":true,"revision":1)json"
                     R"json(,"createdAt":"2025-06-15T06:30:00Z","updatedAt":"2025-06-15T06:30:00+03:30"})json");
    // Two spaces: not empty as it stands, but empty once trimmed.
    seed("bad-code", R"json({"id":"invite-1","inviteCode":"  ","expiresAt":"2025-06-17T06:30:00.000Z"})json");
    seed("bad-kind", R"json({"statuses":[{"id":"s","kind":"asleep","isMine":true}]})json");
    // Besides the text count, the list holds a bare number where an object belongs, and the cursor
    // is a number.
    seed("bad-count", R"json({"items":[{"reactions":[{"count":"2"}]},7],"nextCursor":3})json");
}

// Answers of the local test server's support routes for a ticket with the user's message and the
// team's reply, the records the support cache writes of them, and a few answers it never gives.
void supportSeeds()
{
    // Takes a byte array, since most of these seeds are joined from the ticket and message texts
    // below.
    const auto seed = [](const char *name, const QByteArray &json) {
        write(u"support_answers_fuzz"_s, QString::fromLatin1(name), json);
    };
    // The times follow the two messages below: the last user message is at 06:30:00 like the
    // user's, and the last admin and last overall message are at 06:30:03 like the reply. Moving a
    // message means moving these as well.
    const QByteArray ticket =
        R"json({"ticketId":"5f0c2a9e-8d7b-4c1e-9a3f-2b6d4e8f1a07","subject":"همگام‌سازی کار نمی‌کند")json"
        R"json(,"category":"technical","status":"waiting_user","priority":"normal","version":2)json"
        R"json(,"lastMessageAt":"2025-06-15T06:30:03.000Z","lastUserMessageAt":"2025-06-15T06:30:00.000Z")json"
        R"json(,"lastAdminMessageAt":"2025-06-15T06:30:03.000Z","resolvedAt":null,"closedAt":null)json"
        R"json(,"createdAt":"2025-06-15T06:30:00.000Z","updatedAt":"2025-06-15T06:30:03.000Z"})json";
    const QByteArray mine =
        R"json({"messageId":"0b1d3f5a-7c9e-4b2d-8f6a-1c3e5a7b9d02","senderType":"user")json"
        R"json(,"clientMessageId":"c-1","replyToMessageId":null,"body":"سلام، داده‌ها نمی‌آیند.")json"
        R"json(,"createdAt":"2025-06-15T06:30:00.000Z"})json";
    const QByteArray reply =
        R"json({"messageId":"9e8d7c6b-5a4f-4e3d-9c2b-1a0f9e8d7c03","senderType":"admin")json"
        R"json(,"clientMessageId":null,"replyToMessageId":null,"body":"بررسی می‌کنیم.")json"
        R"json(,"createdAt":"2025-06-15T06:30:03.000Z"})json";
    seed("tickets", "{\"tickets\":[" + ticket + "],\"hasMore\":false}");
    // The last read message is the team's reply, so its id must stay the one given in the reply
    // above.
    seed("detail", "{\"ticket\":" + ticket
                       + R"json(,"lastReadMessageId":"9e8d7c6b-5a4f-4e3d-9c2b-1a0f9e8d7c03")json"
                         R"json(,"lastReadAt":"2025-06-15T06:31:00.000Z"})json");
    // Says there is more, where the ticket list says there is not, so both values of the flag
    // occur; "created" and "sent" split their own flag the same way.
    seed("messages", "{\"messages\":[" + mine + "," + reply + "],\"hasMore\":true}");
    seed("created", "{\"ticket\":" + ticket + ",\"initialMessage\":" + mine + ",\"created\":true}");
    seed("sent", "{\"ticket\":" + ticket + ",\"message\":" + mine + ",\"created\":false}");
    seed("read", R"json({"ticketId":"5f0c2a9e-8d7b-4c1e-9a3f-2b6d4e8f1a07")json"
                 R"json(,"lastReadMessageId":"9e8d7c6b-5a4f-4e3d-9c2b-1a0f9e8d7c03")json"
                 R"json(,"lastReadAt":"2025-06-15T06:31:00.000Z"})json");
    seed("changed", "{\"ticket\":" + ticket + ",\"changed\":true}");
    // The cache's records, written by the models it reads them with.
    const auto record = [](const Value &value) { return toJson(value).toUtf8(); };
    // Reading the answer with the model and writing it back gives the record in the form the cache
    // keeps, whatever that form is. Nothing here catches an exception, so a text the model refuses
    // by throwing ends the run.
    const SupportTicketPage page =
        SupportTicketPageModel::fromJson(parseJsonUtf8("{\"tickets\":[" + ticket + "],\"hasMore\":false}")).entity;
    seed("cached-tickets", record(SupportTicketPageModel::toJson(page)));
    // Taking the first ticket relies on the page above holding one. A read time without a read
    // message id is a pairing the "detail" seed does not have, and the time is finer than the
    // milliseconds of the server's answers.
    SupportTicketDetail detail{.ticket = page.tickets.first(),
                               .lastReadMessageId = std::nullopt,
                               .lastReadAt = DateTime::utc(2025, 6, 15, 6, 31, 0, 0, 250)};
    seed("cached-detail", record(SupportTicketDetailModel::toJson(detail)));
    const SupportMessagePage messages =
        SupportMessagePageModel::fromJson(parseJsonUtf8("{\"messages\":[" + mine + "],\"hasMore\":false}")).entity;
    seed("cached-messages", record(SupportMessagePageModel::toJson(messages)));
    // Answers the server never gives: numbers for texts, a version as text, a date that is not one,
    // a list item that is not an object, an unknown status.
    seed("bad-numbers", R"json({"ticketId":12,"subject":1e300,"version":"7","category":"x","status":"lost")json"
                        R"json(,"lastMessageAt":"2025-06-15T06:30:00+03:30","createdAt":"2025-06-15T06:30:00Z")json"
                        R"json(,"updatedAt":"2025-06-15 06:30"})json");
    // Carries both lists in one object, so the ticket page and the message page each find a bad
    // item in it: a number for a ticket, and a message with a blank id and a boolean for its date.
    seed("bad-items", R"json({"tickets":[1],"messages":[{"messageId":" ","createdAt":false}],"hasMore":1})json");
}

} // namespace

// Returns 2 when called wrongly, while a failed write leaves with 1, so a caller can tell the two
// apart.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: vevuvi_fuzz_seeds <folder>\n");
        return 2;
    }
    // Arguments arrive in the system's own encoding, so a folder name outside ASCII is decoded
    // from that.
    root = QString::fromLocal8Bit(argv[1]);
    // Each group depends only on root, so their order is free; a write that fails in one stops all
    // that come after it.
    boxSeeds();
    noteSeeds();
    linkSeeds();
    syncSeeds();
    backupSeeds();
    periodPartnerSeeds();
    partnerSeeds();
    supportSeeds();
    return 0;
}
