#include "core/design_system/layout/app_scroll_column.h"

#include "core/design_system/layout/constrained_content.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace vevuvi {
namespace {

// A column of fixed-height rows, taller than the area.
QWidget *tallColumn()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    for (int i = 0; i < 12; ++i) {
        auto *row = new QWidget;
        row->setFixedHeight(60);
        column->addWidget(row);
    }
    return content;
}

TEST(AppScrollColumn, ScrollsTheContentVertically_AtTheAreasWidth)
{
    QWidget *content = tallColumn();
    std::unique_ptr<QScrollArea> scroll(makeScrollColumn(content));
    EXPECT_EQ(scroll->widget(), content);
    EXPECT_EQ(scroll->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(scroll->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    scroll->resize(320, 240);
    scroll->show();
    QApplication::processEvents();
    EXPECT_EQ(content->width(), scroll->viewport()->width());
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_EQ(content->geometry().bottom(), scroll->viewport()->height() - 1);
}

// A row that asks for more than the area (a long unwrapped line) does not widen the column: it
// keeps the area's width, the start edge in view, right to left and left to right, with the
// vertical bar shown or not.
TEST(AppScrollColumn, AWideRowNeverPushesTheColumnPastTheArea)
{
    for (const Qt::LayoutDirection direction : {Qt::RightToLeft, Qt::LeftToRight}) {
        for (const int height : {240, 2000}) {
            SCOPED_TRACE(height);
            QWidget *content = tallColumn();
            auto *wide = new QWidget;
            wide->setMinimumWidth(500);
            wide->setFixedHeight(20);
            content->layout()->addWidget(wide);
            std::unique_ptr<QScrollArea> scroll(makeScrollColumn(content));
            scroll->setLayoutDirection(direction);
            scroll->resize(320, height);
            scroll->show();
            QApplication::processEvents();
            EXPECT_EQ(content->width(), scroll->viewport()->width());
            EXPECT_EQ(content->x(), 0);
        }
    }
}

// Content taller than the area inside a padded, narrowed column: the whole of it stays in reach,
// whether its height follows its width (wrapped text) or not.
TEST(AppScrollColumn, ConstrainedContentTallerThanTheAreaScrollsToItsEnd)
{
    for (const bool wrapped : {false, true}) {
        SCOPED_TRACE(wrapped);
        QWidget *content = tallColumn();
        if (wrapped) {
            auto *text = new QLabel(QStringLiteral("واژه ").repeated(400));
            text->setWordWrap(true);
            content->layout()->addWidget(text);
        }
        auto *padded = new ConstrainedContent(content, 600, QMargins(10, 0, 10, 0));
        std::unique_ptr<QScrollArea> scroll(makeScrollColumn(padded));
        scroll->resize(320, 240);
        scroll->show();
        QApplication::processEvents();
        const int needed =
            content->hasHeightForWidth() ? content->heightForWidth(content->width()) : content->sizeHint().height();
        EXPECT_GE(content->height(), needed);
        EXPECT_GE(content->height(), 12 * 60);
        EXPECT_EQ(padded->height(), content->height());
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QApplication::processEvents();
        EXPECT_EQ(padded->geometry().bottom(), scroll->viewport()->height() - 1);
    }
}

TEST(AppScrollColumn, Background_PaintedOrTransparent)
{
    const struct {
        ScrollColumnBackground background;
        bool fills;
    } cases[] = {{ScrollColumnBackground::painted, true}, {ScrollColumnBackground::transparent, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fills);
        QWidget parent;
        auto *content = new QWidget;
        QScrollArea *scroll = makeScrollColumn(content, c.background, &parent);
        EXPECT_EQ(scroll->parentWidget(), &parent);
        EXPECT_EQ(scroll->viewport()->autoFillBackground(), c.fills);
        if (!c.fills) {
            EXPECT_FALSE(content->autoFillBackground());
        }
    }
}

} // namespace
} // namespace vevuvi
