#include "game/dungeon/map/MapData.h"

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <utility>

namespace {

// Released cell arrays, kept for the next grids: a generator holds three at a
// time, a floor view or a tool a few more. Never destroyed, so a grid that
// outlives the other statics can still give its array back.
constexpr size_t kKeptArrays = 8;

struct ReleasedArrays {
    std::mutex lock;
    std::vector<std::vector<MapChip>> arrays;
};

ReleasedArrays& Released() {
    static auto* released = new ReleasedArrays();
    return *released;
}

// The released array with the least room that still holds `cells`, else the largest.
std::vector<MapChip> TakeArray(size_t cells) {
    ReleasedArrays& released = Released();
    std::lock_guard<std::mutex> guard(released.lock);
    auto& arrays = released.arrays;
    if (arrays.empty()) return {};
    auto best = arrays.end();
    for (auto it = arrays.begin(); it != arrays.end(); ++it) {
        const bool fits = it->capacity() >= cells;
        if (best == arrays.end()) {
            best = it;
            continue;
        }
        const bool bestFits = best->capacity() >= cells;
        if (fits ? (!bestFits || it->capacity() < best->capacity()) : (!bestFits && it->capacity() > best->capacity()))
            best = it;
    }
    std::vector<MapChip> array = std::move(*best);
    arrays.erase(best);
    return array;
}

}  // namespace

MapData::MapData(int width, int height)
    : _width(width < 0 ? 0 : width), _height(height < 0 ? 0 : height), _mapChips(TakeArray(static_cast<size_t>(_width) * static_cast<size_t>(_height))) {
    // The cells a released array still holds are overwritten where they are;
    // only the rest is appended.
    const size_t cells = static_cast<size_t>(_width) * static_cast<size_t>(_height);
    if (_mapChips.size() > cells) _mapChips.erase(_mapChips.begin() + static_cast<std::ptrdiff_t>(cells), _mapChips.end());
    _mapChips.reserve(cells);
    const size_t kept = _mapChips.size();
    MapChip* chips = _mapChips.data();
    size_t i = 0;
    for (int x = 0; x < _width && i < kept; ++x)
        for (int y = 0; y < _height && i < kept; ++y) chips[i++] = MapChip(x, y);
    for (; i < cells; ++i)
        _mapChips.emplace_back(static_cast<int>(i / static_cast<size_t>(_height)), static_cast<int>(i % static_cast<size_t>(_height)));
}

MapData::~MapData() {
    if (_mapChips.capacity() == 0) return;
    ReleasedArrays& released = Released();
    std::lock_guard<std::mutex> guard(released.lock);
    auto& arrays = released.arrays;
    if (arrays.size() >= kKeptArrays) {
        // Keep the larger arrays: they are the ones that cost page faults.
        auto smallest = std::min_element(arrays.begin(), arrays.end(), [](const auto& a, const auto& b) {
            return a.capacity() < b.capacity();
        });
        if (smallest->capacity() >= _mapChips.capacity()) return;
        arrays.erase(smallest);
    }
    arrays.push_back(std::move(_mapChips));
}
