// The box store a benchmark program reads and writes: one engine over a temporary folder, with
// the app's scope names and its cipher on the encrypted boxes, as the program opens them.
#pragma once

#include "boxstore/backend_manager.h"
#include "boxstore/box.h"
#include "boxstore/vorrel_aes_cipher.h"
#include "boxstore/vorrel_impl.h"
#include "core/database/database_boxes.h"
#include "core/database/database_scope_controller.h"
#include "core/shared/value.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace vevuvi::bench {

class BenchStore {
public:
    // The folder is a fresh one under the temporary folder, named after the program.
    // Files go through `files` when one is given (a layer that counts them, say).
    explicit BenchStore(const QString &name, std::shared_ptr<boxstore::FileLayer> files = nullptr)
        : _dir(QDir::tempPath() + u'/' + name + QStringLiteral("-XXXXXX")),
          _cipher(std::make_shared<boxstore::VorrelAesCipher>(QByteArrayView(QByteArray(32, 7)))),
          _scopes(std::make_shared<DatabaseScopeController>())
    {
        if (files)
            _engine.init(_dir.path(), std::make_shared<boxstore::BackendManager>(std::move(files)));
        else
            _engine.init(_dir.path());
    }

    QString folder() const { return _dir.path(); }
    boxstore::VorrelImpl &registry() { return _engine; }
    const std::shared_ptr<DatabaseScopeController> &scopes() const { return _scopes; }
    const std::shared_ptr<boxstore::VorrelAesCipher> &cipher() const { return _cipher; }

    std::shared_ptr<boxstore::VorrelCipher> cipherFor(const QString &logical) const
    {
        return DatabaseBoxes::isEncrypted(logical) ? _cipher : nullptr;
    }

    // The box of that logical name, opened afresh under its scope.
    std::shared_ptr<boxstore::Box> openFresh(const QString &logical)
    {
        return _engine.openBox(_scopes->resolve(logical), cipherFor(logical));
    }

private:
    QTemporaryDir _dir;
    boxstore::VorrelImpl _engine;
    std::shared_ptr<boxstore::VorrelAesCipher> _cipher;
    std::shared_ptr<DatabaseScopeController> _scopes;
};

// The preferences box holding `keys` other entries, written and closed, then opened afresh.
inline void fillPreferences(BenchStore &store, int keys)
{
    const QString preferences = QString::fromUtf16(DatabaseBoxes::preferences);
    ValueMap rows;
    for (int i = 0; i < keys; ++i)
        rows.insert(Value(QStringLiteral("pref_") + QString::number(i)),
                    Value(QStringLiteral("value ") + QString::number(i)));
    const auto box = store.openFresh(preferences);
    box->putAllFromMap(rows);
    box->flush();
    box->close();
    store.openFresh(preferences);
}

// A set of boxes, opened afresh; closed again outside the timing.
struct OpenBoxes {
    std::vector<std::shared_ptr<boxstore::Box>> boxes;

    static OpenBoxes open(BenchStore &store, const QStringList &names)
    {
        OpenBoxes open;
        for (const QString &name : names)
            open.boxes.push_back(store.openFresh(name));
        return open;
    }
    void close()
    {
        for (const auto &box : boxes)
            box->close();
        boxes.clear();
    }
};

} // namespace vevuvi::bench
