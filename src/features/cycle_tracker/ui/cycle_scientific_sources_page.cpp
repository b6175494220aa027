/*
 * Builds a page that lists the studies and guidelines behind the cycle feature, grouped in
 * sections that open and close. The fixed tables here hold the section order and the explanatory
 * texts, while the sources themselves come from CycleEvidenceRegistry; the two are joined by
 * string ids. The constructor lays out an introduction, one closed view per section and a closing
 * note, and hands each view a factory that turns a source into a card. A view calls that factory
 * on its first opening and keeps the cards from then on. A card's button leads back to
 * openSource(), which passes the link to the opener given to the page and reports a failure in a
 * snack bar.
 */
#include "features/cycle_tracker/ui/cycle_scientific_sources_page.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/extensions/string_x.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// A free function because its result is an argument to the base class constructor, which runs
// before the page's own members exist.
CompactPageAppBar *sourcesAppBar()
{
    CompactPageAppBarOptions options;
    options.subtitle = u"تارنل از چه منابعی استفاده می‌کند؟"_s;
    options.icon = u"science_rounded"_s;
    return new CompactPageAppBar(u"منابع علمی پریود"_s, options);
}

// Takes the full style of the role as `context` resolves it and changes only the weight, so size
// and the other properties still follow the role. Wrapping is turned on because the titles can be
// longer than a narrow page.
AppText *sourcesBold(const QString &text, TypeRole role, const QWidget *context)
{
    auto *label = new AppText(text, role);
    AppTextStyle style = AppTextStyles::role(context, role);
    style.weight = 700;
    label->setTextStyle(style);
    label->setWordWrap(true);
    return label;
}

AppText *sourcesText(const QString &text, TypeRole role, bool muted)
{
    auto *label = new AppText(text, role);
    label->setMuted(muted);
    label->setWordWrap(true);
    return label;
}

// Used for the introduction and the sections. The cards of single sources sit inside such a card
// and are built separately with a smaller radius, 14 instead of 16.
AppCard *glassCard(QWidget *content)
{
    auto *card = new AppCard(content);
    card->setVariant(AppCardVariant::glass);
    card->setPadding(14);
    card->setRadius(16);
    return card;
}

// The two explanations on a source's card: what the app uses the source for, and what must not be
// concluded from it.
struct SourceTexts {
    QString use;
    QString limitation;
};

// Limitations shared by several entries of sourceTexts(): this one by four guidelines, the next by
// three product entries, the last by the two on emergency pills. The map copies these strings when
// it is first built, so that first call has to come after this file's globals are initialised.
const QString kClinicalLimit =
    u"این راهنماها برای مراقبت بالینی‌اند؛ تارنل فقط برنامه‌ای را که کاربر طبق پزشک/بروشور دارد ثبت می‌کند و دوز تجویز نمی‌کند."_s;
const QString kProductLimit =
    u"اطلاعات محصول سازنده است؛ کاربر باید رژیم واقعی بسته و توصیه پزشک/بروشور خودش را تأیید کند."_s;
const QString kShiftLimit =
    u"جهت و میزان جابه‌جایی بین افراد و زمان مصرف متفاوت است؛ تارنل offset ثابت اعمال نمی‌کند."_s;
// The fallback pair for an id without an entry in sourceTexts(). The general limitation also
// serves two entries that do have a use text of their own.
const QString kGeneralUse = u"برای محدودکردن ادعاهای عمومی و پشتیبانی از قواعد علمی همین بخش."_s;
const QString kGeneralLimit =
    u"این منبع تنها بخشی از شواهد است و به‌تنهایی برای ادعای قطعی درباره یک فرد کافی نیست."_s;

// Keyed by the source's id in the registry and built once, on the first call. A key that doesn't
// match its id exactly raises no error: the card then shows the general texts. When an id is added
// or renamed, this map and sections() have to change together.
const QHash<QString, SourceTexts> &sourceTexts()
{
    static const QHash<QString, SourceTexts> texts{
        {u"next-cycle-prediction-2022"_s,
         {u"ترکیب سابقه شخصی با اطلاعات جمعیتی و در نظر گرفتن احتمال ثبت‌نشدن بعضی پریودها."_s,
          u"داشتن یک پریود قبلی به معنی پیش‌بینی دقیق نیست؛ در Cold Start بازه عمداً وسیع می‌ماند."_s}},
        {u"calibrated-length-prediction-2021"_s,
         {u"نمایش پیش‌بینی همراه با عدم‌قطعیت، به‌جای یک تاریخ قطعی."_s,
          u"بازه‌ای که تارنل نمایش می‌دهد پیاده‌سازی خود تارنل است و عین عددهای مقاله نیست."_s}},
        {u"real-world-cycle-length-2019"_s,
         {u"در نظر گرفتن تنوع واقعی طول سیکل و پرهیز از فرض «۲۸ روز برای همه»."_s,
          u"داده اپ‌محور است و وابستگی صنعتی دارد؛ تنها منبع تصمیم نیست."_s}},
        {u"acog-cycle-length-reference"_s,
         {u"فقط برای یک بازه اولیه محافظه‌کارانه وقتی هنوز سابقه شخصی کافی نداریم."_s,
          u"این بازه توصیفی است، نه prediction interval شخصی."_s}},
        {u"intercourse-timing-ovulation-1995"_s,
         {u"تعریف زیستی پنجره باروری و تفاوت احتمال لقاح در روزهای نزدیک تخمک‌گذاری."_s,
          u"احتمال‌های گزارش‌شده در مطالعه، احتمال شخصی بارداری یک کاربر تارنل نیستند."_s}},
        {u"day-specific-fertile-window-2000"_s,
         {u"در نظر گرفتن جابه‌جایی پنجره باروری بین دوره‌های مختلف."_s,
          u"از این مطالعه نمی‌توان «روز امن» برای رابطه بدون روش پیشگیری استخراج کرد."_s}},
        {u"asrm-natural-fertility-2022"_s,
         {u"تعریف پنجره باروری، محدودیت روش تقویمی و نقش اختیاری LH و ترشحات."_s,
          u"راهنمای باروری طبیعی است و تارنل را به یک روش پیشگیری از بارداری تبدیل نمی‌کند."_s}},
        {u"asrm-luteal-phase-2021"_s,
         {u"جلوگیری از فرض ثابت ۱۴‌روزه برای فاز لوتئال و حفظ عدم‌قطعیت تخمک‌گذاری."_s,
          u"راهنمای اختلال فاز لوتئال است؛ تارنل از آن برای تشخیص بیماری استفاده نمی‌کند."_s}},
        {u"app-ovulation-accuracy-2018"_s,
         {u"جلوگیری از نمایش روز دقیق تخمک‌گذاری فقط از روی طول سیکل."_s,
          u"مطالعه وابستگی صنعتی دارد؛ در تارنل فقط برای نشان‌دادن محدودیت تقویم استفاده می‌شود."_s}},
        {u"acog-fertility-awareness"_s,
         {u"تفسیر محتاطانه BBT و ترشحات به‌عنوان داده کمکی، نه الزام ثبت روزانه."_s,
          kGeneralLimit}},
        {u"acog-ovulation-evaluation"_s,
         {u"تفسیر تست LH مثبت به‌عنوان نشانه نزدیک‌شدن تخمک‌گذاری، نه یک ساعت دقیق."_s,
          kGeneralLimit}},
        {u"cycle-mood-review-2012"_s,
         {u"جلوگیری از کلیشه «نزدیک پریود حتماً خلق بد می‌شود» و ضعیف نگه‌داشتن prior خلق."_s,
          u"نبود الگوی عمومی، احتمال وجود الگوی شخصی در بعضی افراد را رد نمی‌کند."_s}},
        {u"mood-vital-sign-cycles-2021"_s,
         {u"شناخت الگوهای جمعیتی بزرگ‌مقیاس بدون تبدیل آن‌ها به حقیقت شخصی هر کاربر."_s,
          u"داده self-tracking مشاهده‌ای است و رابطه علت‌ومعلولی یا prediction فردی ثابت نمی‌کند."_s}},
        {u"cycle-sleep-review-2023"_s,
         {u"در نظر گرفتن خواب به‌عنوان متغیری شخصی و جلوگیری از جریمه ثابت خواب براساس سیکل."_s,
          u"تغییر خواب در همه افراد یا همه سیکل‌ها یکسان نیست."_s}},
        {u"energy-intake-meta-2025"_s,
         {u"یک prior ملایم برای تغییر اشتها؛ نه تجویز کالری یا رژیم غذایی."_s,
          u"میانگین گروهی نباید به توصیه کالری فردی تبدیل شود."_s}},
        {u"cognition-meta-2025"_s,
         {u"جلوگیری از ادعاهای عمومی درباره تمرکز، هوش یا بهره‌وری در فازهای مختلف سیکل."_s,
          u"نبود اثر جمعیتی robust به معنی ثابت‌بودن تجربه هر فرد نیست؛ فقط ادعای عمومی را محدود می‌کند."_s}},
        {u"rcog-pms-guidance"_s,
         {u"شناخت دسته‌های علائم و نیاز به مشاهده الگو در چند سیکل پیش از نسبت‌دادن آن به فرد."_s,
          u"راهنمای شناخت و مدیریت PMS است، نه الگوریتم پیش‌بینی روزبه‌روز برای همه."_s}},
        {u"cdc-chc-spr-2024"_s,
         {u"مدل‌کردن رژیم‌های رایج هورمونی و تفاوت روزهای فعال با فاصله هورمونی."_s,
          kClinicalLimit}},
        {u"who-spr-2025"_s,
         {u"مرجع بالینی به‌روز برای روش‌های پیشگیری هورمونی و قرص اورژانسی."_s,
          kClinicalLimit}},
        {u"fsrh-chc-2023"_s,
         {u"تفکیک رژیم استاندارد، کوتاه‌شده، extended و continuous."_s, kClinicalLimit}},
        {u"fsrh-pop-guideline"_s,
         {u"جلوگیری از یکسان‌گرفتن همه قرص‌های پروژستینی و الگوهای خونریزی آن‌ها."_s,
          kClinicalLimit}},
        {u"pill-free-interval-mood-2023"_s,
         {u"یک prior ضعیف برای امکان تغییر خلق در فاصله قرص ترکیبی؛ نه پیش‌بینی قطعی."_s,
          u"نتیجه گروهی است و برای هر فرد یا هر برند یکسان نیست."_s}},
        {u"hormone-withdrawal-symptoms-2000"_s,
         {u"شناخت امکان افزایش بعضی علائم جسمی در فاصله هورمونی در سطح گروه."_s,
          u"فراوانی علائم گروهی نباید به احتمال شخصی تبدیل شود."_s}},
        {u"lng-ec-bleeding-2006"_s,
         {u"کاهش میزان اتکای پیش‌بینی بعد از LNG اورژانسی بدون اعمال offset ثابت."_s,
          kShiftLimit}},
        {u"upa-ec-bleeding-2016"_s,
         {u"کاهش میزان اتکای پیش‌بینی بعد از UPA بدون تبدیل میانگین گروه به تاریخ شخصی."_s,
          kShiftLimit}},
        {u"iran-ld-formulation-reference"_s,
         {u"شناسایی اولیه نام LD و ترکیب رایج آن در بازار ایران؛ کاربر همچنان باید بسته خودش را تأیید کند."_s,
          u"مرجع بازار/فرمولاسیون برای شناسایی محصول است، نه دستور مصرف یا توصیه انتخاب روش."_s}},
        {u"yasmin-smpc"_s, {u"شناسایی ساختار و اطلاعات محصول Yasmin برای پیشنهاد اولیه در Catalog."_s, kProductLimit}},
        {u"yaz-eloine-smpc"_s,
         {u"شناسایی ساختار ۲۴+۴ در محصولات مربوط برای پیشنهاد اولیه در Catalog."_s, kProductLimit}},
        {u"marvelon-smpc"_s,
         {u"شناسایی ساختار بسته ۲۱‌روزه Marvelon برای پیشنهاد اولیه در Catalog."_s,
          kProductLimit}},
        {u"couple-therapy-pmd-2017"_s,
         {u"پشتیبانی از این ایده که فهم و ارتباط بهتر پارتنر می‌تواند در افراد دارای اختلالات پیش‌قاعدگی مفید باشد."_s,
          u"مداخله CBT ساختاریافته در افراد دارای مشکلات پیش‌قاعدگی بررسی شده؛ توصیه روزانه ثابت برای همه را تأیید نمی‌کند."_s}},
        {u"spousal-support-pms-2015"_s,
         {u"پشتیبانی محدود از ارزش رفتار حمایتی؛ تارنل همچنان ترجیح خود فرد را بالاتر از توصیه عمومی می‌گذارد."_s,
          u"یک مطالعه تک‌محیطی است؛ نوع حمایت مطلوب باید از خود فرد پرسیده شود."_s}},
    };
    return texts;
}

// A section: its header opens and closes it; the cards are made on the first open.
class EvidenceSectionView final : public QWidget {
public:
    // Keeps its own copy of the section and of the card factory, because both are needed again at
    // the first opening, long after the constructor's arguments may be gone. The subtitle already
    // carries the number of sources, so the reader sees it without any card being built.
    EvidenceSectionView(const CycleEvidenceSection &section, std::function<QWidget *(const CycleEvidenceSource &)> card)
        : _section(section), _card(std::move(card))
    {
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(10);
        _header = new QWidget;
        _header->setCursor(Qt::PointingHandCursor);
        _header->setAccessibleName(section.title);
        // The header is a plain widget without a click signal, so this view watches its events and
        // toggles in eventFilter().
        _header->installEventFilter(this);
        auto *line = new QHBoxLayout(_header);
        line->setContentsMargins(2, 2, 2, 2);
        line->setSpacing(10);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(sourcesBold(section.title, TypeRole::titleSmall, this));
        texts->addWidget(sourcesText(CycleScientificSourcesPage::sectionSubtitle(section), TypeRole::bodySmall, true));
        line->addLayout(texts, 1);
        _chevron = new QLabel;
        line->addWidget(_chevron, 0, Qt::AlignVCenter);
        column->addWidget(_header);
        _cards = new QWidget;
        _cardColumn = new QVBoxLayout(_cards);
        _cardColumn->setContentsMargins(0, 4, 0, 0);
        _cardColumn->setSpacing(10);
        // An explicit hide keeps the empty container hidden when the page is shown; Qt would
        // otherwise show it along with its parent.
        _cards->hide();
        column->addWidget(_cards);
        outer->addWidget(glassCard(content));
        refreshChevron();
    }

    // The first opening resolves the ids and makes one card for each source found, in the order
    // resolve() returns them. Closing only hides the container, so reopening is cheap and pointers
    // handed out by cards() stay the same. Closing a section that was never opened builds nothing.
    void setOpen(bool open)
    {
        if (open && !_built) {
            // A separate flag rather than a test for an empty list: a section whose ids resolve to
            // no source would otherwise be resolved again at every opening.
            _built = true;
            for (const CycleEvidenceSource &source : CycleEvidenceRegistry::resolve(_section.sourceIds)) {
                QWidget *card = _card(source);
                _cardColumn->addWidget(card);
                _built_cards.append(card);
            }
        }
        _open = open;
        _cards->setVisible(open);
        refreshChevron();
    }
    bool isOpen() const noexcept { return _open; }
    const QList<QWidget *> &cards() const noexcept { return _built_cards; }

protected:
    // Acts on the release, not the press, so one click toggles once. Returning true ends the
    // handling of that event; all other events take the normal path and reach the header.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == _header && event->type() == QEvent::MouseButtonRelease) {
            setOpen(!_open);
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    // The icon is a pixmap already drawn in its colour, so it has to be made anew whenever the
    // state changes. The scheme's colour is optional, and the palette's text colour stands in when
    // it is absent. The device pixel ratio is passed along for the icon's rendering.
    void refreshChevron()
    {
        const QColor color =
            AppTheme::of(this).colorScheme.onSurfaceVariant.value_or(palette().color(QPalette::WindowText));
        _chevron->setPixmap(AppIcons::pixmap(_open ? u"expand_less_rounded"_s : u"expand_more_rounded"_s, 24, color,
                                             devicePixelRatioF()));
    }

    CycleEvidenceSection _section;
    std::function<QWidget *(const CycleEvidenceSource &)> _card;
    QWidget *_header = nullptr;
    QLabel *_chevron = nullptr;
    QWidget *_cards = nullptr;
    QVBoxLayout *_cardColumn = nullptr;
    // In the order of the card column. The list only refers to the cards; the container widget
    // owns them through its layout.
    QList<QWidget *> _built_cards;
    bool _built = false;
    bool _open = false;
};

} // namespace

// The position in this list is the index that setSectionOpen(), isSectionOpen() and sourceCards()
// expect, so reordering changes what their callers address. A source may stand in more than one
// section: two ids of the third section return in the last one, and each section makes its own
// card for them. Every id listed here has an entry in sourceTexts(), so the general texts matter
// only for other ids.
const QList<CycleEvidenceSection> &CycleScientificSourcesPage::sections()
{
    static const QList<CycleEvidenceSection> all{
        {u"پیش‌بینی پریود و سیکل"_s,
         u"پیش‌بینی احتمالی، تغییرپذیری سیکل و عدم‌قطعیت"_s,
         {u"next-cycle-prediction-2022"_s, u"calibrated-length-prediction-2021"_s, u"real-world-cycle-length-2019"_s,
          u"acog-cycle-length-reference"_s}},
        {u"باروری و تخمک‌گذاری"_s,
         u"پنجره باروری، محدودیت تقویم و داده‌های اختیاری مثل LH"_s,
         {u"intercourse-timing-ovulation-1995"_s, u"day-specific-fertile-window-2000"_s,
          u"asrm-natural-fertility-2022"_s, u"asrm-luteal-phase-2021"_s, u"app-ovulation-accuracy-2018"_s,
          u"acog-fertility-awareness"_s, u"acog-ovulation-evaluation"_s}},
        {u"خلق، بدن، خواب و انرژی"_s,
         u"الگوهای جمعیتی و دلیل اولویت‌دادن به الگوی واقعی خود فرد"_s,
         {u"cycle-mood-review-2012"_s, u"mood-vital-sign-cycles-2021"_s, u"cycle-sleep-review-2023"_s,
          u"energy-intake-meta-2025"_s, u"cognition-meta-2025"_s, u"rcog-pms-guidance"_s}},
        {u"قرص و روش‌های هورمونی"_s,
         u"رژیم مصرف، فاصله هورمونی، خونریزی و قرص اورژانسی"_s,
         {u"cdc-chc-spr-2024"_s, u"who-spr-2025"_s, u"fsrh-chc-2023"_s, u"fsrh-pop-guideline"_s,
          u"pill-free-interval-mood-2023"_s, u"hormone-withdrawal-symptoms-2000"_s, u"lng-ec-bleeding-2006"_s,
          u"upa-ec-bleeding-2016"_s}},
        {u"منابع شناسایی قرص و بسته"_s,
         u"برای تشخیص ترکیب یا ساختار بسته؛ این منابع جای نسخه یا بروشور خود کاربر را نمی‌گیرند"_s,
         {u"iran-ld-formulation-reference"_s, u"yasmin-smpc"_s, u"yaz-eloine-smpc"_s, u"marvelon-smpc"_s}},
        {u"همراهی و Partner"_s,
         u"چرا توصیه‌ها باید حمایتی، غیرکلیشه‌ای و مبتنی بر ترجیح خود فرد باشند"_s,
         {u"rcog-pms-guidance"_s, u"cycle-mood-review-2012"_s, u"couple-therapy-pmd-2017"_s,
          u"spousal-support-pms-2015"_s}},
    };
    return all;
}

// Has no default branch: a value outside the listed ones leaves the switch and gives an empty
// string, and metaLine() would then end in a bare separator. A new evidence type therefore needs
// its label here.
QString CycleScientificSourcesPage::evidenceLabel(CycleEvidenceType type)
{
    switch (type) {
    case CycleEvidenceType::predictionModel:
        return u"مدل پیش‌بینی"_s;
    case CycleEvidenceType::observationalStudy:
        return u"مطالعه مشاهده‌ای"_s;
    case CycleEvidenceType::clinicalGuideline:
        return u"راهنمای بالینی"_s;
    case CycleEvidenceType::professionalGuidance:
        return u"راهنمای حرفه‌ای"_s;
    case CycleEvidenceType::literatureReview:
        return u"مرور پژوهش‌ها"_s;
    case CycleEvidenceType::systematicReview:
        return u"مرور نظام‌مند"_s;
    case CycleEvidenceType::metaAnalysis:
        return u"فراتحلیل"_s;
    case CycleEvidenceType::randomizedControlledTrial:
        return u"کارآزمایی تصادفی کنترل‌شده"_s;
    case CycleEvidenceType::interventionStudy:
        return u"مطالعه مداخله‌ای"_s;
    }
    return {};
}

// Accepts any id. One without an entry gets the general sentence, never an empty text, so a card
// always has something under its heading.
QString CycleScientificSourcesPage::useText(const QString &id)
{
    const auto it = sourceTexts().constFind(id);
    return it == sourceTexts().cend() ? kGeneralUse : it->use;
}

// Looks up the same entry as useText(), with its own fallback, so the two texts of a card come
// from the same row or are both general.
QString CycleScientificSourcesPage::limitationText(const QString &id)
{
    const auto it = sourceTexts().constFind(id);
    return it == sourceTexts().cend() ? kGeneralLimit : it->limitation;
}

// The note acts as a switch only: its presence decides whether a line appears, but its own wording
// is not shown. Two ids have a sentence of their own, and any other source with a note gets a
// general one. Without a note the result is empty, even for those two ids.
QString CycleScientificSourcesPage::transparencyText(const CycleEvidenceSource &source)
{
    if (!source.note)
        return {};
    QString text;
    if (source.id == u"real-world-cycle-length-2019")
        text = u"داده و بعضی نویسندگان با Natural Cycles ارتباط داشته‌اند."_s;
    else if (source.id == u"app-ovulation-accuracy-2018")
        text =
            u"مطالعه با حمایت SPD/Clearblue انجام شده و برخی نویسندگان وابستگی شرکتی داشته‌اند."_s;
    else
        text =
            u"در خود Registry وابستگی یا حمایت مالی گزارش‌شده ثبت شده است."_s;
    return u"شفافیت منبع: "_s + text;
}

// Joins publisher, year and evidence label with bullets. A source without a year loses that part
// together with its separator, so it reads "publisher • label" and not "publisher • • label".
QString CycleScientificSourcesPage::metaLine(const CycleEvidenceSource &source)
{
    QString line = source.publisher;
    if (source.year)
        line += u" • "_s + StringX::persianNumber(*source.year);
    return line + u" • "_s + evidenceLabel(source.type);
}

// Counts what the registry resolves instead of the ids listed. The cards are made from the same
// call, so the number in the header matches the cards that appear on opening, even if an id were
// unknown to the registry and left out.
QString CycleScientificSourcesPage::sectionSubtitle(const CycleEvidenceSection &section)
{
    return section.subtitle + u" • "_s
           + StringX::persianNumber(CycleEvidenceRegistry::resolve(section.sourceIds).size()) + u" منبع"_s;
}

// Fills a body widget from top to bottom and hands it to the frame at the very end. No source card
// is made here, only the factory for them. The opener is shared with the caller and may be null;
// openSource() deals with that case.
CycleScientificSourcesPage::CycleScientificSourcesPage(std::shared_ptr<CycleLinkOpener> opener, QWidget *parent)
    : CyclePageFrame(sourcesAppBar(), 980, 900, parent), _opener(std::move(opener))
{
    setObjectName(u"CycleScientificSourcesPage"_s);
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    auto *body = new QWidget;
    auto *list = new QVBoxLayout(body);
    list->setContentsMargins(0, 12, 0, 24);
    list->setSpacing(12);

    // The introduction.
    {
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(8);
        auto *head = new QHBoxLayout;
        head->setSpacing(8);
        auto *glyph = new QLabel;
        glyph->setPixmap(AppIcons::pixmap(u"verified_user_outlined"_s, 24, scheme.primary, devicePixelRatioF()));
        head->addWidget(glyph, 0, Qt::AlignTop);
        head->addWidget(sourcesBold(u"پیش‌بینی با منبع، نه با ادعای قطعی"_s,
                                    TypeRole::titleSmall, this),
                        1);
        column->addLayout(head);
        column->addWidget(sourcesText(
            u"تارنل برای قوانین عمومی این بخش از مقاله‌های پژوهشی و راهنماهای حرفه‌ای استفاده می‌کند. داده‌های علمی جمعیتی جای تجربه واقعی تو را نمی‌گیرند؛ هرجا الگوی شخصی کافی داشته باشیم، همان الگو مهم‌تر است."_s,
            TypeRole::bodyMedium, false));
        // Kept in a member as well as shown. The review time is converted to local time before
        // formatting, so the printed day follows the reader's time zone.
        _reviewLine = u"آخرین بازبینی کتابخانه: "_s
                      + DateFormatter::format(CycleEvidenceRegistry::lastReviewedAt().toLocal(),
                                              DateCalendarSystem::persian, AppDateFormatStyle::long_);
        column->addWidget(sourcesText(_reviewLine, TypeRole::bodySmall, true));
        list->addWidget(glassCard(content));
    }

    // The factory is copied into each section view and the pointer on into each button's callback.
    // The guarded pointer turns null once the page is destroyed, so a late click does nothing.
    QPointer<CycleScientificSourcesPage> self(this);
    const auto makeCard = [self](const CycleEvidenceSource &source) -> QWidget * {
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(6);
        column->addWidget(sourcesBold(source.title, TypeRole::bodyLarge, content));
        column->addWidget(sourcesText(metaLine(source), TypeRole::bodySmall, true));
        column->addWidget(sourcesBold(u"تارنل از این منبع برای چه استفاده می‌کند؟"_s,
                                      TypeRole::bodyMedium, content));
        column->addWidget(sourcesText(useText(source.id), TypeRole::bodyMedium, false));
        column->addWidget(sourcesBold(u"محدودیت مهم"_s, TypeRole::bodyMedium, content));
        column->addWidget(sourcesText(limitationText(source.id), TypeRole::bodyMedium, true));
        // Checked here as well, since an empty label would still take up a row and its spacing.
        if (source.note)
            column->addWidget(sourcesText(transparencyText(source), TypeRole::labelSmall, true));
        // The source is only a reference into the list being walked in setOpen(), while the button
        // lives on after that loop. The callback therefore holds its own copy of the link.
        const QString link = source.link;
        auto *open = new AppButton(AppButtonVariant::secondary, u"دیدن منبع اصلی"_s, [self, link] {
            if (self)
                self->openSource(link);
        });
        // openButton() finds the button by this name, so the two have to change together.
        open->setObjectName(u"CycleSourceOpen"_s);
        open->setIconName(u"open_in_new_rounded"_s);
        open->setFullWidth(false);
        column->addWidget(open, 0, Qt::AlignLeading);
        auto *card = new AppCard(content);
        card->setVariant(AppCardVariant::glass);
        card->setPadding(14);
        card->setRadius(14);
        return card;
    };
    for (const CycleEvidenceSection &section : sections()) {
        auto *view = new EvidenceSectionView(section, makeCard);
        list->addWidget(view);
        // Stored as plain widgets, since the view's class is local to this file. The accessors
        // below cast back, which holds as long as nothing but an EvidenceSectionView is appended
        // to this list.
        _sectionViews.append(view);
    }

    // The boundary.
    {
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(sourcesText(
            u"این منابع برای ساخت تخمین‌ها و توضیح محدودیت‌ها استفاده می‌شوند؛ تارنل از آن‌ها برای تشخیص پزشکی، تضمین روز دقیق تخمک‌گذاری یا اعلام «روز امن» استفاده نمی‌کند. توصیه‌های همراه نیز جای ترجیح مستقیم خود فرد را نمی‌گیرند."_s,
            TypeRole::bodyMedium, false));
        // Not glassCard(): the closing note uses the outlined variant and so stands apart from the
        // sections above it.
        auto *card = new AppCard(content);
        card->setVariant(AppCardVariant::outlined);
        card->setPadding(14);
        card->setRadius(16);
        list->addWidget(card);
    }
    // Takes up the spare height, so the cards stay together at the top while the sections are
    // closed.
    list->addStretch(1);
    // This is the frame's column(). The local variables called column are confined to the blocks
    // and the factory above, and would hide it if one were declared in the constructor's outer
    // scope.
    column()->addWidget(body);
}

CycleScientificSourcesPage::~CycleScientificSourcesPage() = default;

// An index outside the list is ignored. With the six sections defined above, 0 to 5 are valid, and
// -1 or 6 changes nothing.
void CycleScientificSourcesPage::setSectionOpen(int index, bool open)
{
    if (index >= 0 && index < _sectionViews.size())
        static_cast<EvidenceSectionView *>(_sectionViews[index])->setOpen(open);
}

// False for an index outside the list too, so the answer alone doesn't tell a closed section from
// one that doesn't exist.
bool CycleScientificSourcesPage::isSectionOpen(int index) const
{
    return index >= 0 && index < _sectionViews.size()
           && static_cast<EvidenceSectionView *>(_sectionViews[index])->isOpen();
}

// Empty until the section has been opened for the first time, because its cards don't exist before
// then. After closing, the list stays filled although the cards are hidden. The page keeps
// ownership of the widgets.
QList<QWidget *> CycleScientificSourcesPage::sourceCards(int index) const
{
    if (index < 0 || index >= _sectionViews.size())
        return {};
    return static_cast<EvidenceSectionView *>(_sectionViews[index])->cards();
}

// Searches the card's whole subtree, as the button sits below the content widget and not directly
// under the card. Gives null for a null card or when no button has that name.
AppButton *CycleScientificSourcesPage::openButton(QWidget *card)
{
    return card ? card->findChild<AppButton *>(u"CycleSourceOpen"_s) : nullptr;
}

// A missing opener and an opener that returns false end the same way, with the snack bar. On
// success the page itself shows nothing.
void CycleScientificSourcesPage::openSource(const QString &link)
{
    const bool opened = _opener && _opener->open(QUrl(link));
    if (!opened)
        AppFeedbackMessenger::of(this).showSnackBar({.text = u"بازکردن منبع ممکن نشد."_s});
}

// Completes at once, without pushing anything, when `context` is null or no navigator is found
// from it. Otherwise it completes when the navigator's push does. `context` is used only before
// the first suspension, so it need not outlive the wait. The opener is taken by value and captured
// by the builder, which keeps it alive until the route creates the page and the page takes its own
// share.
QCoro::Task<> pushCycleScientificSourcesPage(QWidget *context, std::shared_ptr<CycleLinkOpener> opener)
{
    AppNavigatorHandle *navigator = context ? AppNavigatorHandle::of(context) : nullptr;
    if (!navigator)
        co_return;
    auto route = std::make_unique<AppPageRoute>(
        AppPageRoute::PlainBuilder([opener] { return static_cast<QWidget *>(new CycleScientificSourcesPage(opener)); }),
        AppPageRouteOptions{.settings = AppRouteSettings{u"/life/cycle/settings/sources"_s, {}}});
    co_await navigator->push(std::move(route));
}

} // namespace vevuvi
