#pragma once

#include "core/theme/app_palette.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

class QImage;
class QWidget;

namespace vevuvi {
struct AppThemeData;
} // namespace vevuvi

namespace vevuvi::testing {

// Pictures of widgets for a person to look at, written as PNG files into the build tree.

// The suite of a picture test: right to left and without motion while it runs.
class ScreenshotTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
};

// The window height the pictures use at a width: a phone's 844 at 390, else 900.
int pictureHeight(int width);

// What renderWindow does after showing the window.
struct RenderSteps {
    int height = 0; // 0: pictureHeight(width)
    // Runs once the window is shown and its first events ran.
    std::function<void(QWidget &)> afterShown;
    // Settling passes before the grab; each lets the events run and lays out an open overlay
    // surface again.
    int passes = 3;
    // One pass's wait for events; QApplication::processEvents when empty.
    std::function<void()> settle;
};

// Shows `window` off screen at `width`, lets it settle as `steps` says and grabs it.
QImage renderWindow(QWidget &window, int width, const RenderSteps &steps = {});

// Applies the vevuviTeal theme in light, then in dark, and calls `draw` at each width.
void forEachThemeAndWidth(std::initializer_list<int> widths,
                          const std::function<void(const AppThemeData &theme, int width)> &draw);

// A folder of pictures named "<prefix><name>_<light|dark>_<width>.png".
class PictureFolder {
public:
    // Makes the folder; a test checks ok() first.
    explicit PictureFolder(QString folder, QString prefix = {});

    bool ok() const { return _ok; }
    QString pathOf(const QString &name, Brightness brightness, int width) const;
    // Writes the picture over any earlier file; false when it is empty or was not written.
    bool save(const QImage &picture, const QString &name, Brightness brightness, int width);
    const QStringList &written() const { return _written; }
    // Every picture written is there and not empty.
    void expectAllOnDisk() const;

private:
    QString _folder;
    QString _prefix;
    bool _ok = false;
    QStringList _written;
};

} // namespace vevuvi::testing
