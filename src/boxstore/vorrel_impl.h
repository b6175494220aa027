#pragma once

#include "boxstore/type_registry_impl.h"
#include "boxstore/vorrel_interface.h"

#include <QHash>
#include <QSet>

#include <memory>

namespace vevuvi::boxstore {

class BackendManagerInterface;
class BoxImpl;

// The registry of open boxes and of type adapters. Box names are turned to lower case, so
// names that differ only in letter case are the same box and the same file. A box is open
// once per registry and shared by everyone who asks for it.
class VorrelImpl : public TypeRegistryImpl, public VorrelInterface {
public:
    // Registers the built-in adapters.
    VorrelImpl();
    // Closes the boxes that are still open.
    ~VorrelImpl() override;
    VorrelImpl(const VorrelImpl &) = delete;
    VorrelImpl &operator=(const VorrelImpl &) = delete;

    void init(const QString &path) override;
    // The same with a backend manager of one's own (tests pass one over a failing file layer).
    void init(const QString &path, std::shared_ptr<BackendManagerInterface> manager);
    // init with the sub-folder of the user's documents folder.
    void initInDocuments(const QString &subFolder);
    // Empty until init.
    QString homePath() const { return _homePath; }

    // Fails when the box is already open with a different cipher. Opening fails without
    // registering the box when the lock is held by another process, on a file error, or
    // when the file cannot be decoded (a file that does not match the cipher is left as it
    // is: BoxKeyMismatchError).
    std::shared_ptr<Box> openBox(const QString &name, std::shared_ptr<VorrelCipher> cipher = nullptr) override;
    std::shared_ptr<Box> openBoxValuesOnFile(const QString &name, std::shared_ptr<VorrelCipher> cipher) override;
    std::shared_ptr<Box> box(const QString &name) const override;
    bool isBoxOpen(const QString &name) const override;
    // ArgumentError naming "path" before init.
    bool boxExists(const QString &name) override;

    // Forgets the box; a box calls it when it closes.
    void unregisterBox(const QString &name);
    // The open box of that name, or null.
    std::shared_ptr<BoxImpl> getBoxWithoutCheckInternal(const QString &name) const;

private:
    struct OpenBox {
        std::shared_ptr<BoxImpl> box;
        std::shared_ptr<VorrelCipher> cipher;
    };

    BackendManagerInterface &manager();
    std::shared_ptr<Box> open(const QString &name, std::shared_ptr<VorrelCipher> cipher, bool valuesOnFile);

    QHash<QString, OpenBox> _boxes;
    QSet<QString> _openings;
    QString _homePath;
    std::shared_ptr<BackendManagerInterface> _manager;
    std::shared_ptr<BackendManagerInterface> _defaultBackendManager;
};

// The process's registry, made on first use.
VorrelImpl &Vorrel();

} // namespace vevuvi::boxstore
