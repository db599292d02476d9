#pragma once
// The shaders the game may name, with what drawing needs to know of each:
// whether it draws only inside sprite masks and whether it honours alpha.
// Asking for a name that is not in the table is a fault of the caller or of
// a template: it answers none and logs an error.
#include <string_view>

namespace platform {

class Shader {
public:
    std::string_view name;
    // Drawn only where a sprite mask lies (the fog keeps it hidden elsewhere).
    bool masked = false;
    // Colour alpha blends; otherwise the shader draws opaque.
    bool alpha = false;

    static const Shader* Find(std::string_view name);
    // Quiet lookup, for checks that report the fault themselves.
    static const Shader* Lookup(std::string_view name);
};

}  // namespace platform
