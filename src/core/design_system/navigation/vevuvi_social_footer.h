#pragma once

#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

namespace vevuvi {

class AppIconButton;

// The product's web domain and its profile addresses, as the build configures them; an
// empty one leaves its link out.
struct VevuviSocialLinks {
    QString webDomain;
    QString instagram;
    QString telegram;
    QString x;
    QString linkedIn;
    QString youTube;

    static VevuviSocialLinks fromBuild();
};

// The row of links to the product's web site and social profiles at the foot of the settings
// and Life pages. Each link opens in an external application through the opener; when that
// fails, "بازکردن لینک انجام نشد." shows for 4 s.
class VevuviSocialFooter : public QWidget {
    Q_OBJECT

public:
    // Opens an address outside the program; false (or an exception) when nothing was opened.
    using Opener = std::function<bool(const QUrl &)>;

    static const QStringList instagramHosts;
    static const QStringList telegramHosts;
    static const QStringList xHosts;
    static const QStringList linkedInHosts;
    static const QStringList youTubeHosts;

    // With no opener, the one set with setDefaultOpener (the desktop's by default).
    explicit VevuviSocialFooter(VevuviSocialLinks links = VevuviSocialLinks::fromBuild(), Opener opener = {},
                                QWidget *parent = nullptr);

    static void setDefaultOpener(Opener opener);

    // The trimmed text as an https address without user information or explicit port on one
    // of `allowedHosts` (compared in lower case), or nothing.
    static std::optional<QUrl> verifiedPlatformUrl(const QString &address, const QStringList &allowedHosts);

    // The link buttons shown, in order; each is named "vevuvi-social-" and its label.
    QList<AppIconButton *> linkButtons() const;
    // The address a shown link opens.
    QUrl addressOf(const AppIconButton *button) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void addLink(const QString &label, const QString &icon, const QString &glyph, double size, int weight,
                 const std::optional<QUrl> &address);
    void open(const QUrl &address);

    Opener _opener;
    QWidget *_row;
    QList<AppIconButton *> _buttons;
    QList<QUrl> _addresses;
};

} // namespace vevuvi
