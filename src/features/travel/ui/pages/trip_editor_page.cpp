/*
 * Runs the form that creates a trip or edits an existing one, exchanging events and states with a
 * shared travel bloc. The constructor builds three stacked views (loading, load failure, form),
 * then every state change goes through onState, which may fill the fields, close the page or
 * report an error before render picks the view. Edits live in the text fields and in the date and
 * status members until submit checks them and sends a create or update event. The outcome comes
 * back later as a state, so submit itself does not close the page. With a trip id the form stays
 * hidden until the matching trip has been copied in, and that copy is the base of the update.
 */
#include "features/travel/ui/pages/trip_editor_page.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_calendar_picker.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/navigation/app_back_button.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/extensions/money_math.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "features/travel/ui/travel_formatters.h"
#include "features/travel/ui/travel_parts.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The way back of a view without the form's header, at the line's start; the page stack
// leaves its own bar out for a page that holds one.
QLayout *backRow()
{
    // The row has no parent yet; the addLayout call in each builder hands it and its widgets to
    // the view.
    auto *row = new QHBoxLayout;
    row->addWidget(new AppBackButton({}, u"بازگشت"_s));
    row->addStretch(1);
    return row;
}

const QString endBeforeStart = u"تاریخ برگشت نمی‌تواند قبل از شروع باشد."_s;

// A translucent layer with a running bar in its middle; it takes the clicks meant for the page.
class SavingLayer final : public QWidget {
public:
    // The layer sits directly on the page, outside its layout, so render and resizeEvent have to
    // size it by hand.
    explicit SavingLayer(QWidget *parent) : QWidget(parent)
    {
        setObjectName(u"tripEditorSaving"_s);
        auto *column = new QVBoxLayout(this);
        auto *bar = new QProgressBar;
        // An equal minimum and maximum put QProgressBar into its busy mode, which shows no
        // percentage.
        bar->setRange(0, 0);
        bar->setTextVisible(false);
        bar->setFixedSize(140, 4);
        column->addWidget(bar, 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), withOpacity(schemeOf(this).surface, 0.55));
    }
};

// Draws a digit on a round tile, solid when filled and a 14% tint of the primary colour otherwise.
// The colours are read from context because the badge itself has no parent yet, and they are fixed
// at build time.
QWidget *numberBadge(const QString &digit, bool filled, const QWidget *context)
{
    auto *badge = appBoldText(digit, TypeRole::labelLarge);
    badge->setAlignment(Qt::AlignCenter);
    badge->setFixedSize(26, 26);
    const AppColorScheme &scheme = schemeOf(context);
    badge->setColor(filled ? scheme.onPrimary : scheme.primary);
    badge->setAutoFillBackground(false);
    auto *holder = new QWidget;
    holder->setFixedSize(26, 26);
    // A radius of 13 is half of the 26 pixel side, which makes the square a circle. HexArgb keeps
    // the alpha channel, without which the tint would turn opaque.
    holder->setStyleSheet(u"background: %1; border-radius: 13px;"_s.arg(
        (filled ? scheme.primary : withOpacity(scheme.primary, 0.14)).name(QColor::HexArgb)));
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(badge);
    return holder;
}

// The padding of 16 on both sides is the 32 that relayout takes off a section's width, so the two
// must change together.
QWidget *sectionCard(QWidget *content)
{
    auto *card = new AppCard(content);
    card->setVariant(AppCardVariant::glass);
    card->setRadius(22);
    card->setPadding(16);
    return card;
}

// An empty hint leaves the field's own default in place. The object name is the handle by which
// the field can be found from outside.
AppTextField *field(const QString &label, const QString &hint, const QString &name)
{
    auto *f = new AppTextField;
    f->setObjectName(name);
    f->setLabel(label);
    if (!hint.isEmpty())
        f->setHint(hint);
    return f;
}

// A tappable card with the calendar icon, the caption and the date under it.
QWidget *dateField(const QString &label, AppText *&text, const QString &name, std::function<void()> tap)
{
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(new AppIconView(u"calendar_month_rounded"_s, 20));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *caption = new AppText(label, TypeRole::labelMedium);
    caption->setMuted(true);
    texts->addWidget(caption);
    text = appBoldText(QString(), TypeRole::bodyLarge);
    text->setObjectName(name);
    texts->addWidget(text);
    row->addLayout(texts, 1);
    auto *card = new AppCard(body);
    card->setVariant(AppCardVariant::outlined);
    card->setRadius(14);
    card->setPadding(12);
    card->setSemanticsLabel(label);
    card->setOnTap(std::move(tap));
    return card;
}

} // namespace

// Order matters here: the dates and the mode are set before the views are built, and the views
// exist before refreshDates, setOptionalExpanded and onState touch their widgets. The last call
// reads the bloc's present state, because a change signal sent before the connection would have
// been missed.
TripEditorPage::TripEditorPage(std::shared_ptr<TravelBlocPort> travel, std::optional<QString> tripId,
                               std::shared_ptr<ClockService> clock, std::function<void()> close, QWidget *parent)
    : QWidget(parent),
      _travel(std::move(travel)),
      _tripId(std::move(tripId)),
      _clock(std::move(clock)),
      _close(std::move(close))
{
    setObjectName(u"tripEditorPage"_s);
    // Without a clock the shared system clock is used, so a null clock is allowed here.
    const DateTime now = _clock ? _clock->now() : SystemClockService::shared()->now();
    _startDate = travelLocalMidnight(now);
    // A new trip starts today and ends two days later: opened on the 10th, it proposes the 10th to
    // the 12th. Hydration replaces both dates when a trip is edited.
    _endDate = DateTime::local(_startDate.year(), _startDate.month(), _startDate.day() + 2);
    const QPointer<TripEditorPage> self(this);

    // The order fixes the indexes: loading is 0, load failure 1 and the form 2. render selects the
    // form by that index, so a view added before it would break the selection.
    _stack = new QStackedWidget;
    _stack->addWidget(buildLoading());
    _stack->addWidget(buildLoadFailed());
    _stack->addWidget(buildForm());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_stack);
    // Created after the stack has joined the page, so it lies above the stack from the start.
    _savingLayer = new SavingLayer(this);
    _savingLayer->hide();

    // A new trip starts with the optional details folded, an edited one with them open.
    setOptionalExpanded(isEditing());
    refreshDates();
    // The page is the context of the connection, so Qt drops it when the page is destroyed, even
    // if the shared bloc lives on.
    connect(_travel.get(), &StateMachineBase::changed, this, [self] {
        if (self)
            self->onState();
    });
    onState();
}

QWidget *TripEditorPage::buildLoading()
{
    _loading = new QWidget;
    _loading->setObjectName(u"tripEditorLoading"_s);
    auto *column = new QVBoxLayout(_loading);
    column->addLayout(backRow());
    auto *bar = new QProgressBar;
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedSize(160, 4);
    column->addWidget(bar, 0, Qt::AlignCenter);
    return _loading;
}

// The message stays empty until render fills it from the failed state. Retry sends the same trip
// request again and leaves the view alone; the states that follow decide what is shown.
QWidget *TripEditorPage::buildLoadFailed()
{
    const QPointer<TripEditorPage> self(this);
    _loadFailed = new QWidget;
    _loadFailed->setObjectName(u"tripEditorLoadFailed"_s);
    auto *column = new QVBoxLayout(_loadFailed);
    column->addLayout(backRow());
    column->addStretch(1);
    column->addWidget(new AppIconView(u"error_outline_rounded"_s, 40), 0, Qt::AlignHCenter);
    _loadFailedText = appWrappedText(QString(), TypeRole::bodyLarge);
    _loadFailedText->setAlignment(Qt::AlignHCenter);
    column->addWidget(_loadFailedText);
    auto *retry = new PrimaryButton(u"تلاش دوباره"_s, [self] {
        if (self && self->_tripId)
            self->_travel->add(TravelTripRequested{*self->_tripId});
    });
    retry->setObjectName(u"tripEditorRetry"_s);
    retry->setFullWidth(false);
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return _loadFailed;
}

// Builds the scrolling form and stores the widgets that relayout, render and submit use later. The
// side margins of 16 are the 32 that relayout subtracts from the page width.
QWidget *TripEditorPage::buildForm()
{
    const QPointer<TripEditorPage> self(this);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    auto *outer = new QWidget;
    auto *outerRow = new QHBoxLayout(outer);
    outerRow->setContentsMargins(16, 12, 16, 32);
    AppFeedbackHost::keepBottomClear(outerRow, 32);
    _form = new QWidget;
    // A starting limit; relayout sets it again on each resize.
    _form->setMaximumWidth(680);
    outerRow->addStretch(0);
    outerRow->addWidget(_form, 1);
    outerRow->addStretch(0);
    auto *column = new QVBoxLayout(_form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    column->addLayout(buildHeader());

    _essential = new TravelEntrance(sectionCard(buildEssentialSection()));
    _optional = new TravelEntrance(sectionCard(buildOptionalSection()));
    _sections = new QWidget;
    auto *sections = new QBoxLayout(QBoxLayout::TopToBottom, _sections);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(16);
    // The stretch factors 56 and 44 share the width when the sections stand side by side. relayout
    // repeats them as 0.56 and 0.44 to estimate each section's width.
    sections->addWidget(_essential, 56);
    sections->addWidget(_optional, 44);
    column->addWidget(_sections);

    _submit = new PrimaryButton(isEditing() ? u"ذخیره تغییرات"_s : u"ساخت سفر"_s, [self] {
        if (self)
            self->submit();
    });
    _submit->setObjectName(u"tripEditorSubmit"_s);
    _submit->setIconName(isEditing() ? u"check_rounded"_s : u"flight_rounded"_s);
    _submit->setMinimumHeight(54);
    column->addWidget(_submit);
    auto *hint = appWrappedText(u"برای ساخت سفر فقط مقصد و تاریخ لازم است؛ جزئیات دیگر را هر وقت خواستی تکمیل کن."_s,
                                TypeRole::bodySmall);
    hint->setMuted(true);
    hint->setAlignment(Qt::AlignHCenter);
    column->addWidget(hint);
    column->addStretch(1);
    scroll->setWidget(outer);
    return scroll;
}

// The icon, the title and the line below it depend on whether a trip id was given, which is
// settled once at construction.
QLayout *TripEditorPage::buildHeader()
{
    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(new AppBackButton({}, u"بازگشت"_s), 0, Qt::AlignTop);
    auto *tile = new QWidget;
    tile->setFixedSize(48, 48);
    tile->setStyleSheet(
        u"background: %1; border-radius: 14px;"_s.arg(primaryContainerColor(this).name(QColor::HexArgb)));
    auto *tileLayout = new QVBoxLayout(tile);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    tileLayout->addWidget(new AppIconView(isEditing() ? u"edit_location_alt_rounded"_s : u"flight_rounded"_s, 26), 0,
                          Qt::AlignCenter);
    header->addWidget(tile);
    auto *headTexts = new QVBoxLayout;
    headTexts->setSpacing(2);
    auto *headTitle = appBoldText(isEditing() ? u"ویرایش سفر"_s : u"سفر جدید"_s, TypeRole::titleLarge);
    headTitle->setObjectName(u"tripEditorTitle"_s);
    headTexts->addWidget(headTitle);
    auto *headLine =
        new AppText(isEditing() ? u"اطلاعات سفر را به‌روز کن"_s : u"از مقصد و تاریخ شروع کنیم"_s,
                    TypeRole::bodyMedium);
    headLine->setMuted(true);
    headTexts->addWidget(headLine);
    header->addLayout(headTexts, 1);
    return header;
}

// Builds the destination, title and date fields. The destination has a validator, the title has
// none, since submit replaces an empty title with the destination.
QWidget *TripEditorPage::buildEssentialSection()
{
    const QPointer<TripEditorPage> self(this);
    auto *essential = new QWidget;
    auto *essentialColumn = new QVBoxLayout(essential);
    essentialColumn->setContentsMargins(0, 0, 0, 0);
    essentialColumn->setSpacing(12);
    auto *essentialHead = new QHBoxLayout;
    essentialHead->setSpacing(10);
    essentialHead->addWidget(numberBadge(u"۱"_s, true, this));
    essentialHead->addWidget(appBoldText(u"کجا و چه زمانی؟"_s, TypeRole::titleMedium), 1);
    essentialColumn->addLayout(essentialHead);
    _destination = field(u"مقصد *"_s, u"مثلاً شیراز"_s, u"tripDestination"_s);
    _destination->setMaxLength(100);
    _destination->setValidator(&TripEditorPage::validateDestination);
    essentialColumn->addWidget(_destination);
    _title = field(u"نام سفر (اختیاری)"_s,
                   u"اگر خالی باشد، نام مقصد استفاده می‌شود."_s, u"tripTitle"_s);
    _title->setMaxLength(80);
    essentialColumn->addWidget(_title);
    _dates = new QWidget;
    // A QBoxLayout instead of a QHBoxLayout, because relayout changes its direction when the two
    // date cards no longer fit side by side.
    auto *dates = new QBoxLayout(QBoxLayout::LeftToRight, _dates);
    dates->setContentsMargins(0, 0, 0, 0);
    dates->setSpacing(10);
    dates->addWidget(dateField(u"شروع"_s, _startText, u"tripStartDate"_s,
                               [self] {
                                   if (self)
                                       spawnReported(self->pickStartDate());
                               }),
                     1);
    dates->addWidget(dateField(u"برگشت"_s, _endText, u"tripEndDate"_s,
                               [self] {
                                   if (self)
                                       spawnReported(self->pickEndDate());
                               }),
                     1);
    essentialColumn->addWidget(_dates);
    essentialColumn->addStretch(1);
    return essential;
}

// Builds the foldable details: a header that toggles, and a body with status, companions, budget
// and description. Folding hides the body but keeps its fields, so submit still reads and
// validates them.
QWidget *TripEditorPage::buildOptionalSection()
{
    const QPointer<TripEditorPage> self(this);
    auto *optional = new QWidget;
    auto *optionalColumn = new QVBoxLayout(optional);
    optionalColumn->setContentsMargins(0, 0, 0, 0);
    optionalColumn->setSpacing(12);
    auto *optionalHeadBody = new QWidget;
    auto *optionalHead = new QHBoxLayout(optionalHeadBody);
    optionalHead->setContentsMargins(0, 0, 0, 0);
    optionalHead->setSpacing(10);
    optionalHead->addWidget(numberBadge(u"۲"_s, false, this));
    auto *optionalTexts = new QVBoxLayout;
    optionalTexts->setSpacing(2);
    optionalTexts->addWidget(appBoldText(u"جزئیات بیشتر"_s, TypeRole::titleMedium));
    auto *optionalSub = new AppText(u"اختیاری؛ هر وقت خواستی کاملش کن"_s, TypeRole::bodySmall);
    optionalSub->setMuted(true);
    optionalTexts->addWidget(optionalSub);
    optionalHead->addLayout(optionalTexts, 1);
    optionalHead->addWidget(new AppIconView(u"expand_more_rounded"_s, 22));
    auto *optionalHeader = new AppCard(optionalHeadBody);
    optionalHeader->setObjectName(u"tripEditorOptionalHeader"_s);
    optionalHeader->setVariant(AppCardVariant::surface);
    optionalHeader->setBackgroundColor(Qt::transparent);
    optionalHeader->setPadding(0);
    optionalHeader->setSemanticsLabel(u"جزئیات بیشتر"_s);
    optionalHeader->setOnTap([self] {
        if (!self)
            return;
        // Remembers that the user has chosen, so that relayout stops opening the section on wide
        // windows.
        self->_optionalTouched = true;
        self->setOptionalExpanded(!self->_optionalExpanded);
    });
    optionalColumn->addWidget(optionalHeader);
    _optionalBody = new QWidget;
    auto *optionalBody = new QVBoxLayout(_optionalBody);
    optionalBody->setContentsMargins(0, 0, 0, 0);
    optionalBody->setSpacing(12);
    std::vector<TripStatus> statuses = {TripStatus::planning, TripStatus::confirmed, TripStatus::completed,
                                        TripStatus::cancelled};
    // Choices made in the dropdown are written to _status, which submit reads. Changes from code
    // go through setStatus, which updates both sides.
    _statusChoice =
        new AppDropdown<TripStatus>(statuses, &TripEditorPage::statusLabel, _status, [self](const TripStatus &status) {
            if (self)
                self->_status = status;
        });
    _statusChoice->setObjectName(u"tripStatus"_s);
    _statusChoice->setLabel(u"وضعیت سفر"_s);
    optionalBody->addWidget(_statusChoice);
    _numbers = new QWidget;
    auto *numbers = new QBoxLayout(QBoxLayout::LeftToRight, _numbers);
    numbers->setContentsMargins(0, 0, 0, 0);
    numbers->setSpacing(10);
    _companions = field(u"تعداد همسفر"_s, QString(), u"tripCompanions"_s);
    // Companions and budget both start at zero, a value their validators accept, so a new trip can
    // be submitted without unfolding this section.
    _companions->setText(TravelFormatters::editableNumber(0));
    // Input hints steer on-screen keyboards and do not restrict what is typed or pasted; the
    // validators do the checking.
    _companions->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
    _companions->setValidator(&TripEditorPage::validateCompanions);
    numbers->addWidget(_companions, 1);
    _budget = field(u"بودجه اولیه"_s, QString(), u"tripBudget"_s);
    _budget->setText(TravelFormatters::editableNumber(0));
    _budget->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    _budget->setValidator(&TripEditorPage::validateBudget);
    numbers->addWidget(_budget, 1);
    optionalBody->addWidget(_numbers);
    _description = field(u"توضیح کوتاه (اختیاری)"_s,
                         u"چیزی که می‌خواهی درباره این سفر یادت بماند…"_s,
                         u"tripDescription"_s);
    _description->setMaxLines(4);
    optionalBody->addWidget(_description);
    optionalColumn->addWidget(_optionalBody);
    optionalColumn->addStretch(1);
    return optional;
}

TripEditorPage::~TripEditorPage() = default;

// Text made of spaces counts as empty, in line with submit, which trims the destination before
// sending it.
std::optional<QString> TripEditorPage::validateDestination(const QString &text)
{
    if (text.trimmed().isEmpty())
        return u"مقصد را وارد کنید."_s;
    return std::nullopt;
}

// Accepts whole numbers from 0 to 100 inclusive: 100 passes, while 101, -1 and text that does not
// parse are refused. submit relies on this when it unwraps the parsed value and narrows it to int.
std::optional<QString> TripEditorPage::validateCompanions(const QString &text)
{
    const std::optional<qint64> count = TravelFormatters::parseWholeNumber(text);
    if (!count || *count < 0 || *count > 100)
        return u"عدد ۰ تا ۱۰۰"_s;
    return std::nullopt;
}

// Zero is a valid budget; negative or unreadable input gets the general message, and an amount
// beyond the typable range gets its own. submit unwraps the parsed number without another check,
// so unparsable text must keep failing here.
std::optional<QString> TripEditorPage::validateBudget(const QString &text)
{
    const std::optional<double> budget = TravelFormatters::parseNumber(text);
    if (!budget || *budget < 0)
        return u"عدد معتبر"_s;
    if (!MoneyMath::isTypable(*budget))
        return MoneyMath::tooLargeMessage();
    return std::nullopt;
}

QString TripEditorPage::budgetText(double budget)
{
    if (std::trunc(budget) != budget)
        return StringX::toPersianDigits(QString::number(budget, 'f', 2).replace(u'.', u'٫'));
    return TravelFormatters::editableNumber(budget);
}

QString TripEditorPage::statusLabel(TripStatus status)
{
    switch (status) {
    case TripStatus::planning:
        return u"در حال برنامه‌ریزی"_s;
    case TripStatus::confirmed:
        return u"آماده سفر"_s;
    case TripStatus::completed:
        return u"انجام‌شده"_s;
    case TripStatus::cancelled:
        return u"لغوشده"_s;
    }
    return {};
}

// Compares the stack's current widget with the two stored views; whatever is neither of them is
// the form.
TripEditorPage::View TripEditorPage::view() const
{
    QWidget *current = _stack->currentWidget();
    return current == _loading ? View::loading : current == _loadFailed ? View::loadFailed : View::form;
}

bool TripEditorPage::isSavingShown() const
{
    // isHidden tells whether the layer itself was hidden. isVisible would also be false while the
    // page as a whole is not on screen.
    return !_savingLayer->isHidden();
}

void TripEditorPage::setStatus(TripStatus status)
{
    _status = status;
    _statusChoice->setValue(status);
}

// Moves the end date along when the new start passes it. With a trip from the 10th to the 12th,
// choosing the 15th sets both to the 15th, while choosing the 11th leaves the end at the 12th.
void TripEditorPage::chooseStartDate(const DateTime &date)
{
    _startDate = travelLocalMidnight(date);
    if (_endDate.isBefore(_startDate))
        _endDate = _startDate;
    refreshDates();
}

// Stores the date even if it lies before the start; submit refuses such a range.
void TripEditorPage::chooseEndDate(const DateTime &date)
{
    _endDate = travelLocalMidnight(date);
    refreshDates();
}

void TripEditorPage::refreshDates()
{
    _startText->setText(TravelFormatters::day(_startDate));
    _endText->setText(TravelFormatters::day(_endDate));
}

void TripEditorPage::setOptionalExpanded(bool expanded)
{
    _optionalExpanded = expanded;
    _optionalBody->setVisible(expanded);
}

// Reacts to the bloc in a fixed order: fill the form, then close or report an error, then render.
// Filling comes before rendering so that the form appears in the same pass in which its trip
// arrives.
void TripEditorPage::onState()
{
    const TravelState &state = _travel->state();
    const Seen now{state.status, state.selectedTrip ? std::optional<QString>(state.selectedTrip->id) : std::nullopt,
                   state.errorMessage, state.lastAction};
    // Only these four values count as a change. A state that repeats the same failure is therefore
    // not announced twice, but one that follows a saving state is.
    const bool changed = now.status != _seen.status || now.tripId != _seen.tripId
                         || now.errorMessage != _seen.errorMessage || now.lastAction != _seen.lastAction;
    const bool first = _seen.status == TravelViewStatus::initial && now.status == TravelViewStatus::initial;
    // Stored before the reactions below, so that a state arriving while they run is compared with
    // this one and not with an older one.
    _seen = now;
    if (changed || first) {
        // The id check skips a different trip that the shared bloc may have selected. _loaded
        // limits the filling to one time, so later states do not overwrite what the user has
        // typed.
        if (isEditing() && !_loaded && state.selectedTrip && state.selectedTrip->id == *_tripId)
            hydrate(*state.selectedTrip);
        if (!_closed
            && (state.lastAction == TravelLastAction::tripCreated
                || state.lastAction == TravelLastAction::tripUpdated)) {
            // Set before the callback runs, so that a further state with the same last action
            // cannot close the page again.
            _closed = true;
            const QPointer<TripEditorPage> self(this);
            if (_close)
                _close();
            // Closing may take the page down at once.
            if (!self)
                return;
        } else if (state.errorMessage && state.status == TravelViewStatus::failure && changed) {
            feedback(*state.errorMessage);
        }
    }
    render();
}

// Copies the trip into the fields and keeps the whole of it in _trip as the base for submit.
// Setting _loaded is what lets render leave the loading view.
void TripEditorPage::hydrate(const Trip &trip)
{
    _trip = trip;
    _title->setText(trip.title);
    _destination->setText(trip.destination);
    _description->setText(trip.description);
    _companions->setText(TravelFormatters::editableNumber(trip.companionCount));
    // Kept so that submit can tell an untouched budget from one the user has retyped.
    _hydratedBudget = budgetText(trip.budgetAmount);
    _budget->setText(_hydratedBudget);
    _startDate = trip.startDate;
    _endDate = trip.endDate;
    setStatus(trip.status);
    _loaded = true;
    refreshDates();
}

// Chooses the view from the bloc's state and _loaded. While an edited trip is still missing, it
// shows the failure or the loading view and returns early; after that the form stays, even if a
// later save fails, so the input is not lost.
void TripEditorPage::render()
{
    const TravelState &state = _travel->state();
    if (isEditing() && !_loaded) {
        if (state.status == TravelViewStatus::failure) {
            _loadFailedText->setText(state.errorMessage && !state.errorMessage->isEmpty() ? *state.errorMessage
                                                                                          : u"سفر بارگذاری نشد."_s);
            _stack->setCurrentWidget(_loadFailed);
        } else {
            _stack->setCurrentWidget(_loading);
        }
        _savingLayer->hide();
        return;
    }
    _stack->setCurrentIndex(2);
    // Loading and saving both disable the submit button, but the covering layer appears for saving
    // alone.
    const bool busy = state.status == TravelViewStatus::loading || state.status == TravelViewStatus::saving;
    _submit->setEnabled(!busy);
    _savingLayer->setVisible(state.status == TravelViewStatus::saving);
    // While the page is not on screen this is false even for a layer set to show; resizeEvent
    // sizes it in that case.
    if (_savingLayer->isVisible()) {
        _savingLayer->setGeometry(rect());
        _savingLayer->raise();
    }
}

// Returns true when an event was handed to the bloc, which does not mean the trip is saved; that
// result reaches onState. False means that a field or the date range was refused, or that the trip
// to edit has not arrived.
bool TripEditorPage::submit()
{
    // Each result is taken before the test, so all the fields get validated. Joining the calls
    // with && would stop at the first error and leave the others unmarked.
    const bool destinationOk = _destination->validate();
    const bool companionsOk = _companions->validate();
    const bool budgetOk = _budget->validate();
    if (!destinationOk || !companionsOk || !budgetOk) {
        // These two fields sit in the foldable section, where their errors would be out of sight
        // while it is closed.
        if (!companionsOk || !budgetOk)
            setOptionalExpanded(true);
        return false;
    }
    if (_endDate.isBefore(_startDate)) {
        feedback(endBeforeStart);
        return false;
    }
    const QString destination = _destination->text().trimmed();
    const QString title = _title->text().trimmed().isEmpty() ? destination : _title->text().trimmed();
    // Both parses can be unwrapped because the validators above have accepted the same texts.
    const int companions = int(*TravelFormatters::parseWholeNumber(_companions->text()));
    double budget = *TravelFormatters::parseNumber(_budget->text());
    // A budget left as it was filled keeps the stored value, not its two-decimal text.
    if (_trip && _budget->text() == _hydratedBudget)
        budget = _trip->budgetAmount;
    const QString description = _description->text().trimmed();
    if (!isEditing()) {
        TravelTripCreateRequested request;
        request.title = title;
        request.destination = destination;
        request.startDate = _startDate;
        request.endDate = _endDate;
        request.status = _status;
        request.description = description;
        request.companionCount = companions;
        request.budgetAmount = budget;
        request.currencyCode = u"IRR"_s;
        _travel->add(std::move(request));
        return true;
    }
    if (!_trip)
        return false;
    // Starting from the stored trip keeps its id and whatever else the form does not offer for
    // editing.
    Trip edited = *_trip;
    edited.title = title;
    edited.destination = destination;
    edited.description = description;
    edited.startDate = _startDate;
    edited.endDate = _endDate;
    edited.status = _status;
    edited.companionCount = companions;
    edited.budgetAmount = budget;
    _travel->add(TravelTripUpdateRequested{std::move(edited)});
    return true;
}

// The page may be destroyed while the calendar is open, so self is checked after the await before
// anything else is touched. Without a picked date, both dates stay as they are.
QCoro::Task<void> TripEditorPage::pickStartDate()
{
    const QPointer<TripEditorPage> self(this);
    const std::optional<DateTime> picked = co_await AppCalendarPicker::show(this, _startDate, u"تاریخ شروع سفر"_s);
    if (self && picked)
        self->chooseStartDate(*picked);
}

QCoro::Task<void> TripEditorPage::pickEndDate()
{
    const QPointer<TripEditorPage> self(this);
    // Opens the calendar on the end date, or on the start date if the end lies before it, so the
    // initial day does not precede the start date passed along.
    const DateTime initial = _endDate.isBefore(_startDate) ? _startDate : _endDate;
    const std::optional<DateTime> picked =
        co_await AppCalendarPicker::show(this, initial, u"تاریخ برگشت"_s, _startDate);
    if (self && picked)
        self->chooseEndDate(*picked);
}

// Dismisses the message on display first, so that the new one takes its place, then shows it for
// two seconds.
void TripEditorPage::feedback(const QString &text)
{
    AppFeedback::dismiss();
    AppFeedbackMessenger::of(this).showSnackBar({.text = text, .duration = std::chrono::milliseconds(2000)});
}

// Adapts the form to the page width: sections side by side on desktop and stacked otherwise, then
// the date and number pairs by the room left in their section. Widths are computed and not read
// from the widgets, whose layouts have not yet settled during a resize.
void TripEditorPage::relayout()
{
    const bool desktop = AppBreakpoints::isDesktop(this);
    _form->setMaximumWidth(desktop ? 980 : 680);
    if (auto *sections = qobject_cast<QBoxLayout *>(_sections->layout()))
        sections->setDirection(desktop ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Opens the details on a wide window unless the user has used the header. Narrowing the window
    // later does not fold them again.
    if (desktop && !_optionalTouched && !_optionalExpanded)
        setOptionalExpanded(true);
    // Uses the limit set above. A desktop page 1200 wide gives min(1168, 980) = 980, so the
    // essential section gets 548 - 32 = 516 and its dates stand side by side. A narrow page of 400
    // gives 368 - 32 = 336, below 360, and the dates stack.
    const int formWidth = std::min(width() - 32, _form->maximumWidth());
    const int sectionWidth = desktop ? int(formWidth * 0.56) - 32 : formWidth - 32;
    if (auto *dates = qobject_cast<QBoxLayout *>(_dates->layout()))
        dates->setDirection(sectionWidth >= 360 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // At the desktop limit of 980 this is 431 - 32 = 399, below 420, so the number fields are
    // stacked on desktop. In the single-column form they sit side by side from a page width of
    // 484.
    const int optionalWidth = desktop ? int(formWidth * 0.44) - 32 : formWidth - 32;
    if (auto *numbers = qobject_cast<QBoxLayout *>(_numbers->layout()))
        numbers->setDirection(optionalWidth >= 420 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

void TripEditorPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
    // Done even while the layer is hidden, so that it already covers the page when it is next
    // shown.
    _savingLayer->setGeometry(rect());
}

} // namespace vevuvi
