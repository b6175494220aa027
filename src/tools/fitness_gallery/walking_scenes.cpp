/*
 * Renders the walking history, the details of a walk, the share composer and the share cards. The
 * history pages go through a repository made by the caller's factory from the sample walks, and
 * through a bloc that must be ready before its page is built. The composer takes a walk directly,
 * and the cards are drawn straight to an image without a window. Everything is deferred:
 * walkingGalleryPictures() only collects closures, which create their data anew on each call.
 */
#include "tools/fitness_gallery/walking_scenes.h"

#include "core/design_system/overlay/overlay_host.h"
#include "features/fitness/domain/usecases/delete_walking_session.h"
#include "features/fitness/domain/usecases/get_walking_sessions.h"
#include "features/fitness/presentation/fitness_walking_history_bloc.h"
#include "features/fitness/ui/walking/walking_pages.h"
#include "features/fitness/ui/walking/walking_share_card.h"
#include "features/fitness/ui/walking/walking_share_sheet.h"
#include "tools/gallery_support/picture_window.h"

#include <QApplication>
#include <QEventLoop>
#include <QPixmap>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {

namespace {

using Repository = std::function<std::shared_ptr<FitnessRepository>(QList<WalkingSession>)>;

// Three walks of the week before the gallery's day; the newest with a route.
QList<WalkingSession> galleryWalks()
{
    QList<WalkingSession> walks;
    const double meters[] = {4250, 820, 2400};
    const int minutes[] = {52, 11, 30};
    for (int i = 0; i < 3; ++i) {
        // Each step goes two days back and one hour later: 14 June 07:05, 12 June 08:05, 10 June
        // 09:05. The list therefore runs from newest to oldest, and first() is the walk with the
        // route.
        const DateTime start = DateTime::local(2025, 6, 14 - 2 * i, 7 + i, 5);
        // The end lies four minutes beyond the active time, so the first walk lasts 56 minutes
        // with 52 active. Steps follow from the distance and are cut to a whole number: 4250 *
        // 1.35 = 5737.5 becomes 5737.
        WalkingSession walk{.id = u"gallery-walk-%1"_s.arg(i),
                            .userId = u"gallery-user"_s,
                            .startedAt = start,
                            .endedAt = start.add(std::chrono::minutes(minutes[i] + 4)),
                            .activeDuration = std::chrono::minutes(minutes[i]),
                            .steps = qint64(meters[i] * 1.35),
                            .distanceMeters = meters[i],
                            .createdAt = start,
                            .updatedAt = start};
        // Only the first walk gets a route. Its 24 points are two minutes apart, so the last one
        // falls at minute 46, before the walk ends. The sine terms bend the line, which would
        // otherwise run straight.
        if (i == 0) {
            for (int p = 0; p < 24; ++p)
                walk.route.append(WalkingRoutePoint{.latitude = 35.700 + 0.0009 * p + 0.0004 * std::sin(p * 0.7),
                                                    .longitude = 51.400 + 0.0012 * std::sin(p * 0.35) + 0.0004 * p,
                                                    .recordedAt = start.add(std::chrono::minutes(2 * p)),
                                                    .accuracyMeters = 5});
        }
        walks.append(walk);
    }
    return walks;
}

void settleUntil(const std::function<bool()> &done)
{
    // Stops after 400 rounds even if the condition never holds, so a page that fails to load
    // cannot hang the run.
    for (int i = 0; i < 400 && !done(); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

QPixmap renderPage(int width, const std::function<QWidget *()> &build, const std::function<void(QWidget *)> &open)
{
    gallery::PictureWindow window(width, width >= 800 ? 900 : 844);
    QPixmap picture;
    {
        QWidget *content = build();
        window.show(content);
        gallery::settle(window.host(), 20);
        if (open) {
            open(content);
            gallery::settle(window.host(), 20);
        }
        picture = window.grab(12);
        window.close();
    }
    QApplication::processEvents();
    return picture;
}

QWidget *historyPage(const Repository &repository, QList<WalkingSession> walks)
{
    // Both use cases get the same repository, so a deleted walk would also be missing from the
    // next load.
    const auto repo = repository(std::move(walks));
    auto history = std::make_shared<FitnessWalkingHistoryBloc>(std::make_shared<DeleteWalkingSession>(repo),
                                                               std::make_shared<GetWalkingSessions>(repo));
    history->add(FitnessWalkingHistoryStarted{u"gallery-user"_s});
    settleUntil([history] { return history->state().status == FitnessWalkingHistoryStatus::ready; });
    auto *page = new FitnessWalkingHistoryPage(history, nullptr);
    // The machine goes with the page.
    QObject::connect(page, &QObject::destroyed, [history] { history->close(); });
    return page;
}

QString styleName(WalkingShareStyle style)
{
    switch (style) {
    case WalkingShareStyle::minimal:
        return u"minimal"_s;
    case WalkingShareStyle::mapFocus:
        return u"map"_s;
    // Poster leaves the switch and shares the final return, so the function has a result for every
    // value.
    case WalkingShareStyle::poster:
        break;
    }
    return u"poster"_s;
}

} // namespace

QList<gallery::Picture> walkingGalleryPictures(Repository repository)
{
    QList<gallery::Picture> pictures;
    pictures.append({u"walks_empty"_s, [repository](int width) {
                         return renderPage(width, [repository] { return historyPage(repository, {}); }, {});
                     }});
    pictures.append({u"walks_list"_s, [repository](int width) {
                         return renderPage(width, [repository] { return historyPage(repository, galleryWalks()); }, {});
                     }});
    // Row 0 is named as the walk with a route and row 1 as one without. This holds only while
    // galleryWalks() puts the route on its first walk and the page lists walks in that order.
    for (const int row : {0, 1}) {
        pictures.append(
            {u"walk_details_%1"_s.arg(row == 0 ? u"route"_s : u"no_route"_s), [repository, row](int width) {
                 // The cast is unchecked and relies on the build step beside it, which returns a
                 // history page. Details are opened after the page has settled.
                 return renderPage(
                     width, [repository] { return historyPage(repository, galleryWalks()); },
                     [row](QWidget *content) { static_cast<FitnessWalkingHistoryPage *>(content)->openDetail(row); });
             }});
    }
    pictures.append({u"walk_composer"_s, [](int width) {
                         return renderPage(width,
                                           [] {
                                               auto *composer =
                                                   new WalkingShareComposer(galleryWalks().first(), nullptr);
                                               composer->setMinimumHeight(760);
                                               return composer;
                                           },
                                           {});
                     }});
    // Three styles, two tones and two languages make twelve cards, with names such as
    // walk_card_map_dark_en.
    for (const WalkingShareStyle style :
         {WalkingShareStyle::minimal, WalkingShareStyle::mapFocus, WalkingShareStyle::poster}) {
        for (const WalkingShareTone tone : {WalkingShareTone::light, WalkingShareTone::dark}) {
            for (const WalkingShareLanguage language : {WalkingShareLanguage::persian, WalkingShareLanguage::english}) {
                const QString name = u"walk_card_%1_%2_%3"_s.arg(
                    styleName(style), tone == WalkingShareTone::dark ? u"dark"_s : u"light"_s,
                    language == WalkingShareLanguage::persian ? u"fa"_s : u"en"_s);
                // The closure ignores the width it is given, since the card determines its own
                // size.
                pictures.append({name,
                                 [style, tone, language](int) {
                                     QImage image =
                                         WalkingShareCard::render(galleryWalks().first(), language, style, tone);
                                     // With a ratio of 1 the pixmap's logical size equals its size
                                     // in pixels.
                                     image.setDevicePixelRatio(1);
                                     return QPixmap::fromImage(image);
                                 },
                                 {1080}});
            }
        }
    }
    return pictures;
}

} // namespace vevuvi
