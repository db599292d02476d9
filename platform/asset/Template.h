#pragma once
// Templates (layout templates, scene-object templates and scenes) are JSON:
//
// {
//   "objects": [                              the roots, in order; Instantiate wants one
//     {
//       "name": "Dialog",                     required; paths use it
//       "active": false,                      optional, default true
//       "transform": {"position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//       "rect": {"anchorMin": [0, 0], ...},   instead of "transform": a "RectTransform"
//                                             (registered by ui/) with these properties
//       "components": [
//         {"type": "Image", "enabled": true, "color": [1, 1, 1, 1], "button": "Dialog/OK"}
//       ],                                    properties inline; "type" and "enabled" reserved
//       "children": [ ... objects ... ]
//     }
//   ]
// }
//
// A reference property holds a path from the top of the document, starting with
// a root's name ("Dialog" or "Dialog/OK/Text"); it names an object, and the
// property takes that object or its component of the property's type. null
// leaves it none; an array of paths fills a list property. Every type, property,
// value and path is checked when the template loads: a fault fails the load
// with an error in the log. References are set after the whole copy is built
// and before anything in it wakes.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/asset/Asset.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/asset/JsonValue.h"
#include "platform/object/GameObject.h"

namespace platform {

class Template final : public Asset {
public:
    struct ComponentNode {
        const ComponentTypeInfo* type = nullptr;
        bool enabled = true;
        std::vector<std::pair<const PropertyInfo*, Json>> values;
        // Reference properties with their paths (a string, an array of strings, or null).
        std::vector<std::pair<const PropertyInfo*, Json>> references;
    };
    struct ObjectNode {
        std::string name;
        bool active = true;
        ComponentNode transform;  // type is the transform's registered type
        std::vector<ComponentNode> components;
        std::vector<ObjectNode> children;
    };

    // Deepest JSON nesting a template or scene may have, as for records: the
    // building walks it recursively, so a deeper one is refused unwalked.
    static constexpr int MaxDepth = 64;

    // None (and an error in the log naming `path`) when the text is not a valid template.
    static std::shared_ptr<Template> Parse(std::string path, std::string_view text);
    // Whether a JSON document has the shape of a template (the resource store's test).
    static bool LooksLikeTemplate(const Json& document);

    const std::vector<ObjectNode>& Roots() const { return _roots; }

    // Builds a copy of the single root under `parent` (or as a root of the active
    // scene) and wakes it; answers the copy's root. None when the template has
    // more than one root.
    GameObject* Instantiate(GameObject* parent = nullptr) const;
    // Builds every root (scenes) and wakes them together.
    std::vector<GameObject*> InstantiateAll(GameObject* parent = nullptr) const;

    Template(std::string path, std::vector<ObjectNode> roots)
        : Asset(std::move(path)), _roots(std::move(roots)) {}

private:
    std::vector<ObjectNode> _roots;
};

// Instantiate(template, parent): the copy's root, or none for a missing template.
inline GameObject* Instantiate(const std::shared_ptr<const Template>& source, GameObject* parent = nullptr) {
    return source ? source->Instantiate(parent) : nullptr;
}

}  // namespace platform
