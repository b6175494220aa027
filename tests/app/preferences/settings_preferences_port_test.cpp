/*
 * Checks that preferences written through the port reach a file on disk and come back with value
 * and kind intact. Writes go through one port and the results are read through another on the same
 * path, so a value kept only in the first object's memory cannot pass; the damaged entry is
 * planted with QSettings instead. Failures must surface as CacheException and leave no part of a
 * batch behind.
 */
#include "app/preferences/settings_preferences_port.h"

#include "core/errors/app_exception.h"
#include "core/theme/theme_preferences.h"
#include "support/file_modes.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

class SettingsPreferencesPortTest : public ::testing::Test {
protected:
    // No test creates the vevuvi folder itself, so the first write has to make it along with the
    // file.
    QString path() const { return dir.filePath(u"vevuvi/preferences.ini"_s); }

    QTemporaryDir dir;
};

TEST_F(SettingsPreferencesPortTest, Values_ComeBackWithTheirKindsFromANewInstance)
{
    // The integer 7, the double 7.0 and the text "7" can all end up as the same characters in a
    // text file, so this passes only if the kind is stored with the value.
    const ValueMap entries{
        {Value(u"int"_s), Value(qint64(7))},      {Value(u"double"_s), Value(7.0)},
        {Value(u"bool"_s), Value(true)},          {Value(u"text"_s), Value(u"midnightIndigo"_s)},
        {Value(u"number text"_s), Value(u"7"_s)}, {Value(u"list"_s), Value(ValueList{Value(qint64(1)), Value(u"a"_s)})},
    };
    SettingsPreferencesPort(path()).writeAll(entries);

    SettingsPreferencesPort reopened(path());
    for (const ValueMap::Entry &entry : entries) {
        SCOPED_TRACE(entry.key.toString().toStdString());
        EXPECT_EQ(reopened.read(entry.key.toString()), entry.value);
    }
    EXPECT_TRUE(reopened.read(u"missing"_s).isNull());
}

// The preferences name the account: with the usual umask 022 the file stays 0600 across
// rewrites and its folder is 0700, also when an earlier run left both open.
TEST_F(SettingsPreferencesPortTest, File_IsTheOwnersAlone_WhateverTheUmask)
{
    // Under umask 022 a plainly created file gets 0644 and a folder 0755, so the 0600 and 0700
    // below must be set by the port.
    testing::UmaskScope umask(022);
    SettingsPreferencesPort(path()).write(u"a"_s, Value(qint64(1)));
    EXPECT_EQ(testing::modeOf(path()), 0600);
    EXPECT_EQ(testing::modeOf(dir.filePath(u"vevuvi"_s)), 0700);

    // Opens the file to 0604 and the folder to 0705; the next write has to tighten both again.
    QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    QFile::setPermissions(dir.filePath(u"vevuvi"_s), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                         | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                         | QFileDevice::ExeOther);
    SettingsPreferencesPort reopened(path());
    reopened.write(u"b"_s, Value(qint64(2)));
    EXPECT_EQ(testing::modeOf(path()), 0600);
    EXPECT_EQ(testing::modeOf(dir.filePath(u"vevuvi"_s)), 0700);
    EXPECT_EQ(reopened.read(u"a"_s), Value(qint64(1)));
}

TEST_F(SettingsPreferencesPortTest, Remove_GoneAfterReopeningAndAMissingKeyIsNoError)
{
    SettingsPreferencesPort port(path());
    port.write(u"a"_s, Value(u"x"_s));
    port.write(u"b"_s, Value(u"y"_s));
    port.remove(u"a"_s);
    port.remove(u"never there"_s);
    SettingsPreferencesPort reopened(path());
    EXPECT_TRUE(reopened.read(u"a"_s).isNull());
    EXPECT_EQ(reopened.read(u"b"_s), Value(u"y"_s));
}

TEST_F(SettingsPreferencesPortTest, ValueThatCannotBeStored_ThrowsAndWritesNothingOfTheBatch)
{
    SettingsPreferencesPort port(path());
    // The storable entry comes first, so a port saving entries one at a time would leave "first"
    // behind.
    const ValueMap entries{
        {Value(u"first"_s), Value(u"fine"_s)},
        {Value(u"second"_s), Value::bytes(QByteArray("bytes have no JSON form"))},
    };
    EXPECT_THROW(port.writeAll(entries), CacheException);
    EXPECT_TRUE(SettingsPreferencesPort(path()).read(u"first"_s).isNull());
}

TEST_F(SettingsPreferencesPortTest, DamagedStoredValue_ThrowsCacheException)
{
    {
        // The inner block destroys the QSettings object, which flushes the entry to disk before
        // the port opens the file.
        QSettings settings(path(), QSettings::IniFormat);
        settings.setValue(u"selected_theme_mode"_s, u"{not json"_s);
    }
    SettingsPreferencesPort port(path());
    EXPECT_THROW(port.read(u"selected_theme_mode"_s), CacheException);
}

TEST_F(SettingsPreferencesPortTest, ThemeChoice_KeptAcrossRuns)
{
    ThemePreferences(std::make_shared<SettingsPreferencesPort>(path())).writeDarkPalette(AppPalette::roseSage);
    ThemePreferences(std::make_shared<SettingsPreferencesPort>(path())).writeThemeMode(ThemeMode::dark);
    const ThemePreferencesData read = ThemePreferences(std::make_shared<SettingsPreferencesPort>(path())).read();
    EXPECT_EQ(read.mode, ThemeMode::dark);
    EXPECT_EQ(read.darkPalette, AppPalette::roseSage);
    // The light palette was never written, so this is the default.
    EXPECT_EQ(read.lightPalette, AppPalette::vevuviTeal);
}

} // namespace
} // namespace vevuvi
