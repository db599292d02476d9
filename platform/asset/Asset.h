#pragma once
#include <string>

namespace platform {

// Anything the resource store serves. The path is the one it was asked for
// (no extension), so tests and the missing-art drawing can see it.
class Asset {
public:
    explicit Asset(std::string path) : _path(std::move(path)) {}
    virtual ~Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    const std::string& Path() const { return _path; }

private:
    std::string _path;
};

}  // namespace platform
