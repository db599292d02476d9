#pragma once
// A stone figure of an enhancement cost: red markup when fewer stones are
// held than it costs.
#include <string>

#include "platform/object/Ref.h"
#include "platform/ui/Text.h"

class EnhanceCost {
public:
    static std::string Figure(int cost, int held) {
        const std::string figure = std::to_string(cost);
        return held < cost ? "<color=red>" + figure + "</color>" : figure;
    }
    static void Write(const platform::Ref<platform::Text>& text, int cost, int held) {
        if (text) text->SetText(Figure(cost, held));
    }
};
