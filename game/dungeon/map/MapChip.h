#pragma once
#include <cstdint>
#include <optional>

#include "game/dungeon/map/MapArrange.h"

// One cell of a floor grid. Cells are shared by reference between the
// generator, the placement, the path finders and the turn engine.
class MapChip {
public:
    enum class ChipType : uint8_t { None = 0, Area = 1, Room = 2, Street = 3, Object = 4 };

    // The set of the four neighbours that are Area cells, one value per set.
    enum class WallType : uint8_t {
        None = 0,
        Left = 1,
        LeftTop = 2,
        LeftBottom = 3,
        Right = 4,
        RightTop = 5,
        RightBottom = 6,
        LeftRight = 7,
        Top = 8,
        Bottom = 9,
        TopBottom = 10,
        LeftTopRight = 11,
        LeftBottomRight = 12,
        TopRightBottom = 13,
        TopLeftBottom = 14,
        Full = 15,
        Max = 16,
    };

    enum class VisibleType : uint8_t { Close = 0, Open = 1 };

    MapChip(int x, int y) : X(x), Y(y) {}

    void SetPosition(int x, int y) {
        X = x;
        Y = y;
    }
    void SetRoomId(int id) { RoomId = id; }
    void SetChipType(ChipType type) { Type = type; }
    void SetWallType(WallType type) { Wall = type; }
    void SetVisibleType(VisibleType type) { Visible = type; }
    void SetArrange(std::optional<MapArrange> arrange) { Arrange = arrange; }
    void SetItemArrange(std::optional<MapArrange> arrange) { ItemArrange = arrange; }

    // Room and Street are the walkable kinds.
    bool IsWalkable() const { return Type == ChipType::Room || Type == ChipType::Street; }

    int X;
    int Y;
    int RoomId = -1;
    ChipType Type = ChipType::None;
    WallType Wall = WallType::None;
    VisibleType Visible = VisibleType::Close;
    std::optional<MapArrange> Arrange;      // character layer
    std::optional<MapArrange> ItemArrange;  // item layer
};
