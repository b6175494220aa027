/*
 * Checks the icon layer from names to pixels: which glyph name a direction, a feature id or a
 * stored number gives, whether that glyph is bundled, and how it is drawn and kept. The lookup
 * classes return names as strings, which are then handed to AppIcons, so a name that resolves to
 * nothing drawable is caught. Two scans hold the sources and the bundled resources to one naming
 * pattern. The last tests paint the brand mark with its image and without it, after applying a
 * theme, because their expected colours come from that theme's palette.
 */
#include "core/design_system/branding/vevuvi_brand_mark.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/icons/feature_icon_registry.h"
#include "core/design_system/icons/persisted_material_icon.h"
#include "core/design_system/theme/app_palette_data.h"
#include "core/design_system/theme/app_theme.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using Kind = AppDirectionalIconKind;
using Style = AppDirectionalIconStyle;

// Back and disclosure point opposite ways: in a right-to-left layout back points right and
// disclosure points left, and a left-to-right layout swaps both.
TEST(AppDirectionalIcon, PointsByLayoutDirection)
{
    const struct {
        Kind kind;
        Style style;
        const char16_t *rightToLeft;
        const char16_t *leftToRight;
    } cases[] = {
        {Kind::back, Style::arrow, u"arrow_forward_rounded", u"arrow_back_rounded"},
        {Kind::previous, Style::chevron, u"chevron_right_rounded", u"chevron_left_rounded"},
        {Kind::collapse, Style::doubleChevron, u"keyboard_double_arrow_right_rounded",
         u"keyboard_double_arrow_left_rounded"},
        {Kind::expand, Style::doubleChevron, u"keyboard_double_arrow_left_rounded",
         u"keyboard_double_arrow_right_rounded"},
        {Kind::disclosure, Style::chevron, u"chevron_left_rounded", u"chevron_right_rounded"},
        {Kind::disclosure, Style::arrow, u"arrow_back_rounded", u"arrow_forward_rounded"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(enumName(c.kind).toStdString() + " " + enumName(c.style).toStdString());
        EXPECT_EQ(AppDirectionalIcon::resolve(Qt::RightToLeft, c.kind, c.style), QString::fromUtf16(c.rightToLeft));
        EXPECT_EQ(AppDirectionalIcon::resolve(Qt::LeftToRight, c.kind, c.style), QString::fromUtf16(c.leftToRight));
    }
}

TEST(AppDirectionalIcon, WidgetFollowsItsDirection)
{
    // No style is given here, and the names expected below show that arrow is the default.
    AppDirectionalIcon back(Kind::back);
    EXPECT_EQ(back.layoutDirection(), Qt::RightToLeft); // the application's
    EXPECT_EQ(back.iconName(), u"arrow_forward_rounded"_s);
    back.setLayoutDirection(Qt::LeftToRight);
    EXPECT_EQ(back.iconName(), u"arrow_back_rounded"_s);
    back.setKind(Kind::disclosure);
    back.setIconStyle(Style::chevron);
    EXPECT_EQ(back.iconName(), u"chevron_right_rounded"_s);
}

TEST(AppIcons, EveryNamedIconIsBundledAndTinted)
{
    // A set, because lookups share glyphs: fitness and sports both give fitness_center_rounded,
    // which is then checked once.
    std::set<QString> names;
    for (const char16_t *id :
         {u"tasks",     u"habits", u"calendar", u"focus",        u"alarms", u"nutrition",  u"sports",
          u"fitness",   u"water",  u"weight",   u"water_weight", u"cycle",  u"sleep_mood", u"medications",
          u"education", u"goals",  u"notes",    u"books",        u"travel", u"budget",     u"unknown"})
        names.insert(FeatureIconRegistry::forId(QString::fromUtf16(id)));
    for (const PersistedIcon &icon : persistedIcons)
        names.insert(icon.iconName());
    // Twelve lookups with repeats among them: back in right-to-left and disclosure in
    // left-to-right both give arrow_forward_rounded.
    for (const Kind kind : {Kind::back, Kind::disclosure})
        for (const Style style : {Style::arrow, Style::chevron, Style::doubleChevron})
            for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft})
                names.insert(AppDirectionalIcon::resolve(direction, kind, style));
    names.insert(u"error_outline_rounded"_s);
    names.insert(u"replay_rounded"_s);
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(AppIcons::exists(name));
        const QImage image = AppIcons::pixmap(name, 24, QColor(200, 10, 30)).toImage();
        // Fatal on failure, because the loops below read 24 by 24 pixels and would run outside a
        // smaller image.
        ASSERT_EQ(image.size(), QSize(24, 24));
        int inked = 0;
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 24; ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel.alpha() > 0)
                    ++inked;
                // Exact comparison is kept to opaque pixels. On smoothed edges, premultiplied
                // colour is rounded and may come back slightly off.
                if (pixel.alpha() == 255) {
                    EXPECT_EQ(pixel.rgb(), qRgb(200, 10, 30));
                }
            }
        }
        // An empty drawing would pass the colour check without a single comparison, so more than
        // 10 of the 576 pixels must carry ink.
        EXPECT_GT(inked, 10);
    }
    EXPECT_FALSE(AppIcons::exists(u"no_such_icon"_s));
    EXPECT_TRUE(AppIcons::pixmap(u"no_such_icon"_s, 24, Qt::black).isNull());
}

// An icon is drawn from its SVG once per size, colour and pixel ratio; each of those asks for a
// drawing of its own, and the kept pixmap is the one drawn.
TEST(AppIcons, EachSizeColourAndRatioIsDrawnOnceThenKept)
{
    const QString name = u"water_drop_rounded"_s;
    const QImage first = AppIcons::pixmap(name, 23, QColor(1, 2, 3)).toImage();
    // The cache goes by the pixel size after rounding up, not by the size asked for: 22.5 becomes
    // 23 and is found again, while 23 at ratio 2 becomes 46 and is drawn. The 22.5 case comes
    // last, so the first pixmap must also survive the four drawings in between.
    const struct {
        const char *name;
        double size;
        QColor color;
        double ratio;
        bool drawn;
    } asks[] = {
        {"the same", 23, QColor(1, 2, 3), 1, false},
        {"another size", 21, QColor(1, 2, 3), 1, true},
        {"another colour", 23, QColor(1, 2, 4), 1, true},
        {"another alpha", 23, QColor(1, 2, 3, 128), 1, true},
        {"another ratio", 23, QColor(1, 2, 3), 2, true},
        {"a size within the same pixel", 22.5, QColor(1, 2, 3), 1, false},
    };
    for (const auto &ask : asks) {
        SCOPED_TRACE(ask.name);
        // The counter runs on through the whole process, so what counts is its change over this
        // one call.
        const qint64 before = AppIcons::pixmapCacheStats().renders;
        const QPixmap shown = AppIcons::pixmap(name, ask.size, ask.color, ask.ratio);
        EXPECT_EQ(AppIcons::pixmapCacheStats().renders - before, ask.drawn ? 1 : 0);
        EXPECT_EQ(shown.devicePixelRatio(), ask.ratio);
        // A pixmap's width is in device pixels, hence the ratio in the sum: 21 at ratio 1 is 21
        // wide, 23 at ratio 2 is 46.
        EXPECT_EQ(shown.width(), int(std::ceil(ask.size * ask.ratio)));
        if (!ask.drawn)
            EXPECT_EQ(shown.toImage(), first);
    }
}

// A name the code asks for that is not bundled paints an empty box.
TEST(AppIcons, EveryIconNameInTheSourcesIsBundled)
{
    // Finds a name when it is written whole inside quotes with one of the two endings. Names
    // pieced together at run time are not seen, and no_such_icon has neither ending, so it is not
    // reported.
    const QRegularExpression literal(QStringLiteral("\"([a-z0-9_]+_(?:rounded|outlined))\""));
    QStringList missing;
    int seen = 0;
    QDirIterator it(QStringLiteral(VEVUVI_SOURCE_DIR), {u"*.cpp"_s, u"*.h"_s}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = literal.globalMatch(text); match.hasNext();) {
            const QString name = match.next().captured(1);
            // Counts uses, not distinct names: one icon named in two files adds two.
            ++seen;
            if (!AppIcons::exists(name))
                missing << name + u" in "_s + path;
        }
    }
    // Without this floor a wrong folder would yield no files, nothing missing and a pass.
    EXPECT_GT(seen, 100) << "the sources were not found";
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u'\n').toStdString();
}

// Every bundled icon is a glyph of the vendored set, named by its style; none is drawn here.
TEST(AppIcons, EveryBundledIconIsAGlyphOfTheVendoredSet)
{
    // The anchors make the pattern cover the whole file name: water_drop_rounded.svg passes, while
    // a capital letter or a hyphen puts a file among the others.
    const QRegularExpression vendored(QStringLiteral("^[a-z0-9_]+_(?:rounded|outlined)\\.svg$"));
    QStringList others;
    int seen = 0;
    QDirIterator it(u":/icons"_s, {u"*.svg"_s}, QDir::Files);
    while (it.hasNext()) {
        const QString name = QFileInfo(it.next()).fileName();
        ++seen;
        if (!vendored.match(name).hasMatch())
            others << name;
    }
    EXPECT_GT(seen, 100) << "the icon resources were not found";
    EXPECT_TRUE(others.isEmpty()) << others.join(u'\n').toStdString();
}

// Ids are compared as they are, without trimming or folding case, so Tasks, an id with a leading
// space and an empty id fall back to extension_outlined.
TEST(FeatureIconRegistry, ExactIdsElseExtension)
{
    EXPECT_EQ(FeatureIconRegistry::forId(u"tasks"), u"checklist_rounded"_s);
    EXPECT_EQ(FeatureIconRegistry::forId(u"fitness"), u"fitness_center_rounded"_s);
    EXPECT_EQ(FeatureIconRegistry::forId(u"sports"), u"fitness_center_rounded"_s);
    EXPECT_EQ(FeatureIconRegistry::forId(u"water_weight"), u"water_drop_rounded"_s);
    EXPECT_EQ(FeatureIconRegistry::forId(u"budget"), u"account_balance_wallet_rounded"_s);
    EXPECT_EQ(FeatureIconRegistry::forId(u"Tasks"), u"extension_outlined"_s);
    EXPECT_EQ(FeatureIconRegistry::forId(u" tasks"), u"extension_outlined"_s);
    EXPECT_EQ(FeatureIconRegistry::forId(u""), u"extension_outlined"_s);
}

TEST(PersistedMaterialIcon, FrozenTableAndFallback)
{
    // The numbers are stored in records: they never change.
    EXPECT_EQ(persistedIcons.size(), 26u);
    std::set<qint64> ids;
    // An id is its position plus one, from 1 to 26 without gaps. Inserting an icon in the middle
    // would shift the later ids and give stored records a different icon.
    for (std::size_t i = 0; i < persistedIcons.size(); ++i) {
        EXPECT_EQ(persistedIcons[i].id, qint64(i + 1));
        ids.insert(persistedIcons[i].id);
    }
    EXPECT_EQ(ids.size(), 26u);
    EXPECT_EQ(persistedIcons.front().iconName(), u"flag_outlined"_s);
    EXPECT_EQ(persistedIcons.back().iconName(), u"cleaning_services_rounded"_s);
    EXPECT_EQ(PersistedMaterialIcon::resolve(3).iconName(), u"work_outline_rounded"_s);
    EXPECT_EQ(PersistedMaterialIcon::resolve(17).iconName(), u"water_drop_rounded"_s);
    // The values just outside both ends, 0 and 27, and those further off give the first entry
    // instead of failing.
    for (const qint64 unknown : {qint64(0), qint64(-1), qint64(27), qint64(0xE153)})
        EXPECT_EQ(PersistedMaterialIcon::resolve(unknown).iconName(), u"flag_outlined"_s) << unknown;
    EXPECT_EQ(PersistedMaterialIcon::idOf(u"savings_rounded"), 25);
    // The reverse lookup has no fallback: checklist_rounded is a bundled icon, but it is not in
    // this table and so has no id.
    EXPECT_EQ(PersistedMaterialIcon::idOf(u"checklist_rounded"), std::nullopt);
    // Keeps resolve usable at compile time.
    static_assert(PersistedMaterialIcon::resolve(2).id == 2);
}

// The mark at every size it is used at: the product's image, drawn sharp at that size, with
// the corners cut at 0.22 × size.
TEST(VevuviBrandMark, ProductImage_AtEverySizeInUse)
{
    AppTheme::apply(LightTheme::build(AppPalette::vevuviTeal));
    const QColor primary = AppPaletteData::of(AppPalette::vevuviTeal, Brightness::light).primary;
    for (const double size : {38.0, 40.0, 42.0, 74.0, 92.0}) {
        SCOPED_TRACE(size);
        VevuviBrandMark mark(size);
        ASSERT_TRUE(mark.hasImage()) << VevuviBrandMark::imagePath;
        EXPECT_EQ(mark.sizeHint(), QSize(int(size), int(size)));
        EXPECT_DOUBLE_EQ(mark.cornerRadius(), 0.22 * size);
        EXPECT_EQ(mark.accessibleName(), u"نشان تارنل"_s);
        EXPECT_EQ(mark.renderedImage(2.0).size(), QSize(int(2 * size), int(2 * size))) << "drawn at device pixels";

        mark.resize(mark.sizeHint());
        QImage image(mark.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // Leaving out DrawWindowBackground keeps the cut corners transparent, so their alpha can
        // be tested.
        mark.render(&image, QPoint(), QRegion(), QWidget::DrawChildren); // without the window's background
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "the rounded corner is cut";
        EXPECT_EQ(image.pixelColor(int(size) - 1, int(size) - 1).alpha(), 0);
        // Opaque inside; the bowl of the mark, in the primary colour, a little below the middle.
        EXPECT_EQ(image.pixelColor(int(size / 2), 4).alpha(), 255);
        // At size 40 this reads the pixel at (22, 27). A difference of up to 12 in a colour
        // channel is accepted.
        const QColor bowl = image.pixelColor(int(size * 0.55), int(size * 0.68));
        EXPECT_NEAR(bowl.red(), primary.red(), 12);
        EXPECT_NEAR(bowl.green(), primary.green(), 12);
        EXPECT_NEAR(bowl.blue(), primary.blue(), 12);
    }
}

TEST(VevuviBrandMark, ImageMissing_LetterOnPrimaryContainer)
{
    AppTheme::apply(LightTheme::build(AppPalette::vevuviTeal));
    VevuviBrandMark mark(92);
    // The path is replaced after construction, and hasImage must answer for the new path, not the
    // one the mark started with.
    mark.setImagePath(u":/branding/missing.svg"_s);
    EXPECT_EQ(VevuviBrandMark::fallbackLetter(), u"ت"_s);
    ASSERT_FALSE(mark.hasImage());
    EXPECT_TRUE(mark.renderedImage().isNull());
    mark.resize(92, 92);
    // Unlike the render call in the test above, grab paints the window's background too, so the
    // cut corner is not transparent here and is checked by its colour instead.
    const QImage image = mark.grab().toImage();
    const QColor container = *AppTheme::current()->colorScheme.primaryContainer;
    EXPECT_EQ(image.pixelColor(46, 4).rgb(), container.rgb()); // inside, near the top edge
    EXPECT_NE(image.pixelColor(0, 0).rgb(), container.rgb());  // the rounded corner is cut
}

} // namespace
} // namespace vevuvi
