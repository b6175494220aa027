// The home widgets in the running program: the configured container, a store and a data folder
// in temporary folders, a signed-in user, and a fake widget provider program.
#include "program_fixture.h"

#include "core/di/service_locator.h"
#include "core/shell_contracts/router_pages.h"
#include "features/feature_manager/domain/repositories/feature_repository.h"
#include "features/home_widgets/data/desktop_home_widget_bridge.h"
#include "features/home_widgets/data/home_widget_device_settings.h"
#include "features/home_widgets/domain/home_widget_snapshot.h"
#include "features/home_widgets/snapshot/home_widget_refresh_coordinator.h"
#include "features/home_widgets/ui/home_widget_gallery_page.h"
#include "features/notes/domain/repositories/note_repository.h"
#include "features/settings/ui/register_settings_pages.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "features/water/domain/water_repository.h"
#include "support/event_pump.h"
#include "support/wait_for.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;

// Runs the real coordinator and desktop bridge against a temporary data folder. The tests share
// one path: set a provider, activate the user, wait for that user's first snapshot, change
// something through a feature's repository, then poll the file for it. Features and switches are
// set before activation, and each test that activates the coordinator ends by deactivating it.
class HomeWidgetsInTheProgramTest : public testing::ProgramFixture {
protected:
    // The old value is kept and the new one set before the program starts, since the snapshot path
    // is formed from this folder.
    void SetUp() override
    {
        previousDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
        ProgramFixture::SetUp();
    }
    // The variable is put back after the program is down, so nothing it writes while closing goes
    // to the former folder.
    void TearDown() override
    {
        ProgramFixture::TearDown();
        qputenv("XDG_DATA_HOME", previousDataHome);
    }

    // The script appends its first argument to calls.txt beside it. QString's arg() fills in %1
    // and leaves the shell's $1 as it is, and the single quotes keep a folder name with spaces in
    // one piece.
    QString writeProvider()
    {
        const QString path = tools.filePath(u"provider.sh"_s);
        QFile script(path);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(u"#!/bin/sh\necho \"$1\" >> '%1'\n"_s.arg(tools.filePath(u"calls.txt"_s)).toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    // Gives an empty string while there is no file, so a contains() on it is simply false and can
    // be polled.
    QString snapshotText() const
    {
        QFile file(DesktopHomeWidgetBridge::snapshotPath(dataHome.path()));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    bool snapshotExists() const { return QFile::exists(DesktopHomeWidgetBridge::snapshotPath(dataHome.path())); }

    QTemporaryDir dataHome;
    QTemporaryDir tools;
    QByteArray previousDataHome;
};

TEST_F(HomeWidgetsInTheProgramTest, TheSettingsWidgetsRowOpensTheRealGallery)
{
    // The container is asked for the interfaces; a cast to the concrete class gives null if
    // something else is registered under them.
    EXPECT_NE(std::dynamic_pointer_cast<HomeWidgetRefreshCoordinator>(container.get<HomeWidgetCoordinator>()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<DesktopHomeWidgetBridge>(container.get<HomeWidgetPlatformBridge>()), nullptr);
    // The route comes from the settings' own lookup instead of being spelled out, so the row and
    // the page are tested together.
    const std::optional<QString> path = settingsSectionPath(u"widgets"_s);
    ASSERT_TRUE(path.has_value());
    QWidget *page = open(*path);
    EXPECT_NE(findIn<HomeWidgetGalleryPage>(page), nullptr);
    EXPECT_EQ(findIn<PlaceholderPage>(page), nullptr);
}

TEST_F(HomeWidgetsInTheProgramTest, TheFileFollowsASavedTask_IsEmptiedOnSignOut_AndGoneWithoutAProvider)
{
    const auto settings = container.get<HomeWidgetDeviceSettings>();
    testing::waitFor(settings->setProviderPath(writeProvider()));
    const auto widgets = container.get<HomeWidgetCoordinator>();
    testing::waitFor(widgets->activate(u"u1"_s));
    // The match relies on compact JSON, with no space after the colon. Waiting for the first
    // snapshot here means that the task's title can come only from a later write.
    ASSERT_TRUE(pumpUntil([&] { return snapshotText().contains(u"\"userId\":\"u1\""_s); }));

    TaskFields fields;
    fields.id = u"widget-task"_s;
    fields.title = u"خرید نان"_s;
    fields.createdAt = clock->now();
    fields.updatedAt = fields.createdAt;
    testing::waitFor(container.get<TaskRepository>()->createTask(Task(fields)));
    // Within a second of fake time.
    EXPECT_TRUE(pumpUntil([&] { return snapshotText().contains(u"خرید نان"_s); }, 50));
    const QString text = snapshotText();
    // Looks for the key with its opening brace, so it is a written section that is ruled out, not
    // the bare word.
    EXPECT_FALSE(text.contains(u"\"medications\":{"_s));
    EXPECT_FALSE(text.contains(u"\"cycle\":{"_s));

    testing::waitFor(widgets->deactivate());
    // Signing out replaces the content and keeps the file: the text must equal the empty document
    // exactly.
    EXPECT_EQ(snapshotText(), HomeWidgetSnapshot::emptyDocumentText());

    // An empty path stands for no provider. Activating again must then end with the file removed,
    // not merely emptied as above.
    testing::waitFor(settings->setProviderPath(QString()));
    testing::waitFor(widgets->activate(u"u1"_s));
    pump(20);
    EXPECT_FALSE(snapshotExists());
    testing::waitFor(widgets->deactivate());
}

TEST_F(HomeWidgetsInTheProgramTest, TheDaysOtherSectionsAreReadFromTheirFeatures_AndFollowAPinnedNote)
{
    const auto settings = container.get<HomeWidgetDeviceSettings>();
    testing::waitFor(settings->setProviderPath(writeProvider()));
    const auto widgets = container.get<HomeWidgetCoordinator>();
    testing::waitFor(widgets->activate(u"u1"_s));
    ASSERT_TRUE(pumpUntil([&] { return snapshotText().contains(u"\"userId\":\"u1\""_s); }));
    const QJsonObject sections =
        QJsonDocument::fromJson(snapshotText().toUtf8()).object().value(u"sections"_s).toObject();
    // A missing section yields an undefined value, which differs from true, so it fails the check
    // without a crash. The trace names the section that failed.
    for (const char16_t *section : {u"calendar", u"focus", u"goals", u"notes"}) {
        const QString name = QString::fromUtf16(section);
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(sections.value(name).toObject().value(u"dataReady"_s), QJsonValue(true));
    }

    NoteFields fields;
    fields.id = u"widget-note"_s;
    fields.title = u"فهرست خرید"_s;
    fields.content = u"شیر"_s;
    fields.isPinned = true;
    fields.createdAt = clock->now();
    fields.updatedAt = fields.createdAt;
    // The note is created after the first snapshot, so its title in the file shows that the
    // coordinator followed the change.
    container.get<NoteRepository>()->create(Note(fields));
    EXPECT_TRUE(pumpUntil([&] { return snapshotText().contains(u"فهرست خرید"_s); }, 50));
    // A pinned note gives its title to the widget while its content stays out of the file.
    EXPECT_FALSE(snapshotText().contains(u"شیر"_s));
    testing::waitFor(widgets->deactivate());
}

TEST_F(HomeWidgetsInTheProgramTest, SwitchedOnWaterAndWeightSectionsFollowALoggedDrink)
{
    // Both features are switched on before activation, so that the first snapshot is already made
    // with them.
    const auto features = container.get<FeatureRepository>();
    const QList<AppFeature> all = testing::waitFor(features->getFeatures());
    for (AppFeature feature : all) {
        if (feature.id == u"water"_s || feature.id == u"weight"_s) {
            feature.enabled = true;
            testing::waitFor(features->updateFeature(feature));
        }
    }
    const auto settings = container.get<HomeWidgetDeviceSettings>();
    testing::waitFor(settings->setProviderPath(writeProvider()));
    const auto widgets = container.get<HomeWidgetCoordinator>();
    testing::waitFor(widgets->activate(u"u1"_s));
    ASSERT_TRUE(pumpUntil([&] { return snapshotText().contains(u"\"userId\":\"u1\""_s); }));

    testing::waitFor(container.get<WaterRepository>()->saveIntake(WaterIntake{u"drink"_s, 250, clock->now()}));
    // A function and not a value, because the file is rewritten after the drink is saved and each
    // look must parse it again.
    const auto sections = [&] {
        return QJsonDocument::fromJson(snapshotText().toUtf8()).object().value(u"sections"_s).toObject();
    };
    // One drink of 250 has to give an amount of 250. The expected value is a double, as JSON
    // numbers are.
    EXPECT_TRUE(pumpUntil(
        [&] { return sections().value(u"water"_s).toObject().value(u"amountMl"_s) == QJsonValue(250.0); }, 50));
    EXPECT_EQ(sections().value(u"water"_s).toObject().value(u"dataReady"_s), QJsonValue(true));
    EXPECT_EQ(sections().value(u"weight"_s).toObject().value(u"dataReady"_s), QJsonValue(true));
    testing::waitFor(widgets->deactivate());
}

TEST_F(HomeWidgetsInTheProgramTest, TheMedicationsSectionIsWrittenOnlyWhileItsSwitchIsOn)
{
    const auto features = container.get<FeatureRepository>();
    const QList<AppFeature> all = testing::waitFor(features->getFeatures());
    for (AppFeature feature : all) {
        if (feature.id == u"medications"_s) {
            feature.enabled = true;
            testing::waitFor(features->updateFeature(feature));
        }
    }
    const auto settings = container.get<HomeWidgetDeviceSettings>();
    testing::waitFor(settings->setProviderPath(writeProvider()));
    // Two switches are needed: the feature itself, turned on above, and this device setting for
    // showing it in the widget.
    testing::waitFor(settings->setShowMedications(true));
    const auto widgets = container.get<HomeWidgetCoordinator>();
    testing::waitFor(widgets->activate(u"u1"_s));
    ASSERT_TRUE(pumpUntil([&] { return snapshotText().contains(u"\"userId\":\"u1\""_s); }));
    const QJsonObject sections =
        QJsonDocument::fromJson(snapshotText().toUtf8()).object().value(u"sections"_s).toObject();
    EXPECT_EQ(sections.value(u"medications"_s).toObject().value(u"dataReady"_s), QJsonValue(true));
    // No medication is stored in this test, so the section is present and ready with a total of
    // zero.
    EXPECT_EQ(sections.value(u"medications"_s).toObject().value(u"total"_s), QJsonValue(0));
    // The cycle section's own switch was not touched, and turning on medications must not bring it
    // along.
    EXPECT_FALSE(sections.contains(u"cycle"_s));
    testing::waitFor(widgets->deactivate());
}

} // namespace
} // namespace vevuvi
