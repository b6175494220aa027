/*
 * Checks how planner templates are decoded, encoded, listed, deleted and created, down to the test
 * database. Some tests pass maps straight through TemplateModel to pin down its defaults and
 * rounding, while others go through the repository or the CreateTemplate use case. The last test
 * registers the feature in a service locator and shows that its use cases share one store.
 */
#include "core/di/service_locator.h"
#include "core/errors/app_exception.h"
#include "features/templates/data/datasources/template_local_data_source.h"
#include "features/templates/data/repositories/template_repository_impl.h"
#include "features/templates/domain/usecases/template_use_cases.h"
#include "features/templates/templates_feature.h"
#include "support/fake_uuid_service.h"
#include "support/persian_text.h"
#include "support/store_scope_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The 30-minute default duration is what makes three plain items add up to 90 minutes in the span
// test.
TemplateItem item(const QString &id, int order = 0, int dayOffset = 0, Duration duration = std::chrono::minutes(30))
{
    return TemplateItem(
        {.id = id, .title = u"Item "_s + id, .order = order, .dayOffset = dayOffset, .duration = duration});
}

// One date serves as both creation and update time, so a listing test sets a template's place with
// a single value.
PlannerTemplate plannerTemplate(const QString &id, bool builtIn, DateTime updated, QList<TemplateItem> items = {})
{
    return PlannerTemplate({.id = id,
                            .name = u"T "_s + id,
                            .items = std::move(items),
                            .isBuiltIn = builtIn,
                            .createdAt = updated,
                            .updatedAt = updated});
}

class TemplateStoreTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override
    {
        initialize();
        local = std::make_shared<VorrelTemplateLocalDataSource>(database);
        repository =
            std::make_shared<TemplateRepositoryImpl>(local, std::make_shared<DisabledTemplateRemoteDataSource>());
    }

    // Decodes a map directly, without a trip through the database.
    PlannerTemplate read(const ValueMap &map) { return TemplateModel::fromMap(map).toEntity(); }

    std::shared_ptr<VorrelTemplateLocalDataSource> local;
    std::shared_ptr<TemplateRepositoryImpl> repository;
};

TEST_F(TemplateStoreTest, Reading_IsLenientPerField)
{
    // The type text "TimeBlock" is not recognised and falls back to task, and 90.7 seconds is cut
    // to 90, not rounded to 91.
    ValueMap itemMap{
        {u"id"_s, u"i"_s}, {u"title"_s, u"Plan"_s}, {u"type"_s, u"TimeBlock"_s}, {u"durationSeconds"_s, 90.7}};
    const PlannerTemplate read =
        this->read(ValueMap{{u"id"_s, u"t"_s},
                            {u"name"_s, u"Week"_s},
                            {u"items"_s, Value::list({Value(u"text"_s), Value(itemMap),
                                                      Value(ValueMap{{u"id"_s, u"j"_s}, {u"title"_s, u"J"_s}})})}});
    EXPECT_EQ(read.category(), u"عمومی"_s);
    // The bare text among the items is skipped, and the two maps around it still load.
    ASSERT_EQ(read.items().size(), 2);
    EXPECT_EQ(read.items()[0].type(), TemplateItemType::task);
    EXPECT_EQ(read.items()[0].duration(), std::chrono::seconds(90));
    // An item without a stored duration gets 30 minutes, just as a template without a stored
    // revision gets 1.
    EXPECT_EQ(read.items()[1].duration(), std::chrono::minutes(30));
    EXPECT_EQ(read.revision(), 1);
    // The default category stands in for a missing key only; a stored empty text is kept as it is.
    EXPECT_EQ(this->read(ValueMap{{u"id"_s, u"t"_s}, {u"name"_s, u"W"_s}, {u"category"_s, u""_s}}).category(), u""_s);
}

TEST_F(TemplateStoreTest, Writing_KeepsAPositiveDurationAtLeastASecond)
{
    // Durations are stored in whole seconds. 500 ms would become 0 and is raised to 1, while 1500
    // ms is cut to 1.
    const PlannerTemplate stored = plannerTemplate(
        u"t"_s, false, DateTime::utc(2024, 3, 1),
        {item(u"a"_s, 0, 0, std::chrono::milliseconds(500)), item(u"b"_s, 1, 0, std::chrono::milliseconds(1500))});
    const ValueMap map = TemplateModel::fromEntity(stored).toMap();
    const ValueList items = map.value(u"items"_s).toList();
    EXPECT_EQ(items[0].toMap().value(u"durationSeconds"_s), Value(1));
    EXPECT_EQ(items[1].toMap().value(u"durationSeconds"_s), Value(1));
    EXPECT_EQ(read(map).items()[0].duration(), std::chrono::seconds(1));
}

TEST_F(TemplateStoreTest, SpanAndTotal_ComeFromTheItems)
{
    const PlannerTemplate spread = plannerTemplate(u"t"_s, false, DateTime::utc(2024, 3, 1),
                                                   {item(u"a"_s, 0, 0), item(u"b"_s, 1, 2), item(u"c"_s, 2, 6)});
    // The span is the largest day offset plus one, so 6 + 1 = 7 even though just three days hold
    // items.
    EXPECT_EQ(spread.spanInDays(), 7);
    EXPECT_EQ(spread.totalDuration(), std::chrono::minutes(90));
    // A template without items still spans one day, not zero.
    EXPECT_EQ(plannerTemplate(u"e"_s, false, DateTime::utc(2024, 3, 1)).spanInDays(), 1);
    // 1440 is 24 × 60, one past the last minute of a day, and the item's constructor refuses it.
    EXPECT_THROW(TemplateItem({.id = u"x"_s, .title = u"X"_s, .startMinute = 1440}), RangeError);
}

TEST_F(TemplateStoreTest, Listing_PutsBuiltInFirst_AndABuiltInCannotBeDeleted)
{
    // The built-in template has the oldest date and still comes first; the other two follow from
    // newest to oldest.
    repository->create(plannerTemplate(u"old"_s, true, DateTime::utc(2023, 3, 1)));
    repository->create(plannerTemplate(u"new"_s, false, DateTime::utc(2024, 3, 20)));
    repository->create(plannerTemplate(u"mid"_s, false, DateTime::utc(2024, 3, 10)));
    const QList<PlannerTemplate> listed = repository->getTemplates();
    ASSERT_EQ(listed.size(), 3);
    EXPECT_EQ(listed[0].id(), u"old"_s);
    EXPECT_EQ(listed[1].id(), u"new"_s);
    EXPECT_EQ(listed[2].id(), u"mid"_s);

    try {
        repository->deleteTemplate(u"old"_s);
        // Reached when nothing was thrown; an exception of another type leaves the try block and
        // fails the test as well.
        ADD_FAILURE() << "deleted";
    } catch (const ValidationException &error) {
        EXPECT_PERSIAN_EQ(error.message(), u"قالب داخلی قابل حذف نیست."_s);
    }
    EXPECT_TRUE(repository->getById(u"old"_s));
    // Deleting an id that does not exist is silent and changes nothing.
    repository->deleteTemplate(u"unknown"_s);
    // A record that no longer decodes can still be removed.
    database->put(u"vevuvi_planner_templates"_s, Value(u"broken"_s), Value(ValueMap{{u"id"_s, u"broken"_s}}));
    // One record that cannot be decoded makes the whole listing throw, unlike a bad entry inside a
    // template's items. Deleting therefore has to work without decoding, or the list could not be
    // recovered.
    EXPECT_THROW(repository->getTemplates(), ArgumentError);
    repository->deleteTemplate(u"broken"_s);
    EXPECT_EQ(repository->getTemplates().size(), 3);
    // The id decides the conflict; the newer date does not turn the create into an update.
    EXPECT_THROW(repository->create(plannerTemplate(u"new"_s, false, DateTime::utc(2024, 3, 21))), ConflictException);
}

TEST_F(TemplateStoreTest, CreateTemplate_RenumbersItems_AndRefusesAnEmptyOne)
{
    CreateTemplate create(repository, std::make_shared<testing::FakeUuidService>(), clock);
    // The incoming orders 5, 2 and 9 are replaced by 0, 1 and 2, so callers need not number their
    // items.
    const PlannerTemplate made = create.call(
        {.name = u" Week "_s, .category = u"  "_s, .items = {item(u"a"_s, 5), item(u"b"_s, 2), item(u"c"_s, 9)}});
    EXPECT_EQ(made.name(), u"Week"_s);
    // Creating turns a blank category into the default, whereas reading a stored empty one keeps
    // it.
    EXPECT_EQ(made.category(), u"عمومی"_s);
    EXPECT_EQ(made.items()[0].order(), 0);
    EXPECT_EQ(made.items()[1].order(), 1);
    EXPECT_EQ(made.items()[2].order(), 2);
    EXPECT_EQ(repository->getById(made.id())->items()[2].id(), u"c"_s);
    // Returns an empty text when nothing is refused, so a missing refusal shows up as a message
    // mismatch.
    const auto message = [&](CreateTemplateInput input) {
        try {
            create.call(std::move(input));
        } catch (const ValidationException &error) {
            return error.message();
        }
        return QString();
    };
    EXPECT_PERSIAN_EQ(message({.name = u" "_s, .items = {item(u"a"_s)}}), u"نام قالب الزامی است."_s);
    EXPECT_PERSIAN_EQ(message({.name = u"W"_s}), u"قالب باید حداقل یک مورد داشته باشد."_s);
}

TEST_F(TemplateStoreTest, Registration_OnceWithTheStoreAndThreeUseCases)
{
    ServiceLocator container;
    container.registerSingleton<AppDatabase>(database);
    container.registerSingleton<ClockService>(clock);
    container.registerSingleton<UuidService>(std::make_shared<testing::FakeUuidService>());
    registerTemplatesFeature(container);
    const int count = container.registrationCount();
    // A second registration must add nothing, which the unchanged count shows.
    registerTemplatesFeature(container);
    EXPECT_EQ(container.registrationCount(), count);
    // Two lookups give the same shared instance.
    EXPECT_EQ(container.get<GetTemplates>(), container.get<GetTemplates>());
    container.get<CreateTemplate>()->call({.name = u"W"_s, .items = {item(u"a"_s)}});
    // The template made through one use case is visible through another, so both stand on the same
    // store.
    EXPECT_EQ(container.get<GetTemplates>()->call().size(), 1);
    container.reset();
}

} // namespace
} // namespace vevuvi
