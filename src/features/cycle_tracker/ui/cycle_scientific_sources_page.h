#pragma once

#include "features/cycle_tracker/domain/cycle_evidence_registry.h"
#include "features/cycle_tracker/ui/cycle_link_opener.h"
#include "features/cycle_tracker/ui/cycle_page_frame.h"

#include <QCoroTask>

#include <memory>

namespace vevuvi {

class AppButton;

// One group of sources on the page: its title, subtitle and the ids it lists, in order.
struct CycleEvidenceSection {
    QString title;
    QString subtitle;
    QStringList sourceIds;
};

// The research and guidelines the tracker's general rules rest on, in six sections that open
// on demand; each source says what the tracker uses it for and what it does not allow.
class CycleScientificSourcesPage final : public CyclePageFrame {
    Q_OBJECT

public:
    explicit CycleScientificSourcesPage(std::shared_ptr<CycleLinkOpener> opener, QWidget *parent = nullptr);
    ~CycleScientificSourcesPage() override;

    static const QList<CycleEvidenceSection> &sections();
    static QString evidenceLabel(CycleEvidenceType type);
    static QString useText(const QString &id);
    static QString limitationText(const QString &id);
    // The transparency line of a source with a note, empty without one.
    static QString transparencyText(const CycleEvidenceSource &source);
    // Publisher, year when known, kind.
    static QString metaLine(const CycleEvidenceSource &source);
    // A section's subtitle with its count of known sources.
    static QString sectionSubtitle(const CycleEvidenceSection &section);

    int sectionCount() const { return int(_sectionViews.size()); }
    // Opens or closes a section; its cards are built the first time it opens.
    void setSectionOpen(int index, bool open);
    bool isSectionOpen(int index) const;
    // The source cards built so far in a section (none before its first open).
    QList<QWidget *> sourceCards(int index) const;
    // The "دیدن منبع اصلی" button of a built card.
    static AppButton *openButton(QWidget *card);
    QString introReviewLine() const { return _reviewLine; }

    void openSource(const QString &link);

private:
    std::shared_ptr<CycleLinkOpener> _opener;
    QList<QWidget *> _sectionViews;
    QString _reviewLine;
};

// Pushes the sources page over the context's navigator; done when it is popped.
QCoro::Task<> pushCycleScientificSourcesPage(QWidget *context, std::shared_ptr<CycleLinkOpener> opener);

} // namespace vevuvi
