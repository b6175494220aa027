#pragma once

#include "boxstore/box_event.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vevuvi::boxstore {

struct Frame;

namespace detail {
struct ChangeListener;
struct ChangeNotifierState;
} // namespace detail

// A listener's place on a change stream. Cancels itself when it goes out of scope.
class BoxSubscription {
public:
    BoxSubscription() = default;
    BoxSubscription(BoxSubscription &&other) noexcept;
    BoxSubscription &operator=(BoxSubscription &&other) noexcept;
    ~BoxSubscription();

    // Stops delivery, also of events already raised but not yet delivered.
    void cancel();
    // Listening and the stream not yet done.
    bool isActive() const;

private:
    friend class BoxEventStream;
    BoxSubscription(std::weak_ptr<detail::ChangeNotifierState> state, std::shared_ptr<detail::ChangeListener> listener);

    std::weak_ptr<detail::ChangeNotifierState> _state;
    std::shared_ptr<detail::ChangeListener> _listener;
};

// The change events of a box, or of one key of it. Events are delivered from the event
// loop after the operation that raised them has returned, in the order they were raised,
// to the listeners that were listening when they were raised. When the box closes, each
// listener's onDone runs after its last event.
class BoxEventStream {
public:
    [[nodiscard]] BoxSubscription listen(std::function<void(const BoxEvent &)> onEvent,
                                         std::function<void()> onDone = {}) const;

private:
    friend class ChangeNotifier;
    BoxEventStream(std::shared_ptr<detail::ChangeNotifierState> state, std::optional<FrameKey> key);

    std::shared_ptr<detail::ChangeNotifierState> _state;
    std::optional<FrameKey> _key;
};

// The change stream of one box.
class ChangeNotifier {
public:
    ChangeNotifier();
    ~ChangeNotifier();
    ChangeNotifier(const ChangeNotifier &) = delete;
    ChangeNotifier &operator=(const ChangeNotifier &) = delete;

    // Raises the event of the frame: its key, its value (null for a deletion), its deleted flag.
    void notify(const Frame &frame);
    void notify(BoxEvent event);
    // The events of the frames of one write, in order, delivered in one turn of the loop.
    void notify(const std::vector<std::shared_ptr<Frame>> &frames);

    // All events, or those of one key.
    BoxEventStream watch(std::optional<FrameKey> key = std::nullopt) const;

    // Ends the stream: listeners get onDone after the events raised before; later events are
    // dropped.
    void close();
    bool isClosed() const;

private:
    std::shared_ptr<detail::ChangeNotifierState> _state;
};

// While one lives on this thread, the events change streams raise are held back and go to
// the event loop as one posted call when the outermost ends, still in raise order and to the
// listeners present when each was raised: the writes of several boxes made as one step cost
// the loop one turn.
class GatheredChangeEvents {
public:
    GatheredChangeEvents();
    ~GatheredChangeEvents();
    GatheredChangeEvents(const GatheredChangeEvents &) = delete;
    GatheredChangeEvents &operator=(const GatheredChangeEvents &) = delete;
};

} // namespace vevuvi::boxstore
