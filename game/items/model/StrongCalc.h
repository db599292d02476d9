#pragma once
// The enhancement level of an item newly placed on a floor. No state.

class DungeonJsonData;
class FloorData;
class ItemJsonData;

class StrongCalc {
public:
    StrongCalc() = delete;

    // trunc(FloorLevel / FloorItemStrong + 1 + a draw of the record's
    // DefaultStrong range), kept within 0..3. dungeonData plays no part.
    static int Calc(const DungeonJsonData* dungeonData, const FloorData& floorData,
                    const ItemJsonData& itemData);

    // The highest level a floor ever gives.
    static constexpr int FloorStrongLimit = 3;
};
