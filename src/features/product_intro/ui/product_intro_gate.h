#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <memory>

namespace vevuvi {

class AppCrossFadeStack;
class ProductIntroPage;
class ProductIntroPreferenceStore;

// Shows the product intro before the sign-in page when this installation has not seen it;
// finishing records it and cross-fades to the sign-in page. Decided once, when built.
class ProductIntroGate final : public QWidget {
    Q_OBJECT

public:
    ProductIntroGate(std::shared_ptr<ProductIntroPreferenceStore> store, QWidget *child, QWidget *parent = nullptr);

    bool showsIntro() const noexcept { return _intro != nullptr && !_switched; }
    ProductIntroPage *introPage() const noexcept { return _intro; }
    QWidget *child() const noexcept { return _child; }
    bool isFinishing() const noexcept { return _finishing; }

private:
    QCoro::Task<void> finish();

    std::shared_ptr<ProductIntroPreferenceStore> _store;
    QWidget *_child;
    ProductIntroPage *_intro = nullptr;
    AppCrossFadeStack *_stack;
    bool _finishing = false;
    bool _switched = false;
};

} // namespace vevuvi
