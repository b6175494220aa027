#include "features/product_intro/ui/product_intro_gate.h"

#include "core/design_system/motion/app_cross_fade_stack.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "features/product_intro/domain/product_intro_preference_store.h"
#include "features/product_intro/ui/pages/product_intro_page.h"

#include <QPointer>
#include <QVBoxLayout>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {

namespace {

// A failing read shows no intro: nobody is kept from signing in by it.
bool introWanted(const ProductIntroPreferenceStore *store)
{
    if (!store)
        return false;
    try {
        return !store->hasSeenCurrentVersion();
    } catch (...) {
        return false;
    }
}

} // namespace

ProductIntroGate::ProductIntroGate(std::shared_ptr<ProductIntroPreferenceStore> store, QWidget *child, QWidget *parent)
    : QWidget(parent), _store(std::move(store)), _child(child), _stack(new AppCrossFadeStack)
{
    setObjectName(u"productIntroGate"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_stack);
    // The sign-in page covers the window, as it does without the gate; the stack would
    // otherwise give it only its preferred height.
    if (_child)
        _child->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    if (introWanted(_store.get())) {
        _intro = new ProductIntroPage([this]() -> QCoro::Task<void> { return finish(); });
        _intro->setObjectName(u"product-intro"_s);
        _stack->replace(_intro);
        // The sign-in page waits, unshown, until the intro is done.
        if (_child) {
            _child->setParent(this);
            _child->hide();
        }
    } else if (_child) {
        _child->setObjectName(_child->objectName().isEmpty() ? u"product-intro-child"_s : _child->objectName());
        _stack->replace(_child);
    }
}

QCoro::Task<void> ProductIntroGate::finish()
{
    if (_finishing)
        co_return;
    _finishing = true;
    QPointer<ProductIntroGate> self(this);
    if (_store) {
        try {
            QCoro::Task<void> write = _store->markCurrentVersionSeen();
            co_await std::move(write);
        } catch (...) {
            // Dismissed for this run anyway; it comes again at the next start.
        }
    }
    if (!self || _switched || !_child)
        co_return;
    _switched = true;
    _child->show();
    const AppCrossFadeStack::Transition transition{AppMotionPolicy::effectiveDuration(this, 330ms),
                                                   AppMotionCurves::standard(), AppMotionCurves::standard(), 0.992};
    _stack->switchTo(_child, transition);
    _intro = nullptr; // the stack deletes it when its fade ends
    _child->setFocus(Qt::OtherFocusReason);
}

} // namespace vevuvi
