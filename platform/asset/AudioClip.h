#pragma once
#include <string>

#include "platform/asset/Asset.h"

namespace platform {

// A sound by path with its length in seconds. The headless back end plays
// nothing, so a clip carries no samples.
class AudioClip final : public Asset {
public:
    AudioClip(std::string path, float length) : Asset(std::move(path)), _length(length) {}
    float Length() const { return _length; }

private:
    float _length = 0.0f;
};

}  // namespace platform
