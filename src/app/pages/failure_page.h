#pragma once

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace vevuvi {

class AppBloc;
class AppText;
class AppTextButton;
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
    void setMessage(const QString &message);
    void setRetry(std::function<void()> onRetry) { _onRetry = std::move(onRetry); }

    // Offers, under the retry, to set the local data aside and start fresh: a text button
    // that runs `onReset` once the person confirms it.
    void setReset(std::function<void()> onReset);
    // Null until setReset.
    AppTextButton *resetButton() const noexcept { return _reset; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void retry();
    QCoro::Task<void> confirmReset();

    std::function<void()> _onRetry;
    std::weak_ptr<AppBloc> _bloc;
    AppText *_message;
    PrimaryButton *_retry;
    QVBoxLayout *_column;
    AppTextButton *_reset = nullptr;
    std::function<void()> _onReset;
};

} // namespace vevuvi
