/*
 * Shows a centred, wrapping row of link buttons, one for each configured address that passes its
 * check. The constructor builds the site address from a bare domain and sends the profile
 * addresses through verifiedPlatformUrl(); addLink() skips those that come back empty. A tap goes
 * to open(), which calls the footer's own opener or the shared default and shows a message when
 * nothing was opened. CentredWrap does the layout, using one routine both to measure and to place.
 */
#include "core/design_system/navigation/vevuvi_social_footer.h"

#include "core/build_constants/build_constants.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"

#include <QDesktopServices>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The shared opener is looked up at each tap, so replacing it also affects footers that already
// exist without an opener of their own.
VevuviSocialFooter::Opener &defaultOpener()
{
    static VevuviSocialFooter::Opener opener = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    return opener;
}

// Rows of equal-sized children, each row centred; `spacing` apart in a row, `runSpacing` between rows.
class CentredWrap final : public QWidget {
public:
    CentredWrap(int spacing, int runSpacing) : _spacing(spacing), _runSpacing(runSpacing) {}

    void add(QWidget *child)
    {
        child->setParent(this);
        _children.append(child);
        updateGeometry();
    }

    // The preferred width puts all children in one row: three of 48 with a spacing of 8 give 48 +
    // 56 + 56 = 160.
    QSize sizeHint() const override
    {
        int width = 0;
        for (QWidget *child : _children)
            width += child->sizeHint().width() + (width ? _spacing : 0);
        return {width, heightForWidth(width)};
    }
    // At its narrowest the row may shrink to 48 pixels, where children of that width stand one to
    // a row.
    QSize minimumSizeHint() const override { return {48, heightForWidth(48)}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(width, false); }

protected:
    void resizeEvent(QResizeEvent *) override { arrange(width(), true); }

private:
    // Measures and, with `apply`, also places the children, so the height promised to the layout
    // matches the rows drawn. Returns the total height, 0 without children.
    int arrange(int width, bool apply) const
    {
        // Rows in reading order; under right-to-left the first child sits at the right.
        QList<QList<QWidget *>> rows;
        int used = 0;
        for (QWidget *child : _children) {
            const int w = child->sizeHint().width();
            // A row breaks only when it already holds something, so a child wider than the whole
            // width gets a row to itself. With width 110, spacing 8 and children of 48, two fit
            // (104) and the third would need 160, so it starts a new row.
            if (rows.isEmpty() || (used > 0 && used + _spacing + w > width)) {
                rows.append(QList<QWidget *>());
                used = 0;
            }
            used += (used ? _spacing : 0) + w;
            rows.last().append(child);
        }
        int y = 0;
        for (const QList<QWidget *> &row : rows) {
            int rowWidth = 0;
            int rowHeight = 0;
            for (QWidget *child : row) {
                rowWidth += child->sizeHint().width() + (rowWidth ? _spacing : 0);
                rowHeight = std::max(rowHeight, child->sizeHint().height());
            }
            if (apply) {
                int x = (width - rowWidth) / 2;
                for (QWidget *child : row) {
                    const QSize size = child->sizeHint();
                    // Right-to-left mirrors the position within the width. In the row of 104 in
                    // 110, x starts at 3: the first child lands at 110 - 3 - 48 = 59 and the
                    // second at 3.
                    const int left = layoutDirection() == Qt::RightToLeft ? width - x - size.width() : x;
                    child->setGeometry(left, y, size.width(), size.height());
                    x += size.width() + _spacing;
                }
            }
            y += rowHeight + _runSpacing;
        }
        // The loop adds a gap after each row, so the one below the last row is taken off again.
        return rows.isEmpty() ? 0 : y - _runSpacing;
    }

    int _spacing;
    int _runSpacing;
    QList<QWidget *> _children;
};

} // namespace

const QStringList VevuviSocialFooter::instagramHosts = {u"instagram.com"_s, u"www.instagram.com"_s};
const QStringList VevuviSocialFooter::telegramHosts = {u"t.me"_s, u"telegram.me"_s};
const QStringList VevuviSocialFooter::xHosts = {u"x.com"_s, u"www.x.com"_s};
const QStringList VevuviSocialFooter::linkedInHosts = {u"linkedin.com"_s, u"www.linkedin.com"_s};
const QStringList VevuviSocialFooter::youTubeHosts = {u"youtube.com"_s, u"www.youtube.com"_s, u"youtu.be"_s};

VevuviSocialLinks VevuviSocialLinks::fromBuild()
{
    return VevuviSocialLinks{
        .webDomain = build_constants::webDomain(),
        .instagram = build_constants::instagramUrl(),
        .telegram = build_constants::telegramUrl(),
        .x = build_constants::xUrl(),
        .linkedIn = build_constants::linkedInUrl(),
        .youTube = build_constants::youTubeUrl(),
    };
}

void VevuviSocialFooter::setDefaultOpener(Opener opener)
{
    defaultOpener() = std::move(opener);
}

std::optional<QUrl> VevuviSocialFooter::verifiedPlatformUrl(const QString &address, const QStringList &allowedHosts)
{
    const QString text = address.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().toLower() != u"https"_s)
        return std::nullopt;
    // An authority, and nothing in it but the host.
    if (url.authority().isEmpty() || url.host().isEmpty())
        return std::nullopt;
    if (!url.userInfo().isEmpty() || text.section(u'/', 2, 2).contains(u'@'))
        return std::nullopt;
    // port() is -1 only when the address names no port, so even the scheme's default port is
    // refused when written out.
    if (url.port() != -1 || url.authority().contains(u':'))
        return std::nullopt;
    // The whole host must match an entry, so a subdomain passes only if it is listed itself. The
    // entries have to be in lower case.
    if (!allowedHosts.contains(url.host().toLower()))
        return std::nullopt;
    return url;
}

VevuviSocialFooter::VevuviSocialFooter(VevuviSocialLinks links, Opener opener, QWidget *parent)
    : QWidget(parent), _opener(std::move(opener))
{
    setObjectName(u"vevuviSocialFooter"_s);
    auto *column = new QVBoxLayout(this);
    // One pixel at the top is for the line paintEvent() draws, the other 7 are the gap below it.
    column->setContentsMargins(0, 1 + 7, 0, 0);
    column->setSpacing(0);
    auto *heading = new AppText(u"تارنل را دنبال کنید"_s, TypeRole::labelMedium);
    heading->setMuted(true);
    heading->setAlignment(Qt::AlignHCenter);
    column->addWidget(heading);
    column->addSpacing(5);
    auto *row = new CentredWrap(8, 4);
    _row = row;
    column->addWidget(row);

    std::optional<QUrl> site;
    const QString domain = links.webDomain.trimmed();
    if (!domain.isEmpty()) {
        // Only the host comes from the configured text. Text that is not a valid host name makes
        // the address invalid, and the site link is left out.
        QUrl url;
        url.setScheme(u"https"_s);
        url.setHost(domain, QUrl::StrictMode);
        url.setPath(QString());
        if (url.isValid() && !url.host().isEmpty())
            site = url;
    }
    addLink(u"وبسایت تارنل"_s, u"language_outlined"_s, {}, 22, 0, site);
    addLink(u"اینستاگرام تارنل"_s, u"camera_alt_outlined"_s, {}, 22, 0,
            verifiedPlatformUrl(links.instagram, instagramHosts));
    addLink(u"تلگرام تارنل"_s, u"send_outlined"_s, {}, 22, 0, verifiedPlatformUrl(links.telegram, telegramHosts));
    addLink(u"ایکس تارنل"_s, {}, u"𝕏"_s, 22, 700, verifiedPlatformUrl(links.x, xHosts));
    addLink(u"لینکدین تارنل"_s, {}, u"in"_s, 19, 800, verifiedPlatformUrl(links.linkedIn, linkedInHosts));
    addLink(u"یوتیوب تارنل"_s, u"smart_display_outlined"_s, {}, 22, 0,
            verifiedPlatformUrl(links.youTube, youTubeHosts));
}

void VevuviSocialFooter::addLink(const QString &label, const QString &icon, const QString &glyph, double size,
                                 int weight, const std::optional<QUrl> &address)
{
    // Leaving here keeps _buttons and _addresses in step: both grow together below, and
    // addressOf() pairs them by index.
    if (!address)
        return;
    auto *button = new AppIconButton(icon, label);
    button->setObjectName(u"vevuvi-social-"_s + label);
    button->setGlyphSize(size);
    if (!glyph.isEmpty())
        button->setGlyphText(glyph, weight);
    button->setMinimumExtent(48);
    // The tap handler outlives this call, so it takes its own copy of the address.
    const QUrl url = *address;
    button->setOnTap([this, url] { open(url); });
    static_cast<CentredWrap *>(_row)->add(button);
    _buttons.append(button);
    _addresses.append(url);
}

QList<AppIconButton *> VevuviSocialFooter::linkButtons() const
{
    return _buttons;
}

QUrl VevuviSocialFooter::addressOf(const AppIconButton *button) const
{
    // The cast only matches the list's element type; nothing is changed through it. A button that
    // is not in the list gives an empty address.
    const qsizetype index = _buttons.indexOf(const_cast<AppIconButton *>(button));
    return index < 0 ? QUrl() : _addresses.at(index);
}

void VevuviSocialFooter::open(const QUrl &address)
{
    // The opener is copied and the footer watched through a guarded pointer, because the footer
    // may be destroyed while the opener runs.
    const Opener opener = _opener ? _opener : defaultOpener();
    QPointer<VevuviSocialFooter> alive(this);
    bool opened = false;
    try {
        // An empty opener, a false answer and an exception all count as not opened.
        opened = opener && opener(address);
    } catch (...) {
        opened = false;
    }
    // A footer that is gone or hidden has no place to show the message.
    if (opened || !alive || !alive->isVisible())
        return;
    SnackBarRequest request;
    request.text = u"بازکردن لینک انجام نشد."_s;
    request.duration = std::chrono::milliseconds(4000);
    AppFeedbackMessenger::of(this).showSnackBar(request);
}

void VevuviSocialFooter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, width(), 1), AppTheme::of(this).colorScheme.outlineVariant);
}

} // namespace vevuvi
