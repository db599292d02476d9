/*
 * Splits the pay for a coloured item over the channels by each channel's share of their sum. The
 * two factors come from the network system and count as 0 without it, which makes the result all
 * zeros.
 */
#include "game/items/model/SaleSystem.h"

#include "game/data/ColorRGB.h"
#include "game/online/NetworkSystem.h"

SaleSystem::ColorStone SaleSystem::SaleItemSimulate(ServerDefine::ItemSubCategoryId subCategoryId, int r,
                                                    int g, int b, int strong) {
    ColorStone stone;
    NetworkSystem* network = NetworkSystem::Instance();
    const int colorFactor = network ? network->SaleColorFactor() : 0;
    const int nonColorFactor = network ? network->SaleNonColorFactor() : 0;
    switch (subCategoryId) {
        case ServerDefine::ItemSubCategoryId::Equip:
        case ServerDefine::ItemSubCategoryId::Skill: {
            // Server records are outside input: sums are taken in 64 bits so
            // no value can overflow them.
            const long long sum = static_cast<long long>(r) + g + b;
            // Guards the division: a black item pays nothing. With r 200, g 100, b 100, strong 3
            // and factor 10, f is 30 and the shares 15, 7.5 and 7.5 are cut to 15, 7 and 7.
            if (sum > 0) {
                const float f = static_cast<float>(static_cast<long long>(strong) * colorFactor);
                const float total = static_cast<float>(sum);
                stone.R = ColorRGB::Truncate(static_cast<float>(r) / total * f);
                stone.G = ColorRGB::Truncate(static_cast<float>(g) / total * f);
                stone.B = ColorRGB::Truncate(static_cast<float>(b) / total * f);
            }
            break;
        }
        case ServerDefine::ItemSubCategoryId::Use:
            stone.Vezudov = nonColorFactor;
            break;
        default:
            break;
    }
    return stone;
}
