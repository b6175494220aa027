#pragma once

#include <QString>

#include <optional>

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

// The path a settings section opens, none for an unknown section.
std::optional<QString> settingsSectionPath(const QString &sectionId);

// The settings routes: the settings page (its sections open their paths), the backup page on
// the started cloud backup and file storage machines (closed with the page) and the calendar
// settings with the calendar sync action.
void registerSettingsPages(ServiceLocator &container, PageRegistry &registry);

// The settings page as the main shell's "settings" destination (part of registerSettingsPages).
void registerSettingsDestination(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
