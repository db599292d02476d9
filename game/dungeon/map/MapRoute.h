#pragma once

// The first corridor cell outside one side of a room. Up is y - 1 and Down
// y + 1 here, the opposite sense of the wall shapes.
class MapRoute {
public:
    enum class RouteType { None = 0, Up = 1, Down = 2, Left = 3, Right = 4, Max = 5 };

    MapRoute(int x, int y) : X(x), Y(y) {}

    void SetRouteType(RouteType type) { Type = type; }

    void GetVec(int& dx, int& dy) const {
        dx = 0;
        dy = 0;
        switch (Type) {
            case RouteType::Up: dy = -1; break;
            case RouteType::Down: dy = 1; break;
            case RouteType::Left: dx = -1; break;
            case RouteType::Right: dx = 1; break;
            default: break;
        }
    }

    int X;
    int Y;
    RouteType Type = RouteType::None;
};
