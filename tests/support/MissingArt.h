#pragma once
// What a player would meet of art the game lacks, found headless by the rules
// the desktop renderer draws by: a picture whose sprite has no pixels, a
// world sprite without them, a model that is missing (each drawn as a
// labelled stand-in), and a sound played that has no sound file.
#include <string>
#include <vector>

namespace testsupport {

// The asset paths of the stand-ins on screen now, each once.
std::vector<std::string> PlaceholdersOnScreen();
// Of the clip paths played (platform::AudioMixer::Played()), those without a
// shipped sound file of a length.
std::vector<std::string> SoundsWithoutFile(const std::vector<std::string>& played);

}  // namespace testsupport
