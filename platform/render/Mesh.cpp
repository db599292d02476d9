#include "platform/render/Mesh.h"

namespace platform {

bool Mesh::IsValid() const {
    if (triangles.size() % 3 != 0) return false;
    if (!colors.empty() && colors.size() != vertices.size()) return false;
    for (int i : triangles)
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return false;
    return true;
}

}  // namespace platform
