#pragma once
// The scene a program is asked to start in. A scene name becomes a path of
// the asset store, so only plain names are taken: letters, digits and "_".
#include <string_view>

namespace SceneArgument {

inline bool IsSceneName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!plain) return false;
    }
    return true;
}

}  // namespace SceneArgument
