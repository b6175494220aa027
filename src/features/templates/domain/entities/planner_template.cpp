/*
 * Enforces the rules of templates and their items at construction and derives figures from them.
 * Each constructor takes over a fields struct and throws if a rule is broken, so code that holds
 * an entity can rely on the ranges checked here. There are no setters: a changed item comes from
 * copyWith, as a new object.
 */
#include "features/templates/domain/entities/planner_template.h"

#include "core/errors/argument_value_error.h"
#include "core/errors/core_error.h"

#include <QHashFunctions>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

TemplateItem::TemplateItem(TemplateItemFields fields) : _f(std::move(fields))
{
    if (_f.id.trimmed().isEmpty() || _f.title.trimmed().isEmpty())
        throw ArgumentError(u"Template item id and title are required."_s);
    if (_f.order < 0 || _f.dayOffset < 0)
        throw ArgumentError(u"Order and dayOffset cannot be negative."_s);
    // 1439 is 23 * 60 + 59, the last minute of a day. An absent startMinute passes.
    if (_f.startMinute && (*_f.startMinute < 0 || *_f.startMinute > 1439))
        throw RangeError(*_f.startMinute, 0, 1439, u"startMinute"_s);
    if (_f.duration <= Duration::zero())
        throw ArgumentValueError(Value(qint64(_f.duration.count())), u"duration"_s, u"Must be positive."_s);
}

TemplateItem TemplateItem::copyWith(std::optional<int> order, std::optional<QString> id) const
{
    TemplateItemFields next = _f;
    if (order)
        next.order = *order;
    if (id)
        next.id = *id;
    // Goes through the constructor, so a negative order or a blank id throws here too.
    return TemplateItem(std::move(next));
}

PlannerTemplate::PlannerTemplate(PlannerTemplateFields fields) : _f(std::move(fields))
{
    if (_f.id.trimmed().isEmpty() || _f.name.trimmed().isEmpty())
        throw ArgumentError(u"Template id and name are required."_s);
    if (_f.revision < 1)
        throw ArgumentValueError(Value(_f.revision), u"revision"_s, QString());
    // The first of equal tags stays, in place: a, b, a becomes a, b. Case and surrounding spaces
    // count, so "A" and "a" both stay.
    QStringList tags;
    for (const QString &tag : std::as_const(_f.tags)) {
        if (!tags.contains(tag))
            tags.append(tag);
    }
    _f.tags = tags;
}

Duration PlannerTemplate::totalDuration() const
{
    Duration total = Duration::zero();
    for (const TemplateItem &item : _f.items)
        total += item.duration();
    return total;
}

int PlannerTemplate::spanInDays() const
{
    // Offsets are never negative, so -1 can only mean no items. Offsets 0 and 3 span 4 days.
    int largest = -1;
    for (const TemplateItem &item : _f.items)
        largest = std::max(largest, item.dayOffset());
    return largest < 0 ? 1 : largest + 1;
}

std::size_t qHash(const PlannerTemplate &plannerTemplate, std::size_t seed) noexcept
{
    // Hashes the same two fields that operator== compares, so equal templates get equal hashes for
    // the same seed.
    return qHashMulti(seed, plannerTemplate.id(), plannerTemplate.revision());
}

} // namespace vevuvi
