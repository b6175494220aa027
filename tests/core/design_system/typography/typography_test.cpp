/*
 * Checks text from the type scale down to the painted pixels. The first tests compare each role's
 * size, weight and line height, the bundled font and the colour that a resolved style falls back
 * to. The others measure AppText widgets or render them into white images and compare these with a
 * reference widget, so that no pixel values have to be written down. Layouts are kept in a static
 * cache shared by the widgets, so the cache test clears it first and afterwards counts
 * differences. The theme applied in one of the tests is global as well.
 */
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/design_system/typography/typography_tokens.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>

#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// A role with its expected size in pixels, weight and line height, the last as a factor of the
// size.
struct RoleCase {
    TypeRole role;
    TypeScaleEntry entry;
};

class TypeScale : public ::testing::TestWithParam<RoleCase> {};

TEST_P(TypeScale, RoleHasSizeWeightLineHeight)
{
    const RoleCase &c = GetParam();
    EXPECT_EQ(TypographyTokens::scale(c.role), c.entry);
    // Starts from an empty text theme, so the values checked below can only come from the tokens.
    const AppTextStyle style = TypographyTokens::applyFontVariations(TextTheme{}).style(c.role);
    EXPECT_EQ(style.size, c.entry.size);
    EXPECT_EQ(style.weight, c.entry.weight);
    EXPECT_EQ(style.height, c.entry.height);
    // For bodyMedium this is 14 × 1.7 = 23.8: the line height stays fractional here and is rounded
    // only when a widget reports its height.
    EXPECT_DOUBLE_EQ(style.lineHeightPixels(), c.entry.size * c.entry.height);
    const QFont font = style.toFont();
    // Sizes are in pixels and the font is set in points, 72 to 96 pixels, hence the factor 0.75.
    // Points may be fractional, so 15.5 becomes 11.625, whereas QFont's pixel size is a whole
    // number and would lose the half.
    EXPECT_DOUBLE_EQ(font.pointSizeF(), c.entry.size * 0.75);
    EXPECT_EQ(font.weight(), c.entry.weight);
}

INSTANTIATE_TEST_SUITE_P(
    Roles, TypeScale,
    ::testing::Values(RoleCase{TypeRole::displayLarge, {44, 700, 1.25}},
                      RoleCase{TypeRole::displayMedium, {36, 700, 1.25}},
                      RoleCase{TypeRole::displaySmall, {30, 600, 1.25}},
                      RoleCase{TypeRole::headlineLarge, {28, 700, 1.25}},
                      RoleCase{TypeRole::headlineMedium, {24, 600, 1.25}},
                      RoleCase{TypeRole::headlineSmall, {19, 600, 1.5}}, RoleCase{TypeRole::titleLarge, {18, 600, 1.5}},
                      RoleCase{TypeRole::titleMedium, {15.5, 600, 1.5}}, RoleCase{TypeRole::titleSmall, {14, 500, 1.5}},
                      RoleCase{TypeRole::bodyLarge, {15, 400, 1.7}}, RoleCase{TypeRole::bodyMedium, {14, 400, 1.7}},
                      RoleCase{TypeRole::bodySmall, {12, 400, 1.5}}, RoleCase{TypeRole::labelLarge, {14, 600, 1.5}},
                      RoleCase{TypeRole::labelMedium, {12, 500, 1.5}}, RoleCase{TypeRole::labelSmall, {11, 500, 1.5}}),
    [](const auto &info) { return enumName(info.param.role).toStdString(); });

TEST(TypographyTokens, ApplyFontVariations_KeepsOtherPropertiesAndInput)
{
    TextTheme theme;
    // Size and family are given values that the tokens have to replace; colour, letter spacing and
    // underline are values that they have to leave alone.
    AppTextStyle given;
    given.color = QColor(10, 20, 30);
    given.letterSpacing = 0.4;
    given.underline = true;
    given.size = 99;
    given.family = u"Other"_s;
    theme.style(TypeRole::titleMedium) = given;
    const TextTheme applied = TypographyTokens::applyFontVariations(theme);
    const AppTextStyle &style = applied.style(TypeRole::titleMedium);
    EXPECT_EQ(style.color, QColor(10, 20, 30));
    EXPECT_EQ(style.letterSpacing, 0.4);
    EXPECT_TRUE(style.underline);
    EXPECT_EQ(style.size, 15.5);
    EXPECT_EQ(style.family, TypographyTokens::fontFamily());
    EXPECT_EQ(style.familyFallback, QStringList{TypographyTokens::fontFamily()});
    // Guards the index on the next line.
    ASSERT_EQ(style.fontVariations.size(), 1);
    EXPECT_EQ(style.fontVariations[0], (FontVariation{u"dots"_s, 1.0}));
    EXPECT_EQ(theme.style(TypeRole::titleMedium), given); // the input is unchanged
}

TEST(TypographyTokens, BundledFaces_LoadAndMatchWeights)
{
    // Has to come first: when a family isn't registered, Qt quietly uses another font, and the
    // loop below would then report on that one.
    ASSERT_TRUE(TypographyTokens::ensureFontsLoaded());
    for (const int weight : {400, 500, 600, 700}) {
        AppTextStyle style;
        style.family = TypographyTokens::fontFamily();
        style.size = 14;
        style.weight = weight;
        // QFontInfo describes the font that was actually found, while QFont only repeats the
        // request, so a missing weight shows up here.
        const QFontInfo info(style.toFont());
        EXPECT_EQ(info.family(), u"Vazirmatn"_s);
        EXPECT_EQ(info.weight(), weight) << weight;
    }
}

TEST(AppTextStyles, Resolve_OwnColourKeptElseOnSurface)
{
    AppThemeData theme = LightTheme::build(AppPalette::warmSand);
    // Emptied on purpose to reach the fallback; theme is a local copy, so the change stays within
    // this test.
    theme.textTheme.style(TypeRole::titleLarge).color.reset();
    const AppTextStyle title = AppTextStyles::titleLarge(theme);
    EXPECT_EQ(title.color, theme.colorScheme.onSurface);
    EXPECT_EQ(title.size, 18);
    EXPECT_EQ(title.weight, 600);
    EXPECT_EQ(title.family, TypographyTokens::fontFamily());

    theme.textTheme.style(TypeRole::labelLarge).color = QColor(Qt::red);
    theme.textTheme.style(TypeRole::labelLarge).size = 30; // the role's size wins
    const AppTextStyle label = AppTextStyles::labelLarge(theme);
    EXPECT_EQ(label.color, QColor(Qt::red));
    EXPECT_EQ(label.size, 14);
}

TEST(AppTextStyles, Muted_VariantColourOrOnSurface)
{
    AppThemeData theme = DarkTheme::build(AppPalette::vevuviTeal);
    EXPECT_EQ(AppTextStyles::muted(theme).color, theme.colorScheme.onSurfaceVariant);
    EXPECT_EQ(AppTextStyles::muted(theme).size, 14);
    // Takes away the muted colour, so that the style has to fall back to the ordinary text colour
    // while keeping the size of bodyMedium.
    theme.colorScheme.onSurfaceVariant.reset();
    const AppTextStyle muted = AppTextStyles::muted(theme);
    EXPECT_EQ(muted.color, theme.colorScheme.onSurface);
    EXPECT_EQ(muted.size, AppTextStyles::bodyMedium(theme).size);
    AppTextStyle base = AppTextStyles::bodySmall(theme);
    // A given base keeps its own size, 12 for bodySmall, where the call without one starts from
    // 14.
    EXPECT_EQ(AppTextStyles::muted(theme, base).size, 12);
}

TEST(AppText, CallersColourSurvivesThemeChange)
{
    AppTheme::apply(LightTheme::build(AppPalette::vevuviTeal));
    AppText text(u"سلام"_s, TypeRole::titleSmall);
    text.setColor(QColor(1, 2, 3));
    EXPECT_EQ(text.effectiveStyle().color, QColor(1, 2, 3));
    // Changes palette and brightness at once, so a colour taken from the theme could hardly stay
    // the same by chance.
    AppTheme::apply(DarkTheme::build(AppPalette::roseSage));
    EXPECT_EQ(text.effectiveStyle().color, QColor(1, 2, 3));
    EXPECT_EQ(text.effectiveStyle().size, 14);
    EXPECT_EQ(text.effectiveStyle().weight, 500);
    // Gives the caller's colour up. The text then takes its colour from the theme now in force and
    // not from the one it was built under.
    text.setColor(std::nullopt);
    EXPECT_EQ(text.effectiveStyle().color, AppTheme::current()->colorScheme.onSurface);
    text.setMuted(true);
    EXPECT_EQ(text.effectiveStyle().color, AppTheme::current()->colorScheme.onSurfaceVariant);
}

TEST(AppText, LinesAreLineHeightApart)
{
    AppText text(u"یک متن بلند که باید در چند خط شکسته شود تا فاصله خطها دیده شود و باز هم ادامه دارد"_s,
                 TypeRole::bodyMedium);
    const int oneLine = text.heightForWidth(5000);
    // One line is 23.8 pixels high and reported as 24. The width of 5000 is there to keep the
    // whole sentence on one line.
    EXPECT_EQ(oneLine, qCeil(14 * 1.7));
    // lineCount() takes no width and goes by the widget's own, so the resize has to come before
    // it.
    text.resize(120, 200);
    const int lines = text.lineCount();
    // Needs more than two lines, or the limit of two set below would cut nothing.
    ASSERT_GT(lines, 2);
    // The sum is rounded once, not line by line: five lines give 119, where 5 × 24 would be 120.
    EXPECT_EQ(text.heightForWidth(120), qCeil(lines * 14 * 1.7));
    text.setMaxLines(2);
    EXPECT_EQ(text.lineCount(), 2);
    EXPECT_EQ(text.heightForWidth(120), qCeil(2 * 14 * 1.7));
}

QImage render(AppText &text)
{
    text.resize(400, 40);
    QImage image(text.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    // Without DrawWindowBackground among the flags, the white fill stays as the background and
    // whatever differs from it is text.
    text.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The leftmost column with ink, or -1.
int firstInkColumn(const QImage &image)
{
    // Columns form the outer loop, so the first hit is the smallest x. Any pixel that isn't pure
    // white counts, the soft edges of glyphs included.
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return x;
        }
    }
    return -1;
}

// A line held to one line without wrapping ends in an ellipsis where the width runs out, as a
// wrapped one does: the same picture as the elided text drawn whole.
TEST(AppText, UnwrappedLineWiderThanTheRoom_EndsInAnEllipsis)
{
    const QString sentence =
        u"برنامه‌های خودت؛ بدون برنامه‌سازی خودکار و با یادآوری‌های هر روز"_s;
    for (const bool wrap : {false, true}) {
        SCOPED_TRACE(wrap);
        AppText cut(sentence, TypeRole::bodySmall);
        cut.setWordWrap(wrap);
        cut.setMaxLines(1);
        // The reference is shortened by Qt at 150, the same width at which both widgets are drawn
        // below, and with the font of the widget under test.
        const QString elided = QFontMetricsF(cut.font()).elidedText(sentence.simplified(), Qt::ElideRight, 150);
        // Makes sure that the sentence really is too long; otherwise two uncut texts would be
        // compared.
        ASSERT_NE(elided, sentence);
        AppText whole(elided, TypeRole::bodySmall);
        whole.setWordWrap(false);
        const auto draw = [](AppText &text) {
            text.resize(150, 30);
            QImage image(text.size(), QImage::Format_ARGB32);
            image.fill(Qt::white);
            text.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            return image;
        };
        // The cut widget has a line limit and the reference has none, so the pictures match only
        // if the ellipsis falls at the same character.
        EXPECT_EQ(draw(cut), draw(whole));
    }
    // Room enough: nothing is cut.
    AppText fits(u"سلام"_s, TypeRole::bodySmall);
    // Limited to one line, but with room to spare: the limit by itself must not change the
    // picture.
    fits.setWordWrap(false);
    fits.setMaxLines(1);
    AppText plain(u"سلام"_s, TypeRole::bodySmall);
    plain.setWordWrap(false);
    EXPECT_EQ(render(fits), render(plain));
}

TEST(AppText, LatinStartInPersianSentence_RunsRightToLeft)
{
    const QString sentence = u"Vevuvi برنامه روزانه"_s;
    AppText text(sentence, TypeRole::bodyMedium);
    // The expectations below depend on widgets starting out right to left. A direction guessed
    // from the first strong letter would be left to right here, because the sentence begins with a
    // Latin word.
    ASSERT_EQ(text.layoutDirection(), Qt::RightToLeft);
    // Marked right to left with an RLM: the reference the widget must match.
    AppText marked(u"\u200F"_s + sentence, TypeRole::bodyMedium);
    const QImage shown = render(text);
    EXPECT_EQ(shown, render(marked));
    // The picture is 400 wide and the sentence short, so a line set at the left would have ink
    // well before column 100.
    EXPECT_GT(firstInkColumn(shown), 100); // leading alignment: at the right

    // The same words run left to right are in another order.
    AppText leftToRight(sentence, TypeRole::bodyMedium);
    leftToRight.setLayoutDirection(Qt::LeftToRight);
    // Puts this text on the right as well, so that the pictures differ by the order of the words
    // and not merely by the side they stand on.
    leftToRight.setAlignment(Qt::AlignRight);
    EXPECT_NE(shown, render(leftToRight));
}

TEST(AppText, LayoutCache_OneShapingPerTextWidthFontAndWrapping)
{
    // Earlier tests leave lines and counts in the shared cache. The exact numbers below need both
    // at zero.
    AppText::clearLayoutCache();
    const QString words = u"یک متن بلند که باید در چند خط شکسته شود تا فاصله خطها دیده شود"_s;
    const auto counts = [] {
        const AppText::LayoutCacheStats s = AppText::layoutCacheStats();
        return std::pair(s.hits, s.misses);
    };
    AppText first(words, TypeRole::bodyMedium);
    // The first request finds nothing and shapes the text: no hit, one miss.
    const int height = first.heightForWidth(150);
    EXPECT_EQ(counts(), std::pair(qint64(0), qint64(1)));

    // Another widget with the same text, width and font: the kept lines, the same answer.
    AppText second(words, TypeRole::bodyMedium);
    EXPECT_EQ(second.heightForWidth(150), height);
    EXPECT_EQ(counts(), std::pair(qint64(1), qint64(1)));

    // Each part of the key shapes anew.
    struct Change {
        const char *name;
        std::function<void(AppText &)> apply;
        // Applies when an entry gives no width, so that those entries differ from the first text
        // in one part of the key only.
        int width = 150;
    };
    const Change changes[] = {
        {"width", [](AppText &) {}, 151},
        {"font", [](AppText &t) { t.setRole(TypeRole::titleLarge); }},
        {"text", [](AppText &t) { t.setText(u"متنی دیگر برای همین اندازه"_s); }},
        {"max lines", [](AppText &t) { t.setMaxLines(1); }},
        {"no wrap", [](AppText &t) { t.setWordWrap(false); }},
    };
    // Continues from the one miss so far; the five changes should take it to 6, one at a time. A
    // change that found old lines would leave the count behind.
    qint64 misses = 1;
    for (const Change &change : changes) {
        AppText text(words, TypeRole::bodyMedium);
        change.apply(text);
        text.heightForWidth(change.width);
        EXPECT_EQ(AppText::layoutCacheStats().misses, ++misses) << change.name;
    }

    // A paint at a known width draws from the kept lines and looks the same.
    first.resize(150, height);
    second.resize(150, height);
    const qint64 hits = AppText::layoutCacheStats().hits;
    QImage a(first.size(), QImage::Format_ARGB32);
    QImage b(first.size(), QImage::Format_ARGB32);
    a.fill(Qt::white);
    b.fill(Qt::white);
    first.render(&a, QPoint(), QRegion(), QWidget::DrawChildren);
    second.render(&b, QPoint(), QRegion(), QWidget::DrawChildren);
    // One hit for each of the two paints. A paint that shaped its text anew would still look right
    // and would show only in this count.
    EXPECT_EQ(AppText::layoutCacheStats().hits, hits + 2);
    EXPECT_EQ(a, b);

    // Bounded: the oldest lines go first.
    for (int i = 0; i < 1100; ++i) {
        AppText filler(QString::number(i), TypeRole::bodyMedium);
        filler.heightForWidth(100);
    }
    EXPECT_LE(AppText::layoutCacheStats().size, 1024);
    const qint64 before = AppText::layoutCacheStats().misses;
    AppText again(words, TypeRole::bodyMedium);
    again.heightForWidth(150);
    // One more miss shows that the first text was really dropped and had to be shaped again.
    EXPECT_EQ(AppText::layoutCacheStats().misses, before + 1);
}

TEST(AppText, KeptMeasuresFollowTheTextTheStyleAndTheFont)
{
    // Natural widths and line heights are kept per text and font; every change measures anew.
    const QString words = u"متن کوتاه برای اندازه"_s;
    AppText base(words, TypeRole::bodyMedium);
    const QSize before = base.sizeHint();
    AppText same(words, TypeRole::bodyMedium);
    EXPECT_EQ(same.sizeHint(), before);

    struct Change {
        const char *name;
        std::function<void(AppText &)> apply;
        // What the size hint should do after the change. False is checked too: the hint must then
        // not grow in that direction.
        bool wider;
        bool taller;
    };
    const Change changes[] = {
        {"longer text", [](AppText &t) { t.setText(u"متن کوتاه برای اندازه و چند واژه بیشتر"_s); }, true, false},
        {"larger role", [](AppText &t) { t.setRole(TypeRole::headlineSmall); }, true, true},
        {"own style", [](AppText &t) { t.setTextStyle(AppTextStyles::role(&t, TypeRole::displaySmall)); }, true, true},
        {"a set font",
         [](AppText &t) {
             // Only wider: the line height comes from the style and not from the font, so glyphs
             // of 40 pixels leave it at 14 × 1.7.
             QFont larger = t.font();
             larger.setPixelSize(40);
             t.setFont(larger);
         },
         true, false},
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.name);
        AppText text(words, TypeRole::bodyMedium);
        // Each new widget has to start from the original measures, which also shows that the
        // changes made before it didn't alter the kept ones.
        ASSERT_EQ(text.sizeHint(), before);
        change.apply(text);
        const QSize after = text.sizeHint();
        EXPECT_EQ(after.width() > before.width(), change.wider);
        EXPECT_EQ(after.height() > before.height(), change.taller);
        // At 4000 the text fits on one line, so the height stands for the line height alone: 23.8
        // for bodyMedium, 28.5 for headlineSmall and 37.5 for displaySmall.
        EXPECT_EQ(text.heightForWidth(4000) > base.heightForWidth(4000), change.taller);
    }
    EXPECT_EQ(base.sizeHint(), before) << "the others' changes leave it alone";
}

// A new text asks its layout again only when its size hint can change: a one-line text that
// keeps its width (a number gliding through its digits) does not, a wider one or a wrapped one
// does, and the wider one gets its room.
TEST(AppText, NewTextAsksForALayoutOnlyWhenItsSizeCanChange)
{
    struct Case {
        const char *name;
        bool wrap;
        QString from;
        QString to;
        // Whether the parent should receive a layout request after the new text is set.
        bool asks;
    };
    const Case cases[] = {
        {"one line, same width", false, u"۱۲۳۴"_s, u"۴۳۲۱"_s, false},
        {"one line, wider", false, u"۱۲"_s, u"۱۲۳۴۵۶ میلی‌لیتر"_s, true},
        {"one line, narrower", false, u"۱۲۳۴۵۶ میلی‌لیتر"_s, u"۱۲"_s, true},
        {"wrapped, same width", true, u"۱۲۳۴"_s, u"۴۳۲۱"_s, true},
    };
    struct LayoutRequests : QObject {
        int count = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            // Adds 1 for a layout request and 0 for any other event. Returning false passes the
            // event on, so the layout still does its work and the widths checked below are real.
            count += event->type() == QEvent::LayoutRequest;
            return false;
        }
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget host;
        auto *row = new QHBoxLayout(&host);
        auto *text = new AppText(c.from, TypeRole::titleLarge);
        text->setWordWrap(c.wrap);
        row->addWidget(text);
        // Takes up the spare width, so that the text gets the width of its hint and not the whole
        // 600.
        row->addStretch(1);
        host.resize(600, 80);
        host.show();
        // Uses up the requests that come from building and showing the row, before the counter is
        // attached.
        QApplication::processEvents();
        // The case makes sense only if the reordered digits are exactly as wide in this font, so
        // that is checked first.
        if (!c.asks)
            ASSERT_EQ(AppText(c.to, TypeRole::titleLarge).sizeHint(), text->sizeHint()) << "the digits are as wide";
        LayoutRequests requests;
        // The filter sits on the parent, because a layout request goes to the widget that holds
        // the layout. It is declared after the host and so destroyed before it; Qt drops a filter
        // object that is deleted.
        host.installEventFilter(&requests);
        text->setText(c.to);
        // Layout requests are posted rather than sent, so without this the count would stay at
        // zero even when one was asked for.
        QApplication::processEvents();
        EXPECT_EQ(requests.count > 0, c.asks);
        EXPECT_EQ(text->text(), c.to);
        // A text without wrapping must have been given exactly its natural width, the wider one
        // included. A wrapped text may be narrower than that, so it is left out.
        if (!c.wrap)
            EXPECT_EQ(text->width(), text->sizeHint().width());
    }
}

// The same text painted by a widget and by an AppText of the same style.
struct PaintedTextCase {
    QString text;
    int width;
};

TEST(AppPaintedText, MeasuresAndDrawsAsAnAppTextOfItsStyle)
{
    // One text that has to wrap at 120, one that fits on a single line with much room, and one
    // that begins with a Latin word.
    const PaintedTextCase rows[] = {
        {u"یک متن بلند که باید در چند خط شکسته شود تا فاصله خطها دیده شود و باز هم ادامه دارد"_s, 120},
        {u"یک متن بلند که باید در چند خط شکسته شود"_s, 5000},
        {u"Vevuvi برنامه روزانه"_s, 400},
    };
    for (const PaintedTextCase &row : rows) {
        AppText widget(row.text, TypeRole::bodyMedium);
        // Takes its style from the widget, so that both sides start from the same colour and font.
        // The text itself is no widget and has no direction, which is why it is passed with each
        // call below.
        const AppPaintedText painted(row.text, AppTextStyles::role(&widget, TypeRole::bodyMedium));
        EXPECT_EQ(painted.heightForWidth(row.width, Qt::RightToLeft), widget.heightForWidth(row.width))
            << row.text.toStdString();
        EXPECT_EQ(painted.naturalWidth(), widget.sizeHint().width()) << row.text.toStdString();

        widget.resize(row.width, widget.heightForWidth(row.width));
        QImage fromWidget(widget.size(), QImage::Format_ARGB32);
        fromWidget.fill(Qt::white);
        widget.render(&fromWidget, QPoint(), QRegion(), QWidget::DrawChildren);
        QImage fromPainter(widget.size(), QImage::Format_ARGB32);
        fromPainter.fill(Qt::white);
        {
            // The inner block ends the painter before the image is compared; an image should not
            // be read while a painter is still active on it.
            QPainter painter(&fromPainter);
            painted.paint(painter, QPointF(0, 0), row.width, Qt::RightToLeft);
        }
        EXPECT_EQ(fromPainter, fromWidget) << row.text.toStdString();
        // Picks out the one-line cases: a line of 23.8 rounds up to 24. Wrapped lines can fill the
        // width, so their first ink says nothing about the side they start from.
        if (painted.heightForWidth(row.width, Qt::RightToLeft) == qCeil(painted.lineHeight())) {
            EXPECT_GT(firstInkColumn(fromPainter), row.width / 4) << "one line is leading: at the right";
        }
    }
}

} // namespace
} // namespace vevuvi
