/*
 * Turns JSON text into a checked tree of nodes and builds live objects from that tree. Parse tests
 * shape and depth first, then resolves types and properties to registry entries, and checks
 * reference paths last, since a path may name an object further down the document. InstantiateAll
 * works in two passes between World::BeginBuild and World::EndBuild: Build creates objects, sets
 * plain values and queues components with references, then the queue is resolved against the new
 * roots. Building leaves the nodes unchanged, so one template can give many copies.
 */
#include "platform/asset/Template.h"

#include <functional>

#include "platform/object/Log.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"

namespace platform {

namespace {

// Stops at the limit, so the walk itself never goes deeper than MaxDepth.
bool NestsWithin(const Json& j, int levels) {
    // Plain values use up no level: with one level left, [1] passes and [[]] fails.
    if (!j.is_structured()) return true;
    if (levels == 0) return false;
    for (const Json& item : j)
        if (!NestsWithin(item, levels - 1)) return false;
    return true;
}

// Carries the first error out of the recursive descent; callers only pass the false on.
struct Parser {
    const std::string& path;
    std::string error;

    bool Fail(const std::string& where, const std::string& what) {
        // A later message never replaces the first.
        if (error.empty()) error = where + ": " + what;
        return false;
    }

    // Sorts a component's properties into plain values and references. It also reads "transform"
    // and "rect" objects. After a failure `out` may be half filled, so callers drop it.
    bool ParseComponent(const Json& j, const ComponentTypeInfo* type, Template::ComponentNode& out,
                        const std::string& where) {
        out.type = type;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            const Json& value = it.value();
            if (key == "type") continue;
            if (key == "enabled") {
                if (!value.is_boolean()) return Fail(where, "\"enabled\" must be true or false");
                out.enabled = value.get<bool>();
                continue;
            }
            const PropertyInfo* p = type->FindProperty(key);
            if (p == nullptr) return Fail(where, "unknown property \"" + key + "\" of " + type->name);
            if (p->kind == PropertyInfo::Kind::Value) {
                if (!p->check(value)) return Fail(where, "bad value for \"" + key + "\" of " + type->name);
                // The JSON is copied because the parsed document ends with Parse. The property is
                // only pointed at, so its registry entry must outlive the template.
                out.values.emplace_back(p, value);
                continue;
            }
            // A single reference takes a string or null. A list takes null or an array of strings
            // and nulls, so [] passes and a bare "Dialog" fails.
            bool single = p->kind == PropertyInfo::Kind::Reference;
            bool shapeOk = value.is_null() || (single && value.is_string());
            if (!single && value.is_array()) {
                shapeOk = true;
                for (const Json& item : value) shapeOk = shapeOk && (item.is_string() || item.is_null());
            }
            if (!shapeOk)
                return Fail(where, "\"" + key + "\" of " + type->name + " must be " +
                                       (single ? "a path or null" : "an array of paths"));
            // Only the shape is known to be right here; CheckReferences tests the paths once all
            // roots are parsed.
            out.references.emplace_back(p, value);
        }
        return true;
    }

    // Recurses through "children" without counting levels; it relies on Parse having run
    // NestsWithin before.
    bool ParseObject(const Json& j, Template::ObjectNode& out, const std::string& parentWhere) {
        if (!j.is_object()) return Fail(parentWhere, "an object must be a JSON object");
        auto name = j.find("name");
        // Paths are split at "/" and FindPath refuses empty parts, so an object with such a name
        // could not be referred to.
        if (name == j.end() || !name->is_string() || name->get_ref<const std::string&>().empty() ||
            name->get_ref<const std::string&>().find('/') != std::string::npos)
            return Fail(parentWhere, "every object needs a \"name\" without \"/\"");
        out.name = name->get<std::string>();
        std::string where = parentWhere.empty() ? out.name : parentWhere + "/" + out.name;

        // The default for an object with neither "transform" nor "rect"; "rect" replaces it below.
        const ComponentTypeInfo* transformType = ComponentRegistry::Find(std::type_index(typeid(Transform)));
        const Json* transformJson = nullptr;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            const Json& value = it.value();
            if (key == "name") continue;
            if (key == "active") {
                if (!value.is_boolean()) return Fail(where, "\"active\" must be true or false");
                out.active = value.get<bool>();
            } else if (key == "transform" || key == "rect") {
                if (transformJson != nullptr) return Fail(where, "give either \"transform\" or \"rect\"");
                if (!value.is_object()) return Fail(where, "\"" + key + "\" must be an object");
                if (key == "rect") {
                    transformType = ComponentRegistry::Find("RectTransform");
                    if (transformType == nullptr || !transformType->isTransform)
                        return Fail(where, "\"rect\" needs a registered RectTransform");
                }
                transformJson = &value;
            } else if (key == "components") {
                if (!value.is_array()) return Fail(where, "\"components\" must be an array");
                for (const Json& c : value) {
                    auto type = c.is_object() ? c.find("type") : c.end();
                    // The object test comes first, so `type` is read only when it points at a real
                    // member.
                    if (!c.is_object() || type == c.end() || !type->is_string())
                        return Fail(where, "every component needs a \"type\"");
                    const std::string& typeName = type->get_ref<const std::string&>();
                    const ComponentTypeInfo* info = ComponentRegistry::Find(typeName);
                    if (info == nullptr) return Fail(where, "unknown component type \"" + typeName + "\"");
                    // Build calls create without testing it, and an object gets its transform only
                    // through "transform" or "rect".
                    if (!info->create || info->isTransform)
                        return Fail(where, "\"" + typeName + "\" cannot be added as a component");
                    Template::ComponentNode node;
                    if (!ParseComponent(c, info, node, where + " " + typeName)) return false;
                    out.components.push_back(std::move(node));
                }
            } else if (key == "children") {
                if (!value.is_array()) return Fail(where, "\"children\" must be an array");
                for (const Json& child : value) {
                    Template::ObjectNode node;
                    if (!ParseObject(child, node, where)) return false;
                    out.children.push_back(std::move(node));
                }
            } else {
                return Fail(where, "unknown key \"" + key + "\"");
            }
        }
        // Tested after the loop because "rect" may have supplied a type even when plain Transform
        // is not registered.
        if (transformType == nullptr) return Fail(where, "no Transform type registered");
        out.transform.type = transformType;
        if (transformJson != nullptr && !ParseComponent(*transformJson, transformType, out.transform, where))
            return false;
        return true;
    }
};

// A path from the top of the document: the first part names a root.
template <class Node, class Children>
const Node* FindPath(const std::vector<Node>& roots, std::string_view path, Children children) {
    // Takes one part per turn: "Dialog/OK" matches the root "Dialog", then looks for "OK" among
    // its children. An empty part ends the search, so "", "/A" and "A/" all answer none.
    const std::vector<Node>* level = &roots;
    const Node* found = nullptr;
    while (true) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (part.empty()) return nullptr;
        found = nullptr;
        for (const Node& n : *level)
            if (n.name == part) {
                // Among siblings of the same name the first wins; this search cannot reach the
                // others.
                found = &n;
                break;
            }
        if (found == nullptr) return nullptr;
        if (slash == std::string_view::npos) return found;
        path = path.substr(slash + 1);
        level = &children(*found);
    }
}

// Proves only that each path names an object. Whether that object has the needed component shows
// up in InstantiateAll, when the property is set.
bool CheckReferences(const std::vector<Template::ObjectNode>& roots, const Template::ObjectNode& node,
                     std::string& error) {
    // The reference return type is needed: FindPath keeps the address of the list, which must be
    // the node's own.
    auto childrenOf = [](const Template::ObjectNode& n) -> const std::vector<Template::ObjectNode>& {
        return n.children;
    };
    auto check = [&](const Template::ComponentNode& c) {
        for (const auto& [property, value] : c.references) {
            // Null values and null items add no path here, so they pass unchecked.
            std::vector<const Json*> paths;
            if (value.is_string()) paths.push_back(&value);
            if (value.is_array())
                for (const Json& item : value)
                    if (item.is_string()) paths.push_back(&item);
            for (const Json* p : paths)
                if (FindPath(roots, p->get_ref<const std::string&>(), childrenOf) == nullptr) {
                    error = node.name + " " + c.type->name + ": the path \"" + p->get<std::string>() +
                            "\" names no object of this template";
                    return false;
                }
        }
        return true;
    };
    if (!check(node.transform)) return false;
    for (const auto& c : node.components)
        if (!check(c)) return false;
    for (const auto& child : node.children)
        if (!CheckReferences(roots, child, error)) return false;
    return true;
}

// References waiting for the second pass. Both pointers are borrowed, one from the new object and
// one from the template's nodes, and the list lasts for one InstantiateAll call.
struct PendingReferences {
    Component* component;
    const Template::ComponentNode* node;
    std::string where;
};

// A setter may still refuse a value that passed the check at load. That is logged and the
// remaining values are applied.
void ApplyValues(Component& c, const Template::ComponentNode& node, const std::string& where) {
    for (const auto& [property, value] : node.values)
        if (!property->setValue(c, value))
            Log::Error(where + ": a property of " + node.type->name + " was refused");
}

// Creates the parent before its children, depth first. References are only queued, as their
// targets may not exist yet.
GameObject* Build(const Template::ObjectNode& node, GameObject* parent,
                  std::vector<PendingReferences>& pending, const std::string& path) {
    GameObject* go = GameObject::Create(node.name, parent);
    if (!node.active) go->SetActive(false);
    // The swap must come before the values and the queue entry below, which both take
    // go->transform(). The cast holds because ParseObject accepts only Transform itself or a type
    // marked isTransform.
    if (node.transform.type->type != std::type_index(typeid(Transform))) {
        auto created = node.transform.type->create();
        go->ReplaceTransform(std::unique_ptr<Transform>(static_cast<Transform*>(created.release())));
    }
    ApplyValues(*go->transform(), node.transform, path);
    if (!node.transform.references.empty()) pending.push_back({go->transform(), &node.transform, path});
    for (const auto& cn : node.components) {
        auto created = cn.type->create();
        // Set before attaching, so the object receives the component with its enabled state
        // already in place.
        created->SetEnabled(cn.enabled);
        Component* c = go->AttachComponent(std::move(created));
        ApplyValues(*c, cn, path);
        if (!cn.references.empty()) pending.push_back({c, &cn, path});
    }
    for (const auto& child : node.children) Build(child, go, pending, path + "/" + child.name);
    return go;
}

// Searches only the roots built by this call, so each copy refers to its own objects. For
// "Dialog/OK/Text" it finds the root "Dialog" and asks it for "OK/Text".
GameObject* FindInCopy(const std::vector<GameObject*>& roots, std::string_view path) {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* root : roots)
        if (root->Name() == first)
            return slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
    return nullptr;
}

}  // namespace

// Looks at the outer shape alone: {"objects": []} passes, and faults inside the array are left to
// Parse.
bool Template::LooksLikeTemplate(const Json& document) {
    auto objects = document.is_object() ? document.find("objects") : document.end();
    return document.is_object() && objects != document.end() && objects->is_array();
}

std::shared_ptr<Template> Template::Parse(std::string path, std::string_view text) {
    // With exceptions turned off, malformed text gives a discarded value, which the next test
    // catches.
    Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded() || !LooksLikeTemplate(document)) {
        Log::Error("template \"" + path +
                   "\": not a template document (an object with an \"objects\" array)");
        return nullptr;
    }
    // Must run before the recursive steps. The document is level 1, "objects" 2 and a root 3, and
    // each child lies two further in, so at 64 levels a bare chain can hold 31 objects, the last
    // at level 63.
    if (!NestsWithin(document, MaxDepth)) {
        Log::Error("template \"" + path + "\": nested deeper than " + std::to_string(MaxDepth) + " levels");
        return nullptr;
    }
    for (auto it = document.begin(); it != document.end(); ++it)
        if (it.key() != "objects") {
            Log::Error("template \"" + path + "\": unknown top-level key \"" + it.key() + "\"");
            return nullptr;
        }
    Parser parser{path, {}};
    std::vector<ObjectNode> roots;
    for (const Json& j : document["objects"]) {
        ObjectNode node;
        if (!parser.ParseObject(j, node, "")) {
            Log::Error("template \"" + path + "\": " + parser.error);
            return nullptr;
        }
        roots.push_back(std::move(node));
    }
    std::string error;
    for (const auto& root : roots)
        if (!CheckReferences(roots, root, error)) {
            Log::Error("template \"" + path + "\": " + error);
            return nullptr;
        }
    // The path is moved only now, since the messages above still need it.
    return std::make_shared<Template>(std::move(path), std::move(roots));
}

GameObject* Template::Instantiate(GameObject* parent) const {
    // No roots is refused too, so front() below has an element to answer.
    if (_roots.size() != 1) {
        Log::Error("Instantiate: template \"" + Path() + "\" has " + std::to_string(_roots.size()) +
                   " roots, not one");
        return nullptr;
    }
    return InstantiateAll(parent).front();
}

std::vector<GameObject*> Template::InstantiateAll(GameObject* parent) const {
    World::BeginBuild();
    std::vector<PendingReferences> pending;
    std::vector<GameObject*> roots;
    // All roots are built before any reference is set, so the first root may refer to the last.
    for (const auto& node : _roots) roots.push_back(Build(node, parent, pending, node.name));
    for (const PendingReferences& p : pending) {
        for (const auto& [property, value] : p.node->references) {
            bool ok = true;
            if (property->kind == PropertyInfo::Kind::Reference) {
                // Null leaves a single reference untouched, whereas a null list still reaches
                // setReferences, with no targets.
                if (value.is_null()) continue;
                GameObject* target = FindInCopy(roots, value.get_ref<const std::string&>());
                ok = target != nullptr && property->setReference(*p.component, *target);
            } else {
                std::vector<GameObject*> targets;
                if (value.is_array())
                    for (const Json& item : value)
                        targets.push_back(item.is_string()
                                              ? FindInCopy(roots, item.get_ref<const std::string&>())
                                              : nullptr);
                ok = property->setReferences(*p.component, targets);
            }
            // A failed reference is logged and the copy is still completed and returned.
            if (!ok)
                Log::Error("template \"" + Path() + "\" " + p.where + " " + p.node->type->name +
                           ": the reference " + value.dump() + " names no object with the needed component");
        }
    }
    // Must follow the loop above, or objects could wake with their references unset.
    World::EndBuild();
    return roots;
}

}  // namespace platform
