/*
 * Holds the texts of the guided tours and help topics as constants in memory and finds them by id
 * or by search. One builder function per feature tour assembles its steps, makeFeatureGuides() and
 * makeTopics() gather the results into ordered lists, and function-local statics keep those lists
 * from the first call on. The lookups return pointers into these statics, so the lists must not be
 * modified once built. A topic refers to its tour only by the tour's id string, so a tour id has
 * to be changed in both tables together.
 */
#include "core/guides/app_guide_registry.h"

#include "core/extensions/text_helpers.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Gives each tour built here version 1. Version and id are both part of the key under which
// AppGuideProgressStore keeps a tour's progress, so changing either one means the old entry is no
// longer found and the tour reads as neverShown again. A tour that needs another version needs a
// way to pass it, as this helper takes none.
AppGuideDefinition guide(QString id, QString title, QList<AppGuideStep> steps)
{
    return AppGuideDefinition{std::move(id), 1, std::move(title), std::move(steps)};
}

// The parameters are not in field order: the body comes last here but is the third field of
// AppGuideTopic, so the initialiser below puts it back in place. `guideId` and `route` have the
// same type, so a swapped pair still compiles; the tour id goes first, then the route.
AppGuideTopic topic(QString id, QString title, std::optional<QString> guideId, std::optional<QString> route,
                    QStringList keywords, QString body)
{
    return AppGuideTopic{std::move(id),       std::move(title),   std::move(body),
                         std::move(keywords), std::move(guideId), std::move(route)};
}

// Each step is filled by position as anchor id, title, body. All three are QString, so a wrong
// order compiles and only shows on screen. The anchors start with "today." although the tour's id
// is "today_daily": anchor ids and tour ids are separate names, and neither is derived from the
// other.
AppGuideDefinition todayDailyGuide()
{
    return guide(
        u"today_daily"_s, u"راهنمای امروز"_s,
        {
            {u"today.actions"_s, u"کارها و عادت‌های امروز"_s,
             u"چیزهایی که امروز باید به آن‌ها رسیدگی کنی اینجا جمع می‌شوند؛ بدون اینکه لازم باشد بین چند صفحه جابه‌جا شوی."_s},
            {u"today.schedule"_s, u"برنامه زمانی امروز"_s,
             u"کارها و رویدادهای زمان‌دار را در مسیر روز می‌بینی و می‌توانی مستقیماً سراغ مورد مرتبط بروی."_s},
            {u"today.capabilities"_s, u"خلاصه بخش‌های زندگی"_s,
             u"قابلیت‌هایی که برای «امروز» فعال کرده‌ای، مثل آب، وزن، سفر یا کتاب، خلاصه‌شان را اینجا نشان می‌دهند."_s},
        });
}

// Tasks and habits appear here as single steps and also have full tours of their own. Progress is
// kept per tour id, so finishing "program_workspace" leaves the state of "tasks" and "habits"
// untouched.
AppGuideDefinition programWorkspaceGuide()
{
    return guide(
        u"program_workspace"_s, u"راهنمای برنامه"_s,
        {
            {u"program.schedule"_s, u"زمان‌بندی"_s,
             u"نمای تقویم و برنامه زمانی برای دیدن کارها، عادت‌ها و رویدادهای دارای تاریخ یا ساعت است."_s},
            {u"program.tasks"_s, u"کارها"_s,
             u"کارهای امروز، روزهای بعد و کارهای بدون زمان را از این فضای کاری مدیریت می‌کنی."_s},
            {u"program.habits"_s, u"عادت‌ها"_s,
             u"برنامه عادت‌ها، ثبت انجام و مرور وضعیت روزها از این بخش انجام می‌شود."_s},
        });
}

// The one tour with a single step. Its anchor "main.quick_add" is also used by the third step of
// mainTour(), so a renamed anchor has to be changed in both. The body names three groups of the
// button's menu, and topic.quick_add repeats those names; keep the wording in line.
AppGuideDefinition quickAddGuide()
{
    return guide(
        u"quick_add"_s, u"راهنمای افزودن سریع"_s,
        {
            {u"main.quick_add"_s, u"افزودن سریع"_s,
             u"این دکمه نقطه شروع ساختن و ثبت سریع است؛ کار و عادت در «ساختن»، ثبت‌های پرتکرار در «ثبت سریع» و گزینه‌های دیگر در «بیشتر» قرار می‌گیرند."_s},
        });
}

// The steps go from choosing a view, through narrowing it with filters, to acting on the tasks
// that remain. topic.tasks pairs this tour with "/tasks", the page to open before it is replayed.
AppGuideDefinition tasksGuide()
{
    return guide(
        u"tasks"_s, u"راهنمای کارها"_s,
        {
            {u"tasks.views"_s, u"نمای کارها"_s,
             u"از اینجا بین نماهای کارها جابه‌جا شو تا کارهای امروز، روزهای بعد یا کارهای بدون زمان را ببینی."_s},
            {u"tasks.filters"_s, u"فیلترها"_s,
             u"با فیلترها فهرست را بر اساس وضعیت یا اولویت کوتاه‌تر کن تا زودتر به کار مورد نظرت برسی."_s},
            {u"tasks.list"_s, u"مدیریت خود کارها"_s,
             u"کارها در این فهرست نمایش داده می‌شوند. روی هر کار بزن تا جزئیاتش را ببینی یا آن را انجام‌شده علامت بزنی."_s},
        });
}

// The second step counts habits done and left "in the selected range", which is the choice the
// first step explains, so these two have to stay in this order.
AppGuideDefinition habitsGuide()
{
    return guide(
        u"habits"_s, u"راهنمای عادت‌ها"_s,
        {
            {u"habits.views"_s, u"امروز، روزها و همه"_s,
             u"از اینجا بین عادت‌های امروز، مرور روزهای دیگر و فهرست همه عادت‌ها جابه‌جا شو."_s},
            {u"habits.context"_s, u"وضعیت همین بازه"_s,
             u"اینجا می‌بینی در بازه انتخاب‌شده چند عادت انجام شده و چندتا هنوز مانده است."_s},
            {u"habits.progress"_s, u"روند کوتاه‌مدت"_s,
             u"پایبندی چند روز اخیر تو به عادت‌ها اینجا در یک نگاه نمایش داده می‌شود."_s},
        });
}

// The timeline text speaks of the selected day, and the grid text tells how to select one. Moving
// the timeline ahead of the grid would refer to something not yet explained.
AppGuideDefinition calendarGuide()
{
    return guide(
        u"calendar"_s, u"راهنمای تقویم"_s,
        {
            {u"calendar.navigation"_s, u"ماه و تقویم"_s,
             u"با این دکمه‌ها بین ماه‌ها جابه‌جا شو و تقویم شمسی یا میلادی را انتخاب کن."_s},
            {u"calendar.grid"_s, u"نمای ماه"_s,
             u"روزهای ماه با نشانه کارها و رویدادهایشان اینجا دیده می‌شوند؛ روی هر روز بزن تا انتخاب شود."_s},
            {u"calendar.timeline"_s, u"جزئیات روز انتخاب‌شده"_s,
             u"کارها و رویدادهای روز انتخاب‌شده به ترتیب ساعت اینجا فهرست می‌شوند."_s},
        });
}

// Presets set the round and break lengths in one go, and the settings step covers the same values
// by hand. Starting the session comes last, after both ways of setting it up.
AppGuideDefinition focusGuide()
{
    return guide(
        u"focus"_s, u"راهنمای تمرکز"_s,
        {
            {u"focus.presets"_s, u"الگوهای سریع"_s,
             u"یکی از الگوهای آماده را انتخاب کن تا طول راندها و استراحت‌ها یک‌باره تنظیم شود."_s},
            {u"focus.settings"_s, u"راند و استراحت"_s,
             u"طول هر راند، استراحت میان راندها و تعداد راندها را اینجا دستی تنظیم کن."_s},
            {u"focus.start"_s, u"شروع جلسه"_s,
             u"وقتی آماده بودی، جلسه تمرکز را از اینجا شروع کن. در صورت نیاز می‌توانی آن را به یک کار وصل کنی."_s},
        });
}

// The scope step decides which goals the list shows, so it comes before the step about the list.
AppGuideDefinition goalsGuide()
{
    return guide(
        u"goals"_s, u"راهنمای هدف‌ها"_s,
        {
            {u"goals.scope"_s, u"فضای هدف‌ها"_s,
             u"از اینجا انتخاب کن کدام دسته از هدف‌ها در فهرست نمایش داده شوند."_s},
            {u"goals.list"_s, u"وضعیت مسیرها"_s,
             u"هر هدف با پیشرفت و وضعیت فعلی‌اش اینجا دیده می‌شود؛ برای دیدن جزئیات روی آن بزن."_s},
            {u"goals.create"_s, u"هدف جدید"_s, u"برای ساختن یک مسیر بلندمدت تازه از این دکمه شروع کن."_s},
        });
}

// The trends text says "in this range" and relies on the period step just before it to say which
// range that is.
AppGuideDefinition analyticsGuide()
{
    return guide(
        u"analytics"_s, u"راهنمای روند"_s,
        {
            {u"analytics.period"_s, u"بازه زمانی"_s,
             u"بازه‌ای را که می‌خواهی بررسی کنی، مثل یک هفته یا یک ماه، اینجا انتخاب کن."_s},
            {u"analytics.trends"_s, u"تغییرات اصلی"_s,
             u"مهم‌ترین تغییرات داده‌هایی که در این بازه ثبت کرده‌ای اینجا خلاصه می‌شوند."_s},
            {u"analytics.patterns"_s, u"الگوها و ارتباط‌ها"_s,
             u"الگوهای تکرارشونده و ارتباط میان بخش‌های مختلف زندگی‌ات اینجا نمایش داده می‌شوند."_s},
        });
}

// Step texts are not searched: searchTopics() looks at topics alone. A word that should lead a
// user to this tour has to be in the title, body or keywords of topic.notes.
AppGuideDefinition notesGuide()
{
    return guide(
        u"notes"_s, u"راهنمای یادداشت‌ها"_s,
        {
            {u"notes.search"_s, u"پیدا کردن یادداشت"_s,
             u"چند کلمه بنویس تا یادداشت‌های مرتبط فوراً پیدا شوند."_s},
            {u"notes.list"_s, u"فهرست و پیش‌نمایش"_s,
             u"یادداشت‌ها اینجا فهرست می‌شوند؛ روی هرکدام بزن تا متن کاملش را ببینی."_s},
            {u"notes.create"_s, u"یادداشت جدید"_s, u"برای ثبت یک ایده یا متن کوتاه تازه از این دکمه استفاده کن."_s},
        });
}

// The texts speak of enabled capabilities and broad areas, not of particular modules. The last
// step says that only modules active in the account are shown, so naming one as present would be
// wrong for a user who has it turned off.
AppGuideDefinition lifeGuide()
{
    return guide(
        u"life"_s, u"راهنمای زندگی"_s,
        {
            {u"life.overview"_s, u"نمای کلی زندگی"_s,
             u"تعداد قابلیت‌های فعال در حوزه‌های سلامت، رشد و مدیریت شخصی را یکجا می‌بینی و از همین‌جا می‌توانی قابلیت‌ها را مدیریت کنی."_s},
            {u"life.pinned"_s, u"دسترسی‌های نزدیک"_s,
             u"قابلیت‌هایی که بیشتر استفاده می‌کنی می‌توانند نزدیک بالای صفحه قرار بگیرند تا بدون گشتن بین بخش‌ها سریع‌تر باز شوند."_s},
            {u"life.domains"_s, u"حوزه‌های زندگی"_s,
             u"هر قابلیت در حوزه مناسب خودش قرار می‌گیرد. فقط ماژول‌هایی را می‌بینی که در حساب تو فعال هستند."_s},
        });
}

// "wellness" and "topic.wellness" look alike, but the link between them is the topic's guideId
// field, not the shared name. topic.today, for example, points at "today_daily".
AppGuideDefinition wellnessGuide()
{
    return guide(
        u"wellness"_s, u"راهنمای سلامت"_s,
        {
            {u"wellness.overview"_s, u"نمای کلی سلامت"_s,
             u"خلاصه‌ای از بخش‌های سلامتی که فعال کرده‌ای اینجا کنار هم نمایش داده می‌شود."_s},
            {u"wellness.metrics"_s, u"شاخص‌های ثبت‌شده"_s,
             u"آخرین مقدار هر شاخصی که ثبت کرده‌ای اینجاست؛ برای دیدن جزئیات روی آن بزن."_s},
            {u"wellness.insights"_s, u"الگوها"_s,
             u"الگوهایی که در داده‌های سلامت تو دیده می‌شوند اینجا کوتاه توضیح داده می‌شوند."_s},
        });
}

// "water.quick_add" is an anchor, unrelated to the tour id "quick_add" and the anchor
// "main.quick_add". Ids are compared as whole strings, so guideById(u"quick_add") gives
// quickAddGuide() and not this tour. The prefix likewise keeps "water.history" apart from
// "weight.history" and "fitness.history".
AppGuideDefinition waterGuide()
{
    return guide(
        u"water"_s, u"راهنمای آب"_s,
        {
            {u"water.overview"_s, u"وضعیت امروز"_s,
             u"مقدار آبی که امروز نوشیده‌ای و فاصله‌اش تا هدف روزانه اینجا دیده می‌شود."_s},
            {u"water.quick_add"_s, u"ثبت سریع آب"_s,
             u"با این دکمه‌ها مقدار آب نوشیده‌شده را با یک لمس ثبت کن."_s},
            {u"water.history"_s, u"سابقه"_s,
             u"مصرف روزهای گذشته اینجا فهرست می‌شود تا تغییراتش را مرور کنی."_s},
        });
}

// The advice to follow the general direction and not one day's swing is also in the body of
// topic.weight, so a change of wording belongs in both.
AppGuideDefinition weightGuide()
{
    return guide(u"weight"_s, u"راهنمای وزن"_s,
                 {
                     {u"weight.trend"_s, u"روند وزن"_s,
                      u"نمودار تغییرات وزن در طول زمان اینجاست؛ به جهت کلی آن نگاه کن، نه نوسان یک روز."_s},
                     {u"weight.add"_s, u"ثبت وزن"_s, u"وزن امروز را از اینجا ثبت کن."_s},
                     {u"weight.history"_s, u"تاریخچه و آمار"_s,
                      u"ثبت‌های قبلی و آمار کلی وزن اینجا فهرست می‌شوند."_s},
                 });
}

AppGuideDefinition fitnessGuide()
{
    return guide(
        u"fitness"_s, u"راهنمای فعالیت بدنی"_s,
        {
            {u"fitness.overview"_s, u"خلاصه فعالیت"_s,
             u"قدم‌ها، زمان تمرین و فعالیت‌های امروز اینجا خلاصه می‌شوند."_s},
            {u"fitness.actions"_s, u"شروع و دسترسی‌ها"_s,
             u"از اینجا یک تمرین تازه شروع کن یا به برنامه‌های تمرینی و سابقه فعالیت‌ها برو."_s},
            {u"fitness.history"_s, u"فعالیت‌های اخیر"_s,
             u"آخرین فعالیت‌هایی که ثبت کرده‌ای اینجا فهرست می‌شوند."_s},
        });
}

// The word for calories is in the first step and among the keywords of topic.nutrition, but not in
// that topic's title or body. Without the keyword, searching for it would find no topic.
AppGuideDefinition nutritionGuide()
{
    return guide(
        u"nutrition"_s, u"راهنمای تغذیه"_s,
        {
            {u"nutrition.overview"_s, u"خلاصه روز"_s,
             u"کالری و مواد مغذی دریافتی امروز اینجا در یک نگاه دیده می‌شوند."_s},
            {u"nutrition.quick_add"_s, u"ثبت غذا"_s,
             u"غذایی را که خورده‌ای از اینجا جست‌وجو و ثبت کن."_s},
            {u"nutrition.meals"_s, u"وعده‌های روز"_s,
             u"غذاهای ثبت‌شده به تفکیک وعده اینجا فهرست می‌شوند."_s},
        });
}

// The anchor names need care: "medications.today" is the step about the medicines currently being
// taken, while today's doses, in order of time, belong to "medications.schedule". Creating,
// editing and stopping plans is the third step.
AppGuideDefinition medicationsGuide()
{
    return guide(
        u"medications"_s, u"راهنمای داروها"_s,
        {
            {u"medications.today"_s, u"داروهای فعال"_s,
             u"داروهایی که این روزها مصرف می‌کنی اینجا نمایش داده می‌شوند."_s},
            {u"medications.schedule"_s, u"برنامه امروز"_s,
             u"نوبت‌های امروز به ترتیب ساعت اینجاست؛ مصرف هر نوبت را از همین‌جا ثبت کن."_s},
            {u"medications.plans"_s, u"برنامه‌های دارویی"_s,
             u"برنامه‌های دارویی را از اینجا بساز، ویرایش کن یا متوقف کن."_s},
        });
}

// The forecast is called approximate here and in topic.cycle. Keep that qualifier in both texts,
// so that neither promises exact dates.
AppGuideDefinition cycleGuide()
{
    return guide(
        u"cycle"_s, u"راهنمای چرخه"_s,
        {
            {u"cycle.today"_s, u"وضعیت امروز"_s,
             u"روز فعلی چرخه و پیش‌بینی تقریبی روزهای بعد اینجا دیده می‌شود."_s},
            {u"cycle.quick_actions"_s, u"ثبت سریع"_s,
             u"شروع یا پایان پریود و علائم امروز را با این دکمه‌ها سریع ثبت کن."_s},
            {u"cycle.summary"_s, u"خلاصه ثبت روز"_s,
             u"آنچه برای امروز ثبت کرده‌ای اینجا خلاصه می‌شود."_s},
        });
}

// The permissions text is conditional ("if the operating system has not granted one"), so it also
// holds on a device where nothing is left to grant.
AppGuideDefinition alarmsGuide()
{
    return guide(
        u"alarms"_s, u"راهنمای آلارم‌ها"_s,
        {
            {u"alarms.next"_s, u"آلارم بعدی"_s,
             u"زمان نزدیک‌ترین آلارم فعال اینجا نمایش داده می‌شود."_s},
            {u"alarms.list"_s, u"آلارم‌ها"_s,
             u"همه آلارم‌ها اینجا فهرست می‌شوند؛ هرکدام را روشن یا خاموش کن یا برای ویرایش رویش بزن."_s},
            {u"alarms.permissions"_s, u"مجوزهای لازم"_s,
             u"اگر سیستم‌عامل مجوزی را نداده باشد اینجا می‌بینی و می‌توانی آن را بدهی تا آلارم‌ها به‌موقع به صدا درآیند."_s},
        });
}

// The first step describes the selected month, while the last describes the latest transactions
// without naming a month, so the two texts do not promise the same range.
AppGuideDefinition budgetGuide()
{
    return guide(
        u"budget"_s, u"راهنمای بودجه"_s,
        {
            {u"budget.month"_s, u"ماه مالی"_s,
             u"درآمد، هزینه و باقی‌مانده بودجه ماه انتخاب‌شده اینجا خلاصه می‌شود."_s},
            {u"budget.actions"_s, u"ثبت‌های سریع"_s,
             u"هزینه یا درآمد تازه را با این دکمه‌ها سریع ثبت کن."_s},
            {u"budget.recent"_s, u"تراکنش‌های اخیر"_s,
             u"آخرین تراکنش‌های ثبت‌شده اینجا فهرست می‌شوند؛ برای ویرایش روی هرکدام بزن."_s},
        });
}

AppGuideDefinition travelGuide()
{
    return guide(
        u"travel"_s, u"راهنمای سفر"_s,
        {
            {u"travel.search"_s, u"پیدا کردن سفر"_s, u"نام یا مقصد سفر را بنویس تا سفر مورد نظرت پیدا شود."_s},
            {u"travel.quick_access"_s, u"دسترسی سریع"_s,
             u"برنامه مسیر، رزروها، هزینه‌ها و چک‌لیست سفرت از اینجا در دسترس‌اند."_s},
            {u"travel.trips"_s, u"فهرست سفرها"_s,
             u"سفرهای پیش رو و گذشته اینجا فهرست می‌شوند؛ برای دیدن جزئیات روی هرکدام بزن."_s},
        });
}

AppGuideDefinition educationGuide()
{
    return guide(
        u"education"_s, u"راهنمای تحصیل"_s,
        {
            {u"education.overview"_s, u"قدم بعدی"_s,
             u"قدم بعدی مسیر تحصیلی‌ات، مثل درس یا آزمون نزدیک، اینجا نمایش داده می‌شود."_s},
            {u"education.quick_actions"_s, u"ثبت سریع"_s, u"جلسه مطالعه یا نتیجه یک آزمون را از اینجا سریع ثبت کن."_s},
            {u"education.courses"_s, u"درس‌ها و مسیرها"_s,
             u"درس‌ها و مسیرهای تحصیلی‌ات اینجا فهرست می‌شوند؛ برای دیدن جزئیات روی هرکدام بزن."_s},
        });
}

AppGuideDefinition booksGuide()
{
    return guide(
        u"books"_s, u"راهنمای کتاب‌ها"_s,
        {
            {u"books.overview"_s, u"ادامه مطالعه"_s,
             u"کتابی که در حال خواندنش هستی اینجاست تا مطالعه را از همان صفحه ادامه دهی."_s},
            {u"books.toolbar"_s, u"مرتب‌کردن کتابخانه"_s,
             u"کتاب‌ها را از اینجا بر اساس وضعیت مرتب یا فیلتر کن."_s},
            {u"books.library"_s, u"کتابخانه"_s,
             u"همه کتاب‌هایت اینجا فهرست می‌شوند؛ برای دیدن پیشرفت و یادداشت‌ها روی هرکدام بزن."_s},
        });
}

// One guide per feature, in the order they are listed.
QList<AppGuideDefinition> makeFeatureGuides()
{
    // guideById() walks this list, so a tour whose builder is not called here cannot be found by
    // id. makeTopics() lists the matching topics in the same order, so a new tour normally needs
    // an entry in both places.
    return {
        todayDailyGuide(),  programWorkspaceGuide(),
        quickAddGuide(),    tasksGuide(),
        habitsGuide(),      calendarGuide(),
        focusGuide(),       goalsGuide(),
        analyticsGuide(),   notesGuide(),
        lifeGuide(),        wellnessGuide(),
        waterGuide(),       weightGuide(),
        fitnessGuide(),     nutritionGuide(),
        medicationsGuide(), cycleGuide(),
        alarmsGuide(),      budgetGuide(),
        travelGuide(),      educationGuide(),
        booksGuide(),
    };
}

// There is one topic for each feature tour, plus topic.settings at the end: 23 + 1 = 24. The main
// tour has no topic, so a search never leads to it.
QList<AppGuideTopic> makeTopics()
{
    // Serves for both optional arguments of topic(), so its position gives the meaning. As the
    // fourth argument it means no page to open first, as in topic.today, topic.program,
    // topic.quick_add and topic.life. topic.settings passes it twice, having neither a tour nor a
    // route.
    const std::optional<QString> none;
    // Keywords carry spellings and synonyms that the body lacks. In topic.travel the body joins
    // the two halves of "checklist" with a non-joiner and the keyword has a space; after
    // stripping, the body holds one word and the keyword two, so both ways of typing it match. In
    // topic.notes the keyword for "search" is spelled with one letter less than in the body, a
    // difference that stripping non-joiners does not remove.
    return {
        topic(
            u"topic.today"_s, u"امروز"_s, u"today_daily"_s, none,
            {u"داشبورد"_s, u"روز"_s, u"کارهای امروز"_s, u"today"_s},
            u"نمای روزانه تارنل است؛ کارها، برنامه زمانی، عادت‌ها و خلاصه قابلیت‌های فعال را بدون جابه‌جایی بین چند صفحه کنار هم می‌بینی."_s),
        topic(
            u"topic.program"_s, u"برنامه"_s, u"program_workspace"_s, none,
            {u"زمان‌بندی"_s, u"کار"_s, u"عادت"_s, u"تقویم"_s},
            u"فضای برنامه‌ریزی شامل زمان‌بندی، کارها و عادت‌هاست. از همین بخش می‌توانی بین این سه فضای کاری جابه‌جا شوی."_s),
        topic(
            u"topic.quick_add"_s, u"افزودن سریع"_s, u"quick_add"_s, none,
            {u"افزودن"_s, u"ساختن"_s, u"ثبت سریع"_s, u"پلاس"_s, u"plus"_s},
            u"میانبر اصلی برای ساخت و ثبت است. «ساختن»، «ثبت سریع» و «بیشتر» کمک می‌کنند بدون گشتن بین صفحه‌ها کار را شروع کنی."_s),
        topic(
            u"topic.tasks"_s, u"کارها"_s, u"tasks"_s, u"/tasks"_s,
            {u"کار"_s, u"بدون زمان"_s, u"تسک"_s, u"فیلتر"_s, u"امروز"_s},
            u"کارهای امروز، روزهای بعد و کارهای بدون زمان را مدیریت کن؛ فیلترها و نماهای مختلف برای فهرست‌های بزرگ‌تر در دسترس‌اند."_s),
        topic(
            u"topic.habits"_s, u"عادت‌ها"_s, u"habits"_s, u"/habits"_s,
            {u"عادت"_s, u"پایبندی"_s, u"روز"_s, u"هفته"_s},
            u"عادت‌های برنامه‌ریزی‌شده را برای امروز ثبت کن، روزهای دیگر را مرور کن و وضعیت کلی عادت‌ها را مدیریت کن."_s),
        topic(
            u"topic.calendar"_s, u"تقویم"_s, u"calendar"_s, u"/calendar"_s,
            {u"تقویم"_s, u"شمسی"_s, u"میلادی"_s, u"ماه"_s, u"روز"_s},
            u"تقویم ماهانه و جزئیات هر روز را یکجا ببین؛ تقویم شمسی و میلادی و جابه‌جایی بین ماه‌ها در همین صفحه قرار دارند."_s),
        topic(
            u"topic.focus"_s, u"تمرکز"_s, u"focus"_s, u"/focus"_s, {u"تمرکز"_s, u"پومودورو"_s, u"راند"_s, u"استراحت"_s},
            u"جلسه تمرکز را با الگوی آماده یا تنظیم دستی راندها و استراحت‌ها بساز و در صورت نیاز آن را به یک کار یا منبع متصل کن."_s),
        topic(
            u"topic.goals"_s, u"هدف‌ها"_s, u"goals"_s, u"/goals"_s,
            {u"هدف"_s, u"مسیر"_s, u"پیشرفت"_s, u"مایلستون"_s},
            u"مسیرهای بلندمدت را بر اساس وضعیتشان دنبال کن و در صورت نیاز کارها و عادت‌های مرتبط را به آن‌ها وصل کن."_s),
        topic(
            u"topic.analytics"_s, u"روند"_s, u"analytics"_s, u"/analytics"_s,
            {u"تحلیل"_s, u"نمودار"_s, u"الگو"_s, u"گزارش"_s, u"analytics"_s},
            u"برای دیدن تغییرات، الگوها، گزارش‌ها و ارتباط میان داده‌هایی است که در طول زمان ثبت کرده‌ای."_s),
        topic(
            u"topic.notes"_s, u"یادداشت‌ها"_s, u"notes"_s, u"/notes"_s,
            {u"یادداشت"_s, u"نوت"_s, u"جستجو"_s, u"متن"_s},
            u"ایده‌ها و متن‌های کوتاه را ثبت کن، بین آن‌ها جست‌وجو کن و روی نمایشگر بزرگ فهرست و پیش‌نمایش را کنار هم ببین."_s),
        topic(
            u"topic.life"_s, u"زندگی"_s, u"life"_s, none,
            {u"سلامت"_s, u"آب"_s, u"وزن"_s, u"بودجه"_s, u"سفر"_s, u"دارو"_s},
            u"خانه قابلیت‌های سلامت، رشد و مدیریت شخصی است. فقط بخش‌هایی که فعال هستند در ساختار مناسب خودشان نمایش داده می‌شوند."_s),
        topic(
            u"topic.wellness"_s, u"سلامت"_s, u"wellness"_s, u"/life/wellness"_s, {u"سلامت"_s, u"wellness"_s, u"شاخص"_s},
            u"نمای جمع‌بندی چند بخش سلامت و داده‌هایی که خودت ثبت کرده‌ای."_s),
        topic(u"topic.water"_s, u"آب"_s, u"water"_s, u"/life/water"_s, {u"آب"_s, u"هیدراته"_s, u"مصرف"_s},
              u"ثبت مصرف آب، هدف روزانه، یادآوری و مرور سابقه."_s),
        topic(u"topic.weight"_s, u"وزن"_s, u"weight"_s, u"/life/weight"_s, {u"وزن"_s, u"BMI"_s, u"ترازو"_s},
              u"ثبت وزن و مرور روند و تاریخچه؛ تمرکز روی روند است نه نوسان یک روز."_s),
        topic(
            u"topic.fitness"_s, u"فعالیت بدنی"_s, u"fitness"_s, u"/life/fitness"_s,
            {u"ورزش"_s, u"قدم"_s, u"پیاده‌روی"_s, u"تمرین"_s},
            u"ثبت فعالیت، قدم‌ها، تمرین‌ها و مرور سابقه فعالیت بدنی."_s),
        topic(u"topic.nutrition"_s, u"تغذیه"_s, u"nutrition"_s, u"/nutrition"_s,
              {u"غذا"_s, u"کالری"_s, u"وعده"_s, u"تغذیه"_s},
              u"ثبت غذاها و مرور خلاصه روز، وعده‌ها و روند ثبت‌شده."_s),
        topic(
            u"topic.medications"_s, u"داروها"_s, u"medications"_s, u"/life/medications"_s,
            {u"دارو"_s, u"قرص"_s, u"مصرف"_s, u"یادآوری"_s},
            u"مدیریت برنامه‌های دارویی، یادآوری‌ها و ثبت وضعیت نوبت‌ها."_s),
        topic(
            u"topic.cycle"_s, u"چرخه"_s, u"cycle"_s, u"/life/cycle"_s, {u"پریود"_s, u"چرخه"_s, u"قاعدگی"_s},
            u"ثبت اطلاعات چرخه، مرور روزها و مشاهده پیش‌بینی‌های تقریبی بر اساس داده‌های ثبت‌شده."_s),
        topic(
            u"topic.alarms"_s, u"آلارم‌ها"_s, u"alarms"_s, u"/alarms"_s, {u"آلارم"_s, u"زنگ"_s, u"بیدارباش"_s},
            u"ساخت و مدیریت آلارم‌ها و بررسی مجوزهای لازم سیستم‌عامل."_s),
        topic(
            u"topic.budget"_s, u"بودجه"_s, u"budget"_s, u"/life/budget"_s,
            {u"بودجه"_s, u"هزینه"_s, u"درآمد"_s, u"تراکنش"_s, u"خرج"_s},
            u"حساب‌ها، تراکنش‌ها، بودجه ماهانه، تعهدات و گزارش‌های مالی شخصی."_s),
        topic(
            u"topic.travel"_s, u"سفر"_s, u"travel"_s, u"/life/travel"_s,
            {u"سفر"_s, u"رزرو"_s, u"هزینه سفر"_s, u"چک لیست"_s},
            u"سفرها، برنامه مسیر، رزرو، هزینه، چک‌لیست و یادداشت‌ها را در یک فضای مشترک مدیریت کن."_s),
        topic(
            u"topic.education"_s, u"تحصیل"_s, u"education"_s, u"/life/education"_s,
            {u"تحصیل"_s, u"درس"_s, u"مطالعه"_s, u"آزمون"_s},
            u"درس‌ها، برنامه مطالعه، فعالیت‌ها و قدم بعدی مسیر تحصیلی."_s),
        topic(
            u"topic.books"_s, u"کتاب‌ها"_s, u"books"_s, u"/life/books"_s, {u"کتاب"_s, u"مطالعه"_s, u"خواندن"_s},
            u"کتابخانه، پیشرفت مطالعه، یادداشت‌ها و روند خواندن کتاب‌ها."_s),
        topic(
            u"topic.settings"_s, u"تنظیمات"_s, none, none,
            {u"تنظیمات"_s, u"راهنما"_s, u"آموزش"_s, u"settings"_s}, u"تنظیمات حساب، ظاهر، اعلان‌ها، قابلیت‌ها، داده‌ها و حریم خصوصی از اینجا مدیریت می‌شوند. راهنماها نیز همیشه از همین بخش قابل اجرای دوباره‌اند."_s),
    };
}

} // namespace

// The second step promises short explanations on first use, which is the subject of the feature
// tours. The tour's id "main_shell" is no prefix of its anchors; those start with "main.".
const AppGuideDefinition &AppGuideRegistry::mainTour()
{
    // Built on the first call and kept at one address, with initialisation that C++ makes
    // thread-safe. Callers that recognise the tour by address must keep the reference, since a
    // copied definition has another address.
    static const AppGuideDefinition tour = guide(
        u"main_shell"_s, u"آشنایی با تارنل"_s,
        {
            {u"main.today"_s, u"امروز"_s,
             u"کارها، برنامه روز و چیزهایی که همین امروز اهمیت دارند اینجا کنار هم قرار می‌گیرند."_s},
            {u"main.program"_s, u"برنامه"_s,
             u"زمان‌بندی، کارها و عادت‌ها را از این بخش مدیریت می‌کنی. جزئیات هرکدام را موقع اولین استفاده کوتاه توضیح می‌دهیم."_s},
            {u"main.quick_add"_s, u"افزودن سریع"_s,
             u"برای ساخت کار، عادت، یادداشت یا ثبت سریع موارد روزمره از این دکمه شروع کن."_s},
            {u"main.analytics"_s, u"روند"_s,
             u"تغییرات و الگوهای اطلاعاتی که ثبت کرده‌ای در طول زمان اینجا قابل مشاهده‌اند."_s},
            {u"main.life"_s, u"زندگی"_s,
             u"بخش‌های سلامت، رشد و مدیریت شخصی در اینجا قرار می‌گیرند و با قابلیت‌های فعال تو تغییر می‌کنند."_s},
        });
    return tour;
}

const QList<AppGuideDefinition> &AppGuideRegistry::featureGuides()
{
    // Const as well as static: a QList that is never modified does not reallocate, and const
    // iteration does not detach it, so pointers to its elements stay valid.
    static const QList<AppGuideDefinition> guides = makeFeatureGuides();
    return guides;
}

const QList<AppGuideTopic> &AppGuideRegistry::topics()
{
    static const QList<AppGuideTopic> all = makeTopics();
    return all;
}

// The match is exact and case-sensitive. With a duplicate id the first one wins: the main tour
// before the feature tours, then catalogue order. A feature tour with the id "main_shell" could
// therefore never be reached.
const AppGuideDefinition *AppGuideRegistry::guideById(const QString &id)
{
    if (id == mainTour().id)
        return &mainTour();
    // The loop variable has to be a reference, because its address is returned. A copy would be
    // gone when the function ends.
    for (const AppGuideDefinition &guide : featureGuides()) {
        if (guide.id == id)
            return &guide;
    }
    return nullptr;
}

// Takes the full id: "topic.water" finds the topic, "water" gives null because that is the id of
// its tour.
const AppGuideTopic *AppGuideRegistry::topicById(const QString &id)
{
    // By reference for the same reason as in guideById(): the returned address must be that of the
    // list element.
    for (const AppGuideTopic &topic : topics()) {
        if (topic.id == id)
            return &topic;
    }
    return nullptr;
}

QList<const AppGuideTopic *> AppGuideRegistry::searchTopics(const QString &query)
{
    // Non-joiners are spelling, not content: a query typed with or without them matches.
    const QString needle = withoutNonJoiners(query.trimmed().toLower());
    QList<const AppGuideTopic *> found;
    for (const AppGuideTopic &topic : topics()) {
        // Tested after trimming, so a query of blanks alone counts as empty and returns the whole
        // catalogue.
        if (needle.isEmpty()) {
            found.append(&topic);
            continue;
        }
        // Ids and routes are left out of the searched text, so typing "topic.water" finds nothing.
        QStringList parts{topic.title, topic.body};
        parts.append(topic.keywords);
        // The topic's text gets the same lower-casing and stripping as the query; doing it on one
        // side only would lose matches. " BMI " becomes "bmi" and finds topic.weight, whose
        // keyword "BMI" is lowered too. The needle is matched as one piece, not word by word, so
        // "plus today" finds nothing although each word is a keyword. The joining space keeps the
        // end of one part from fusing with the start of the next. The word for study is in two
        // topics and gives education, then books.
        if (withoutNonJoiners(parts.join(u' ').toLower()).contains(needle))
            found.append(&topic);
    }
    return found;
}

} // namespace vevuvi
