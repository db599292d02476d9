#pragma once
// Finding a database's records by name or id. The records live in several
// typed lists, searched in a fixed order; a record's position counts across
// them in that order. The index is an open-addressed table of positions, one
// allocation of a few hundred bytes, and holds no keys of its own: a key is
// read back from the record at a position. Records keep their names and ids
// after the index is built.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The record at a position across the lists, in their order; none past the end.
template <class Base, class List, class... Rest>
const Base* RecordAt(std::size_t at, const List& list, const Rest&... rest) {
    if (at < list.size()) return list[at].get();
    if constexpr (sizeof...(Rest) == 0) {
        return nullptr;
    } else {
        return RecordAt<Base>(at - list.size(), rest...);
    }
}

template <class Base, class List, class... Rest>
std::shared_ptr<Base> SharedRecordAt(std::size_t at, const List& list, const Rest&... rest) {
    if (at < list.size()) return list[at];
    if constexpr (sizeof...(Rest) == 0) {
        return nullptr;
    } else {
        return SharedRecordAt<Base>(at - list.size(), rest...);
    }
}

class RecordIndex {
public:
    // Empties the index and makes room for `count` records.
    void Reset(std::size_t count) {
        std::size_t size = 8;
        while (size < count + count / 2) size *= 2;
        _slots.assign(size, 0);
    }

    // Adds the record at `position` under `key` unless an earlier record has
    // the key; keyAt(p) gives the key of the record at position p.
    template <class Key, class KeyAt>
    void Add(std::size_t position, const Key& key, KeyAt&& keyAt) {
        const std::size_t mask = _slots.size() - 1;
        for (std::size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
            if (_slots[i] == 0) {
                _slots[i] = static_cast<std::uint32_t>(position + 1);
                return;
            }
            if (keyAt(_slots[i] - 1) == key) return;
        }
    }

    // Indexes every record of the lists by name, in list order, so the
    // first record of a shared name wins.
    template <class Base, class... Lists>
    void IndexNames(const Lists&... lists) {
        Reset((lists.size() + ... + std::size_t{0}));
        auto nameAt = [&](std::size_t at) { return std::string_view(RecordAt<Base>(at, lists...)->Name); };
        std::size_t position = 0;
        auto take = [&](const auto& list) {
            for (const auto& record : list) Add(position++, std::string_view(record->Name), nameAt);
        };
        (take(lists), ...);
    }

    // The position of the first record with the key.
    template <class Key, class KeyAt>
    std::optional<std::size_t> Find(const Key& key, KeyAt&& keyAt) const {
        if (_slots.empty()) return std::nullopt;
        const std::size_t mask = _slots.size() - 1;
        for (std::size_t i = Hash(key) & mask; _slots[i] != 0; i = (i + 1) & mask) {
            if (keyAt(_slots[i] - 1) == key) return _slots[i] - 1;
        }
        return std::nullopt;
    }

private:
    static std::size_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }
    static std::size_t Hash(const std::string& key) { return Hash(std::string_view(key)); }
    static std::size_t Hash(int key) {
        // Ids are often consecutive: spread them over the table's low bits.
        const std::uint64_t mixed = static_cast<std::uint64_t>(static_cast<std::uint32_t>(key)) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(mixed >> 32);
    }

    // Position + 1 per slot; 0 for an empty one.
    std::vector<std::uint32_t> _slots;
};
