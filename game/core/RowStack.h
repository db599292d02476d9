#pragma once
// Lays list rows out from the top of a scroll content whose origin is its
// vertical centre: row k goes to y = -k * h, the content height H is the
// larger of the rows' total and minHeight (plus padding), and every row is
// then raised by H / 2 - h / 2. Returns H for the content.
#include <vector>

#include "game/core/CustomUIBridge.h"

class RowStack {
public:
    template <class Row>
    static float Stack(const std::vector<Row*>& rows, float minHeight, float padding) {
        float sum = 0;
        for (size_t k = 0; k < rows.size(); ++k) {
            rows[k]->SetPosition(platform::Vector2{0, -rows[k]->GetHeight() * static_cast<float>(k)});
            sum += rows[k]->GetHeight();
        }
        const float height = (sum > minHeight ? sum : minHeight) + padding;
        for (Row* row : rows) {
            platform::Vector2 p = row->GetPosition();
            row->SetPosition(platform::Vector2{p.x, p.y + height / 2 - row->GetHeight() / 2});
        }
        return height;
    }
};
