#pragma once
#include <optional>

#include "game/dungeon/map/MapArea.h"
#include "game/dungeon/map/MapRoute.h"

class MapData;

// A room: its own rectangle plus the corridor starts chosen on its sides.
class MapRoom : public MapArea {
public:
    using MapArea::MapArea;

    void ResetRoute() {
        UpRoute.reset();
        DownRoute.reset();
        LeftRoute.reset();
        RightRoute.reset();
    }

    // Makes the route of one side, replacing what that side held (one draw).
    MapRoute CreateRoute(MapRoute::RouteType type);
    // Chooses the routes of the room against the terrain as it stands now.
    void CreateRoute(const MapData& cells, int rate);
    bool IsCreateRoute(int rate) const;
    // True (invalid) when the route's straight line leaves the grid before it
    // meets a division line.
    bool IsOutside(const MapRoute& route, const MapData& cells) const;

    std::optional<MapRoute> UpRoute;
    std::optional<MapRoute> DownRoute;
    std::optional<MapRoute> LeftRoute;
    std::optional<MapRoute> RightRoute;

private:
    std::optional<MapRoute>* Side(MapRoute::RouteType type);
};
