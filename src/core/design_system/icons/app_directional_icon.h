#pragma once

#include "core/design_system/icons/app_icons.h"
#include "core/shared/enum_names.h"

namespace vevuvi {

enum class AppDirectionalIconKind { back, previous, collapse, expand, disclosure };

constexpr auto enumNameTable(AppDirectionalIconKind)
{
    return enumNames(u"back", u"previous", u"collapse", u"expand", u"disclosure");
}

enum class AppDirectionalIconStyle { arrow, chevron, doubleChevron };

constexpr auto enumNameTable(AppDirectionalIconStyle)
{
    return enumNames(u"arrow", u"chevron", u"doubleChevron");
}

// An arrow or chevron that points by the layout direction: back, previous and collapse point
// to the start (right under right-to-left), expand and disclosure to the end. The glyph is
// chosen, never mirrored, so nothing flips it a second time.
class AppDirectionalIcon : public AppIconView {
    Q_OBJECT

public:
    explicit AppDirectionalIcon(AppDirectionalIconKind kind,
                                AppDirectionalIconStyle style = AppDirectionalIconStyle::arrow, double size = 24,
                                QWidget *parent = nullptr);

    AppDirectionalIconKind kind() const noexcept { return _kind; }
    AppDirectionalIconStyle iconStyle() const noexcept { return _style; }
    void setKind(AppDirectionalIconKind kind);
    void setIconStyle(AppDirectionalIconStyle style);

    // The glyph's name for a kind and style in a direction.
    static QString resolve(Qt::LayoutDirection direction, AppDirectionalIconKind kind, AppDirectionalIconStyle style);
    static QString resolve(const QWidget *context, AppDirectionalIconKind kind, AppDirectionalIconStyle style);
    // Whether the glyph points right.
    static bool pointsRight(Qt::LayoutDirection direction, AppDirectionalIconKind kind);

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();

    AppDirectionalIconKind _kind;
    AppDirectionalIconStyle _style;
};

} // namespace vevuvi
