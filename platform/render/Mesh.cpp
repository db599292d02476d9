/*
 * Tells whether a mesh has anything to draw and whether its lists fit its vertices.
 */
#include "platform/render/Mesh.h"

namespace platform {

bool Mesh::IsMissing() const {
    if (vertices.empty()) return true;
    for (int i = 0; i < SubMeshCount(); ++i)
        if (!SubMeshTriangles(i).empty()) return false;
    return true;
}

// A mesh with no vertices and only empty lists passes, so a valid mesh may still have nothing to
// draw.
bool Mesh::IsValid() const {
    if (!colors.empty() && colors.size() != vertices.size()) return false;
    for (int s = 0; s < SubMeshCount(); ++s) {
        const auto& list = SubMeshTriangles(s);
        if (list.size() % 3 != 0) return false;
        for (int i : list)
            if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return false;
    }
    return true;
}

}  // namespace platform
