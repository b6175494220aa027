/*
 * Builds the viewing partner's page around a cubit that holds its state. User actions call the
 * cubit, whose change signal reaches onState; that shows and clears any message, or else has
 * rebuild replace the whole body with a spinner, a failure card, the connect cards or the
 * shared-cycle cards. Only the code field is carried from body to body; the other body widgets are
 * thrown away, so what must survive lives in the cubit or in page members. Coroutines that wait
 * hold the page by QPointer and test it before use, since it may be deleted meanwhile.
 */
#include "features/cycle_tracker/ui/period_partner/period_partner_page.h"
#include "features/cycle_tracker/ui/period_partner/period_partner_widgets.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_pull_to_refresh.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/states/app_linear_progress.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "features/cycle_tracker/domain/period_partner/period_partner_support_advice.h"
#include "features/cycle_tracker/presentation/period_partner/period_partner_cubit.h"
#include "features/cycle_tracker/presentation/period_partner/period_partner_texts.h"
#include "features/cycle_tracker/ui/cycle_page_frame.h"
#include "features/cycle_tracker/ui/period_partner/period_partner_painted_list.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace texts = period_partner_texts;
using namespace period_partner_widgets;

namespace {

// onState compares the cubit's notice with this text to know that a code was accepted. The two
// must match character for character, or the code field keeps the used code.
const QString acceptedNotice = u"اشتراک قدیمی با موفقیت متصل شد."_s;

// An absent name, an empty one and one of blanks alone all give the fallback. Otherwise the
// trimmed name is returned, so "  abc " gives "abc".
QString displayOr(const std::optional<QString> &name, const QString &fallback)
{
    const QString trimmed = name.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? fallback : trimmed;
}

// A card of one painted list under its heading, made in its place.
AppCard *listCard(const QString &name, QList<PeriodPartnerPaintedList::Item> items, PeriodPartnerPaintedList::Look look,
                  const QString &listName, AppCardVariant variant, QWidget *parent)
{
    // The card belongs to `parent` from the start and is not yet in any layout; the caller adds
    // the returned card to its column.
    auto *card = new AppCard(nullptr, parent);
    card->setObjectName(name);
    card->setVariant(variant);
    card->setPadding(16);
    // Created under the card's surface rather than without a parent, so that setChild receives a
    // widget that already stands in its final tree. `items` and `look` are spent here and must not
    // be read below.
    auto *list = new PeriodPartnerPaintedList(std::move(items), std::move(look), card->surfaceWidget());
    list->setObjectName(listName);
    card->setChild(list);
    return card;
}

// What the page shows and what it is not, under every body.
AppCard *aboutCard(QWidget *parent)
{
    PeriodPartnerPaintedList::Look look;
    look.heading = u"پریود همراه"_s;
    look.headingRole = TypeRole::titleSmall;
    look.titleRole = TypeRole::bodySmall;
    look.titleMuted = true;
    return listCard(
        {},
        {{.title =
              u"فقط اطلاعاتی نمایش داده می‌شود که صاحب داده برای اشتراک روشن کرده باشد."_s,
          .body = {},
          .icon = u"visibility_rounded"_s},
         {.title =
              u"این صفحه فقط برای مشاهده است. پیشنهادهای همراهی تشخیص پزشکی نیستند و از روی فاز سیکل، خلق یا رفتار فرد را حدس نمی‌زنند."_s,
          .body = {},
          .icon = u"lock_rounded"_s}},
        look, u"period-partner-about"_s, AppCardVariant::outlined, parent);
}

} // namespace

// `services` is copied from, not moved, because the body still reads it to make the cubit.
// `inputs` is moved, so the code below must use `_inputs`.
PeriodPartnerPage::PeriodPartnerPage(PeriodPartnerPageInputs inputs, PeriodPartnerPageServices services,
                                     QWidget *parent)
    : QWidget(parent), _inputs(std::move(inputs)), _sharedLife(services.sharedLife), _clock(services.clock)
{
    setObjectName(u"PeriodPartnerPage"_s);
    _cubit = std::make_shared<PeriodPartnerCubit>(services.invites, services.partners, services.repository,
                                                  _inputs.userId, services.clock);
    CompactPageAppBarOptions bar;
    bar.subtitle = u"پریود همراه"_s;
    bar.icon = u"favorite_border_rounded"_s;
    _refresh =
        new AppIconButton(u"refresh_rounded"_s, u"تازه‌سازی"_s, [this] { spawnReported(_cubit->load()); });
    _refresh->setObjectName(u"period-partner-refresh"_s);
    bar.actions = {_refresh};
    // Without a way back to the role choice the button is not made and `_change` stays null, which
    // is why rebuild tests it before enabling it.
    if (_inputs.onChangeExperience) {
        _change = new AppIconButton(u"swap_vert_rounded"_s, u"نوع استفاده"_s, [this] {
            if (_inputs.onChangeExperience)
                _inputs.onChangeExperience();
        });
        _change->setObjectName(u"period-partner-change-experience"_s);
        bar.actions.append(_change);
    }
    _frame = new CyclePageFrame(new CompactPageAppBar(u"پریود"_s, bar), 1180, 900, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_frame);
    // The widget that carries the frame's column layout. The pull and the reveal get it as parent,
    // so they are in place before the layout takes them.
    QWidget *column = _frame->column()->parentWidget();
    const QPointer<PeriodPartnerPage> self(this);
    // Pulling refreshes the snapshot of a shown share only; the connect body has no pull.
    _pull = new AppPullToRefresh(
        _frame->scrollArea(),
        [self]() -> QCoro::Task<void> {
            // Tested before the first use, as a pull can arrive when the page is already gone.
            // Then the task simply ends.
            if (!self)
                co_return;
            // A reference of the coroutine's own: if the page is deleted while the refresh is
            // awaited, the cubit lives on until the task ends. Nothing of the page or the closure
            // is touched after the wait.
            const std::shared_ptr<PeriodPartnerCubit> cubit = self->_cubit;
            const PeriodPartnerState &state = cubit->state();
            const bool shown =
                state.status == PeriodPartnerStatus::ready || state.status == PeriodPartnerStatus::working;
            // In the loading and failure states, or with no share selected, the pull ends at once
            // without a request. Loading again after a failure is left to the retry and refresh
            // buttons.
            if (shown && state.selectedViewerConnection())
                co_await cubit->refreshSnapshot();
        },
        column);
    _frame->column()->addWidget(_pull);
    // Stays for the life of the page while the bodies inside it come and go, so that the reveal
    // wraps one lasting widget and not a body that the next rebuild deletes.
    _revealHost = new QWidget;
    auto *hostLayout = new QVBoxLayout(_revealHost);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    _reveal = new AppFirstVisibleReveal(u"feature:cycle-partner"_s, _revealHost, column);
    _reveal->hide();
    _frame->column()->addWidget(_reveal);

    // Connected after the widgets and before the load. The handler reaches `_refresh`, `_frame`,
    // `_revealHost` and `_reveal`, so these must exist, while messages raised during the load's
    // first steps must already find a listener.
    connect(_cubit.get(), &StateMachineBase::changed, this, &PeriodPartnerPage::onState);
    // The states the load passes through before it first waits are never seen: one body for where it stands.
    _holdRebuild = true;
    spawnReported(_cubit->load());
    // Lowered before the rebuild below, so the state changes that follow the load's first wait
    // build their bodies as usual. The flag holds back rebuilds only; a message that came up
    // meanwhile was shown at once.
    _holdRebuild = false;
    rebuild();
}

PeriodPartnerPage::~PeriodPartnerPage()
{
    // Dropping the page's reference may not end the cubit, because a running pull can hold
    // another. Closing it here ties its end to the page rather than to the last reference.
    _cubit->close();
}

void PeriodPartnerPage::onState()
{
    const PeriodPartnerState &state = _cubit->state();
    if (state.errorMessage || state.noticeMessage) {
        // Takes down the feedback still on screen first, so that the new message replaces it.
        AppFeedback::dismiss();
        // An error wins when both messages are set. The text is copied because clearMessages,
        // further down, changes the state it comes from.
        const QString message = state.errorMessage ? *state.errorMessage : *state.noticeMessage;
        AppFeedbackMessenger::of(this).showSnackBar({.text = message, .duration = std::chrono::milliseconds(3000)});
        // The typed code is dropped only after it was accepted; after an error it stays in the
        // field to be corrected. This must come before clearMessages, while the notice can still
        // be read.
        if (state.noticeMessage == acceptedNotice && _code)
            _code->setText(QString());
        // This path does not rebuild by itself: it relies on the change that clearing raises,
        // which enters onState again with no message and gets to the rebuild. Keep this the last
        // use of `state`, as that nested call may already have run when clearMessages returns.
        _cubit->clearMessages();
        return;
    }
    if (!_holdRebuild)
        rebuild();
}

// Replaces the body as a whole instead of updating it, so each builder can read the state once and
// needs no code for changes. It may run from a button inside the body being replaced.
void PeriodPartnerPage::rebuild()
{
    const PeriodPartnerState &state = _cubit->state();
    const bool busy = state.isBusy();
    _refresh->setEnabled(!busy);
    if (_change)
        _change->setEnabled(!busy);
    _frame->setBusy(busy);

    // The field is moved out to the page before the old body goes. Left inside, it would be
    // deleted with that body, and `_code` would dangle along with the loss of the typed text.
    if (_code) {
        _code->hide();
        _code->setParent(this);
    }
    if (_body) {
        // Later: a button of the old body may be the caller.
        if (QLayout *holder = _body->parentWidget() ? _body->parentWidget()->layout() : nullptr)
            holder->removeWidget(_body);
        // Deletion waits for the event loop, so the old body is hidden now; otherwise it would be
        // visible together with the new one until then.
        _body->hide();
        _body->deleteLater();
    }

    QWidget *body = nullptr;
    bool revealed = false;
    // The order of the tests matters: a missing connection means "not connected" only once loading
    // and failure are ruled out. Asked first, it would offer the connect cards while the answer is
    // still on its way.
    if (state.status == PeriodPartnerStatus::initial || state.status == PeriodPartnerStatus::loading) {
        body = new QWidget;
        auto *column = new QVBoxLayout(body);
        auto *progress = new QProgressBar;
        progress->setRange(0, 0);
        progress->setTextVisible(false);
        progress->setMaximumWidth(120);
        column->addStretch(1);
        column->addWidget(progress, 0, Qt::AlignHCenter);
        column->addStretch(1);
    } else if (state.status == PeriodPartnerStatus::failure) {
        QVBoxLayout *column = nullptr;
        AppCard *card = columnCard(&column);
        column->addWidget(icon(u"cloud_off_rounded"_s, 40, AppTheme::of(this).colorScheme.error), 0, Qt::AlignHCenter);
        column->addWidget(bold(u"اطلاعات اتصال دریافت نشد"_s, TypeRole::titleMedium, this), 0, Qt::AlignHCenter);
        auto *retry = new PrimaryButton(u"تلاش دوباره"_s, [this] { spawnReported(_cubit->load()); });
        retry->setIconName(u"refresh_rounded"_s);
        column->addWidget(retry, 0, Qt::AlignHCenter);
        body = card;
    } else if (!state.selectedViewerConnection()) {
        // Comes back without a parent and is adopted by the host's layout below, whereas
        // connectedBody is built under the host from the start.
        body = connectBody();
        revealed = true;
    } else {
        body = connectedBody(_revealHost);
        revealed = true;
    }
    body->setObjectName(u"period-partner-body"_s);
    // Remembered so that the next rebuild can find and remove it, whichever of the two layouts it
    // goes into.
    _body = body;
    if (revealed) {
        _revealHost->layout()->addWidget(body);
        _reveal->show();
    } else {
        // The host is empty in this case, its last body having been taken out above, so the reveal
        // is hidden and the spinner or failure card goes straight into the frame's column.
        _reveal->hide();
        _frame->column()->addWidget(body);
    }
}

// Built in its place under `parent`: no tree moved into it afterwards.
QWidget *PeriodPartnerPage::connectedBody(QWidget *parent)
{
    const PeriodPartnerState &state = _cubit->state();
    const bool busy = state.isBusy();
    // Needs a selected connection: rebuild calls this only after testing for one. The copy keeps
    // the values used below independent of the cubit's state.
    const PeriodPartnerConnection selected = *state.selectedViewerConnection();
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    auto *body = new QWidget(parent);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    const QList<PeriodPartnerConnection> viewers = state.viewerConnections();
    // With a single share there is nothing to choose, so the selector appears from two on.
    if (viewers.size() >= 2) {
        std::vector<QString> ids;
        QHash<QString, QString> names;
        for (const PeriodPartnerConnection &viewer : viewers) {
            // The ids are the values and the names only their labels. Two viewers without a name
            // both read as the fallback word, yet picking either still selects the right share.
            ids.push_back(viewer.id);
            names.insert(viewer.id, displayOr(viewer.counterpartyDisplayName, u"همراه"_s));
        }
        const QPointer<PeriodPartnerPage> self(this);
        auto *selector = new AppDropdown<QString>(
            ids, [names](const QString &id) { return names.value(id); }, selected.id,
            [self](const QString &id) {
                if (self)
                    spawnReported(self->_cubit->selectViewerConnection(id));
            });
        selector->setObjectName(u"period-partner-selector"_s);
        selector->setLabel(u"اشتراک پریود"_s);
        selector->setEnabled(!busy);
        column->addWidget(selector);
    }

    {
        auto *card = new AppCard(nullptr, body);
        card->setVariant(AppCardVariant::glass);
        card->setPadding(14);
        auto *header = new QWidget(card->surfaceWidget());
        auto *line = new QHBoxLayout(header);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(12);
        line->addWidget(new PeriodPartnerIconTile(u"favorite_border_rounded"_s, 26, 52, header));
        // The name over what the page is, painted as one entry named by both.
        PeriodPartnerPaintedList::Look names;
        names.titleRole = TypeRole::titleMedium;
        names.titleBold = true;
        const QString name = displayOr(selected.counterpartyDisplayName, u"همراه متصل"_s);
        auto *title = new PeriodPartnerPaintedList(
            {{.title = name,
              .body =
                  u"نمای فقط‌خواندنی اطلاعاتی که با تو به اشتراک گذاشته شده"_s,
              .icon = {}}},
            names, header);
        title->setObjectName(u"period-partner-title"_s);
        title->setAccessibleName(name);
        line->addWidget(title, 1, Qt::AlignVCenter);
        // Copied into the button's closure, so it ends the share whose name stands beside it,
        // whatever the cubit has selected by the time of the click.
        const QString id = selected.id;
        auto *end = new AppIconButton(u"close_rounded"_s, u"قطع اشتراک"_s, [this, id] { confirmRevoke(id); });
        end->setObjectName(u"period-partner-end"_s);
        end->setEnabled(!busy);
        line->addWidget(end);
        card->setChild(header);
        column->addWidget(card);
    }

    // The share exists but there is no data to show yet. Three cases follow: still loading,
    // failed, or finished with nothing; the last two share one card and differ in icon, colour and
    // title. Both offer the retry.
    if (!state.snapshot) {
        QVBoxLayout *cardColumn = nullptr;
        AppCard *card = columnCard(&cardColumn, AppCardVariant::glass, body);
        card->setObjectName(u"period-partner-snapshot-load"_s);
        if (state.snapshotStatus == PeriodPartnerSnapshotStatus::loading) {
            auto *progress = new QProgressBar;
            progress->setRange(0, 0);
            progress->setTextVisible(false);
            progress->setMaximumWidth(120);
            cardColumn->addWidget(progress, 0, Qt::AlignHCenter);
            cardColumn->addWidget(bold(u"در حال دریافت اطلاعات اشتراکی…"_s, TypeRole::titleSmall, this));
            cardColumn->addWidget(muted(u"همراهی برقرار است؛ اطلاعات اشتراکی در حال دریافت است."_s));
        } else {
            const bool failed = state.snapshotStatus == PeriodPartnerSnapshotStatus::failure;
            cardColumn->addWidget(icon(failed ? u"sync_problem_rounded"_s : u"info_outline_rounded"_s, 32,
                                       failed ? scheme.error : scheme.primary));
            cardColumn->addWidget(
                bold(failed ? u"اطلاعات اشتراکی فعلاً دریافت نشد"_s : u"هنوز اطلاعاتی برای نمایش نیست"_s,
                     TypeRole::titleSmall, this));
            const QString message = state.snapshotErrorMessage.value_or(QString());
            // Trimming serves the test only. A message of blanks adds no empty line to the card,
            // while any other is shown as it came.
            if (!message.trimmed().isEmpty())
                cardColumn->addWidget(muted(message));
            auto *retry = new PrimaryButton(u"تلاش دوباره"_s, [this] { spawnReported(_cubit->refreshSnapshot()); });
            retry->setIconName(u"refresh_rounded"_s);
            cardColumn->addWidget(retry, 0, Qt::AlignLeading);
        }
        column->addWidget(card);
    } else {
        addSnapshotCards(column);
    }

    column->addWidget(aboutCard(body));
    return body;
}

// Must be called with a snapshot present, since it is dereferenced without a test; connectedBody
// sees to that. The order in which cards are added here is their order on the page.
void PeriodPartnerPage::addSnapshotCards(QVBoxLayout *column)
{
    const PeriodPartnerState &state = _cubit->state();
    const PeriodPartnerSnapshot &snapshot = *state.snapshot;
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    // The layout is already installed on the body, so this is the body itself, under which the
    // cards are created.
    QWidget *cards = column->parentWidget();

    // A refresh with an older snapshot at hand only adds a thin bar; the cards stay readable below
    // it. The spinner card of connectedBody is for the case without any snapshot.
    if (state.snapshotStatus == PeriodPartnerSnapshotStatus::loading) {
        auto *bar = new AppLinearProgress(2);
        column->addWidget(bar);
    }
    // A failed refresh does not take the earlier data away. The banner says so and offers another
    // try, and the cards from the kept snapshot follow it.
    if (state.snapshotErrorMessage) {
        auto *row = new QWidget;
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(10);
        line->addWidget(icon(u"sync_problem_rounded"_s, 22, scheme.error));
        auto *text =
            new AppText(*state.snapshotErrorMessage
                            + u" اطلاعات قبلی تا زمان تازه‌سازی حفظ شده است."_s,
                        TypeRole::bodySmall);
        text->setWordWrap(true);
        line->addWidget(text, 1);
        line->addWidget(new AppIconButton(u"refresh_rounded"_s, u"تلاش دوباره"_s,
                                          [this] { spawnReported(_cubit->refreshSnapshot()); }));
        auto *banner = new AppCard(row);
        banner->setObjectName(u"period-partner-snapshot-error"_s);
        banner->setVariant(AppCardVariant::outlined);
        banner->setPadding(12);
        column->addWidget(banner);
    }

    {
        QList<PeriodPartnerPaintedList::Item> items;
        // The small muted title carries what is measured and the bold body its value, the reverse
        // of the weighting in the other cards.
        for (const texts::Tile &tile : texts::todayTiles(snapshot.today))
            items.append({.title = tile.label, .body = tile.value, .icon = {}});
        PeriodPartnerPaintedList::Look look;
        look.heading = u"امروز"_s;
        look.titleRole = TypeRole::labelSmall;
        look.titleMuted = true;
        look.bodyRole = TypeRole::titleSmall;
        look.bodyBold = true;
        look.bodyMuted = false;
        look.itemGap = 10;
        look.tileMinWidth = 145;
        column->addWidget(listCard(u"period-partner-today"_s, items, look, u"period-partner-today-tiles"_s,
                                   AppCardVariant::glass, cards));
    }

    // Null is a normal answer here: no service, statuses not yet fetched, or none to show. The
    // card is then left out, and it appears through a later rebuild once the statuses arrive.
    if (QWidget *status = directStatusCard(snapshot.generatedAt))
        column->addWidget(status);

    {
        const PeriodPartnerSupportAdvice advice = PeriodPartnerSupportAdviceResolver::resolve(snapshot);
        QVBoxLayout *adviceColumn = nullptr;
        AppCard *card = columnCard(&adviceColumn, AppCardVariant::glass, cards);
        card->setObjectName(u"period-partner-advice"_s);
        QWidget *inCard = adviceColumn->parentWidget();
        PeriodPartnerPaintedList::Look head;
        head.icon = u"favorite_border_rounded"_s;
        head.iconSize = 22;
        head.titleRole = TypeRole::titleMedium;
        head.titleBold = true;
        head.bodyRole = TypeRole::bodyMedium;
        head.lineGap = 8;
        // The title with the message under it, then the tips with the footer as their note.
        auto *title =
            new PeriodPartnerPaintedList({{.title = advice.title, .body = advice.message, .icon = {}}}, head, inCard);
        title->setObjectName(u"period-partner-advice-title"_s);
        adviceColumn->addWidget(title);
        QList<PeriodPartnerPaintedList::Item> tips;
        for (const QString &tip : advice.tips)
            tips.append({.title = tip, .body = {}, .icon = {}});
        // Added whatever the number of tips: three tips make four entries, and without tips the
        // list still holds the footer. Its wording follows the basis on which the advice was
        // chosen.
        tips.append({.title = PeriodPartnerSupportAdviceResolver::footerFor(advice.basis),
                     .body = {},
                     .icon = {},
                     .note = true});
        PeriodPartnerPaintedList::Look dots;
        dots.titleRole = TypeRole::bodySmall;
        dots.dotSize = 6;
        dots.leadingGap = 8;
        auto *list = new PeriodPartnerPaintedList(tips, dots, inCard);
        list->setObjectName(u"period-partner-advice-tips"_s);
        adviceColumn->addWidget(list);
        column->addWidget(card);
    }

    // The prediction is optional in the snapshot; without one the card is left out, with no
    // placeholder. The same holds for the calendar and the records below when their lists are
    // empty.
    if (snapshot.prediction) {
        PeriodPartnerPaintedList::Look look;
        look.heading = u"پریود بعدی"_s;
        look.titleRole = TypeRole::headlineSmall;
        look.titleBold = true;
        look.lineGap = 8;
        column->addWidget(
            listCard(u"period-partner-prediction"_s,
                     {{.title = texts::formatDate(snapshot.prediction->mostLikelyStart, AppDateFormatStyle::long_),
                       .body = texts::predictionLine(*snapshot.prediction),
                       .icon = {}}},
                     look, u"period-partner-prediction-lines"_s, AppCardVariant::glass, cards));
    }

    if (!snapshot.calendar.isEmpty()) {
        QList<PeriodPartnerPaintedList::Item> rows;
        for (const PeriodPartnerCalendarCycle &cycle : texts::shownCycles(snapshot.calendar))
            rows.append({.title = texts::cycleText(cycle), .body = {}, .icon = {}});
        PeriodPartnerPaintedList::Look look;
        look.heading = u"تقویم پریود"_s;
        look.icon = u"water_drop_outlined"_s;
        look.titleRole = TypeRole::bodyMedium;
        look.dividers = true;
        column->addWidget(listCard(u"period-partner-calendar"_s, rows, look, u"period-partner-cycle-list"_s,
                                   AppCardVariant::glass, cards));
    }

    if (!snapshot.dailyInsights.isEmpty()) {
        QList<PeriodPartnerPaintedList::Item> rows;
        for (const PeriodPartnerDailyInsight &insight : texts::shownInsights(snapshot.dailyInsights))
            rows.append({.title = texts::formatDate(insight.date, AppDateFormatStyle::weekdayLong),
                         .body = texts::insightLines(insight).join(u'\n'),
                         .icon = {}});
        PeriodPartnerPaintedList::Look look;
        look.heading = u"ثبت‌های به‌اشتراک‌گذاشته‌شده"_s;
        look.titleRole = TypeRole::labelLarge;
        look.titleBold = true;
        look.dividers = true;
        column->addWidget(listCard(u"period-partner-insights"_s, rows, look, u"period-partner-insight-list"_s,
                                   AppCardVariant::glass, cards));
    }
}

QWidget *PeriodPartnerPage::connectBody()
{
    const PeriodPartnerState &state = _cubit->state();
    const bool busy = state.isBusy();
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    {
        QString title;
        QString text;
        QString button;
        QString iconName = u"favorite_border_rounded"_s;
        // Chooses among three texts: a partner space that is active, one in any other status,
        // which is described as paused, and none at all. The button opens the partner space in
        // each case, and only its label changes.
        if (state.partnerSpace) {
            const QString name = displayOr(state.partnerSpace->partnerDisplayName, u"همراهت"_s);
            title = u"پریود "_s + name;
            text =
                state.partnerSpace->status == PartnerSpaceStatus::active
                    ? u"وقتی "_s + name
                          + u" اشتراک پریود را فعال کند، فقط مواردی که خودش انتخاب کرده اینجا دیده می‌شود."_s
                    : u"همراهی فعلاً متوقف شده است. تا زمان ادامه همراهی، اطلاعات حساس نمایش داده نمی‌شود."_s;
            button = u"باز کردن همراه"_s;
        } else {
            iconName = u"favorite_border_rounded"_s;
            title = u"هنوز همراهی نداری"_s;
            text = u"برای دیدن پریود همراه، اول از بخش «همراه» یک اتصال دونفره بساز."_s;
            button = u"افزودن همراه"_s;
        }
        QVBoxLayout *connectColumn = nullptr;
        AppCard *card = columnCard(&connectColumn);
        card->setObjectName(u"period-partner-connect"_s);
        connectColumn->addWidget(icon(iconName, 36, scheme.primary));
        connectColumn->addWidget(bold(title, TypeRole::titleMedium, this));
        connectColumn->addWidget(muted(text, TypeRole::bodyMedium));
        auto *open = new PrimaryButton(button, [this] {
            if (_inputs.onOpenPartnerSpace)
                _inputs.onOpenPartnerSpace();
        });
        open->setObjectName(u"period-partner-open-space"_s);
        // Without a callback the button is still shown but cannot be pressed.
        open->setEnabled(!busy && bool(_inputs.onOpenPartnerSpace));
        connectColumn->addWidget(open, 0, Qt::AlignLeading);
        column->addWidget(card);
    }

    {
        QVBoxLayout *codeColumn = nullptr;
        AppCard *card = columnCard(&codeColumn, AppCardVariant::outlined);
        card->setObjectName(u"period-partner-legacy-code"_s);
        codeColumn->addWidget(bold(u"کد اشتراک قدیمی داری؟"_s, TypeRole::titleSmall, this));
        codeColumn->addWidget(muted(
            u"فقط برای اتصال‌هایی که قبل از قابلیت «همراه» ساخته شده‌اند."_s));
        // Made once, on the first body that needs it, with the page as parent. Later bodies borrow
        // the same field, so the settings below are applied only here.
        if (!_code) {
            _code = new AppTextField(QString(), this);
            _code->setObjectName(u"period-partner-invite-code"_s);
            _code->setLabel(u"کد اشتراک قدیمی"_s);
            _code->setHint(u"مثلاً ABCD EFGH JKLM NPQR"_s);
            // Fits the form shown in the hint: four groups of four characters and three spaces, 4
            // × 4 + 3 = 19.
            _code->setMaxLength(19);
            _code->lineEdit()->setAlignment(Qt::AlignCenter);
            _code->lineEdit()->setInputMethodHints(Qt::ImhUppercaseOnly);
        }
        _code->setEnabled(!busy);
        // Needed on each reuse: rebuild hid the field explicitly when it took it out of the old
        // body, and a widget hidden that way does not reappear with its new parent.
        _code->show();
        codeColumn->addWidget(_code);
        auto *accept = new SecondaryButton(u"اتصال اشتراک قدیمی"_s,
                                           [this] { spawnReported(_cubit->acceptInvite(_code->text())); });
        accept->setObjectName(u"period-partner-accept"_s);
        accept->setIconName(u"link_rounded"_s);
        accept->setEnabled(!busy);
        codeColumn->addWidget(accept);
        column->addWidget(card);
    }

    column->addWidget(aboutCard(body));
    return body;
}

QWidget *PeriodPartnerPage::directStatusCard(const DateTime &generatedAt)
{
    if (!_sharedLife)
        return nullptr;
    // Written in UTC, so one instant gives one key whatever the zone. Rebuilds for the same
    // snapshot, such as after a busy state, then find the key unchanged and reuse the answer.
    const QString key = generatedAt.toUtc().toIso8601String();
    if (_statusesFor != key) {
        // Set before the fetch starts, so that rebuilds during the wait do not start a second one.
        // The old answer is dropped at the same time, as it was fetched for another snapshot.
        _statusesFor = key;
        _statuses.reset();
        // Page, service and key are passed as parameters, not captured. Parameters are copied into
        // the coroutine's frame, while captures would live in this temporary closure, which is
        // gone after the statement although the coroutine may still be waiting.
        spawnReported([](QPointer<PeriodPartnerPage> page, std::shared_ptr<PartnerSharedLifeRepository> shared,
                         QString fetchedFor) -> QCoro::Task<void> {
            std::optional<QList<PartnerSharedStatus>> statuses;
            try {
                statuses = co_await shared->getStatuses();
            } catch (...) {
            }
            // Drops late answers. If snapshot A's fetch is still running when B arrives, the key
            // becomes B; A's answer then finds A against B and is ignored. A failed fetch also
            // ends here: the key stays, so there is no new attempt until another snapshot comes.
            if (!page || page->_statusesFor != fetchedFor || !statuses)
                co_return;
            page->_statuses = std::move(statuses);
            // Queued: an answer at once would come back while the body is being built.
            QMetaObject::invokeMethod(
                page.data(),
                [page] {
                    if (page)
                        page->rebuild();
                },
                Qt::QueuedConnection);
        }(QPointer<PeriodPartnerPage>(this), _sharedLife, key));
    }
    if (!_statuses)
        return nullptr;
    // The clock is read at each build, so statuses kept from an earlier fetch are judged against
    // the present time and not the time they were fetched.
    const std::optional<PartnerSharedStatus> status = texts::partnersStatus(*_statuses, _clock->now());
    if (!status)
        return nullptr;
    QVBoxLayout *column = nullptr;
    AppCard *card = columnCard(&column);
    card->setObjectName(u"period-partner-direct-status"_s);
    column->addWidget(iconRow(icon(u"mail_outlined"_s, 22, AppTheme::of(this).colorScheme.primary),
                              bold(u"پیام مستقیم خودش"_s, TypeRole::titleMedium, this)));
    auto *text = new AppText(texts::partnerStatusText(*status), TypeRole::bodyMedium);
    text->setObjectName(u"period-partner-direct-status-text"_s);
    text->setWordWrap(true);
    column->addWidget(text);
    column->addWidget(muted(u"تا "_s + texts::statusClock(status->expiresAt) + u" معتبره"_s, TypeRole::labelSmall));
    column->addWidget(muted(
        u"این پیام مستقیم از هر پیش‌بینی یا توصیه عمومی مهم‌تر است."_s,
        TypeRole::labelSmall));
    return card;
}

// The id is copied into the coroutine, because the reference given here need not outlive the call,
// and the dialog stays open long after it returns.
void PeriodPartnerPage::confirmRevoke(const QString &connectionId)
{
    const QPointer<PeriodPartnerPage> self(this);
    spawnReported([](QPointer<PeriodPartnerPage> page, QString id) -> QCoro::Task<void> {
        const bool yes = co_await ConfirmationDialog::show(
            page, u"قطع اتصال؟"_s, u"بعد از قطع اتصال، این اطلاعات دیگر در دسترس نخواهد بود."_s, u"قطع اتصال"_s);
        // The page may have been deleted while the dialog was open, so it is tested again after
        // the wait. A refusal changes nothing.
        if (yes && page)
            spawnReported(page->_cubit->revokeConnection(id));
    }(self, connectionId));
}

CyclePeriodPartnerPages::CyclePeriodPartnerPages(PeriodPartnerPageServices services) : _services(std::move(services)) {}

QWidget *CyclePeriodPartnerPages::buildPartnerPage(const PeriodPartnerPageInputs &inputs)
{
    // Each page gets copies of the shared pointers, so the pages work on the same services but
    // have a cubit each. The page is returned without a parent; the caller must give it one or
    // delete it.
    return new PeriodPartnerPage(inputs, _services);
}

} // namespace vevuvi
