#pragma once

#include "core/shared/enum_names.h"

class QWidget;

namespace vevuvi {

// Window classes by logical width; each bound belongs to the class above it.
enum class AppWindowClass { compact, medium, expanded, wide };

constexpr auto enumNameTable(AppWindowClass)
{
    return enumNames(u"compact", u"medium", u"expanded", u"wide");
}

// The coarser three-step size (education screens only).
enum class AppLayoutSize { mobile, tablet, desktop };

constexpr auto enumNameTable(AppLayoutSize)
{
    return enumNames(u"mobile", u"tablet", u"desktop");
}

struct AppBreakpoints {
    static constexpr double mediumMin = 600;
    static constexpr double expandedMin = 1024;
    static constexpr double wideMin = 1440;

    // compact below 600, medium below 1024, expanded below 1440, wide from 1440; a width that
    // is not a number is compact.
    static constexpr AppWindowClass windowClassFor(double width) noexcept
    {
        if (width >= wideMin)
            return AppWindowClass::wide;
        if (width >= expandedMin)
            return AppWindowClass::expanded;
        if (width >= mediumMin)
            return AppWindowClass::medium;
        return AppWindowClass::compact;
    }

    // The width of the window the widget is in (not the space the widget is given).
    static double windowWidth(const QWidget *context);
    static AppWindowClass of(const QWidget *context);
    static bool isDesktop(const QWidget *context);
    static bool isCompact(const QWidget *context);

    // Tokens of the class of a width: 14/16/18/20, 16/20/22/24, 48/46/44/44.
    static constexpr double sectionGapFor(AppWindowClass c) noexcept
    {
        constexpr double values[] = {14, 16, 18, 20};
        return values[int(c)];
    }
    static constexpr double horizontalPagePaddingFor(AppWindowClass c) noexcept
    {
        constexpr double values[] = {16, 20, 22, 24};
        return values[int(c)];
    }
    static constexpr double controlHeightFor(AppWindowClass c) noexcept
    {
        constexpr double values[] = {48, 46, 44, 44};
        return values[int(c)];
    }
    static constexpr double sectionGap(double width) noexcept { return sectionGapFor(windowClassFor(width)); }
    static constexpr double horizontalPagePadding(double width) noexcept
    {
        return horizontalPagePaddingFor(windowClassFor(width));
    }
    static constexpr double controlHeight(double width) noexcept { return controlHeightFor(windowClassFor(width)); }
};

struct ResponsiveLayout {
    static constexpr AppLayoutSize sizeForWidth(double width) noexcept
    {
        if (width >= AppBreakpoints::expandedMin)
            return AppLayoutSize::desktop;
        if (width >= AppBreakpoints::mediumMin)
            return AppLayoutSize::tablet;
        return AppLayoutSize::mobile;
    }
    static AppLayoutSize sizeOf(const QWidget *context);
};

} // namespace vevuvi
