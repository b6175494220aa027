// Reads the fuzzer's bytes as the body of each partner answer, as the client does: JSON from the
// bytes, then every reader of the space, the shared life and the sharing settings and feed. A
// reader refuses a body only with a format error, and what it takes in holds what the partner's
// pages rely on.

#include "fuzz_json_answer.h"

#include "features/partner/data/partner_models.h"
#include "features/partner/shared/data/partner_shared_life_models.h"
#include "features/partner/sharing/data/partner_sharing_models.h"

using namespace vevuvi;

namespace {

using fuzz::keptText;

constexpr const char *partnerAnswer = "a partner answer";

// An optional description is kept as an empty text or a kept one.
bool keptDescription(const QString &text)
{
    return text.isEmpty() || keptText(text);
}

template <typename Read>
void read(Read reader)
{
    fuzz::refusedOnlyAsFormat<FormatError>(partnerAnswer, reader);
}

void checkSpaceAnswers(const Value &body)
{
    const auto checkSpace = [](const PartnerSpace &space) {
        VEVUVI_FUZZ_CHECK(keptText(space.id) && keptText(space.partnerDisplayName));
    };
    read([&] {
        if (const std::optional<PartnerSpace> space = PartnerStateModel::fromJson(body))
            checkSpace(*space);
    });
    read([&] { checkSpace(PartnerSpaceModel::fromJson(body)); });
    read([&] {
        const PartnerInvite invite = PartnerInviteModel::fromJson(body);
        VEVUVI_FUZZ_CHECK(keptText(invite.id) && keptText(invite.inviteCode));
    });
    read([&] { VEVUVI_FUZZ_CHECK(keptText(PartnerInvitePreviewModel::fromJson(body).inviterDisplayName)); });
    const auto checkBlock = [](const PartnerBlock &block) {
        VEVUVI_FUZZ_CHECK(keptText(block.id) && keptText(block.blockedDisplayName));
    };
    read([&] { checkBlock(PartnerBlockModel::fromJson(body)); });
    read([&] {
        for (const PartnerBlock &block : PartnerBlocksModel::fromJson(body))
            checkBlock(block);
    });
}

void checkTask(const PartnerSharedTask &task)
{
    VEVUVI_FUZZ_CHECK(keptText(task.id) && keptText(task.title) && keptDescription(task.description));
}

void checkEvent(const PartnerSharedEvent &event)
{
    VEVUVI_FUZZ_CHECK(keptText(event.id) && keptText(event.title) && keptDescription(event.description));
    VEVUVI_FUZZ_CHECK(keptText(event.location));
}

void checkHabit(const PartnerSharedHabit &habit)
{
    VEVUVI_FUZZ_CHECK(keptText(habit.id) && keptText(habit.title) && keptDescription(habit.description));
}

void checkGoal(const PartnerSharedGoal &goal)
{
    VEVUVI_FUZZ_CHECK(keptText(goal.id) && keptText(goal.title) && keptDescription(goal.description));
}

void checkStatus(const PartnerSharedStatus &status)
{
    VEVUVI_FUZZ_CHECK(keptText(status.id) && keptDescription(status.note));
}

template <typename T>
void checkEach(const QList<T> &records, void (*check)(const T &))
{
    for (const T &record : records)
        check(record);
}

void checkSharedLifeAnswers(const Value &body)
{
    read([&] { checkTask(PartnerSharedLifeModels::task(body)); });
    read([&] { checkEvent(PartnerSharedLifeModels::event(body)); });
    read([&] {
        const PartnerSharedHabit habit = PartnerSharedLifeModels::habit(body);
        checkHabit(habit);
        // Days come as they were sent; one too large for an int stays outside the week.
        const ValueList sent = body.toMap().value(Value(QStringLiteral("daysOfWeek"))).asList().value_or(ValueList());
        VEVUVI_FUZZ_CHECK(sent.size() == habit.daysOfWeek.size());
        for (qsizetype i = 0; i < sent.size(); ++i) {
            const qint64 day = sent[i].toInt();
            VEVUVI_FUZZ_CHECK(habit.daysOfWeek[i] == day
                              || (day != int(day) && (habit.daysOfWeek[i] < 1 || habit.daysOfWeek[i] > 7)));
        }
    });
    read([&] { checkGoal(PartnerSharedLifeModels::goal(body)); });
    read([&] { checkStatus(PartnerSharedLifeModels::status(body)); });
    read([&] { PartnerSharedLifeModels::reactionCount(body); });
    read([&] { checkEach(PartnerSharedLifeModels::taskList(body), &checkTask); });
    read([&] { checkEach(PartnerSharedLifeModels::eventList(body), &checkEvent); });
    read([&] { checkEach(PartnerSharedLifeModels::habitList(body), &checkHabit); });
    read([&] { checkEach(PartnerSharedLifeModels::goalList(body), &checkGoal); });
    read([&] { checkEach(PartnerSharedLifeModels::statusList(body), &checkStatus); });
    read([&] { PartnerSharedLifeModels::reactionSummary(body); });
    read([&] {
        const PartnerSharedToday today = PartnerSharedLifeModels::today(body);
        VEVUVI_FUZZ_CHECK(keptText(today.partnerDisplayName));
        checkEach(today.tasks, &checkTask);
        checkEach(today.events, &checkEvent);
    });
}

// The sharing readers are lenient: an object is refused only for a policy's feature that is not
// an object or a reaction count that is not a number.
void checkSharingAnswers(const Value &body)
{
    const DateTime now = DateTime::utc(2025, 6, 15, 6, 30);
    read([&] { PartnerSharingModels::feature(body); });
    read([&] { PartnerSharingModels::policy(body); });
    read([&] { PartnerSharingModels::overview(body); });
    const auto checkItem = [](const PartnerShareItem &item) {
        for (const ValueMap::Entry &entry : item.projection)
            VEVUVI_FUZZ_CHECK(entry.key.isString());
    };
    read([&] { checkItem(PartnerSharingModels::item(body, now)); });
    read([&] {
        const PartnerShareItemPage page = PartnerSharingModels::page(body, now);
        for (const PartnerShareItem &item : page.items)
            checkItem(item);
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzz::checkJsonAnswer(data, size, [](const Value &body) {
        checkSpaceAnswers(body);
        checkSharedLifeAnswers(body);
        checkSharingAnswers(body);
    });
}
