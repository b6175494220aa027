#pragma once

#include "features/education/domain/entities/education_enums.h"

#include <QList>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QBoxLayout;
class QGridLayout;
class QVBoxLayout;

namespace vevuvi {

class AppButton;
class AppText;
class AppTextField;
class EducationBloc;

// Three bars for the onboarding's steps: those up to the current one in the primary colour.
// Read by assistive technology as "مرحله <n> از <count>".
class EducationStepIndicator final : public QWidget {
    Q_OBJECT

public:
    EducationStepIndicator(int current, int count, QWidget *parent = nullptr);

    void setCurrent(int current);
    int current() const noexcept { return _current; }
    int count() const noexcept { return _count; }
    // Whether bar `index` takes the primary colour.
    bool isFilled(int index) const { return index <= _current; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int _current;
    int _count;
    // How far each bar has turned to the primary colour, 0 to 1.
    QList<double> _fill;
    QPointer<QVariantAnimation> _animation;
};

// A track to choose: icon box, title and description, and a check or an empty radio mark.
class EducationTrackCard final : public QWidget {
    Q_OBJECT

public:
    EducationTrackCard(QString iconName, QString title, QString description, bool selected, std::function<void()> onTap,
                       QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const noexcept { return _selected; }
    const QString &title() const noexcept { return _title; }
    void tap();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    class Mark;
    // Paints the box between its idle (0) and selected (1) colours.
    void showSelection(double t);

    QString _title;
    bool _selected;
    double _shown = 0;
    QPointer<QVariantAnimation> _animation;
    std::function<void()> _onTap;
    QWidget *_card = nullptr;
    QWidget *_iconBox = nullptr;
    QWidget *_mark = nullptr;
};

// The education section's first screen: a track, optional field and stage, and the first
// course with its instructor and colour, sent in one go to the machine.
class EducationOnboardingPage final : public QWidget {
    Q_OBJECT

public:
    explicit EducationOnboardingPage(std::shared_ptr<EducationBloc> education, QWidget *parent = nullptr);
    // `onLeave` leaves the section from the first step; none asks the navigator to go back.
    EducationOnboardingPage(std::shared_ptr<EducationBloc> education, std::function<void()> onLeave,
                            QWidget *parent = nullptr);
    ~EducationOnboardingPage() override;

    static const QList<qint64> &courseColors();
    // "موضوع اول" for self-study, "اولین درس" for the others.
    static QString courseWord(EducationTrack track);

    int step() const noexcept { return _step; }
    std::optional<EducationTrack> track() const noexcept { return _track; }
    qint64 colorValue() const noexcept { return _color; }
    bool canContinue() const;

    void selectTrack(EducationTrack track);
    void chooseColor(qint64 color);
    void next();
    void previous();

    AppTextField *studyFieldInput() const noexcept { return _studyField; }
    AppTextField *stageInput() const noexcept { return _stage; }
    AppTextField *courseNameInput() const noexcept { return _courseName; }
    AppTextField *instructorInput() const noexcept { return _instructor; }
    AppButton *primaryButton() const noexcept { return _primary; }
    AppButton *secondaryButton() const noexcept { return _secondary; }
    QList<EducationTrackCard *> trackCards() const noexcept { return _trackCards; }
    EducationStepIndicator *stepIndicator() const noexcept { return _indicator; }
    // The header's button: "بستن" on the first step, "مرحله قبل" later.
    QWidget *headerButton() const;
    QString stepTitle() const;
    QString previewTitle() const;
    // The failure shown between the step and the actions, empty when none shows.
    QString inlineError() const;
    std::optional<QString> courseNameError() const { return _nameError; }
    // The widest the content may be now: 880 on a window 1024 or wider, else 680.
    int contentMaxWidth() const;
    // Two columns of track cards on a wide window.
    bool tracksInTwoColumns() const;
    bool actionsInOneRow() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildTrackStep();
    QWidget *buildDetailsStep();
    QWidget *buildCourseStep();
    void submit();
    void refresh();
    void relayout();
    void refreshTexts();
    // The entrance of a step that comes in (none when motion is off).
    void enterStep(QWidget *page);

    std::shared_ptr<EducationBloc> _education;
    std::function<void()> _onLeave;
    int _step = 0;
    int _shownStep = -1;
    std::optional<EducationTrack> _track;
    qint64 _color = 0xFF6FA7A2;
    std::optional<QString> _nameError;

    QWidget *_content = nullptr;
    QVBoxLayout *_column = nullptr;
    QWidget *_closeButton = nullptr;
    QWidget *_backButton = nullptr;
    EducationStepIndicator *_indicator = nullptr;
    QWidget *_steps = nullptr;
    QList<QWidget *> _stepPages;
    QList<EducationTrackCard *> _trackCards;
    QGridLayout *_trackGrid = nullptr;
    AppText *_detailsTitle = nullptr;
    AppText *_detailsSubtitle = nullptr;
    AppTextField *_studyField = nullptr;
    AppTextField *_stage = nullptr;
    AppText *_courseTitle = nullptr;
    AppText *_preview = nullptr;
    QWidget *_previewBox = nullptr;
    AppTextField *_courseName = nullptr;
    AppTextField *_instructor = nullptr;
    QList<QWidget *> _swatches;
    QWidget *_error = nullptr;
    AppText *_errorText = nullptr;
    QWidget *_actions = nullptr;
    QBoxLayout *_actionsLayout = nullptr;
    AppButton *_primary = nullptr;
    AppButton *_secondary = nullptr;
};

} // namespace vevuvi
