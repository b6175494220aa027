// The widgets' device settings: which provider paths are kept, and the section switches.
#include "features/home_widgets/data/home_widget_device_settings.h"

#include "core/errors/core_error.h"
#include "support/store_scope_fixture.h"
#include "support/wait_for.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

class HomeWidgetDeviceSettingsTest : public testing::StoreScopeFixture {
protected:
    // Member initialisers run before this body, so settings is built on database first and
    // initialize() follows; reading or writing settings belongs after both.
    HomeWidgetDeviceSettingsTest() { initialize(); }

    QString makeFile(const QString &name, QFile::Permissions permissions)
    {
        const QString path = files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        file.setPermissions(permissions);
        return path;
    }

    QTemporaryDir files;
    HomeWidgetDeviceSettings settings{database};
};

TEST_F(HomeWidgetDeviceSettingsTest, OnlyAnAbsolutePathOfAnExecutableFileIsKept)
{
    const QString program = makeFile(u"provider"_s, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString plain = makeFile(u"notes.txt"_s, QFile::ReadOwner | QFile::WriteOwner);
    const struct {
        const char *name;
        QString path;
        bool kept;
    } cases[] = {
        {"an executable", program, true},
        {"a relative path", u"provider"_s, false},
        {"a folder", files.path(), false},
        {"not executable", plain, false},
        {"missing", files.filePath(u"gone"_s), false},
    };
    for (const auto &c : cases) {
        // The check and the setter must agree: a path with a problem also makes the setter throw,
        // and nothing is kept. A folder usually carries execute permission too, so that bit alone
        // can't decide.
        EXPECT_EQ(!HomeWidgetDeviceSettings::providerPathProblem(c.path).has_value(), c.kept) << c.name;
        if (!c.kept)
            EXPECT_THROW(testing::waitFor(settings.setProviderPath(c.path)), ArgumentError) << c.name;
    }

    EXPECT_FALSE(settings.installedProvider().has_value());
    // Spaces around the path are trimmed before it is checked and kept; left in, the path wouldn't
    // begin with a slash.
    testing::waitFor(settings.setProviderPath(u"  "_s + program + u" "_s));
    EXPECT_EQ(settings.installedProvider(), program);
    // A provider removed after it was chosen is no longer installed.
    QFile::remove(program);
    // installedProvider() looks at the file again, so a path that was kept earlier can still give
    // no provider.
    EXPECT_FALSE(settings.installedProvider().has_value());
    // An empty path is accepted as the way to clear the setting, unlike the refused ones above.
    testing::waitFor(settings.setProviderPath(u""_s));
    EXPECT_TRUE(settings.providerPath().isEmpty());
}

TEST_F(HomeWidgetDeviceSettingsTest, TheSectionSwitchesAreOffUntilTurnedOn_AndSurviveARestart)
{
    EXPECT_FALSE(settings.showMedications());
    EXPECT_FALSE(settings.showCycle());
    testing::waitFor(settings.setShowCycle(true));
    restart();
    initialize();
    // A new object over the reopened store shows that the value was saved and not just held in
    // memory. Only one switch was turned on, so mixing up the two would show.
    HomeWidgetDeviceSettings reopened(database);
    EXPECT_TRUE(reopened.showCycle());
    EXPECT_FALSE(reopened.showMedications());
}

} // namespace
} // namespace vevuvi
