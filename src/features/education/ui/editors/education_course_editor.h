#pragma once

#include "features/education/domain/entities/education_entities.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

class QAbstractButton;

namespace vevuvi {

class AppButton;
class AppText;
class AppTextField;
class EducationBloc;
class EducationIconTile;

// Creates a course or edits its title, instructor and colour. It checks the title itself, sends
// the change to the machine and waits for the machine to report its own request's result: a
// success closes it with true, a failure shows a banner and lets the user try again.
class EducationCourseEditor final : public QWidget {
    Q_OBJECT

public:
    static constexpr qint64 palette[] = {0xFF6FA7A2, 0xFF7A8FC4, 0xFF9A83B8, 0xFFD09B73, 0xFF7EA97C, 0xFFBF7F88};
    static constexpr int maxLength = 80;

    EducationCourseEditor(std::shared_ptr<EducationBloc> education, EducationProfile profile,
                          std::optional<EducationCourse> course = std::nullopt, bool asDialog = false,
                          QWidget *parent = nullptr);

    bool isEditing() const noexcept { return _course.has_value(); }
    qint64 selectedColour() const noexcept { return _selected; }
    void chooseColour(qint64 argb);
    // The palette's option buttons, in order; checked is selected.
    QList<QAbstractButton *> colourOptions() const noexcept { return _options; }
    // How far the option at `index` shows its chosen look now: 0 plain, 1 chosen.
    double colourSelection(int index) const;
    AppTextField *titleField() const noexcept { return _title; }
    AppTextField *instructorField() const noexcept { return _instructor; }
    AppButton *saveButton() const noexcept { return _save; }
    AppButton *cancelButton() const noexcept { return _cancel; }
    std::optional<QString> titleError() const { return _titleError; }
    // The machine's failure of this editor's request, empty when none shows.
    QString failureText() const;
    bool isSaving() const;
    bool isClosed() const noexcept { return _closed; }

    void save();
    void cancel();

    // The instructor field's label and hint by track.
    static QString instructorLabel(EducationTrack track);
    static QString instructorHint(EducationTrack track);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    bool matches() const;
    void onState();
    void refresh();
    void close(bool saved);

    std::shared_ptr<EducationBloc> _education;
    EducationProfile _profile;
    std::optional<EducationCourse> _course;
    qint64 _selected;
    std::optional<QString> _titleError;
    bool _submitted = false;
    bool _closed = false;
    int _seenStatus = -1;
    int _seenKind = -1;

    EducationIconTile *_preview = nullptr;
    AppTextField *_title = nullptr;
    AppTextField *_instructor = nullptr;
    QList<QAbstractButton *> _options;
    AppText *_failure = nullptr;
    QWidget *_buttons = nullptr;
    AppButton *_save = nullptr;
    AppButton *_cancel = nullptr;
    QAbstractButton *_close = nullptr;
};

// Opens the editor over `context`: a dialog on a window 840 or more wide, else a bottom sheet.
// True when a save succeeded; false when closed without one, or at once without a profile.
QCoro::Task<bool> showEducationCourseEditor(QWidget *context, std::shared_ptr<EducationBloc> education,
                                            std::optional<EducationCourse> course = std::nullopt);

} // namespace vevuvi
