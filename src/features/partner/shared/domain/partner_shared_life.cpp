/*
 * Gives the answers of a partner repository that has no server: reads yield nothing, deletes
 * finish at once, and other changes fail with StateError through noSpace. The answers are split
 * over two classes. NoPartnerSharedLifeRepository fills in the pure virtual methods, while the
 * base class itself answers for today, goals, statuses, reactions and setting a habit day, so a
 * subclass that does not override those inherits them. The day key of habits and the translation
 * between status kinds and the server's words are defined here too.
 */
#include "features/partner/shared/domain/partner_shared_life_repository.h"

#include "core/errors/core_error.h"

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Being [[noreturn]], it tells the compiler that control never gets past a call to it. Inside a
// coroutine the exception is stored in the task and rethrown when the caller awaits it, so a task
// that is never awaited hides the refusal.
[[noreturn]] void noSpace()
{
    throw StateError(u"There is no partner space."_s);
}

} // namespace

QCoro::Task<QList<PartnerSharedTask>> NoPartnerSharedLifeRepository::getTasks()
{
    co_return QList<PartnerSharedTask>{};
}

QCoro::Task<PartnerSharedTask> NoPartnerSharedLifeRepository::createTask(PartnerSharedTaskAssignment, QString,
                                                                         std::optional<DateTime>, QString)
{
    noSpace();
    // Never reached, yet needed: a co_return is what makes this function a coroutine. Without it
    // the throw would leave the call directly instead of travelling in the task. The same holds
    // for the other methods that call noSpace.
    co_return PartnerSharedTask{};
}

QCoro::Task<PartnerSharedTask> NoPartnerSharedLifeRepository::updateTask(PartnerSharedTask, PartnerSharedTaskAssignment,
                                                                         QString, std::optional<DateTime>, QString)
{
    noSpace();
    co_return PartnerSharedTask{};
}

QCoro::Task<void> NoPartnerSharedLifeRepository::deleteTask(PartnerSharedTask)
{
    // Succeeds instead of throwing, so callers can treat a delete as done without asking whether a
    // partner space exists.
    co_return;
}

QCoro::Task<PartnerSharedTask> NoPartnerSharedLifeRepository::acceptTask(PartnerSharedTask)
{
    noSpace();
    co_return PartnerSharedTask{};
}

QCoro::Task<PartnerSharedTask> NoPartnerSharedLifeRepository::declineTask(PartnerSharedTask)
{
    noSpace();
    co_return PartnerSharedTask{};
}

QCoro::Task<PartnerSharedTask> NoPartnerSharedLifeRepository::completeTask(PartnerSharedTask)
{
    noSpace();
    co_return PartnerSharedTask{};
}

// Uses the date's own fields without any time zone conversion, so one instant held in two zones
// can give two different keys. completionFor looks days up by this exact text; a stored key in
// another form is not found and reads as no check-in.
QString PartnerSharedHabit::dayKey(const DateTime &date)
{
    // The padding fixes the widths: year 2024, month 3, day 5 becomes "2024-03-05", not
    // "2024-3-5". Keys with four-digit years therefore also sort by date as plain text.
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QCoro::Task<QList<PartnerSharedHabit>> NoPartnerSharedLifeRepository::getHabits()
{
    co_return QList<PartnerSharedHabit>{};
}

QCoro::Task<PartnerSharedHabit> NoPartnerSharedLifeRepository::createHabit(QString, QString, PartnerSharedHabitMode,
                                                                           QList<int>)
{
    noSpace();
    co_return PartnerSharedHabit{};
}

QCoro::Task<PartnerSharedHabit> NoPartnerSharedLifeRepository::updateHabit(PartnerSharedHabit, QString, QString,
                                                                           PartnerSharedHabitMode, QList<int>)
{
    noSpace();
    co_return PartnerSharedHabit{};
}

QCoro::Task<PartnerSharedHabit> NoPartnerSharedLifeRepository::toggleHabitDay(PartnerSharedHabit, DateTime)
{
    noSpace();
    co_return PartnerSharedHabit{};
}

QCoro::Task<void> NoPartnerSharedLifeRepository::deleteHabit(PartnerSharedHabit)
{
    co_return;
}

QCoro::Task<QList<PartnerSharedEvent>> NoPartnerSharedLifeRepository::getEvents(DateTime, DateTime)
{
    // The range is ignored, so any from and to give an empty list.
    co_return QList<PartnerSharedEvent>{};
}

QCoro::Task<PartnerSharedEvent> NoPartnerSharedLifeRepository::createEvent(QString, QString, DateTime, DateTime, bool,
                                                                           std::optional<QString>)
{
    noSpace();
    co_return PartnerSharedEvent{};
}

QCoro::Task<PartnerSharedEvent> NoPartnerSharedLifeRepository::updateEvent(PartnerSharedEvent, QString, QString,
                                                                           DateTime, DateTime, bool,
                                                                           std::optional<QString>)
{
    noSpace();
    co_return PartnerSharedEvent{};
}

QCoro::Task<void> NoPartnerSharedLifeRepository::deleteEvent(PartnerSharedEvent)
{
    co_return;
}

namespace {

// Both directions of the translation read this one table, which keeps them in step. The server's
// words differ from the enumNameTable names, as in need_space against needSpace. A new kind needs
// a row and a larger array size; raising the size alone compiles and leaves a filler row of
// available with an empty name.
constexpr std::array<std::pair<PartnerSharedStatusKind, QStringView>, 5> statusWireNames{{
    {PartnerSharedStatusKind::available, u"available"},
    {PartnerSharedStatusKind::busy, u"busy"},
    {PartnerSharedStatusKind::needSpace, u"need_space"},
    {PartnerSharedStatusKind::wantTalk, u"want_talk"},
    {PartnerSharedStatusKind::custom, u"custom"},
}};

} // namespace

QString wireName(PartnerSharedStatusKind kind)
{
    for (const auto &[value, name] : statusWireNames) {
        if (value == kind)
            return name.toString();
    }
    // Reached only by a kind without a row, so an empty result means that the table lacks it.
    return {};
}

// The match is exact and case-sensitive: "want_talk" gives wantTalk, while "wantTalk" gives
// nullopt. An unknown word is thus kept apart from available, the default kind of
// PartnerSharedStatus, and the caller decides what to do with it.
std::optional<PartnerSharedStatusKind> partnerSharedStatusKindFromWire(const QString &text)
{
    for (const auto &[value, name] : statusWireNames) {
        if (name == text)
            return value;
    }
    return std::nullopt;
}

QCoro::Task<PartnerSharedHabit> PartnerSharedLifeRepository::setHabitDayCompletion(PartnerSharedHabit, DateTime, bool)
{
    noSpace();
    co_return PartnerSharedHabit{};
}

QCoro::Task<QList<PartnerSharedStatus>> PartnerSharedLifeRepository::getStatuses()
{
    co_return QList<PartnerSharedStatus>{};
}

QCoro::Task<PartnerSharedStatus> PartnerSharedLifeRepository::setStatus(int, PartnerSharedStatusKind, QString)
{
    noSpace();
    co_return PartnerSharedStatus{};
}

QCoro::Task<void> PartnerSharedLifeRepository::clearStatus(PartnerSharedStatus)
{
    co_return;
}

QCoro::Task<QList<PartnerSharedReactionCount>> PartnerSharedLifeRepository::setReaction(bool, PartnerSharedReaction,
                                                                                        QString)
{
    noSpace();
    co_return QList<PartnerSharedReactionCount>{};
}

QCoro::Task<std::optional<PartnerSharedToday>> PartnerSharedLifeRepository::getToday(DateTime)
{
    // No value differs from a PartnerSharedToday with empty lists: the first says there is no
    // shared day at all, the second that nothing is planned on it.
    co_return std::nullopt;
}

QCoro::Task<QList<PartnerSharedGoal>> PartnerSharedLifeRepository::getGoals()
{
    co_return QList<PartnerSharedGoal>{};
}

QCoro::Task<PartnerSharedGoal> PartnerSharedLifeRepository::createGoal(QString, QString, std::optional<DateTime>)
{
    noSpace();
    co_return PartnerSharedGoal{};
}

QCoro::Task<PartnerSharedGoal> PartnerSharedLifeRepository::updateGoal(PartnerSharedGoal, QString, QString,
                                                                       std::optional<DateTime>)
{
    noSpace();
    co_return PartnerSharedGoal{};
}

QCoro::Task<PartnerSharedGoal> PartnerSharedLifeRepository::setGoalProgress(PartnerSharedGoal, int)
{
    // The progress is not looked at, so every value ends in the same StateError.
    noSpace();
    co_return PartnerSharedGoal{};
}

QCoro::Task<void> PartnerSharedLifeRepository::deleteGoal(PartnerSharedGoal)
{
    co_return;
}

} // namespace vevuvi
