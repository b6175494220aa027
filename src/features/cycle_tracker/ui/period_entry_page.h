#pragma once

#include "features/cycle_tracker/domain/period_experience.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace vevuvi {

class PeriodPartnerPages;

// What the cycle route hands the entry page; fixed for one page object.
struct PeriodEntryPageInputs {
    // "local-user" when no account user id is known.
    QString userId;
    std::optional<QString> gender;
    std::shared_ptr<PeriodExperiencePreferenceStore> preferences;
    PeriodExperienceRoleResolver resolver;
    std::shared_ptr<PeriodPartnerPages> partnerPages;
    std::function<void()> onOpenPartnerSpace;
    // The owner's screens, given the way back to the role choice.
    std::function<QWidget *(std::function<void()> changeExperience)> ownerBuilder;
};

// The page of the cycle route: the owner's screens, the viewing partner's page or, while no
// role is stored for the user, the choice between the two. Reads, writes and clears of the
// stored role that come back after the page moved on (or went) are dropped.
class PeriodEntryPage final : public QWidget {
    Q_OBJECT

public:
    enum class Face { loading, choice, owner, partner };

    static const QString title;
    static const QString choiceSubtitle;
    static const QString heading;
    static const QString hint;
    static const QString errorText;
    static const QString ownerTitle;
    static const QString ownerDescription;
    static const QString partnerTitle;
    static const QString partnerDescription;
    // From this width of the cards' row on, the two cards stand side by side.
    static constexpr int sideBySideFrom = 620;

    explicit PeriodEntryPage(PeriodEntryPageInputs inputs, QWidget *parent = nullptr);

    Face face() const noexcept { return _face; }
    // The widget shown for the face.
    QWidget *current() const noexcept { return _current; }
    const std::optional<PeriodExperienceRole> &role() const noexcept { return _role; }
    bool isLoading() const noexcept { return _loading; }
    bool hasError() const noexcept { return _error; }

    // The inputs of a rebuilt route: another user, gender or store forgets the role and reads
    // it again.
    void updateInputs(PeriodEntryPageInputs inputs);
    // The role cards' action.
    void select(PeriodExperienceRole role);
    // Back to the role choice: the stored role is cleared (a failed clear is ignored).
    void changeExperience();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void loadPreference();
    void render();
    QWidget *buildFace(Face face);

    PeriodEntryPageInputs _in;
    std::optional<PeriodExperienceRole> _role;
    bool _loading = false;
    bool _error = false;
    // Raised by each new read, write or clear and by new inputs; older answers are dropped.
    quint64 _generation = 0;
    Face _face = Face::loading;
    QPointer<QWidget> _current;
    QVBoxLayout *_layout;
};

} // namespace vevuvi
