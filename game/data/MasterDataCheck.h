#pragma once
// Master data is downloaded, so it is outside input: the numbers that size,
// index or count something are checked before a document is used. A document
// that breaks one is damaged and refused whole.
class MasterJsonDataExport;
class ArrangeJsonData;

class MasterDataCheck {
public:
    static bool IsSound(const MasterJsonDataExport& document);
    // A floor arrangement that floor generation can work with: rooms smaller
    // than areas by the wall on each side, maps that hold a room, at least one
    // room, rates in percent, no negative count.
    static bool IsSound(const ArrangeJsonData& arrange);
    // The widest and highest floor grid accepted; the grid is allocated whole.
    static constexpr int MaxMapSide = 256;
};
