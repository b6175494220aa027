// The widget snapshot's fitness and cycle sections in the running program: read from the
// features' own repositories, the cycle section only while its switch is on and never while
// the cycle tracker's lock is on.
#include "program_fixture.h"

#include "core/di/service_locator.h"
#include "features/cycle_tracker/domain/cycle_repository.h"
#include "features/feature_manager/domain/repositories/feature_repository.h"
#include "features/home_widgets/data/desktop_home_widget_bridge.h"
#include "features/home_widgets/data/home_widget_device_settings.h"
#include "features/home_widgets/domain/home_widget_coordinator.h"
#include "support/wait_for.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Points the data folder at a temporary one, starts the program and reads the snapshot file that
// the home widget coordinator writes there. Settings and features are changed through the
// container, a refresh is requested, and the file is polled until a section appears or goes.
class HomeWidgetHealthSectionsInTheProgramTest : public testing::ProgramFixture {
protected:
    // The variable is set before the base set-up, so that what the program builds there already
    // sees the temporary folder.
    void SetUp() override
    {
        previousHealthDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", healthDataHome.path().toUtf8());
        ProgramFixture::SetUp();
    }
    // The reverse order: the program goes down while the temporary folder is still its data home,
    // then the old value returns.
    void TearDown() override
    {
        ProgramFixture::TearDown();
        qputenv("XDG_DATA_HOME", previousHealthDataHome);
    }

    QString healthProvider()
    {
        const QString path = healthTools.filePath(u"provider.sh"_s);
        QFile script(path);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nexit 0\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    // Reads the file afresh at each call. A file that is absent or not yet valid JSON gives an
    // empty object, so the method can be polled before the first snapshot is written.
    QJsonObject healthSections() const
    {
        QFile file(DesktopHomeWidgetBridge::snapshotPath(healthDataHome.path()));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object().value(u"sections"_s).toObject();
    }
    // Features already on are left alone, and each update is waited for, so the switches are in
    // place on return. The loop variable is a copy because it is changed before being handed back.
    void switchOn(const QStringList &ids)
    {
        const auto features = container.get<FeatureRepository>();
        const QList<AppFeature> all = testing::waitFor(features->getFeatures());
        for (AppFeature feature : all) {
            if (ids.contains(feature.id) && !feature.enabled) {
                feature.enabled = true;
                testing::waitFor(features->updateFeature(feature));
            }
        }
    }

    QTemporaryDir healthDataHome;
    QTemporaryDir healthTools;
    QByteArray previousHealthDataHome;
};

TEST_F(HomeWidgetHealthSectionsInTheProgramTest, FitnessIsRead_CycleOnlyWhileShownAndUnlocked)
{
    switchOn({u"sports"_s, u"cycle"_s});
    const auto settings = container.get<HomeWidgetDeviceSettings>();
    testing::waitFor(settings->setProviderPath(healthProvider()));
    const auto widgets = container.get<HomeWidgetCoordinator>();
    testing::waitFor(widgets->activate(u"u1"_s));
    ASSERT_TRUE(pumpUntil([&] { return healthSections().contains(u"fitness"_s); }));
    const QJsonObject fitness = healthSections().value(u"fitness"_s).toObject();
    EXPECT_EQ(fitness.value(u"dataReady"_s), QJsonValue(true));
    EXPECT_EQ(fitness.value(u"hourlySteps"_s).toArray().size(), 24);
    // The cycle feature is on by now, but the widget's own switch for it is not, and that alone
    // must keep the section out.
    EXPECT_FALSE(healthSections().contains(u"cycle"_s));

    testing::waitFor(settings->setShowCycle(true));
    widgets->requestRefresh(true);
    ASSERT_TRUE(pumpUntil([&] { return healthSections().contains(u"cycle"_s); }));
    const QJsonObject cycle = healthSections().value(u"cycle"_s).toObject();
    EXPECT_EQ(cycle.value(u"dataReady"_s), QJsonValue(true));
    // The section is ready though no cycle was recorded: ready means read, not filled.
    EXPECT_EQ(cycle.value(u"hasCycle"_s), QJsonValue(false));

    const auto cycles = container.get<CycleRepository>();
    // Starts from the stored settings and changes one flag, so the other fields are saved back as
    // they were.
    CycleSettings::Fields locked = testing::waitFor(cycles->getSettings(u"u1"_s)).fields();
    locked.biometricLockEnabled = true;
    testing::waitFor(cycles->saveSettings(CycleSettings(locked)));
    widgets->requestRefresh(true);
    EXPECT_TRUE(pumpUntil([&] { return !healthSections().contains(u"cycle"_s); }));
    // A missing file would also have no cycle section. Finding fitness shows that the snapshot is
    // still there and lost just the one section.
    EXPECT_TRUE(healthSections().contains(u"fitness"_s));
    testing::waitFor(widgets->deactivate());
}

} // namespace
} // namespace vevuvi
