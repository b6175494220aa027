#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class AppBloc;
class AppText;
class PrimaryButton;

// Shown when start-up failed: a cloud-off icon in the error colour, the title, the message and
// a retry. The retry runs `onRetry` when one is given; otherwise it asks the app status
// machine to resolve start-up again. A missing or empty message shows the default one.
class FailurePage final : public QWidget {
    Q_OBJECT

public:
    static QString defaultMessage();

    FailurePage(std::optional<QString> message, std::function<void()> onRetry, std::shared_ptr<AppBloc> bloc,
                QWidget *parent = nullptr);

    PrimaryButton *retryButton() const noexcept { return _retry; }
    QString message() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void retry();

    std::function<void()> _onRetry;
    std::weak_ptr<AppBloc> _bloc;
    AppText *_message;
    PrimaryButton *_retry;
};

} // namespace vevuvi
