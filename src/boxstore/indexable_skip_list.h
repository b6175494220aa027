#pragma once

#include "boxstore/large_table_allocator.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace vevuvi::boxstore {

// An ordered map as a skip list of at most 12 levels, with a hash index of its nodes for
// lookups and for replacing the value of a key that is there. Each node also links back to
// the one before it on the bottom level, so that a removal finds the nodes before it by
// walking back a few steps instead of comparing keys from the top. Compare(a, b) returns a
// negative number, zero or a positive number as a sorts before, with or after b; keys
// that compare equal must hash equal.
template <typename K, typename V, typename Compare, typename Hash = std::hash<K>>
class IndexableSkipList {
    // Allocated with room for exactly its levels' links, which follow it; aligned so that an
    // address leaves four low bits free.
    struct Node {
        static constexpr std::align_val_t alignment{16};
        K key;
        V value;
        std::uint32_t hash;
        std::uint32_t height;
        // The node before it on the bottom level; nullptr for the first.
        Node *previous;

        Node **next() noexcept { return reinterpret_cast<Node **>(this + 1); }
        Node *const *next() const noexcept { return reinterpret_cast<Node *const *>(this + 1); }

        static Node *make(K key, V value, std::size_t hash, int levels)
        {
            static_assert(sizeof(Node) % alignof(Node *) == 0);
            void *memory = ::operator new(sizeof(Node) + sizeof(Node *) * std::size_t(levels), alignment);
            Node *node = ::new (memory)
                Node{std::move(key), std::move(value), std::uint32_t(hash), std::uint32_t(levels), nullptr};
            for (int i = 0; i < levels; ++i)
                node->next()[i] = nullptr;
            return node;
        }
        static void destroy(Node *node) noexcept
        {
            node->~Node();
            ::operator delete(node, alignment);
        }
    };

public:
    static constexpr int maxHeight = 12;
    // Nodes a removal walks back over before it searches from the top instead.
    static constexpr int maxStepsBack = 32;

    explicit IndexableSkipList(Compare compare = Compare(), Hash hash = Hash())
        : _compare(std::move(compare)), _hasher(std::move(hash))
    {
    }
    ~IndexableSkipList() { clear(); }
    IndexableSkipList(const IndexableSkipList &) = delete;
    IndexableSkipList &operator=(const IndexableSkipList &) = delete;

    int length() const noexcept { return _length; }
    int height() const noexcept { return _height; }

    // Stores value under key; returns the value it replaced, if any.
    std::optional<V> insert(const K &key, V value)
    {
        const std::size_t hash = _hasher(key);
        if (Node *existing = findNode(key, hash)) {
            std::optional<V> old(std::move(existing->value));
            existing->value = std::move(value);
            return old;
        }
        // One descent: the last node before the key on every level (nullptr for the head).
        // A key after the one inserted last starts on each level from where that one went
        // in, or from the level above when that is nearer: keys put in order walk no list.
        std::array<Node *, maxHeight> before;
        const bool fromFinger = _fingerNode && _compare(_fingerNode->key, key) < 0;
        Node *current = nullptr;
        for (int i = _height - 1; i >= 0; --i) {
            if (fromFinger) {
                Node *finger = _finger[size_t(i)];
                if (finger && (!current || _compare(current->key, finger->key) < 0))
                    current = finger;
            }
            Node *following = nextOf(current, i);
            while (following && _compare(following->key, key) < 0) {
                current = following;
                following = nextOf(current, i);
            }
            before[size_t(i)] = current;
        }

        int level = randomLevel();
        if (level >= _height) {
            level = _height;
            before[size_t(_height)] = nullptr;
            ++_height;
        }

        Node *node = Node::make(key, std::move(value), hash, level + 1);
        for (int i = 0; i <= level; ++i) {
            node->next()[i] = nextOf(before[size_t(i)], i);
            linkOf(before[size_t(i)], i) = node;
        }
        node->previous = before[0];
        if (Node *following = node->next()[0])
            following->previous = node;
        ++_length;
        addToIndex(node);
        for (int i = 0; i < _height; ++i)
            _finger[size_t(i)] = i <= level ? node : before[size_t(i)];
        _fingerNode = node;
        return std::nullopt;
    }

    // Fills an empty list from entries in strictly ascending key order (the nodes get their
    // levels as insert() would give them).
    template <typename It>
    void assignSorted(It first, It last)
    {
        assignSorted(first, last,
                     [](auto &entry) { return std::pair<K, V>(std::move(entry.first), std::move(entry.second)); });
    }

    // The same from any entries: entry(*it) gives each (key, value) pair.
    template <typename It, typename Entry>
    void assignSorted(It first, It last, Entry entry)
    {
        if (_length != 0)
            clear();
        _fingerNode = nullptr;
        std::array<Node *, maxHeight> tails{}; // the last node on each level; nullptr stands for the head
        if constexpr (requires { last - first; })
            reserveIndex(std::size_t(last - first));
        for (; first != last; ++first) {
            int level = randomLevel();
            if (level >= _height) {
                level = _height;
                ++_height;
            }
            std::pair<K, V> kv = entry(*first);
            const std::size_t hash = _hasher(kv.first);
            Node *node = Node::make(std::move(kv.first), std::move(kv.second), hash, level + 1);
            node->previous = tails[0];
            for (int i = 0; i <= level; ++i) {
                node->next()[i] = nullptr;
                linkOf(tails[i], i) = node;
                tails[i] = node;
            }
            ++_length;
        }
        indexAll();
    }

    // Removes the key; returns its value, if it was there.
    std::optional<V> deleteKey(const K &key)
    {
        Node *target = findNode(key, _hasher(key));
        if (!target)
            return std::nullopt;
        // The node before the target on each of its levels: the nearest one behind it that
        // stands on that level. A tall target with short nodes behind it is found from the top.
        const int levels = int(target->height);
        std::array<Node *, maxHeight> before;
        int known = 0;
        Node *behind = target->previous;
        for (int steps = 0; known < levels && behind && steps < maxStepsBack; ++steps) {
            while (known < levels && known < int(behind->height))
                before[size_t(known++)] = behind;
            behind = behind->previous;
        }
        if (known < levels && behind) {
            Node *current = nullptr;
            for (int i = _height - 1; i >= 0; --i) {
                Node *following = nextOf(current, i);
                while (following && following != target && _compare(following->key, key) < 0) {
                    current = following;
                    following = nextOf(current, i);
                }
                if (i < levels)
                    before[size_t(i)] = current;
            }
        } else {
            // The walk reached the first node: the head stands before the target on the rest.
            for (; known < levels; ++known)
                before[size_t(known)] = nullptr;
        }
        for (int i = 0; i < levels; ++i)
            linkOf(before[size_t(i)], i) = target->next()[i];
        if (Node *following = target->next()[0])
            following->previous = target->previous;
        // The last insert's places stay usable: those at the target move back to the node before it.
        if (_fingerNode == target) {
            _fingerNode = nullptr;
        } else {
            for (int i = 0; i < levels && i < _height; ++i) {
                if (_finger[size_t(i)] == target)
                    _finger[size_t(i)] = before[size_t(i)];
            }
        }
        const int top = _height - 1;
        if (_height > 1 && std::uint32_t(top) < target->height && _head[top] == nullptr)
            --_height;
        removeFromIndex(target);
        std::optional<V> old(std::move(target->value));
        Node::destroy(target);
        --_length;
        return old;
    }

    const V *get(const K &key) const
    {
        const Node *node = findNode(key, _hasher(key));
        return node ? &node->value : nullptr;
    }
    V *get(const K &key)
    {
        Node *node = findNode(key, _hasher(key));
        return node ? &node->value : nullptr;
    }

    void clear()
    {
        Node *node = _head[0];
        while (node) {
            Node *following = node->next()[0];
            Node::destroy(node);
            node = following;
        }
        _head.fill(nullptr);
        _fingerNode = nullptr;
        _height = 1;
        _length = 0;
        _slots = {};
    }

    // In key order; f(key, value).
    template <typename F>
    void forEach(F &&f) const
    {
        for (const Node *node = _head[0]; node; node = node->next()[0])
            f(node->key, node->value);
    }

private:
    // The index: open addressing with linear probing over a power-of-two table, at most
    // half full; 0 marks an empty slot. A slot holds its node's address with four more bits
    // of the node's hash in the address's low bits (nodes are 16-byte aligned), so that most
    // probes of other keys end without reading their node.
    static constexpr std::uintptr_t tagMask = 15;
    static std::uintptr_t tagOf(std::uint32_t hash) noexcept { return (hash >> 28) & tagMask; }
    static std::uintptr_t slotOf(Node *node) noexcept
    {
        return reinterpret_cast<std::uintptr_t>(node) | tagOf(node->hash);
    }
    static Node *nodeAt(std::uintptr_t held) noexcept { return reinterpret_cast<Node *>(held & ~tagMask); }

    Node *findNode(const K &key, std::size_t hash) const
    {
        if (_slots.empty())
            return nullptr;
        const std::uint32_t h = std::uint32_t(hash);
        const std::uintptr_t tag = tagOf(h);
        const std::size_t mask = _slots.size() - 1;
        for (std::size_t slot = h & mask;; slot = (slot + 1) & mask) {
            const std::uintptr_t held = _slots[slot];
            if (!held)
                return nullptr;
            if ((held & tagMask) != tag)
                continue;
            Node *node = nodeAt(held);
            if (node->hash == h && _compare(node->key, key) == 0)
                return node;
        }
    }

    void reserveIndex(std::size_t count)
    {
        std::size_t size = 16;
        while (size < 2 * count)
            size *= 2;
        if (size <= _slots.size())
            return;
        LargeTable<std::uintptr_t> slots(size, 0);
        const std::size_t mask = size - 1;
        for (const std::uintptr_t held : _slots) {
            if (!held)
                continue;
            std::size_t slot = nodeAt(held)->hash & mask;
            while (slots[slot])
                slot = (slot + 1) & mask;
            slots[slot] = held;
        }
        _slots = std::move(slots);
    }

    // Indexes every node of the list, which the index holds none of yet. The nodes lie in
    // memory about in list order, their slots anywhere: each slot is fetched a few nodes ahead.
    void indexAll()
    {
        reserveIndex(std::size_t(_length));
        const std::size_t mask = _slots.size() - 1;
        constexpr int ahead = 8;
        const Node *next = _head[0];
        for (int i = 0; i < ahead && next; ++i)
            next = next->next()[0];
        for (Node *node = _head[0]; node; node = node->next()[0]) {
            if (next) {
                __builtin_prefetch(&_slots[next->hash & mask], 1);
                next = next->next()[0];
            }
            std::size_t slot = node->hash & mask;
            while (_slots[slot])
                slot = (slot + 1) & mask;
            _slots[slot] = slotOf(node);
        }
    }

    // The length already counts the node.
    void addToIndex(Node *node)
    {
        if (2 * std::size_t(_length) > _slots.size())
            reserveIndex(std::size_t(_length));
        const std::size_t mask = _slots.size() - 1;
        std::size_t slot = node->hash & mask;
        while (_slots[slot])
            slot = (slot + 1) & mask;
        _slots[slot] = slotOf(node);
    }

    // Moves back the nodes after the freed slot that would no longer be found past it.
    void removeFromIndex(Node *node)
    {
        const std::size_t mask = _slots.size() - 1;
        std::size_t hole = node->hash & mask;
        while (nodeAt(_slots[hole]) != node)
            hole = (hole + 1) & mask;
        for (std::size_t slot = (hole + 1) & mask; _slots[slot]; slot = (slot + 1) & mask) {
            const std::size_t home = nodeAt(_slots[slot])->hash & mask;
            // The node may move into the hole unless its home lies after the hole, up to it.
            if (((slot - home) & mask) >= ((slot - hole) & mask)) {
                _slots[hole] = _slots[slot];
                hole = slot;
            }
        }
        _slots[hole] = 0;
    }

    // Level n with probability 2^-(n+1), capped at the top level: the run of one bits at the
    // bottom of one draw, as that many fair coin tosses would give.
    int randomLevel() { return std::min(std::countr_one(std::uint32_t(_random())), maxHeight - 1); }

    Node *nextOf(const Node *node, int level) const { return node ? node->next()[level] : _head[level]; }
    Node *&linkOf(Node *node, int level) { return node ? node->next()[level] : _head[level]; }

    Compare _compare;
    Hash _hasher;
    LargeTable<std::uintptr_t> _slots;
    std::array<Node *, maxHeight> _head{};
    // The last node inserted and, per level, the node it went in after (itself on its own
    // levels), or the node before that one once it is removed; cleared with the node itself.
    Node *_fingerNode = nullptr;
    std::array<Node *, maxHeight> _finger{};
    int _height = 1;
    int _length = 0;
    std::minstd_rand _random;
};

} // namespace vevuvi::boxstore
