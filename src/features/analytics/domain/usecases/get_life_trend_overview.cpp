/*
 * Compares a range of days with the equally long stretch just before it and adds patterns and
 * guidance. callKeepingSources limits the range, finds the user id, loads both stretches at once
 * and turns them into daily snapshots. The pattern engine reads these first, because the guidance
 * engine needs its insights, and _buildSignals writes short Persian texts from the averages. The
 * loaded sources are returned beside the overview for reuse, while call hands on the overview
 * alone.
 */
#include "features/analytics/domain/usecases/get_life_trend_overview.h"

#include "core/datetime/civil_calendar.h"
#include "core/extensions/string_x.h"
#include "core/security/token_manager.h"
#include "features/analytics/domain/insight_number_text.h"
#include "features/analytics/domain/life_guidance_engine.h"
#include "features/analytics/domain/life_pattern_engine.h"

#include <QHash>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

qint64 civilDay(const DateTime &day)
{
    return civil::daysFromCivil(day.year(), day.month(), day.day());
}

DateTime daysBefore(const DateTime &day, qint64 count)
{
    // Steps by calendar day, not by 24 hours, so the result stays at local midnight across a clock
    // change.
    return DateTime::local(day.year(), day.month(), day.day() - int(count));
}

// Absent and blank texts both come out empty, so callers need only one test.
QString trimmedOrEmpty(const std::optional<QString> &text)
{
    return text ? text->trimmed() : QString();
}

} // namespace

// The builder reads _d.repositories because the parameter has already been moved from; _d must
// therefore be declared before _builder.
GetLifeTrendOverview::GetLifeTrendOverview(Dependencies dependencies)
    : _d(std::move(dependencies)), _builder(_d.repositories)
{
}

// Both sources are read before either is used. The signed-in id wins over the stored session's,
// and the fixed "local-user" comes last, so the result is never empty.
QCoro::Task<QString> GetLifeTrendOverview::_userId()
{
    const CurrentUserId currentUserId = _d.currentUserId;
    const std::shared_ptr<TokenManager> tokens = _d.tokens;
    QString signedIn;
    if (currentUserId) {
        QCoro::Task<std::optional<QString>> asking =
            LifeSnapshotBuilder::_safe([currentUserId] { return currentUserId(); }, std::optional<QString>{});
        signedIn = trimmedOrEmpty(co_await std::move(asking));
    }
    QString stored;
    if (tokens) {
        const auto readStored = [tokens]() -> QCoro::Task<std::optional<QString>> {
            const std::optional<StoredTokenSession> session = co_await tokens->readSession();
            co_return session ? session->userId : std::nullopt;
        };
        QCoro::Task<std::optional<QString>> reading = LifeSnapshotBuilder::_safe(readStored, std::optional<QString>{});
        stored = trimmedOrEmpty(co_await std::move(reading));
    }
    if (!signedIn.isEmpty())
        co_return signedIn;
    if (!stored.isEmpty())
        co_return stored;
    co_return u"local-user"_s;
}

QCoro::Task<LifeTrendOverview> GetLifeTrendOverview::call(DateTime from, DateTime to, DateTime now)
{
    QCoro::Task<Read> reading = callKeepingSources(std::move(from), std::move(to), std::move(now));
    Read read = co_await std::move(reading);
    co_return std::move(read.overview);
}

QCoro::Task<GetLifeTrendOverview::Read> GetLifeTrendOverview::callKeepingSources(DateTime from, DateTime to,
                                                                                 DateTime now)
{
    DateTime start = LifeSnapshotBuilder::_day(from);
    DateTime last = LifeSnapshotBuilder::_day(to);
    const DateTime today = LifeSnapshotBuilder::_day(now);
    // The end is cut to today before the start is cut to the end. A range wholly in the future
    // thus shrinks to today, and a reversed one to its last day.
    if (last.isAfter(today))
        last = today;
    if (start.isAfter(last))
        start = last;
    // The number of days minus one, hence the n + 1 below. For 10 to 16 May n is 6, and the
    // previous stretch runs from 3 to 9 May.
    const qint64 n = civilDay(last) - civilDay(start);
    const DateTime previousLast = daysBefore(start, 1);
    const DateTime previousFirst = daysBefore(start, n + 1);

    QCoro::Task<QString> asking = _userId();
    const QString userId = co_await std::move(asking);
    // The two stretches adjoin, so one load from previousFirst to last covers both.
    QCoro::Task<LifeSnapshotSources> loading = _builder.loadSources(previousFirst, last, userId);
    Read read;
    read.sources = co_await std::move(loading);
    const QList<LifeDailySnapshot> built = LifeSnapshotBuilder::_buildSnapshots(read.sources);

    // Maps a day number to an index in `built`; if a day occurred twice, the later snapshot would
    // win.
    QHash<qint64, qsizetype> byDay;
    byDay.reserve(built.size());
    for (qsizetype i = 0; i < built.size(); ++i)
        byDay.insert(civilDay(built[i].normalizedDate()), i);
    // A day without a snapshot gets an empty one, so both lists below have an entry for each slot.
    const auto dayOf = [&](const DateTime &day) {
        const auto found = byDay.constFind(civilDay(day));
        return found == byDay.constEnd() ? LifeDailySnapshot::empty(day) : built[*found];
    };

    LifeTrendOverview &overview = read.overview;
    for (const DateTime &day : LifeSnapshotBuilder::_slots(start, last))
        overview.days.append(dayOf(day));
    for (const DateTime &day : LifeSnapshotBuilder::_slots(previousFirst, previousLast))
        overview.previousDays.append(dayOf(day));
    const LifeDailySnapshot todaySnapshot = dayOf(today);

    LifePatternAnalysis analysis = _d.patterns->analyze(overview.days);
    LifeGuidanceResult guidance =
        _d.guidance->build(overview.days, analysis.insights, overview.previousDays, todaySnapshot);
    overview.signals = _buildSignals(overview.days, overview.previousDays);
    // Moved only now, since the guidance engine had to read the insights above.
    overview.patterns = std::move(analysis.insights);
    overview.learnings = std::move(analysis.learnings);
    overview.recommendations = std::move(guidance.recommendations);
    overview.personalization = std::move(guidance.profile);
    co_return read;
}

// Averages only the days the filter accepts, so days without data do not pull the mean down: 4000
// and 6000 steps among five blank days average 5000. With no accepted day the result is nullopt,
// which makes _addComparison skip the measure.
std::optional<double>
GetLifeTrendOverview::_averagePresent(const QList<LifeDailySnapshot> &days,
                                      const std::function<bool(const LifeDailySnapshot &)> &filter,
                                      const std::function<double(const LifeDailySnapshot &)> &value)
{
    double sum = 0.0;
    int count = 0;
    for (const LifeDailySnapshot &day : days) {
        if (!filter(day))
            continue;
        sum += value(day);
        ++count;
    }
    if (count == 0)
        return std::nullopt;
    return sum / count;
}

// Expects a value that is not negative, since −25 would fall into the one-decimal branch;
// _addComparison passes an absolute change.
QString GetLifeTrendOverview::_display(double value)
{
    if (value >= 10)
        return fixedDecimalText(value, 0);
    return fixedDecimalText(value, 1);
}

void GetLifeTrendOverview::_addComparison(QList<LifeTrendSignal> &signals, std::optional<double> current,
                                          const QString &id, std::optional<double> previous, const QString &title,
                                          const QString &unit)
{
    if (!current || !previous)
        return;
    // A change must reach 8 % of the previous mean: from 5000 steps, 5300 is dropped and 5500
    // reported as 500 more. A previous mean of 0 would make the threshold 0 and let two zero means
    // through as a decrease, so a fixed 1 is used.
    const double threshold = *previous == 0 ? 1.0 : 0.08 * std::abs(*previous);
    const double change = *current - *previous;
    if (std::abs(change) < threshold)
        return;
    const bool up = change > 0;
    signals.append({id, title,
                    u"میانگین این بازه حدود "_s + _display(std::abs(change)) + u' ' + unit
                        + (up ? u" بیشتر از بازه قبل است."_s : u" کمتر از بازه قبل است."_s),
                    up ? LifeTrendSignalKind::increase : LifeTrendSignalKind::decrease});
}

QList<LifeTrendSignal> GetLifeTrendOverview::_buildSignals(const QList<LifeDailySnapshot> &days,
                                                           const QList<LifeDailySnapshot> &previousDays)
{
    const auto realDays =
        std::count_if(days.begin(), days.end(), [](const LifeDailySnapshot &d) { return d.hasAnyRealData(); });
    // Only the current range decides this; data in the previous one does not prevent the start
    // signal.
    if (realDays == 0) {
        return {
            {u"start"_s, u"شروع روندت از امروز"_s,
             u"هر چیزی که در تارنل ثبت کنی، از همین‌جا کنار هم قرار می‌گیرد. لازم نیست برای دیدن این صفحه چند روز صبر کنی."_s,
             LifeTrendSignalKind::start}};
    }
    // The same filter and value are applied to both stretches, which keeps their averages
    // comparable.
    struct Row {
        QString id;
        QString title;
        std::function<bool(const LifeDailySnapshot &)> filter;
        std::function<double(const LifeDailySnapshot &)> value;
        QString unit;
    };
    // The order of the rows is the order of the signals, and so decides which of them survive the
    // cut at the end.
    const Row rows[] = {
        {u"steps"_s, u"حرکت روزانه"_s, [](const LifeDailySnapshot &d) { return d.hasStepData; },
         [](const LifeDailySnapshot &d) { return double(d.steps); }, u"قدم"_s},
        {u"focus"_s, u"تمرکز"_s, [](const LifeDailySnapshot &d) { return d.hasFocusData; },
         [](const LifeDailySnapshot &d) { return double(d.focusMinutes); }, u"دقیقه در روز"_s},
        {u"activity"_s, u"فعالیت"_s, [](const LifeDailySnapshot &d) { return d.hasActivityData; },
         [](const LifeDailySnapshot &d) { return double(d.activityMinutes); }, u"دقیقه در روز"_s},
        {u"sleep"_s, u"خواب"_s, [](const LifeDailySnapshot &d) { return d.sleepMinutes || d.sleepQuality; },
         [](const LifeDailySnapshot &d) { return double(d.sleepMinutes.value_or(0)); }, u"دقیقه"_s},
    };
    QList<LifeTrendSignal> signals;
    for (const Row &row : rows) {
        _addComparison(signals, _averagePresent(days, row.filter, row.value), row.id,
                       _averagePresent(previousDays, row.filter, row.value), row.title, row.unit);
    }
    const auto hasTasks = [](const LifeDailySnapshot &d) { return d.hasTaskData; };
    const auto taskPercent = [](const LifeDailySnapshot &d) { return d.taskCompletionRate() * 100; };
    const std::optional<double> tasksNow = _averagePresent(days, hasTasks, taskPercent);
    const std::optional<double> tasksBefore = _averagePresent(previousDays, hasTasks, taskPercent);
    // The rates are already percentages, so the difference is in points and has a fixed threshold:
    // 60 to 62 is dropped, 60 to 64 is reported as 4.
    if (tasksNow && tasksBefore && std::abs(*tasksNow - *tasksBefore) >= 3) {
        const double difference = *tasksNow - *tasksBefore;
        const QString points = fixedDecimalText(std::abs(difference), 0);
        const bool up = difference > 0;
        signals.append({u"tasks"_s, u"انجام کارها"_s,
                        u"نرخ انجام کارها نسبت به بازه قبل حدود "_s + points
                            + (up ? u" واحد درصد بیشتر شده است."_s : u" واحد درصد کمتر شده است."_s),
                        up ? LifeTrendSignalKind::increase : LifeTrendSignalKind::decrease});
    }
    // Reached when no measure has data in both stretches or each change stays below its threshold.
    // With this entry the result is never empty.
    if (signals.isEmpty()) {
        signals.append(
            {u"building"_s, u"تصویرت در حال کامل‌شدن است"_s,
             StringX::persianNumber(realDays)
                 + u" روز در این بازه داده واقعی دارد. فعلاً تغییر بزرگی نسبت به بازه قبل دیده نمی‌شود."_s,
             LifeTrendSignalKind::information});
    }
    // Up to five signals can arise. Tasks are appended last, so they are the one dropped when all
    // four rows have reported a change.
    return signals.mid(0, 4);
}

} // namespace vevuvi
