/*
 * Checks that the cubit turns a stored language code into one of two locales, and that the locale
 * constants resolve platform locales and layout directions. Each load test sets up the fake
 * storage, calls load and looks at the resulting state, often with the states recorded from the
 * changed signal, which run from loading to ready or failure. Test and cubit share the storage
 * object, so a test can change the code or the failure between two loads.
 */
#include "core/localization/locale_constants.h"
#include "core/localization/locale_cubit.h"

#include "support/fake_locale_storage.h"
#include "support/value_printer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {

// Stays outside the unnamed namespace, beside LocaleState, so that GoogleTest finds it by
// argument-dependent lookup when it prints a failed comparison.
void PrintTo(const LocaleState &state, std::ostream *os)
{
    *os << state.locale.name().toStdString() << ' ' << enumName(state.status).toStdString();
    if (state.errorMessage)
        *os << " \"" << state.errorMessage->toStdString() << '"';
}

namespace {

using testing::FakeLocaleStorage;

const QLocale persian = LocaleConstants::persianIran();
const QLocale english = LocaleConstants::englishUnitedStates();

class LocaleCubitTest : public ::testing::Test {
protected:
    LocaleCubitTest()
    {
        // Connected after the cubit is built, so the list starts empty and gains one copy of the
        // state per signal.
        QObject::connect(&cubit, &LocaleCubit::changed, [this] { emitted.push_back(cubit.state()); });
    }

    std::shared_ptr<FakeLocaleStorage> storage = std::make_shared<FakeLocaleStorage>();
    LocaleCubit cubit{storage};
    std::vector<LocaleState> emitted;
};

TEST_F(LocaleCubitTest, InitialState_IsPersianIran)
{
    EXPECT_EQ(cubit.state(), LocaleState::initial(persian));
    EXPECT_EQ(cubit.state().locale.name(), u"fa_IR"_s);
    EXPECT_EQ(storage->readCount, 0);
}

struct StoredCode {
    std::optional<QString> code;
    QLocale expected;
};

TEST_F(LocaleCubitTest, Load_StoredCode_ResolvesSupportedLocaleOrPersian)
{
    // Case, outer spaces, the separator and the region do not matter: " En_GB " gives English. An
    // unknown, blank or missing code gives Persian, and so does "-en", where nothing stands before
    // the separator.
    const StoredCode cases[] = {
        {u"en"_s, english},      {u"en-US"_s, english},   {u"en_us"_s, english}, {u"EN-us"_s, english},
        {u" En_GB "_s, english}, {u"fa"_s, persian},      {u"fa-IR"_s, persian}, {u"FA_ir"_s, persian},
        {u"de"_s, persian},      {u"de-DE"_s, persian},   {u""_s, persian},      {u"   "_s, persian},
        {u"-en"_s, persian},     {std::nullopt, persian},
    };
    // One cubit serves all rows, so emitted is cleared before each load; front() is then the
    // loading state of this load.
    for (const StoredCode &c : cases) {
        SCOPED_TRACE(c.code.value_or(u"<none>"_s).toStdString());
        storage->code = c.code;
        emitted.clear();
        cubit.load();
        EXPECT_EQ(cubit.state(), (LocaleState{c.expected, LocaleLoadStatus::ready, std::nullopt}));
        ASSERT_FALSE(emitted.empty());
        EXPECT_EQ(emitted.front().status, LocaleLoadStatus::loading);
        EXPECT_EQ(emitted.back(), cubit.state());
    }
}

TEST_F(LocaleCubitTest, Load_KeepsCurrentLocaleWhileLoading)
{
    storage->code = u"en-US"_s;
    cubit.load();
    // The cubit now holds English while the storage says Persian, so the loading state shows which
    // of the two it carries.
    storage->code = u"fa"_s;
    emitted.clear();
    cubit.load();
    ASSERT_EQ(emitted.size(), 2u);
    EXPECT_EQ(emitted[0], (LocaleState{english, LocaleLoadStatus::loading, std::nullopt}));
    EXPECT_EQ(emitted[1], (LocaleState{persian, LocaleLoadStatus::ready, std::nullopt}));
}

TEST_F(LocaleCubitTest, Load_FailingRead_GivesFallbackWithErrorText)
{
    // The first load puts the cubit on English, so the Persian result below comes from the
    // fallback and not from keeping the locale.
    storage->code = u"en"_s;
    cubit.load();
    storage->failure = u"box closed"_s;
    cubit.load();
    EXPECT_EQ(cubit.state(), (LocaleState{persian, LocaleLoadStatus::failure, u"StateError: box closed"_s}));

    // The next load recovers.
    storage->failure.reset();
    cubit.load();
    EXPECT_EQ(cubit.state(), (LocaleState{english, LocaleLoadStatus::ready, std::nullopt}));
}

TEST_F(LocaleCubitTest, Load_CalledAgainWhileReading_HasNoEffect)
{
    storage->code = u"en"_s;
    // Calls load again from inside the read. The inner call must return without a read or a signal
    // of its own, which leaves one read and two states.
    storage->duringRead = [this] { cubit.load(); };
    cubit.load();
    EXPECT_EQ(storage->readCount, 1);
    ASSERT_EQ(emitted.size(), 2u);
    EXPECT_EQ(cubit.state(), (LocaleState{english, LocaleLoadStatus::ready, std::nullopt}));
}

TEST(LocaleStateTest, Equality_ComparesLanguageCountryStatusAndMessage)
{
    const LocaleState ready{persian, LocaleLoadStatus::ready, std::nullopt};
    EXPECT_EQ(ready, (LocaleState{QLocale(u"fa_IR"_s), LocaleLoadStatus::ready, std::nullopt}));
    EXPECT_NE(ready,
              (LocaleState{QLocale(QLocale::Persian, QLocale::Afghanistan), LocaleLoadStatus::ready, std::nullopt}));
    EXPECT_NE(ready, (LocaleState{persian, LocaleLoadStatus::failure, std::nullopt}));
    EXPECT_NE(ready, (LocaleState{persian, LocaleLoadStatus::ready, u"x"_s}));
}

struct PlatformLocale {
    std::optional<QLocale> locale;
    QLocale expected;
};

TEST(LocaleConstantsTest, Resolve_PlatformLocale)
{
    // Persian of either country, or no locale, gives Persian, and the other languages here give
    // English. Stored codes differ: a stored "de" ends as Persian, a platform de_DE as English.
    const PlatformLocale cases[] = {
        {std::nullopt, persian},
        {QLocale(u"fa_AF"_s), persian},
        {QLocale(QLocale::Persian, QLocale::Iran), persian},
        {QLocale(u"en_GB"_s), english},
        {QLocale(u"de_DE"_s), english},
        {QLocale(u"ar_SA"_s), english},
        {QLocale::c(), english},
    };
    for (const PlatformLocale &c : cases) {
        SCOPED_TRACE(c.locale ? c.locale->name().toStdString() : "<none>");
        const QLocale resolved = LocaleConstants::resolve(c.locale);
        EXPECT_TRUE(LocaleConstants::sameLocale(resolved, c.expected)) << resolved.name().toStdString();
    }
}

TEST(LocaleConstantsTest, SupportedLocales_PersianFirst_AndPersianRunsRightToLeft)
{
    const QList<QLocale> &supported = LocaleConstants::supportedLocales();
    ASSERT_EQ(supported.size(), 2);
    EXPECT_EQ(supported[0].name(), u"fa_IR"_s);
    EXPECT_EQ(supported[1].name(), u"en_US"_s);
    EXPECT_EQ(LocaleConstants::defaultLanguageCode, u"fa");
    EXPECT_EQ(LocaleConstants::layoutDirection(supported[0]), Qt::RightToLeft);
    EXPECT_EQ(LocaleConstants::layoutDirection(supported[1]), Qt::LeftToRight);
}

} // namespace
} // namespace vevuvi
