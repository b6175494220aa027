#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace vevuvi::boxstore {

class Keystore;
class TypeRegistry;
struct Frame;

// The files behind one open box.
class StorageBackend {
public:
    virtual ~StorageBackend() = default;

    // The box file's path.
    virtual QString path() const = 0;
    virtual bool supportsCompaction() const = 0;

    // Reads the box file into the key store (without events), cutting a damaged tail and
    // leaving out, but keeping in the file, whole frames that do not decode.
    virtual void initialize(const TypeRegistry &registry, Keystore &keystore) = 0;
    // Appends the frames as one write; gives each its length and offset.
    virtual void writeFrames(const std::vector<std::shared_ptr<Frame>> &frames) = 0;
    // Rewrites the box file with only the given live frames, in file order.
    virtual void compact(const std::vector<std::shared_ptr<Frame>> &frames) = 0;
    // Makes the written bytes durable.
    virtual void flush() = 0;
    // Empties the box file.
    virtual void clear() = 0;
    // Closes the files and gives up the box.
    virtual void close() = 0;
};

} // namespace vevuvi::boxstore
