#pragma once

#include "core/shell_contracts/page_context.h"

#include <QString>

#include <any>
#include <functional>
#include <optional>

namespace vevuvi {

// The callbacks the router hands a page, already wired to the navigation service.
using OpenAction = std::function<void()>;
using OpenById = std::function<void(const QString &id)>;
using OpenWithArgument = std::function<void(std::any argument)>;

// A page that takes nothing but its context (and the route's match, for pages of an entity).
struct SimplePageInputs {
    PageContext context;
    QString path;
    // The entity id of a parameterised path, empty for a fixed one.
    QString entityId;
};

// The root of a ready session (the main navigation shell).
struct ReadyRootInputs {
    PageContext context;
    std::optional<QString> gender;
};

} // namespace vevuvi
