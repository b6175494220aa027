/*
 * Gives guide tests two kinds of store: a real one in a temporary folder, with its metadata box
 * already open, and one whose box calls throw. The fixture resets the run-wide offer flag before
 * and after each test, so no test sees what another one left in it, and it builds controllers on
 * its own store.
 */
#pragma once

#include "boxstore/box.h"
#include "boxstore/vorrel_error.h"
#include "boxstore/vorrel_impl.h"
#include "core/guides/app_guide_controller.h"
#include "core/guides/app_guide_progress_store.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace vevuvi::testing {

// A store in a temporary folder with the metadata box open, and a fresh run-wide offer flag.
class GuideStoreTest : public ::testing::Test {
protected:
    GuideStoreTest()
    {
        AppGuideController::resetOfferConsumedThisRunForTesting();
        store->init(dir.path());
        metadata = store->openBox(QString::fromUtf16(AppGuideProgressStore::metadataBoxName));
    }
    ~GuideStoreTest() override { AppGuideController::resetOfferConsumedThisRunForTesting(); }

    std::unique_ptr<AppGuideController> controller(const QString &userId = QString())
    {
        return std::make_unique<AppGuideController>(userId, store.get());
    }

    // Declared before the store, so it is destroyed after it and the folder is removed only once
    // the store is gone.
    QTemporaryDir dir;
    std::unique_ptr<boxstore::VorrelImpl> store = std::make_unique<boxstore::VorrelImpl>();
    std::shared_ptr<boxstore::Box> metadata;
};

// A store root whose every box operation fails.
class FailingStoreRoot : public boxstore::VorrelInterface {
public:
    void init(const QString &) override {}
    std::shared_ptr<boxstore::Box> openBox(const QString &, std::shared_ptr<boxstore::VorrelCipher>) override
    {
        throw boxstore::VorrelError(QStringLiteral("broken"));
    }
    std::shared_ptr<boxstore::Box> box(const QString &) const override
    {
        throw boxstore::VorrelError(QStringLiteral("broken"));
    }
    // Says open, so a caller that checks first is not turned away before box() throws.
    bool isBoxOpen(const QString &) const override { return true; }
    bool boxExists(const QString &) override { return true; }
};

} // namespace vevuvi::testing
