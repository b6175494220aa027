/*
 * Turns goals and stored draft payloads into the editor's state, and that state back into create
 * inputs, updated goals and draft payloads. Numbers stay as typed text inside the state and are
 * parsed only when a create input is built, which the update path also goes through. Restoring a
 * draft first builds the initial state for the goal and then lays the payload's entries over it,
 * so whatever the payload lacks keeps the goal's value or the default. Writer and reader of a
 * draft share their key strings, so a key renamed on one side alone is silently ignored on the
 * other.
 */
#include "features/goals/presentation/editor/goal_editor_state.h"

#include "core/errors/core_error.h"
#include "core/extensions/display_text.h"
#include "core/extensions/string_x.h"
#include "core/shared/value_text.h"
#include "features/goals/domain/services/goal_number_text.h"
#include "features/goals/domain/usecases/create_goal.h"

#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace goal_editor {

namespace {

// Pattern first, conversion second: the pattern keeps out words such as "inf" and "nan", which
// from_chars would accept, and guarantees at least one character for front() below.
std::optional<double> readDecimal(const QString &text)
{
    static const QRegularExpression pattern(u"^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"_s);
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    const std::string ascii = text.toStdString();
    // from_chars accepts a leading minus but not a plus, so "+2.5" is read from its second
    // character.
    const char *begin = ascii.data() + (ascii.front() == '+' ? 1 : 0);
    double value = 0.0;
    const auto [end, error] = std::from_chars(begin, ascii.data() + ascii.size(), value);
    // The end check matters although the pattern matched: $ also matches before a final newline,
    // so "12\n" gets this far and is refused here. An exponent too large for a double, as in
    // "1e999", is refused through the error code.
    if (error != std::errc() || end != ascii.data() + ascii.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Same scheme as readDecimal for integers. A number beyond the qint64 range gives nullopt through
// the error code and does not wrap, and "3.0" is refused because of its point.
std::optional<qint64> readWhole(const QString &text)
{
    static const QRegularExpression pattern(u"^[+-]?[0-9]+$"_s);
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    const std::string ascii = text.toStdString();
    const char *begin = ascii.data() + (ascii.front() == '+' ? 1 : 0);
    qint64 value = 0;
    const auto [end, error] = std::from_chars(begin, ascii.data() + ascii.size(), value);
    if (error != std::errc() || end != ascii.data() + ascii.size())
        return std::nullopt;
    return value;
}

QString textOf(const Value &value)
{
    return valueText(value);
}

// Null and unreadable text both give nullopt, so a caller cannot tell them apart. Every date that
// is read comes back in local time, undoing the UTC conversion of dateValue.
std::optional<DateTime> parseDate(const Value &value)
{
    if (value.isNull())
        return std::nullopt;
    if (value.isAnyDateTime())
        return value.toDateTime().toLocal();
    const std::optional<DateTime> parsed = DateTime::tryParse(textOf(value));
    if (!parsed)
        return std::nullopt;
    return parsed->toLocal();
}

// Integers pass unchanged, doubles lose their fraction towards zero (2.9 gives 2, -2.9 gives -2),
// and the rest is read as text. Null becomes an empty text, which readWhole refuses.
std::optional<qint64> parseIntValue(const Value &value)
{
    if (value.isInt())
        return value.toInt();
    if (value.isDouble()) {
        const double whole = std::trunc(value.toDouble());
        // Converting a double outside the qint64 range is undefined behaviour, so the bound sits a
        // little below 2^63 (about 9.223e18). NaN and infinity fail the finite test.
        if (!std::isfinite(whole) || std::fabs(whole) >= 9.2e18)
            return std::nullopt;
        return qint64(whole);
    }
    return readWhole(value.isNull() ? QString() : textOf(value));
}

// A stored number is returned as it is, even if it is not finite; only the text path filters that.
// Callers here pass the result through clampedOrZero.
std::optional<double> parseDoubleValue(const Value &value)
{
    if (value.isNumber())
        return value.asNumber();
    return readDecimal(value.isNull() ? QString() : textOf(value));
}

// Writes the instant in UTC, so a draft restored under another time zone still means the same
// moment. An absent date is stored as an explicit null, which lets the reader tell a cleared date
// from a missing key.
Value dateValue(const std::optional<DateTime> &date)
{
    if (!date)
        return Value::null();
    return date->toUtc().toIso8601String();
}

double clampedOrZero(double value, double high)
{
    // NaN compares false with both bounds, so std::clamp would hand it back unchanged.
    if (std::isnan(value))
        return 0.0;
    return std::clamp(value, 0.0, high);
}

} // namespace

GoalMilestoneDraft GoalMilestoneDraft::fromMilestone(const Milestone &milestone)
{
    const MilestoneFields &f = milestone.fields();
    // Positional initialisation: the values must follow the declaration order of
    // GoalMilestoneDraft. Neighbours of the same type, such as weight and progress, would swap
    // without a compile error.
    return GoalMilestoneDraft{f.id,     f.title,  f.description, f.order,       f.startDate,    f.targetDate,
                              f.status, f.weight, f.progress,    f.completedAt, f.linkedTaskIds};
}

Milestone GoalMilestoneDraft::toMilestone() const
{
    return Milestone(MilestoneFields{id, title.trimmed(), description.trimmed(), order, startDate, targetDate, status,
                                     weight, progress, completedAt, linkedTaskIds});
}

// Carries no id, order, completion date or linked tasks. For a new goal, a milestone's place is
// therefore conveyed only by its position in the list that the state's toCreateInput fills.
CreateGoalMilestoneInput GoalMilestoneDraft::toCreateInput() const
{
    return CreateGoalMilestoneInput{title.trimmed(), description.trimmed(), startDate, targetDate, status, weight,
                                    progress};
}

// Texts go out untrimmed, unlike in toMilestone, so a half-typed title comes back exactly as the
// user left it. Status is stored by name, not by number, so reordering the enum does not change
// its meaning.
ValueMap GoalMilestoneDraft::toDraftMap() const
{
    return ValueMap{
        {u"id"_s, id},
        {u"title"_s, title},
        {u"description"_s, description},
        {u"order"_s, order},
        {u"startDate"_s, dateValue(startDate)},
        {u"targetDate"_s, dateValue(targetDate)},
        {u"status"_s, enumName(status)},
        {u"weight"_s, weight},
        {u"progress"_s, progress},
        {u"completedAt"_s, dateValue(completedAt)},
        {u"linkedTaskIds"_s, Value::stringList(linkedTaskIds)},
    };
}

GoalMilestoneDraft GoalMilestoneDraft::fromDraftMap(const ValueMap &map, int position)
{
    const auto text = [&map](const char16_t *key) {
        const Value value = map.value(QString::fromUtf16(key));
        return value.isNull() ? QString() : textOf(value);
    };
    GoalMilestoneDraft draft;
    draft.id = text(u"id");
    draft.title = text(u"title");
    draft.description = text(u"description");
    // A missing, unreadable or negative order takes the draft's position.
    const std::optional<qint64> order = parseIntValue(map.value(u"order"_s));
    // The upper bound is tested before the cast, so an order too large for int also falls back to
    // the position. With position 2, a stored 7 stays 7, while -1 or 3000000000 becomes 2.
    draft.order = order && *order >= 0 && *order <= std::numeric_limits<int>::max() ? int(*order) : position;
    draft.startDate = parseDate(map.value(u"startDate"_s));
    draft.targetDate = parseDate(map.value(u"targetDate"_s));
    const Value status = map.value(u"status"_s);
    draft.status = milestoneStatusFromName(status.isNull() ? std::nullopt : std::optional<QString>(textOf(status)));
    // Weight is a percentage and progress a fraction: a stored weight of 130 becomes 100, a stored
    // progress of 1.4 becomes 1.0, and unreadable values become 0.
    draft.weight = clampedOrZero(parseDoubleValue(map.value(u"weight"_s)).value_or(0.0), 100.0);
    draft.progress = clampedOrZero(parseDoubleValue(map.value(u"progress"_s)).value_or(0.0), 1.0);
    if (const std::optional<ValueList> ids = map.value(u"linkedTaskIds"_s).asList()) {
        for (const Value &element : *ids) {
            const QString id = element.isNull() ? QString() : textOf(element);
            // Trimming only decides whether the id is blank; the id itself is appended as stored,
            // since altering it could break the link to its task.
            if (!id.trimmed().isEmpty())
                draft.linkedTaskIds.append(id);
        }
    }
    return draft;
}

} // namespace goal_editor

using goal_editor::GoalMilestoneDraft;

QString goalEditorNumberText(double value)
{
    return goalValueText(value);
}

GoalEditorState GoalEditorState::initial(const std::optional<Goal> &goal, const DateTime &now)
{
    GoalEditorState state;
    if (!goal) {
        // The day must be taken after converting to local time: at 22:00 UTC in a zone three hours
        // ahead, the goal starts on the following calendar day.
        const DateTime local = now.toLocal();
        state.startDate = DateTime::local(local.year(), local.month(), local.day());
        return state;
    }
    const Goal &g = *goal;
    state.goal = g;
    state.title = g.title();
    state.description = g.description();
    state.importanceReason = g.importanceReason();
    state.type = g.type();
    state.category = g.category();
    state.status = g.status();
    state.startDate = g.startDate();
    state.targetDate = g.targetDate();
    state.successCriteria = g.successCriteria();
    state.criteriaMatchPolicy = g.criteriaMatchPolicy();
    state.startValueText = goalEditorNumberText(g.startValue());
    state.currentValueText = goalEditorNumberText(g.currentValue());
    state.targetValueText = g.targetValue() ? goalEditorNumberText(*g.targetValue()) : QString();
    state.unit = g.unit();
    state.targetActivityCountText =
        g.targetActivityCount() ? StringX::toPersianDigits(QString::number(*g.targetActivityCount())) : QString();
    state.targetHabitDaysText =
        g.targetHabitDays() ? StringX::toPersianDigits(QString::number(*g.targetHabitDays())) : QString();
    // A goal without an adherence target gets the same 80 percent text that a new state starts
    // with, whereas the other absent targets show as empty fields.
    state.targetHabitAdherenceText =
        g.targetHabitAdherencePercent() ? goalEditorNumberText(*g.targetHabitAdherencePercent()) : u"۸۰"_s;
    for (const Milestone &milestone : g.milestones())
        state.milestones.append(GoalMilestoneDraft::fromMilestone(milestone));
    state.colorValue = g.colorValue();
    state.iconCodePoint = g.iconCodePoint();
    // The goal's saved colour and icon count as chosen, not as the look derived from its category.
    state.appearanceCustomized = true;
    return state;
}

// Derived on each call from type and criteria, so there is no stored method to keep in step. A
// single manual criterion gives manual for every type but hybrid; the other simple methods need
// their matching type. A numeric goal whose only criterion is allMilestones, for example, is
// advanced.
GoalProgressMethod GoalEditorState::progressMethod() const
{
    using C = GoalSuccessCriterion;
    // The size test also protects front() below, which must not be called on an empty list.
    if (type == GoalType::hybrid || successCriteria.size() != 1)
        return GoalProgressMethod::advanced;
    const C only = successCriteria.front();
    if (type == GoalType::milestoneBased && only == C::allMilestones)
        return GoalProgressMethod::steps;
    if (type == GoalType::numeric && only == C::numericTarget)
        return GoalProgressMethod::numeric;
    if (type == GoalType::habitBased && only == C::habitConsistency)
        return GoalProgressMethod::habit;
    if (only == C::manual)
        return GoalProgressMethod::manual;
    return GoalProgressMethod::advanced;
}

// A plain sum of doubles, 0 for no milestones. Fractions can leave it slightly off a round total:
// three weights of 33.33 give about 99.99, so compare it with a tolerance.
double GoalEditorState::totalMilestoneWeight() const
{
    double total = 0.0;
    for (const GoalMilestoneDraft &milestone : milestones)
        total += milestone.weight;
    return total;
}

std::optional<QString> GoalEditorState::errorFor(GoalEditorField field) const
{
    for (const auto &[key, message] : fieldErrors) {
        if (key == field)
            return message;
    }
    return std::nullopt;
}

// Does not validate: a start or current value that cannot be parsed silently becomes 0, while an
// unreadable target stays without a value. Run validation before relying on the result.
CreateGoalInput GoalEditorState::toCreateInput(GoalStatus saveStatus) const
{
    CreateGoalInput input;
    input.title = title.trimmed();
    input.description = description.trimmed();
    input.importanceReason = importanceReason.trimmed();
    input.type = type;
    input.category = category;
    input.status = saveStatus;
    input.startDate = startDate;
    input.targetDate = targetDate;
    input.successCriteria = successCriteria;
    input.criteriaMatchPolicy = criteriaMatchPolicy;
    input.startValue = _parseDouble(startValueText).value_or(0.0);
    input.currentValue = _parseDouble(currentValueText).value_or(0.0);
    // Target fields are passed on only while their criterion is selected. The state may still hold
    // text typed before the criterion was switched off, and that text must not reach the goal.
    if (usesNumericCriterion()) {
        input.targetValue = _parseDouble(targetValueText);
        input.unit = unit.trimmed();
    }
    if (usesActivityCount())
        input.targetActivityCount = _parseInt(targetActivityCountText);
    if (usesHabitCriterion()) {
        input.targetHabitDays = _parseInt(targetHabitDaysText);
        input.targetHabitAdherencePercent = _parseDouble(targetHabitAdherenceText);
    }
    for (const GoalMilestoneDraft &milestone : milestones)
        input.milestones.append(milestone.toCreateInput());
    input.colorValue = colorValue;
    input.iconCodePoint = iconCodePoint;
    return input;
}

Goal GoalEditorState::toUpdatedGoal(GoalStatus saveStatus) const
{
    if (!goal)
        throw StateError(u"Cannot update a goal that has not been created."_s);
    // Going through the create input gives edits the same trimming, parsing and criterion rules as
    // new goals.
    const CreateGoalInput input = toCreateInput(saveStatus);
    QList<Milestone> edited;
    // Milestones are rebuilt from the drafts, not taken from the create input, because only the
    // drafts still have the ids, completion dates and linked tasks of existing milestones.
    for (const GoalMilestoneDraft &milestone : milestones)
        edited.append(milestone.toMilestone());
    GoalPatch patch;
    patch.title = input.title;
    patch.description = input.description;
    patch.importanceReason = input.importanceReason;
    patch.type = input.type;
    patch.category = input.category;
    patch.status = saveStatus;
    patch.startDate = input.startDate;
    patch.targetDate = input.targetDate;
    patch.successCriteria = input.successCriteria;
    patch.criteriaMatchPolicy = input.criteriaMatchPolicy;
    patch.startValue = input.startValue;
    patch.currentValue = input.currentValue;
    patch.targetValue = input.targetValue;
    patch.unit = input.unit;
    patch.targetActivityCount = input.targetActivityCount;
    patch.targetHabitDays = input.targetHabitDays;
    patch.targetHabitAdherencePercent = input.targetHabitAdherencePercent;
    patch.milestones = edited;
    patch.colorValue = input.colorValue;
    patch.iconCodePoint = input.iconCodePoint;
    return goal->copyWith(patch);
}

// Stores number fields as typed, even when they do not parse yet. The goal, the messages and the
// dirty flag are left out: fromDraftMap receives the goal separately and sets the others itself.
// The mask on the colour drops the high bits, so a sign-extended negative value is written as a
// positive number.
ValueMap GoalEditorState::toDraftMap() const
{
    QStringList criteria;
    for (const GoalSuccessCriterion criterion : successCriteria)
        criteria.append(enumName(criterion));
    ValueList milestoneMaps;
    for (const GoalMilestoneDraft &milestone : milestones)
        milestoneMaps.append(milestone.toDraftMap());
    return ValueMap{
        {u"currentStep"_s, enumName(currentStep)},
        {u"title"_s, title},
        {u"description"_s, description},
        {u"importanceReason"_s, importanceReason},
        {u"type"_s, enumName(type)},
        {u"category"_s, enumName(category)},
        {u"status"_s, enumName(status)},
        {u"startDate"_s, goal_editor::dateValue(startDate)},
        {u"targetDate"_s, goal_editor::dateValue(targetDate)},
        {u"successCriteria"_s, Value::stringList(criteria)},
        {u"criteriaMatchPolicy"_s, enumName(criteriaMatchPolicy)},
        {u"startValueText"_s, startValueText},
        {u"currentValueText"_s, currentValueText},
        {u"targetValueText"_s, targetValueText},
        {u"unit"_s, unit},
        {u"targetActivityCountText"_s, targetActivityCountText},
        {u"targetHabitDaysText"_s, targetHabitDaysText},
        {u"targetHabitAdherenceText"_s, targetHabitAdherenceText},
        {u"milestones"_s, Value::list(milestoneMaps)},
        {u"colorValue"_s, qint64(colorValue & 0xFFFFFFFFLL)},
        {u"iconCodePoint"_s, iconCodePoint},
        {u"appearanceCustomized"_s, appearanceCustomized},
        {u"postCreateAction"_s, enumName(postCreateAction)},
    };
}

GoalEditorState GoalEditorState::fromDraftMap(const ValueMap &payload, const std::optional<Goal> &goal,
                                              const DateTime &now)
{
    using namespace goal_editor;
    GoalEditorState state = initial(goal, now);
    const auto entry = [&payload](const char16_t *key) { return payload.value(QString::fromUtf16(key)); };
    const auto has = [&payload](const char16_t *key) { return payload.contains(QString::fromUtf16(key)); };
    // A null entry leaves the field at its initial value, while an empty string overwrites it, so
    // a text the user cleared stays cleared.
    const auto readText = [&entry](const char16_t *key, QString &field) {
        const Value value = entry(key);
        if (!value.isNull())
            field = textOf(value);
    };
    const auto nameOf = [&entry](const char16_t *key) -> std::optional<QString> {
        const Value value = entry(key);
        if (value.isNull())
            return std::nullopt;
        return textOf(value);
    };

    if (const std::optional<QString> step = nameOf(u"currentStep"))
        state.currentStep = enumFromName<GoalEditorStep>(*step).value_or(state.currentStep);
    readText(u"title", state.title);
    readText(u"description", state.description);
    readText(u"importanceReason", state.importanceReason);
    if (has(u"type"))
        state.type = goalTypeFromName(nameOf(u"type"));
    if (has(u"category"))
        state.category = goalCategoryFromName(nameOf(u"category"));
    if (has(u"status"))
        state.status = goalStatusFromName(nameOf(u"status"));
    // Tests for the key, not for a value: a stored null removes the goal's date, and only a
    // missing key keeps it. Unreadable text also ends as no date.
    if (has(u"startDate"))
        state.startDate = parseDate(entry(u"startDate"));
    if (has(u"targetDate"))
        state.targetDate = parseDate(entry(u"targetDate"));

    const Value criteria = entry(u"successCriteria");
    if (!criteria.isNull()) {
        // Any non-null entry replaces the initial criteria, even if nothing in it can be read, so
        // the list may end up empty.
        state.successCriteria.clear();
        if (const std::optional<ValueList> names = criteria.asList()) {
            for (const Value &name : *names) {
                const std::optional<GoalSuccessCriterion> criterion = goalSuccessCriterionTryFromName(
                    name.isNull() ? std::nullopt : std::optional<QString>(textOf(name)));
                // Unknown names are skipped and repeats dropped. progressMethod depends on the
                // list's size, so one criterion listed twice would otherwise turn a simple method
                // into advanced.
                if (criterion && !state.successCriteria.contains(*criterion))
                    state.successCriteria.append(*criterion);
            }
        }
    }
    if (has(u"criteriaMatchPolicy"))
        state.criteriaMatchPolicy = goalCriteriaMatchPolicyFromName(nameOf(u"criteriaMatchPolicy"));

    readText(u"startValueText", state.startValueText);
    readText(u"currentValueText", state.currentValueText);
    readText(u"targetValueText", state.targetValueText);
    readText(u"unit", state.unit);
    readText(u"targetActivityCountText", state.targetActivityCountText);
    readText(u"targetHabitDaysText", state.targetHabitDaysText);
    readText(u"targetHabitAdherenceText", state.targetHabitAdherenceText);

    const Value milestoneEntry = entry(u"milestones");
    QList<GoalMilestoneDraft> read;
    if (const std::optional<ValueList> list = milestoneEntry.asList()) {
        for (const Value &element : *list) {
            // The position is the number of milestones read so far, so skipped elements leave no
            // gap: for a map, a number and a map, the fallback orders are 0 and 1.
            if (element.isMap())
                read.append(GoalMilestoneDraft::fromDraftMap(element.toMap(), int(read.size())));
        }
    }
    // A stored empty list clears the goal's milestones, since the user may have removed them all;
    // a missing or null entry keeps them.
    if (!read.isEmpty() || !milestoneEntry.isNull())
        state.milestones = read;

    if (const std::optional<qint64> color = parseIntValue(entry(u"colorValue")))
        state.colorValue = *color;
    // The range is checked while the value is still 64 bits wide; an icon number outside int keeps
    // the initial icon.
    if (const std::optional<qint64> icon = parseIntValue(entry(u"iconCodePoint"));
        icon && *icon >= std::numeric_limits<int>::min() && *icon <= std::numeric_limits<int>::max())
        state.iconCodePoint = int(*icon);
    if (const std::optional<bool> customized = entry(u"appearanceCustomized").asBool())
        state.appearanceCustomized = *customized;
    if (const std::optional<QString> action = nameOf(u"postCreateAction"))
        state.postCreateAction = enumFromName<GoalPostCreateAction>(*action).value_or(state.postCreateAction);

    state.validationMessage = std::nullopt;
    state.fieldErrors.clear();
    // Restored content has not been saved to the goal, so it counts as unsaved even if it equals
    // the goal's values.
    state.isDirty = true;
    return state;
}

std::optional<double> GoalEditorState::_parseDouble(const QString &text)
{
    // A Latin comma reads as the decimal point; every digit set and the Persian separators
    // are StringX's.
    QString normalized = text;
    // Since each comma becomes a point, "1,5" reads as 1.5 and "1,234" as 1.234, not as a thousand
    // and more.
    normalized.replace(u',', u'.');
    return StringX::toDoubleOrNull(normalized);
}

std::optional<int> GoalEditorState::_parseInt(const QString &text)
{
    const std::optional<qint64> value = wholeNumberOrNull(text);
    // Checked before narrowing, so 3000000000 gives nullopt and not a wrapped number.
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*value);
}

} // namespace vevuvi
