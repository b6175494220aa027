#pragma once

#include <QAbstractButton>

#include <optional>

namespace vevuvi {

class AppText;

// The account card at the top of the settings: the avatar with the initials, "حساب من", the
// name, the contact line and (unless dense) a hint; the whole card opens the profile.
class SettingsProfileHero final : public QAbstractButton {
    Q_OBJECT

public:
    enum class Size { regular, narrow, dense };

    struct Content {
        QString displayName;
        QString initials;
        std::optional<QString> contact;
    };

    SettingsProfileHero(Content content, Size size, QWidget *parent = nullptr);

    // Narrow below a 720 wide window; dense on the desktop layout otherwise; else regular.
    static Size sizeFor(double windowWidth, bool desktop);
    static int avatarDiameter(Size size);

    Size size() const noexcept { return _size; }
    void setContent(Content content, Size size);
    const Content &content() const noexcept { return _content; }
    AppText *contactText() const noexcept { return _contact; }
    AppText *hintText() const noexcept { return _hint; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void apply();

    Content _content;
    Size _size;
    QWidget *_avatar;
    AppText *_name;
    AppText *_contact;
    AppText *_hint;
};

} // namespace vevuvi
