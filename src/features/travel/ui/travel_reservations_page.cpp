/*
 * Shows a trip's bookings with a summary on top, and edits them through a form sheet. Data runs in
 * a circle: the page draws the state of the travel machine, a tap starts a coroutine that waits
 * for the sheet or the confirmation, and the answer goes back to the machine as a request. The
 * page doesn't change its list itself; it waits for the next state and renders again. The sheet
 * knows nothing of the machine: it checks its input and closes its overlay with a draft. Since a
 * page or sheet can be destroyed while a callback or coroutine is pending, these hold a QPointer
 * and test it before use.
 */
#include "features/travel/ui/travel_reservations_page.h"

#include "core/datetime/date_formatter.h"
#include "core/datetime/time_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/inputs/date_time_picker.h"
#include "core/design_system/motion/app_motion_entity_list.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/extensions/string_x.h"
#include "core/shared/spawn.h"
#include "features/travel/ui/travel_parts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

using namespace travel_screens;

namespace {

using ReservationList = AppMotionEntityList<TravelReservation, QString>;

QString compactDate(const DateTime &at)
{
    return DateFormatter::format(at, AppDateFormatStyle::compact);
}

// Builds one text field of the sheet. It has no parent until the caller adds it to the layout, and
// an empty icon name leaves out the prefix icon.
AppTextField *field(const QString &name, const QString &label, const QString &icon, const QString &value)
{
    auto *f = new AppTextField(value);
    f->setObjectName(name);
    f->setLabel(label);
    if (!icon.isEmpty())
        f->setPrefixIcon(icon);
    return f;
}

} // namespace

TravelReservationSheet::TravelReservationSheet(std::optional<TravelReservation> reservation, QWidget *parent)
    : QWidget(parent), _editing(reservation.has_value())
{
    setObjectName(u"travelReservationSheet"_s);
    // Must run before the inputs are built, because the dropdown and both pickers take their first
    // value from these members.
    if (reservation) {
        _type = reservation->type;
        _startAt = reservation->startAt;
        _endAt = reservation->endAt;
    }
    // Becomes null when the sheet is destroyed, so a callback that fires later does nothing.
    const QPointer<TravelReservationSheet> self(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 4, 8, 8);
    column->setSpacing(12);
    _title = field(u"travelReservationTitle"_s, u"عنوان"_s, u"confirmation_number_rounded"_s,
                   reservation ? reservation->title : QString());
    _title->setHint(u"مثلاً هتل یا پرواز رفت"_s);
    column->addWidget(_title);
    std::vector<TravelReservationType> types(reservationTypes().begin(), reservationTypes().end());
    _typeField = new AppDropdown<TravelReservationType>(
        types, [](const TravelReservationType &type) { return travelReservationTypeLabel(type); }, _type,
        [self](const TravelReservationType &type) {
            if (self)
                self->setType(type);
        });
    _typeField->setObjectName(u"travelReservationType"_s);
    _typeField->setLabel(u"نوع رزرو"_s);
    _typeField->setPrefixIcon(u"confirmation_number_rounded"_s);
    column->addWidget(_typeField);
    _provider = field(u"travelReservationProvider"_s, u"شرکت / محل رزرو (اختیاری)"_s, u"business_rounded"_s,
                      reservation ? reservation->provider : QString());
    column->addWidget(_provider);
    _code = field(u"travelReservationCode"_s, u"کد رزرو (اختیاری)"_s, u"sell_rounded"_s,
                  reservation ? reservation->confirmationCode : QString());
    column->addWidget(_code);
    _location = field(u"travelReservationLocation"_s, u"مکان (اختیاری)"_s, u"location_on_rounded"_s,
                      reservation ? reservation->location : QString());
    column->addWidget(_location);

    // Makes either time picker; the flag selects the member to show and the setter to call. It
    // reads through this while the constructor runs, but the change handler, which outlives the
    // constructor, goes through self.
    auto picker = [this, self](const QString &name, const QString &label, bool start) {
        auto *p = new DateTimePicker(DateTimePickerMode::dateAndTime);
        p->setObjectName(name);
        p->setLabel(label);
        p->setCalendarSystem(DateCalendarSystem::persian);
        // Both times are optional: clearing a picker passes an empty value to the setter, which
        // stores it as no time.
        p->setAllowClear(true);
        p->setValue(start ? _startAt : _endAt);
        p->setOnChanged([self, start](std::optional<DateTime> value) {
            if (!self)
                return;
            if (start)
                self->setStart(std::move(value));
            else
                self->setEnd(std::move(value));
        });
        return p;
    };
    _startPicker = picker(u"travelReservationStart"_s, u"شروع / زمان حرکت"_s, true);
    _endPicker = picker(u"travelReservationEnd"_s, u"پایان / زمان رسیدن"_s, false);
    column->addWidget(_startPicker);
    column->addWidget(_endPicker);
    _note = field(u"travelReservationNote"_s, u"یادداشت (اختیاری)"_s, QString(),
                  reservation ? reservation->note : QString());
    _note->setMaxLines(3);
    column->addWidget(_note);
    _errorText = appWrappedText(QString(), TypeRole::bodyMedium);
    _errorText->setObjectName(u"travelReservationError"_s);
    _errorText->setColor(schemeOf(this).error);
    _errorText->setVisible(false);
    column->addWidget(_errorText);
    auto *save = new PrimaryButton(u"ذخیره"_s, [self] {
        if (self)
            self->submit();
    });
    save->setObjectName(u"travelReservationSubmit"_s);
    save->setIconName(u"check_rounded"_s);
    column->addWidget(save);
    // Only a new booking puts the cursor in the title at once.
    if (!_editing)
        _title->lineEdit()->setFocus();
}

// Reports one problem at a time, the title before the times. A title of blanks counts as empty.
// The times are compared only when both are set, so a lone start or end passes. With a start of
// 10:00, an end of 09:59 fails and one of 10:00 passes.
std::optional<QString> TravelReservationSheet::check(const QString &title, const std::optional<DateTime> &start,
                                                     const std::optional<DateTime> &end)
{
    if (title.trimmed().isEmpty())
        return u"عنوان رزرو را وارد کنید."_s;
    if (start && end && end->isBefore(*start))
        return u"زمان پایان باید بعد از شروع باشد."_s;
    return std::nullopt;
}

// Stores the type and shows it in the dropdown, so a choice by the user and a call from code end
// in the same state. The two time setters follow the same pattern.
void TravelReservationSheet::setType(TravelReservationType type)
{
    _type = type;
    _typeField->setValue(type);
}

// Leaves the end as it is, even if it now lies before the start; that is caught in submit(), not
// here.
void TravelReservationSheet::setStart(std::optional<DateTime> start)
{
    _startAt = std::move(start);
    _startPicker->setValue(_startAt);
}

void TravelReservationSheet::setEnd(std::optional<DateTime> end)
{
    _endAt = std::move(end);
    _endPicker->setValue(_endAt);
}

// Runs the check afresh on each call, so a message from an earlier attempt disappears once the
// input is right. On an error the sheet stays open and nothing is returned.
std::optional<TravelReservationDraft> TravelReservationSheet::submit()
{
    _error = check(_title->text(), _startAt, _endAt);
    _errorText->setText(_error.value_or(QString()));
    _errorText->setVisible(_error.has_value());
    if (_error)
        return std::nullopt;
    // The values are matched to the draft's fields by position. Many are strings, so two of them
    // in the wrong order would still compile. Text is trimmed here, which turns a field of blanks
    // into an empty one.
    TravelReservationDraft draft{_title->text().trimmed(),
                                 _type,
                                 _provider->text().trimmed(),
                                 _code->text().trimmed(),
                                 _startAt,
                                 _endAt,
                                 _location->text().trimmed(),
                                 _note->text().trimmed()};
    // The result travels as std::any, so the type put in must be exactly the one that
    // showTravelReservationSheet() asks for. Without an overlay around the sheet the draft is
    // still returned to the caller.
    if (OverlaySurface *surface = OverlaySurface::of(this))
        surface->close(std::any(draft));
    return draft;
}

// A booking passed in opens the sheet for editing, none opens it for a new one. The builder owns
// its copy of the booking, so the sheet can be built after the caller's value is gone.
QCoro::Task<std::optional<TravelReservationDraft>>
showTravelReservationSheet(QWidget *context, std::optional<TravelReservation> reservation)
{
    const QString title = reservation ? u"ویرایش رزرو"_s : u"افزودن رزرو"_s;
    auto builder = [reservation = std::move(reservation)]() -> QWidget * {
        return new TravelReservationSheet(reservation);
    };
    co_return co_await BottomSheetContainer::show<TravelReservationDraft>(context, title, std::move(builder));
}

// Sets up the two stack pages, empty and list, as bare holders; render() fills each when it is
// first needed. The stack, the add button and the dim layer must exist before the machine is
// followed, since render() uses them without a null test.
TravelReservationsPage::TravelReservationsPage(QString tripId, std::shared_ptr<TravelBlocPort> travel, Options options,
                                               QWidget *parent)
    : QWidget(parent),
      _tripId(std::move(tripId)),
      _travel(std::move(travel)),
      _options(std::move(options)),
      _messages({})
{
    setObjectName(u"travelReservationsPage"_s);
    const QPointer<TravelReservationsPage> self(this);
    _stack = new QStackedWidget;
    _emptyHolder = new QWidget;
    // This layout is fetched again through layout() in render(), which puts the empty view into
    // it.
    new QVBoxLayout(_emptyHolder);
    _stack->addWidget(_emptyHolder);
    _listHolder = new QWidget;
    auto *holderLayout = new QVBoxLayout(_listHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    _stack->addWidget(_listHolder);

    _add = frameScreen(this, u"رزروها"_s, _stack, u"رزرو جدید"_s, u"travelReservationsAdd"_s, [self] {
        if (self)
            spawnReported(self->add());
    });
    _dim = new DimLayer(this);
    followMachine(this, _travel.get(), _messages, [this] { render(); });
    // Draws the state the machine already has, so the page isn't blank until the next change.
    render();
}

// Counts bookings whose code has more than blanks, the same test that decides on the code badge in
// buildCard(). The codes "AB1", "  " and "" give 1.
int TravelReservationsPage::withCode(const QList<TravelReservation> &reservations)
{
    return int(std::count_if(reservations.begin(), reservations.end(),
                             [](const TravelReservation &r) { return !r.confirmationCode.trimmed().isEmpty(); }));
}

// Finds the earliest booking that starts now or later. Those without a start are left out, and
// equal starts keep their list order because the sort is stable. At 11:00, with starts at 14:00,
// 08:00 and none, the result is the one at 14:00. A stay that has begun but not ended isn't
// chosen, as the end plays no part. Empty when nothing lies ahead.
std::optional<TravelReservation> TravelReservationsPage::nextOf(const QList<TravelReservation> &reservations,
                                                                const DateTime &now)
{
    QList<TravelReservation> timed;
    for (const TravelReservation &r : reservations) {
        if (r.startAt)
            timed.append(r);
    }
    std::stable_sort(timed.begin(), timed.end(),
                     [](const auto &a, const auto &b) { return a.startAt->isBefore(*b.startAt); });
    for (const TravelReservation &r : timed) {
        if (!r.startAt->isBefore(now))
            return r;
    }
    return std::nullopt;
}

// Needs a booking with a start, because it is read without a test; nextOf() returns no others.
QString TravelReservationsPage::nextLine(const TravelReservation &reservation)
{
    return u"نزدیک‌ترین: "_s + reservation.title + u" • "_s + compactDate(*reservation.startAt) + u' '
           + TimeFormatter::formatClock(*reservation.startAt);
}

// Works on its own copy of the booking and overwrites what the sheet can edit. Everything else,
// such as the id that ties it to the stored one, is kept.
TravelReservation TravelReservationsPage::applied(TravelReservation reservation, const TravelReservationDraft &draft)
{
    reservation.title = draft.title;
    reservation.type = draft.type;
    reservation.provider = draft.provider;
    reservation.confirmationCode = draft.confirmationCode;
    // A cleared time leaves the stored booking too.
    reservation.startAt = draft.startAt;
    reservation.endAt = draft.endAt;
    reservation.location = draft.location;
    reservation.note = draft.note;
    return reservation;
}

bool TravelReservationsPage::showsEmpty() const
{
    return _stack->currentWidget() == _emptyHolder;
}

// Brings the page in line with the machine's state and may run any number of times. Widgets built
// earlier are kept where possible, so a change of state doesn't throw away the list. Without a
// machine an empty state is drawn.
void TravelReservationsPage::render()
{
    const TravelState state = _travel ? _travel->state() : TravelState{};
    const bool busy = isBusy(state);
    _dim->setVisible(state.status == TravelViewStatus::saving);
    // Lifts the layer above its sibling widgets, so it covers the content while a save runs.
    _dim->raise();
    _add->setEnabled(!busy);
    if (state.reservations.isEmpty()) {
        // The empty view is replaced only when there is none yet or the busy flag has flipped,
        // since its button is fixed when it is built. Other state changes leave it alone.
        if (!_empty || _emptyBusy != busy) {
            delete _empty;
            const QPointer<TravelReservationsPage> self(this);
            // Stays empty while busy, and the button's label is left out along with it.
            std::function<void()> action;
            if (!busy)
                action = [self] {
                    if (self)
                        spawnReported(self->add());
                };
            _empty = new EmptyState(
                u"هنوز رزروی ذخیره نکردی"_s,
                u"اطلاعات پرواز، قطار، هتل و بلیت‌ها را یکجا نگه دار تا وسط سفر سریع پیدایشان کنی."_s,
                u"confirmation_number_rounded"_s, busy ? std::nullopt : std::optional(u"افزودن رزرو"_s), action);
            _empty->setObjectName(u"travelReservationsEmpty"_s);
            _emptyHolder->layout()->addWidget(_empty);
            _emptyBusy = busy;
        }
        _stack->setCurrentWidget(_emptyHolder);
        return;
    }
    // The list and its summary are built at the first state that has bookings. They survive a
    // later empty state, and from then on the list just receives new items.
    if (!_list) {
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 12, 0, 110);
        AppFeedbackHost::keepBottomClear(column, 110);
        column->setSpacing(12);
        _summary = new Panel(Panel::Tone::accent, 22);
        _summary->setObjectName(u"travelReservationSummary"_s);
        new QVBoxLayout(_summary);
        column->addWidget(new TravelEntrance(_summary));
        const QPointer<TravelReservationsPage> self(this);
        ReservationList::Options listOptions;
        listOptions.duration = std::chrono::milliseconds(260);
        // Entries are identified by the booking's id rather than by their position. The builder
        // hands back a blank widget instead of null if the page is gone.
        _list = new ReservationList(
            state.reservations, [](const TravelReservation &r) { return r.id; },
            [self](const TravelReservation &r, int) -> QWidget * { return self ? self->buildCard(r) : new QWidget; },
            listOptions);
        _list->setSpacing(10);
        column->addWidget(_list);
        // Takes up the spare height, so a short list stays at the top.
        column->addStretch(1);
        _listHolder->layout()->addWidget(centredScroll(content, 1280));
    } else {
        _list->setItems(state.reservations);
    }
    // Has to come after the branch above, which creates the summary panel on the first pass.
    fillSummary(state.reservations);
    _stack->setCurrentWidget(_listHolder);
}

// Empties the panel and builds its content again from the given bookings. The current time is read
// here too, so the line for the nearest booking is as of the last render. The panel itself and its
// layout must already exist.
void TravelReservationsPage::fillSummary(const QList<TravelReservation> &reservations)
{
    QLayout *column = _summary->layout();
    // takeAt() returns null once the layout is empty, which ends the loop. It only detaches an
    // item and leaves its widget alive, so the widget has to be deleted by hand or the old rows
    // would pile up under the new ones.
    while (QLayoutItem *item = column->takeAt(0)) {
        delete item->widget();
        delete item->layout();
        delete item;
    }
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(10);
    auto *head = new QWidget;
    auto *row = new QHBoxLayout(head);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new IconBadge(u"confirmation_number_rounded"_s, 44, 22));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *count =
        appBoldText(StringX::persianNumber(reservations.size()) + u" رزرو ذخیره شده"_s, TypeRole::titleMedium);
    count->setObjectName(u"travelReservationCount"_s);
    texts->addWidget(count);
    auto *codes = mutedLine(StringX::persianNumber(withCode(reservations)) + u" مورد دارای کد تأیید است."_s, 2);
    codes->setObjectName(u"travelReservationCodes"_s);
    texts->addWidget(codes);
    row->addLayout(texts, 1);
    column->addWidget(head);
    // With no booking ahead the line is left out altogether, rather than shown empty.
    if (const std::optional<TravelReservation> next = nextOf(reservations, nowFrom(_options.clock))) {
        auto *line = new Panel(Panel::Tone::glass, 14);
        auto *lineRow = new QHBoxLayout(line);
        lineRow->setContentsMargins(10, 8, 10, 8);
        lineRow->setSpacing(8);
        auto *clock = new AppIconView(u"schedule_rounded"_s, 18);
        clock->setColor(schemeOf(line).primary);
        lineRow->addWidget(clock, 0, Qt::AlignTop);
        auto *text = appWrappedText(nextLine(*next), TypeRole::bodyMedium);
        text->setObjectName(u"travelReservationNext"_s);
        text->setMaxLines(2);
        lineRow->addWidget(text, 1);
        column->addWidget(line);
    }
}

// Builds the card of one booking, leaving out the rows for which it has no data. The machine is
// used without a null test: bookings come from its state, so there is no card without it. The
// menu's enabled state is taken from the moment the card is built.
QWidget *TravelReservationsPage::buildCard(const TravelReservation &reservation)
{
    const bool busy = isBusy(_travel->state());
    const QPointer<TravelReservationsPage> self(this);
    auto *card = new Panel(Panel::Tone::glass, 20);
    card->setObjectName(u"travelReservationCard:"_s + reservation.id);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(12, 12, 8, 12);
    row->setSpacing(12);
    row->addWidget(new IconBadge(reservationTypeIcon(reservation.type), 44, 22, false), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(appBoldText(reservation.title, TypeRole::titleSmall));
    texts->addWidget(mutedLine(travelReservationTypeLabel(reservation.type)));
    if (!reservation.provider.trimmed().isEmpty())
        texts->addWidget(new AppText(reservation.provider, TypeRole::bodyMedium));
    // Only the start is shown on the card; the end can be seen in the edit sheet.
    if (reservation.startAt) {
        auto *when =
            new AppText(compactDate(*reservation.startAt) + u" • "_s + TimeFormatter::formatClock(*reservation.startAt),
                        TypeRole::bodyMedium);
        when->setObjectName(u"travelReservationWhen"_s);
        texts->addWidget(when);
    }
    if (!reservation.confirmationCode.trimmed().isEmpty()) {
        auto *badge = smallChip(u"sell_rounded"_s, u"کد: "_s + reservation.confirmationCode);
        badge->setObjectName(u"travelReservationCodeBadge"_s);
        texts->addWidget(badge, 0, Qt::AlignLeading);
    }
    row->addLayout(texts, 1);
    // Holds its own copy of the booking, so the menu works with the values this card shows. The
    // strings compared below have to match the values the menu sends; others are ignored.
    auto *menu = new ItemMenuButton(u"گزینه‌های رزرو"_s, [self, reservation](const QString &value) {
        if (!self)
            return;
        if (value == u"edit")
            spawnReported(self->edit(reservation));
        else if (value == u"delete")
            spawnReported(self->remove(reservation));
    });
    menu->setObjectName(u"travelReservationMenu"_s);
    menu->setEnabled(!busy);
    row->addWidget(menu, 0, Qt::AlignTop);
    return card;
}

// Searches by id and relies on items() and entryAt() sharing the same index. Null when no list has
// been built yet or the id isn't in it.
QWidget *TravelReservationsPage::cardOf(const QString &reservationId) const
{
    if (!_list)
        return nullptr;
    for (int i = 0; i < _list->items().size(); ++i) {
        if (_list->items()[i].id == reservationId)
            return _list->entryAt(i);
    }
    return nullptr;
}

// Asks for a draft and sends it to the machine as a new booking of this trip. The busy test is
// repeated here because a call need not come from the add button, which render() disables. A
// missing draft sends nothing.
QCoro::Task<void> TravelReservationsPage::add()
{
    if (!_travel || isBusy(_travel->state()))
        co_return;
    const QPointer<TravelReservationsPage> self(this);
    // A copy in the coroutine's own frame, so the function object stays alive while the sheet is
    // open, even if the page and its options are destroyed. Without a replacement in the options,
    // the real sheet is used.
    auto open = _options.sheet ? _options.sheet : Sheet(&showTravelReservationSheet);
    const std::optional<TravelReservationDraft> draft = co_await open(this, std::nullopt);
    // The page may have been deleted during the wait, so self is tested first and members are
    // reached through it from here on.
    if (!self || !draft)
        co_return;
    self->_travel->add(TravelReservationAddRequested{self->_tripId, draft->title, draft->type, draft->provider,
                                                     draft->confirmationCode, draft->startAt, draft->endAt,
                                                     draft->location, draft->note});
}

// Takes the booking by value: the copy lives in the coroutine, so the draft can be applied to it
// after the wait even if the card that started the edit has been replaced. The request carries the
// whole changed booking, not just the differences.
QCoro::Task<void> TravelReservationsPage::edit(TravelReservation reservation)
{
    if (!_travel)
        co_return;
    const QPointer<TravelReservationsPage> self(this);
    auto open = _options.sheet ? _options.sheet : Sheet(&showTravelReservationSheet);
    const std::optional<TravelReservationDraft> draft = co_await open(this, reservation);
    if (!self || !draft)
        co_return;
    self->_travel->add(TravelReservationUpdateRequested{applied(reservation, *draft)});
}

// Asks first, naming the booking by its title, and sends only the id. The card goes when the
// machine delivers a state without that booking.
QCoro::Task<void> TravelReservationsPage::remove(TravelReservation reservation)
{
    if (!_travel)
        co_return;
    const QPointer<TravelReservationsPage> self(this);
    const bool yes =
        co_await confirmWith(_options.confirm, this, u"حذف رزرو؟"_s, u"«"_s + reservation.title + u"» حذف شود؟"_s);
    if (!self || !yes)
        co_return;
    self->_travel->add(TravelReservationDeleteRequested{reservation.id});
}

} // namespace vevuvi
