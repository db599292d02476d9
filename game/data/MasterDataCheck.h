#pragma once
// Master data is downloaded, so it is outside input: the numbers that size,
// index or count something are checked before a document is used. A document
// that breaks one is damaged and refused whole.
class MasterJsonDataExport;
class ArrangeJsonData;

class MasterDataCheck {
public:
    // Every floor arrangement as below; skill areas within the widest floor;
    // turns, speeds, steps and weights within MaxAmount.
    static bool IsSound(const MasterJsonDataExport& document);
    // A floor arrangement that floor generation can work with: rooms smaller
    // than areas by the wall on each side, maps that hold a room, at least one
    // room, rates in percent, no negative count.
    static bool IsSound(const ArrangeJsonData& arrange);
    // The widest and highest floor grid accepted; the grid is allocated whole.
    static constexpr int MaxMapSide = 256;
    // The most turns, speed, steps or lottery weight a record may give:
    // far past any floor, and sums of them stay inside an int.
    static constexpr int MaxAmount = 1000000;
};
