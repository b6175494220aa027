#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QVBoxLayout;

namespace vevuvi {

class AppBackButton;
class AppNavigatorHandle;
class AppText;
class StateMachineBase;

// Builds its one child again whenever one of the state machines announces a new state. With an
// update function, a change first offers the held child to it: when it returns true the child
// took the new state itself and stays.
class RebuildingView final : public QWidget {
    Q_OBJECT

public:
    using Update = std::function<bool(QWidget *child)>;

    RebuildingView(std::vector<std::shared_ptr<StateMachineBase>> machines, std::function<QWidget *()> build,
                   QWidget *parent = nullptr);
    RebuildingView(std::vector<std::shared_ptr<StateMachineBase>> machines, std::function<QWidget *()> build,
                   Update update, QWidget *parent = nullptr);
    QWidget *child() const noexcept { return _child; }

private:
    void rebuild();

    std::vector<std::shared_ptr<StateMachineBase>> _machines;
    std::function<QWidget *()> _build;
    Update _update;
    QVBoxLayout *_layout;
    QWidget *_child = nullptr;
};

// A page with a top bar: a back button ("بازگشت", arrow pointing to the start) shown only while
// the page's navigator can pop, an optional title, and a body filling the rest.
class RouterPageFrame : public QWidget {
    Q_OBJECT

public:
    explicit RouterPageFrame(const QString &title = {}, QWidget *parent = nullptr);

    AppBackButton *backButton() const noexcept { return _back; }
    AppText *titleText() const noexcept { return _title; }
    QVBoxLayout *body() const noexcept { return _body; }
    // The navigator the page lies in, once it lies in one.
    AppNavigatorHandle *navigator() const;

protected:
    bool event(QEvent *event) override;

private:
    void findNavigator();
    void refreshBack();

    AppBackButton *_back;
    AppText *_title = nullptr;
    QVBoxLayout *_body;
    QPointer<AppNavigatorHandle> _navigator;
};

// Stands for a route kind without a registered page: "این بخش هنوز آماده نیست."; the
// route's path is kept for the router and never shown.
class PlaceholderPage final : public RouterPageFrame {
    Q_OBJECT

public:
    explicit PlaceholderPage(const QString &path, QWidget *parent = nullptr);

    QString message() const;
    QString path() const;

private:
    AppText *_message;
    QString _path;
};

// The entity a by-id route names is not there: "<entity> موردنظر پیدا نشد.".
class MissingEntityPage final : public RouterPageFrame {
    Q_OBJECT

public:
    explicit MissingEntityPage(const QString &entityName, QWidget *parent = nullptr);
    QString message() const;

private:
    AppText *_message;
};

// Opened by every location the route table does not know; its button pops back to the
// navigator's first route.
class UnknownRoutePage final : public RouterPageFrame {
    Q_OBJECT

public:
    explicit UnknownRoutePage(std::function<void()> popToFirst = {}, QWidget *parent = nullptr);
    QWidget *homeButton() const noexcept { return _home; }

private:
    QWidget *_home;
};

} // namespace vevuvi
