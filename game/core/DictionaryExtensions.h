#pragma once
#include <utility>

namespace Norvik {

// Helpers on key-value maps (std::map, std::unordered_map).
struct DictionaryExtensions {
    // Adds the pair when the key is absent (true); otherwise changes nothing (false).
    template <class Map, class Key, class Value>
    static bool AddValue(Map& map, const Key& key, Value&& value) {
        return map.try_emplace(key, std::forward<Value>(value)).second;
    }

    // The value stored for the key, or defaultValue when the key is absent.
    template <class Map, class Key>
    static typename Map::mapped_type GetValue(const Map& map, const Key& key,
                                              const typename Map::mapped_type& defaultValue) {
        auto it = map.find(key);
        return it != map.end() ? it->second : defaultValue;
    }
};

}  // namespace Norvik
