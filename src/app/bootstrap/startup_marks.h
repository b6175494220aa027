#pragma once

#include <functional>

class QWidget;

namespace vevuvi {

class ServiceLocator;

// Start-up marks for measuring the start. With VEVUVI_STARTUP_MARKS set, each name is printed
// once to standard error as "vevuvi-startup <name> wall_ms=<ms since the epoch> cpu_ms=<the
// process's CPU time>"; without it, nothing happens.
void markStartup(const char *name);
// Marks `name` when `widget` first paints.
void markFirstPaint(QWidget *widget, const char *name);
// Runs `then` once, on the turn after `widget` or anything inside it first paints; never for a
// widget gone before.
void whenFirstPainted(QWidget *widget, std::function<void()> then);
// Called with each name as it is marked (a start-up benchmark ends the program there).
void setStartupMarkListener(std::function<void(const char *name)> listener);
// With the marks on, marks "saved-<kind>" ("saved-task", "saved-habit", …) when the first
// write of that kind of record is announced on the container's event bus.
void markSavesOf(ServiceLocator &container);

} // namespace vevuvi
