#pragma once

#include "core/shell_contracts/sheet_presenters.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace vevuvi {

class AppTactileSurface;

// The sheet's entries in their groups, in the order given.
enum class QuickAddTone { primary, secondary, quickLog, tertiary };

struct QuickAddAction {
    QString id;
    QString title;
    QString subtitle;
    QString icon;
    QuickAddTone tone = QuickAddTone::primary;
    std::function<void()> onTap;
};

struct QuickAddGroups {
    QList<QuickAddAction> create;
    QList<QuickAddAction> quickLog;
    QList<QuickAddAction> more;
};

// The entries by group; the create entries that are emphasised take the primary tone, the others
// the secondary one. A tap runs the entry with `context`.
QuickAddGroups quickAddGroupsOf(const QList<QuickAddEntry> &entries, const QuickAddContext &context = {});

// The sheet's content: a header with a close button, then the create tiles (two columns from
// 500 wide), the quick-log chips and the "more" rows. An entry closes the surface it sits on
// with the entry's id.
class QuickAddSurface final : public QWidget {
    Q_OBJECT

public:
    static constexpr int twoColumnMinWidth = 500;

    explicit QuickAddSurface(QuickAddGroups groups, QWidget *parent = nullptr);

    // The entry with that id ("task", "water", …), or null.
    AppTactileSurface *entry(const QString &id) const;
    // The group headings shown, in order.
    QStringList sectionLabels() const { return _labels; }
    // Dividers between the rows of "more".
    int moreDividerCount() const noexcept { return _moreDividers; }
    bool isTwoColumn() const noexcept { return _twoColumns; }
    QWidget *closeButton() const noexcept { return _close; }

    // As tall as the header and every group need at the width (the body scrolls when the
    // surface is given less).
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrangeCreate();

    QWidget *_header = nullptr;
    QWidget *_body = nullptr;

    QuickAddGroups _groups;
    QWidget *_close = nullptr;
    QWidget *_createHost = nullptr;
    QList<AppTactileSurface *> _createTiles;
    QList<AppTactileSurface *> _entries;
    QStringList _labels;
    int _moreDividers = 0;
    bool _twoColumns = false;
};

// Opens the quick-add sheet with the entries and returns when it has closed: a dialog at the
// top-start corner on windows of 1024 and wider, else a bottom sheet of 78 % of the height.
// A chosen entry runs with `actions` on a later turn of the event loop, after the close.
QCoro::Task<void> showFeatureQuickAddSheet(QWidget *context, QList<QuickAddEntry> entries,
                                           QuickAddContext actions = {});

// The presenter the main shell opens the sheet through.
class FeatureQuickAddSheetPresenter final : public FeatureQuickAddPresenter {
public:
    QCoro::Task<void> show(QWidget *context, QList<QuickAddEntry> entries, QuickAddContext actions) override;
};

} // namespace vevuvi
