#pragma once

#include <QVarLengthArray>

#include <array>
#include <optional>
#include <random>
#include <utility>

namespace vevuvi::boxstore {

// An ordered map as a skip list of at most 12 levels. Compare(a, b) returns a negative
// number, zero or a positive number as a sorts before, with or after b.
template <typename K, typename V, typename Compare>
class IndexableSkipList {
    struct Node {
        K key;
        V value;
        QVarLengthArray<Node *, 4> next; // one link per level of the node
    };

public:
    static constexpr int maxHeight = 12;

    explicit IndexableSkipList(Compare compare = Compare()) : _compare(std::move(compare)) {}
    ~IndexableSkipList() { clear(); }
    IndexableSkipList(const IndexableSkipList &) = delete;
    IndexableSkipList &operator=(const IndexableSkipList &) = delete;

    int length() const noexcept { return _length; }
    int height() const noexcept { return _height; }

    // Stores value under key; returns the value it replaced, if any.
    std::optional<V> insert(const K &key, V value)
    {
        // One descent: the last node before the key on every level (nullptr for the head).
        std::array<Node *, maxHeight> before;
        Node *current = nullptr;
        for (int i = _height - 1; i >= 0; --i) {
            Node *following = nextOf(current, i);
            while (following && _compare(following->key, key) < 0) {
                current = following;
                following = nextOf(current, i);
            }
            before[size_t(i)] = current;
        }
        if (Node *existing = nextOf(before[0], 0); existing && _compare(existing->key, key) == 0) {
            std::optional<V> old(std::move(existing->value));
            existing->value = std::move(value);
            return old;
        }

        int level = 0;
        while (_coin(_random) && level < maxHeight - 1)
            ++level;
        if (level >= _height) {
            level = _height;
            before[size_t(_height)] = nullptr;
            ++_height;
        }

        Node *node = new Node{key, std::move(value), {}};
        node->next.resize(level + 1);
        for (int i = 0; i <= level; ++i) {
            node->next[i] = nextOf(before[size_t(i)], i);
            linkOf(before[size_t(i)], i) = node;
        }
        ++_length;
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
        std::array<Node *, maxHeight> tails{}; // the last node on each level; nullptr stands for the head
        for (; first != last; ++first) {
            int level = 0;
            while (_coin(_random) && level < maxHeight - 1)
                ++level;
            if (level >= _height) {
                level = _height;
                ++_height;
            }
            std::pair<K, V> kv = entry(*first);
            Node *node = new Node{std::move(kv.first), std::move(kv.second), {}};
            node->next.resize(level + 1);
            for (int i = 0; i <= level; ++i) {
                node->next[i] = nullptr;
                linkOf(tails[i], i) = node;
                tails[i] = node;
            }
            ++_length;
        }
    }

    // Removes the key; returns its value, if it was there.
    std::optional<V> deleteKey(const K &key)
    {
        Node *target = _getNode(key);
        if (!target)
            return std::nullopt;
        Node *current = nullptr;
        for (int i = _height - 1; i >= 0; --i) {
            Node *following = nextOf(current, i);
            while (following && following != target && _compare(following->key, key) < 0) {
                current = following;
                following = nextOf(current, i);
            }
            if (following == target)
                linkOf(current, i) = target->next[i];
        }
        const int top = _height - 1;
        if (_height > 1 && qsizetype(top) < target->next.size() && _head[top] == nullptr)
            --_height;
        std::optional<V> old(std::move(target->value));
        delete target;
        --_length;
        return old;
    }

    const V *get(const K &key) const
    {
        const Node *node = _getNode(key);
        return node ? &node->value : nullptr;
    }
    V *get(const K &key)
    {
        Node *node = _getNode(key);
        return node ? &node->value : nullptr;
    }

    void clear()
    {
        Node *node = _head[0];
        while (node) {
            Node *following = node->next[0];
            delete node;
            node = following;
        }
        _head.fill(nullptr);
        _height = 1;
        _length = 0;
    }

    // In key order; f(key, value).
    template <typename F>
    void forEach(F &&f) const
    {
        for (const Node *node = _head[0]; node; node = node->next[0])
            f(node->key, node->value);
    }

private:
    Node *_getNode(const K &key) const
    {
        const Node *current = nullptr;
        for (int i = _height - 1; i >= 0; --i) {
            const Node *following = nextOf(current, i);
            while (following && _compare(following->key, key) < 0) {
                current = following;
                following = nextOf(current, i);
            }
        }
        Node *candidate = const_cast<Node *>(nextOf(current, 0));
        return candidate && _compare(candidate->key, key) == 0 ? candidate : nullptr;
    }

    Node *nextOf(const Node *node, int level) const { return node ? node->next[level] : _head[level]; }
    Node *&linkOf(Node *node, int level) { return node ? node->next[level] : _head[level]; }

    Compare _compare;
    std::array<Node *, maxHeight> _head{};
    int _height = 1;
    int _length = 0;
    std::minstd_rand _random;
    std::bernoulli_distribution _coin{0.5};
};

} // namespace vevuvi::boxstore
