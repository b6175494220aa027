#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"
#include "core/shared/value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstddef>
#include <optional>

namespace vevuvi {

enum class TemplateItemType { task, note, habit, timeBlock };
constexpr auto enumNameTable(TemplateItemType)
{
    return enumNames(u"task", u"note", u"habit", u"timeBlock");
}

struct TemplateItemFields {
    QString id;
    TemplateItemType type = TemplateItemType::task;
    QString title;
    QString description;
    int order = 0;
    // 0 is the day the template is applied.
    int dayOffset = 0;
    // Minutes after midnight.
    std::optional<int> startMinute;
    Duration duration = std::chrono::minutes(30);
    QString priority = QStringLiteral("medium");
    QString energyRequirement = QStringLiteral("routine");
    ValueMap metadata;
};

// One item of a planner template, placed on a day relative to the day of applying.
class TemplateItem {
public:
    // ArgumentError on a blank id or title, a negative order or day offset, or a duration
    // that is not positive; RangeError naming startMinute outside 0..1439.
    explicit TemplateItem(TemplateItemFields fields);

    const QString &id() const noexcept { return _f.id; }
    TemplateItemType type() const noexcept { return _f.type; }
    const QString &title() const noexcept { return _f.title; }
    const QString &description() const noexcept { return _f.description; }
    int order() const noexcept { return _f.order; }
    int dayOffset() const noexcept { return _f.dayOffset; }
    const std::optional<int> &startMinute() const noexcept { return _f.startMinute; }
    Duration duration() const noexcept { return _f.duration; }
    const QString &priority() const noexcept { return _f.priority; }
    const QString &energyRequirement() const noexcept { return _f.energyRequirement; }
    const ValueMap &metadata() const noexcept { return _f.metadata; }
    const TemplateItemFields &fields() const noexcept { return _f; }

    // Only the order and the id change.
    TemplateItem copyWith(std::optional<int> order, std::optional<QString> id = std::nullopt) const;

private:
    TemplateItemFields _f;
};

struct PlannerTemplateFields {
    QString id;
    QString name;
    QString description;
    QString category;
    QList<TemplateItem> items;
    QStringList tags;
    bool isBuiltIn = false;
    DateTime createdAt;
    DateTime updatedAt;
    int revision = 1;
};

// A named, reusable list of items. Equal when id and revision are.
class PlannerTemplate {
public:
    // ArgumentError on a blank id or name, or a revision below 1.
    explicit PlannerTemplate(PlannerTemplateFields fields);

    const QString &id() const noexcept { return _f.id; }
    const QString &name() const noexcept { return _f.name; }
    const QString &description() const noexcept { return _f.description; }
    const QString &category() const noexcept { return _f.category; }
    const QList<TemplateItem> &items() const noexcept { return _f.items; }
    const QStringList &tags() const noexcept { return _f.tags; }
    bool isBuiltIn() const noexcept { return _f.isBuiltIn; }
    const DateTime &createdAt() const noexcept { return _f.createdAt; }
    const DateTime &updatedAt() const noexcept { return _f.updatedAt; }
    int revision() const noexcept { return _f.revision; }
    const PlannerTemplateFields &fields() const noexcept { return _f; }

    // The items' durations added up.
    Duration totalDuration() const;
    // 1 without items, else the largest day offset plus 1.
    int spanInDays() const;

    bool operator==(const PlannerTemplate &other) const noexcept
    {
        return _f.revision == other._f.revision && _f.id == other._f.id;
    }

private:
    PlannerTemplateFields _f;
};

std::size_t qHash(const PlannerTemplate &plannerTemplate, std::size_t seed = 0) noexcept;

} // namespace vevuvi
