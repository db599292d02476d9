#pragma once
// The small JSON object files the device keeps for the game (preferences,
// credentials). Read the same way everywhere: a missing file reads as an empty
// object; one that is no plain file, is not a JSON object or is too big to
// hold is set aside with a log line and reads as an empty object too.
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

class JsonObjectFile {
public:
    static nlohmann::json Read(const std::string& path);
};

}  // namespace platform
