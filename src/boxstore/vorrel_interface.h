#pragma once

#include <QString>

#include <memory>

namespace vevuvi::boxstore {

class Box;
class VorrelCipher;

// The store's root: the registry of open boxes.
class VorrelInterface {
public:
    virtual ~VorrelInterface() = default;

    // Sets the folder of all box files.
    virtual void init(const QString &path) = 0;
    // The open box of that name, opening it first when needed (encrypted with the cipher,
    // plain without one).
    virtual std::shared_ptr<Box> openBox(const QString &name, std::shared_ptr<VorrelCipher> cipher = nullptr) = 0;
    // The same for a large box read a few records at a time: the values its file holds are
    // read from the file when asked for, not kept in memory (so, unlike other boxes, its
    // toMap() fails once it is closed). A box already open stays as it is.
    virtual std::shared_ptr<Box> openBoxValuesOnFile(const QString &name, std::shared_ptr<VorrelCipher> cipher)
    {
        return openBox(name, std::move(cipher));
    }
    // The open box of that name; VorrelError when it is not open.
    virtual std::shared_ptr<Box> box(const QString &name) const = 0;
    virtual bool isBoxOpen(const QString &name) const = 0;
    // Whether the box has a box file, a compaction file or a lock file.
    virtual bool boxExists(const QString &name) = 0;
};

} // namespace vevuvi::boxstore
