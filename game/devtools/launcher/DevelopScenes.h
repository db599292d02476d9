#pragma once
// The development scenes that the developer scene "01_DevelopTest" lists, in
// its order. None of them is reached from the player's flow.
#include <string_view>
#include <vector>

namespace DevelopScenes {

const std::vector<std::string_view>& All();

}  // namespace DevelopScenes
