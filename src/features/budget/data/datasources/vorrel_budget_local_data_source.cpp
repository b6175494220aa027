/*
 * Serves the budget records from seven model boxes over one shared database, and keeps running
 * totals of what the transactions did to each account. Reads go to the boxes, which decode stored
 * maps through the model classes; each write encodes a record, hands it to its box and then
 * flushes that box. The month indexes and the per-month movements are set up once in Boxes and
 * follow later changes through callbacks, so the put and delete methods do no bookkeeping of their
 * own. Watch merges the change signals of all boxes into one delayed call per listener.
 */
#include "features/budget/data/datasources/vorrel_budget_local_data_source.h"

#include "core/database/app_database.h"
#include "core/database/model_box.h"
#include "core/datetime/persian_date_converter.h"
#include "core/errors/app_exception.h"
#include "core/extensions/money_math.h"
#include "core/shared/plain_value.h"
#include "features/budget/data/models/budget_record_models.h"

#include <QTimer>

#include <exception>
#include <map>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// A stored map decoded by its model. A value that is no map is no record; a record that does
// not decode is logged and left out, so one damaged record never fails a read.
template <typename Model>
auto decoderOf(const QString &box)
{
    // The box name is captured by value because the decoder outlives this call inside a ModelBox.
    // The result type is whatever the model's fromMap returns, so the boxes hold domain records
    // and not model classes.
    return [box](const Value &stored) -> std::optional<decltype(Model::fromMap(ValueMap()))> {
        if (!stored.isMap())
            return std::nullopt;
        try {
            return Model::fromMap(stored.toMap());
        } catch (const std::exception &error) {
            // The id is looked up again in the raw map, since no decoded record exists at this
            // point; a map without one is logged as "?".
            const Value *id = stored.toMap().find(Value(u"id"_s));
            qWarning("Skipped a damaged budget record in %s under %s: %s", qPrintable(box),
                     qPrintable(id ? plainText(*id) : u"?"_s), error.what());
            return std::nullopt;
        }
    };
}

// The index functions and the lookups by date both build their key here. A UTC time is turned
// local first, so a transaction close to midnight falls in the month the user's clock showed.
QString monthKeyOf(const DateTime &time)
{
    return MonthlyBudget::keyFor(time.isUtc() ? time.toLocal() : time);
}

// Jalali months in order: twelve to a year.
int monthNumberOf(const DateTime &time)
{
    // Consecutive months get consecutive numbers, also across a year's end: 1402/12 gives 1402 *
    // 12 + 11 = 16835 and 1403/1 gives 16836. The ordered map of movements relies on this to walk
    // months in time order.
    const PersianDate day = PersianDateConverter::fromGregorian(time.isUtc() ? time.toLocal() : time);
    return day.year() * 12 + day.month() - 1;
}

// Brings an exact sum back into the 64-bit amount range. A sum beyond either limit becomes that
// limit, so the final cast cannot wrap.
qint64 held(__int128 value)
{
    return value > MoneyMath::maxAmount   ? MoneyMath::maxAmount
           : value < MoneyMath::minAmount ? MoneyMath::minAmount
                                          : qint64(value);
}

// One account's movement, exact.
struct Movement {
    // Net is the signed change of the balance, reach the total size of the amounts whatever their
    // direction. An income of 500 and an expense of 200 give net 300 and reach 700. Both are 128
    // bits wide so that many large amounts add up without overflow and can be subtracted again
    // exactly.
    __int128 net = 0;
    __int128 reach = 0;
};
using Movements = QHash<QString, Movement>;

// Adds (sign 1) or takes back (sign -1) what one transaction did to its accounts.
void addMovement(Movements &movements, const BudgetTransaction &t, int sign)
{
    // The sign flips the net through the amount and the reach through its own factor. An expense
    // of 500 added gives net -500 and reach 500; taken back, the amount is -500 and the size 500,
    // so net gains 500 and reach loses 500, leaving both at zero. The account's entry then stays
    // in the map with zeros.
    const __int128 amount = __int128(t.amount) * sign;
    const __int128 size = amount < 0 ? -amount : amount;
    const auto side = [&](const QString &account, __int128 by) {
        Movement &m = movements[account];
        m.net += by;
        m.reach += sign * size;
    };
    switch (t.type) {
    case BudgetTransactionType::expense:
        side(t.accountId, -amount);
        break;
    case BudgetTransactionType::income:
        side(t.accountId, amount);
        break;
    // A transfer of 300 counts on both accounts: net -300 on the source, net 300 on the target,
    // reach 300 on each. Without a target account only the source side is counted.
    case BudgetTransactionType::transfer:
        side(t.accountId, -amount);
        if (t.toAccountId)
            side(*t.toAccountId, amount);
        break;
    }
}

template <typename Model>
std::optional<Model> readOne(const ModelBox<Model> &box, const QString &key, const QString &damaged)
{
    // A blank key means no record, and is answered without asking the box.
    if (key.trimmed().isEmpty())
        return std::nullopt;
    std::optional<Model> model = box.get(key);
    // Tells a missing record from an unreadable one: an absent key gives an empty result, while a
    // key under which the box holds something other than a decoded record throws the caller's
    // message.
    if (!model && box.holdsOther(key))
        throw CacheException(damaged);
    return model;
}

} // namespace

// These names select the stored boxes, both when the model boxes are opened and when a write is
// flushed. Changing one would point the code at another box and leave the existing records behind.
const QString VorrelBudgetLocalDataSource::accountsBox = u"vevuvi_budget_accounts"_s;
const QString VorrelBudgetLocalDataSource::categoriesBox = u"vevuvi_budget_categories"_s;
const QString VorrelBudgetLocalDataSource::transactionsBox = u"vevuvi_budget_transactions"_s;
const QString VorrelBudgetLocalDataSource::monthlyBudgetsBox = u"vevuvi_monthly_budgets"_s;
const QString VorrelBudgetLocalDataSource::categoryLimitsBox = u"vevuvi_category_budget_limits"_s;
const QString VorrelBudgetLocalDataSource::commitmentsBox = u"vevuvi_budget_commitments"_s;
const QString VorrelBudgetLocalDataSource::goalsBox = u"vevuvi_budget_financial_goals"_s;

const QStringList &VorrelBudgetLocalDataSource::boxes()
{
    // Built at the first call from the constants above, which must be initialized by then.
    static const QStringList names{accountsBox,       categoriesBox,  transactionsBox, monthlyBudgetsBox,
                                   categoryLimitsBox, commitmentsBox, goalsBox};
    return names;
}

// Holds the decoded boxes with their indexes and derived sums. The transaction callback captures
// this object's address, so it must stay where it was built; the data source keeps it behind a
// unique_ptr.
struct VorrelBudgetLocalDataSource::Boxes {
    explicit Boxes(const std::shared_ptr<AppDatabase> &database)
        : accounts(database, accountsBox, decoderOf<BudgetAccountModel>(accountsBox)),
          categories(database, categoriesBox, decoderOf<BudgetCategoryModel>(categoriesBox)),
          transactions(database, transactionsBox, decoderOf<BudgetTransactionModel>(transactionsBox)),
          monthlyBudgets(database, monthlyBudgetsBox, decoderOf<MonthlyBudgetModel>(monthlyBudgetsBox)),
          limits(database, categoryLimitsBox, decoderOf<CategoryBudgetLimitModel>(categoryLimitsBox)),
          commitments(database, commitmentsBox, decoderOf<BudgetCommitmentModel>(commitmentsBox)),
          goals(database, goalsBox, decoderOf<FinancialGoalModel>(goalsBox))
    {
        // addIndex returns the number by which slices of that index are asked for later. A budget
        // or limit is filed under its month field, a transaction under the time it occurred.
        transactionsByMonth = transactions.addIndex(
            [](const BudgetTransaction &t) -> std::optional<QString> { return monthKeyOf(t.occurredAt); });
        budgetsByMonth = monthlyBudgets.addIndex(
            [](const MonthlyBudget &b) -> std::optional<QString> { return monthKeyOf(b.month); });
        limitsByMonth =
            limits.addIndex([](const CategoryBudgetLimit &l) -> std::optional<QString> { return monthKeyOf(l.month); });
        transactions.followKept([this](const BudgetTransaction *before, const BudgetTransaction *after) {
            // Two nulls mean that no single change can be followed, so the sums are dropped and
            // rebuilt at the next read.
            if (!before && !after) {
                movementsBuilt = false;
                movementsByMonth.clear();
                return;
            }
            // Until the first read there is nothing to adjust; the build in movements() goes over
            // all kept transactions anyway, and adding one here as well would count it twice.
            if (!movementsBuilt)
                return;
            // An edit takes the old version back from its own month before adding the new one to
            // its month. A transaction moved from one month to the next therefore leaves the first
            // and enters the second. A null before is an insertion, a null after a removal.
            if (before)
                addMovement(movementsByMonth[monthNumberOf(before->occurredAt)], *before, -1);
            if (after)
                addMovement(movementsByMonth[monthNumberOf(after->occurredAt)], *after, 1);
        });
    }

    // The movements of every month, from the kept transactions at the first read.
    const std::map<int, Movements> &movements()
    {
        // Brings the kept transactions up to date first.
        transactions.size();
        if (!movementsBuilt) {
            // Starts from an empty map, so a rebuild cannot add to older sums.
            movementsByMonth.clear();
            transactions.forEach([this](const QString &, const BudgetTransaction &t) {
                addMovement(movementsByMonth[monthNumberOf(t.occurredAt)], t, 1);
            });
            // Set only after the whole pass, so a pass that throws is started afresh at the next
            // read.
            movementsBuilt = true;
        }
        return movementsByMonth;
    }

    ModelBox<BudgetAccount> accounts;
    ModelBox<BudgetCategory> categories;
    ModelBox<BudgetTransaction> transactions;
    ModelBox<MonthlyBudget> monthlyBudgets;
    ModelBox<CategoryBudgetLimit> limits;
    ModelBox<BudgetCommitment> commitments;
    ModelBox<FinancialGoal> goals;
    int transactionsByMonth = 0;
    int budgetsByMonth = 0;
    int limitsByMonth = 0;
    // What the transactions of each month did to each account, kept with the transactions.
    std::map<int, Movements> movementsByMonth;
    // True while movementsByMonth matches the kept transactions; only then does the change
    // callback adjust it.
    bool movementsBuilt = false;
};

// The merged change watch: the box watches live while someone listens; the changes of one
// loop turn reach each listener once.
struct VorrelBudgetLocalDataSource::Watch : std::enable_shared_from_this<Watch> {
    std::vector<std::shared_ptr<std::function<void()>>> listeners;
    std::vector<WatchHandle> boxWatches;
    bool pending = false;

    void changed()
    {
        // The first change of a turn starts the timer and later ones are absorbed by it, so a
        // batch touching several boxes causes one round of calls. The zero timer needs a running
        // event loop on this thread.
        if (pending)
            return;
        pending = true;
        QTimer::singleShot(0, [weak = weak_from_this()] {
            const auto watch = weak.lock();
            if (!watch)
                return;
            // Cleared before the listeners run, so a change made by a listener schedules a new
            // round and is not lost.
            watch->pending = false;
            // Works on a copy, because a listener may add or drop listeners while the loop runs.
            // The copy also keeps a callback alive while it removes itself.
            const auto reached = watch->listeners;
            for (const auto &listener : reached) {
                // Looks in the live list again, so a listener dropped earlier in this round is not
                // called any more. One added during the round waits for the next.
                if (std::find(watch->listeners.begin(), watch->listeners.end(), listener) != watch->listeners.end())
                    (*listener)();
            }
        });
    }
};

// The boxes are built from the member and not from the parameter, which has been moved from by
// then. This depends on _database being declared before _boxes.
VorrelBudgetLocalDataSource::VorrelBudgetLocalDataSource(std::shared_ptr<AppDatabase> database)
    : _database(std::move(database)), _boxes(std::make_unique<Boxes>(_database)), _watch(std::make_shared<Watch>())
{
}

// Defined here because destroying the unique_ptr needs the complete Boxes type, which the header
// only declares. Members go in reverse order: the watch, then the boxes, then this share of the
// database.
VorrelBudgetLocalDataSource::~VorrelBudgetLocalDataSource() = default;

QList<BudgetAccount> VorrelBudgetLocalDataSource::getAccounts() const
{
    return _boxes->accounts.all();
}

QList<BudgetCategory> VorrelBudgetLocalDataSource::getCategories() const
{
    return _boxes->categories.all();
}

QList<BudgetTransaction> VorrelBudgetLocalDataSource::getTransactions() const
{
    return _boxes->transactions.all();
}

QList<BudgetTransaction> VorrelBudgetLocalDataSource::getTransactionsOfMonth(const QString &monthKey) const
{
    // The key must have the form monthKeyOf gives, since the index is matched by that text.
    return _boxes->transactions.slice(_boxes->transactionsByMonth, monthKey);
}

QHash<QString, BudgetAccountMovement> VorrelBudgetLocalDataSource::accountMovementsUpTo(const DateTime &now) const
{
    // Splits the past in two: whole months come from the kept sums, and now's month is summed
    // again, since its kept sum may include transactions later than now. For a now in 1403/2,
    // number 16837, all months up to 16836 are taken whole.
    const int nowMonth = monthNumberOf(now);
    Movements sums;
    const auto add = [&](const Movements &movements) {
        for (auto it = movements.cbegin(); it != movements.cend(); ++it) {
            Movement &sum = sums[it.key()];
            sum.net += it->net;
            sum.reach += it->reach;
        }
    };
    const std::map<int, Movements> &byMonth = _boxes->movements();
    // The map is ordered by month number, so the loop can stop at the first month that is not
    // past.
    for (auto it = byMonth.cbegin(); it != byMonth.cend() && it->first < nowMonth; ++it)
        add(it->second);
    // Now's month up to now; the months after it lie ahead.
    Movements thisMonth;
    _boxes->transactions.forEachInSlice(_boxes->transactionsByMonth, monthKeyOf(now),
                                        [&](const QString &, const BudgetTransaction &t) {
                                            // A transaction exactly at now is counted.
                                            if (!t.occurredAt.isAfter(now))
                                                addMovement(thisMonth, t, 1);
                                        });
    add(thisMonth);
    QHash<QString, BudgetAccountMovement> movements;
    movements.reserve(sums.size());
    // Limits are applied only to the final sums. Clamping while adding would make the result
    // depend on the order of the transactions.
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        movements.insert(it.key(), {.net = held(it->net), .reach = held(it->reach)});
    return movements;
}

QList<CategoryBudgetLimit> VorrelBudgetLocalDataSource::getCategoryBudgetLimits() const
{
    return _boxes->limits.all();
}

QList<BudgetCommitment> VorrelBudgetLocalDataSource::getCommitments() const
{
    return _boxes->commitments.all();
}

QList<FinancialGoal> VorrelBudgetLocalDataSource::getFinancialGoals() const
{
    return _boxes->goals.all();
}

std::optional<BudgetAccount> VorrelBudgetLocalDataSource::getAccountById(const QString &id) const
{
    return readOne(_boxes->accounts, id, u"اطلاعات حساب مالی خراب است."_s);
}

std::optional<BudgetCategory> VorrelBudgetLocalDataSource::getCategoryById(const QString &id) const
{
    return readOne(_boxes->categories, id, u"اطلاعات دسته‌بندی مالی خراب است."_s);
}

std::optional<BudgetTransaction> VorrelBudgetLocalDataSource::getTransactionById(const QString &id) const
{
    return readOne(_boxes->transactions, id, u"اطلاعات تراکنش مالی خراب است."_s);
}

std::optional<BudgetCommitment> VorrelBudgetLocalDataSource::getCommitmentById(const QString &id) const
{
    return readOne(_boxes->commitments, id,
                   u"اطلاعات پرداخت برنامه‌ریزی‌شده خراب است."_s);
}

std::optional<FinancialGoal> VorrelBudgetLocalDataSource::getFinancialGoalById(const QString &id) const
{
    return readOne(_boxes->goals, id, u"اطلاعات هدف مالی خراب است."_s);
}

std::optional<MonthlyBudget> VorrelBudgetLocalDataSource::getMonthlyBudget(const QString &key) const
{
    return readOne(_boxes->monthlyBudgets, key, u"اطلاعات بودجه ماهانه خراب است."_s);
}

namespace {

// Moves each record of the month kept under a key other than its id to its id (unless the id
// already holds a value), then gives the month's entries again.
template <typename Model, typename Encode>
QList<std::pair<QString, Model>> migratedEntries(ModelBox<Model> &box, AppDatabase &database, const QString &boxName,
                                                 int index, const QString &monthKey, Encode encode)
{
    // Collected first and moved afterwards, because writing to the box while going through its
    // slice would change what is being iterated.
    QList<std::pair<QString, Model>> legacy;
    box.forEachInSlice(index, monthKey, [&](const QString &key, const Model &model) {
        const QString id = model.id.trimmed();
        if (!id.isEmpty() && id != key)
            legacy.append({key, model});
    });
    for (const auto &[key, model] : legacy) {
        const QString id = model.id.trimmed();
        // When the id is taken, the value there stays and the entry under the old key is removed.
        // Two old entries with the same id therefore end as one: the first is moved, the second
        // finds the id taken.
        if (database.containsKey(boxName, Value(id)))
            box.remove(key);
        else
            box.write({{id, Value(encode(model))}}, {key});
        // Flushed after each move, so an error in a later one does not leave earlier moves
        // unflushed.
        database.flush(boxName);
    }
    // Read anew from the index, so the result carries the keys as they are after the moves.
    QList<std::pair<QString, Model>> entries;
    box.forEachInSlice(index, monthKey, [&](const QString &key, const Model &model) { entries.append({key, model}); });
    return entries;
}

} // namespace

// Not const, since reading a month may rewrite its stored keys. The returned keys are the ones
// deleteMonthlyBudgets expects.
QList<VorrelBudgetLocalDataSource::Entry<MonthlyBudget>>
VorrelBudgetLocalDataSource::monthlyBudgetEntriesOf(const QString &monthKey)
{
    return migratedEntries(_boxes->monthlyBudgets, *_database, monthlyBudgetsBox, _boxes->budgetsByMonth, monthKey,
                           &MonthlyBudgetModel::toMap);
}

QList<VorrelBudgetLocalDataSource::Entry<CategoryBudgetLimit>>
VorrelBudgetLocalDataSource::categoryLimitEntriesOf(const QString &monthKey)
{
    return migratedEntries(_boxes->limits, *_database, categoryLimitsBox, _boxes->limitsByMonth, monthKey,
                           &CategoryBudgetLimitModel::toMap);
}

void VorrelBudgetLocalDataSource::putAccount(const BudgetAccount &account)
{
    _boxes->accounts.put(account.id, Value(BudgetAccountModel::toMap(account)));
    _database->flush(accountsBox);
}

void VorrelBudgetLocalDataSource::putCategory(const BudgetCategory &category)
{
    _boxes->categories.put(category.id, Value(BudgetCategoryModel::toMap(category)));
    _database->flush(categoriesBox);
}

void VorrelBudgetLocalDataSource::putCategories(const QList<BudgetCategory> &categories)
{
    // Encodes all categories before the box is touched, so the list reaches it as one write with
    // one flush. An empty list neither writes nor flushes.
    QList<std::pair<QString, Value>> puts;
    for (const BudgetCategory &category : categories)
        puts.append({category.id, Value(BudgetCategoryModel::toMap(category))});
    if (puts.isEmpty())
        return;
    _boxes->categories.write(puts, {});
    _database->flush(categoriesBox);
}

void VorrelBudgetLocalDataSource::putTransaction(const BudgetTransaction &transaction)
{
    // The month index and the account movements follow from the box's own change callback; nothing
    // else has to be updated here.
    _boxes->transactions.put(transaction.id, Value(BudgetTransactionModel::toMap(transaction)));
    _database->flush(transactionsBox);
}

void VorrelBudgetLocalDataSource::putMonthlyBudget(const MonthlyBudget &budget)
{
    _boxes->monthlyBudgets.put(budget.id, Value(MonthlyBudgetModel::toMap(budget)));
    _database->flush(monthlyBudgetsBox);
}

void VorrelBudgetLocalDataSource::putCategoryBudgetLimit(const CategoryBudgetLimit &limit)
{
    _boxes->limits.put(limit.id, Value(CategoryBudgetLimitModel::toMap(limit)));
    _database->flush(categoryLimitsBox);
}

void VorrelBudgetLocalDataSource::putCommitment(const BudgetCommitment &commitment)
{
    _boxes->commitments.put(commitment.id, Value(BudgetCommitmentModel::toMap(commitment)));
    _database->flush(commitmentsBox);
}

void VorrelBudgetLocalDataSource::putFinancialGoal(const FinancialGoal &goal)
{
    _boxes->goals.put(goal.id, Value(FinancialGoalModel::toMap(goal)));
    _database->flush(goalsBox);
}

void VorrelBudgetLocalDataSource::deleteAccount(const QString &id)
{
    _boxes->accounts.remove(id);
    _database->flush(accountsBox);
}

void VorrelBudgetLocalDataSource::deleteCategory(const QString &id)
{
    _boxes->categories.remove(id);
    _database->flush(categoriesBox);
}

void VorrelBudgetLocalDataSource::deleteTransaction(const QString &id)
{
    _boxes->transactions.remove(id);
    _database->flush(transactionsBox);
}

void VorrelBudgetLocalDataSource::deleteMonthlyBudgets(const QStringList &keys)
{
    // Takes stored keys, which may differ from the record ids until the month has been migrated.
    // No keys means no write and no flush.
    if (keys.isEmpty())
        return;
    _boxes->monthlyBudgets.removeAll(keys);
    _database->flush(monthlyBudgetsBox);
}

void VorrelBudgetLocalDataSource::deleteCategoryBudgetLimits(const QStringList &keys)
{
    if (keys.isEmpty())
        return;
    _boxes->limits.removeAll(keys);
    _database->flush(categoryLimitsBox);
}

void VorrelBudgetLocalDataSource::deleteCommitment(const QString &id)
{
    _boxes->commitments.remove(id);
    _database->flush(commitmentsBox);
}

void VorrelBudgetLocalDataSource::deleteFinancialGoal(const QString &id)
{
    _boxes->goals.remove(id);
    _database->flush(goalsBox);
}

WatchHandle VorrelBudgetLocalDataSource::watchChanges(std::function<void()> onChange)
{
    // Each registration gets its own shared pointer, which serves as its identity: the same
    // function registered twice is told twice, and each handle removes only its own entry.
    auto listener = std::make_shared<std::function<void()>>(std::move(onChange));
    Watch &watch = *_watch;
    watch.listeners.push_back(listener);
    // Only the first listener attaches to the boxes; later ones share those watches.
    if (watch.boxWatches.empty()) {
        // Holds the watch weakly, so the callbacks stored with the boxes do not keep it alive.
        const auto told = [weak = std::weak_ptr<Watch>(_watch)](const auto &) {
            if (const auto w = weak.lock())
                w->changed();
        };
        watch.boxWatches.push_back(_boxes->accounts.watchChanges(told));
        watch.boxWatches.push_back(_boxes->categories.watchChanges(told));
        watch.boxWatches.push_back(_boxes->transactions.watchChanges(told));
        watch.boxWatches.push_back(_boxes->monthlyBudgets.watchChanges(told));
        watch.boxWatches.push_back(_boxes->limits.watchChanges(told));
        watch.boxWatches.push_back(_boxes->commitments.watchChanges(told));
        watch.boxWatches.push_back(_boxes->goals.watchChanges(told));
    }
    // The handle may outlive the data source, in which case releasing it does nothing. When the
    // last listener leaves, the box watches are released too, and the next registration attaches
    // them again.
    return WatchHandle([weak = std::weak_ptr<Watch>(_watch), listener] {
        const auto watch = weak.lock();
        if (!watch)
            return;
        std::erase(watch->listeners, listener);
        if (watch->listeners.empty())
            watch->boxWatches.clear();
    });
}

} // namespace vevuvi
