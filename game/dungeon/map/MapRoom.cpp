/*
 * Picks where corridors leave a room: a start lies just outside one side and is kept only if a
 * straight walk from it meets a None cell before the grid ends. The overload taking the terrain
 * drives the rest: the one-side overload draws a start and stores it at once, IsOutside tests it,
 * and a side that fails is emptied again. The None cells must therefore be in the terrain
 * beforehand.
 */
#include "game/dungeon/map/MapRoom.h"

#include "game/dungeon/map/MapData.h"
#include "platform/object/Random.h"

using platform::Random;

std::optional<MapRoute>* MapRoom::Side(MapRoute::RouteType type) {
    switch (type) {
        case MapRoute::RouteType::Up: return &UpRoute;
        case MapRoute::RouteType::Down: return &DownRoute;
        case MapRoute::RouteType::Left: return &LeftRoute;
        case MapRoute::RouteType::Right: return &RightRoute;
        default: return nullptr;
    }
}

MapRoute MapRoom::CreateRoute(MapRoute::RouteType type) {
    MapRoute route(-1, -1);
    switch (type) {
        // Range excludes its upper bound, so the + 1 lets the last column or row be drawn.
        case MapRoute::RouteType::Up: route = MapRoute(Random::Range(X(), xMax() + 1), Y() - 1); break;
        case MapRoute::RouteType::Down: route = MapRoute(Random::Range(X(), xMax() + 1), yMax() + 1); break;
        case MapRoute::RouteType::Left: route = MapRoute(X() - 1, Random::Range(Y(), yMax() + 1)); break;
        case MapRoute::RouteType::Right: route = MapRoute(xMax() + 1, Random::Range(Y(), yMax() + 1)); break;
        default: return route;
    }
    // Set before the copy is stored, because a route of type None has no direction and IsOutside
    // would reject it.
    route.SetRouteType(type);
    *Side(type) = route;
    return route;
}

bool MapRoom::IsCreateRoute(int rate) const { return Random::Range(0, 100) < rate; }

bool MapRoom::IsOutside(const MapRoute& route, const MapData& cells) const {
    int dx = 0, dy = 0;
    route.GetVec(dx, dy);
    if (dx == 0 && dy == 0) return true;  // no direction: the walk would never end
    for (int x = route.X, y = route.Y; cells.IsInside(x, y); x += dx, y += dy) {
        if (cells.GetMapChip(x, y).Type == MapChip::ChipType::None) return false;
    }
    return true;
}

void MapRoom::CreateRoute(const MapData& cells, int rate) {
    using RT = MapRoute::RouteType;
    static constexpr RT kSides[] = {RT::Up, RT::Down, RT::Left, RT::Right};

    for (int attempt = 0; attempt < 1001; ++attempt) {
        const auto type = static_cast<RT>(Random::Range(1, 5));
        if (!IsOutside(CreateRoute(type), cells)) break;
        ResetRoute();
    }

    // The first route counts even when every attempt failed.
    int count = 1;
    for (RT side : kSides) {
        if (Side(side)->has_value()) continue;
        if (!IsCreateRoute(rate)) continue;
        if (IsOutside(CreateRoute(side), cells))
            Side(side)->reset();
        else
            ++count;
    }

    // This runs at least once and ignores rate, so a room with two routes may still gain a third.
    // With count at 1 it keeps drawing sides, at most 100 times, until another fits.
    int rounds = 0;
    do {
        const RT side = kSides[Random::Range(0, 4)];
        if (!Side(side)->has_value()) {
            if (IsOutside(CreateRoute(side), cells))
                Side(side)->reset();
            else
                ++count;
        }
        ++rounds;
    } while (count < 2 && rounds < 100);
}
