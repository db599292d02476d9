#pragma once
// The layout runtime: builds a layout template under a parent and finds its
// elements by slash-separated path. A path that names nothing answers none;
// tests install a handler that turns it into a failure.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/asset/Template.h"
#include "platform/object/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

class UILayout {
public:
    // A copy of the template under the parent (or as a root); none for none.
    static GameObject* Build(const std::shared_ptr<const Template>& layout, GameObject* parent);
    // A new active object with a layout rectangle under the parent.
    static GameObject* CreateUIObject(std::string name, GameObject* parent);

    static GameObject* FindObject(const GameObject* root, std::string_view path);
    template <class T>
    static T* Find(const GameObject* root, std::string_view path) {
        GameObject* o = FindObject(root, path);
        if (o == nullptr) return nullptr;
        T* found = o->GetComponent<T>();
        if (found == nullptr) ReportMissing(path);
        return found;
    }
    static RectTransform* FindRect(const GameObject* root, std::string_view path) { return Find<RectTransform>(root, path); }

    using MissingHandler = std::function<void(std::string_view path)>;
    // Replaces what happens on a path that names nothing (by default an error in the log).
    static void SetMissingHandler(MissingHandler handler);
    static void ReportMissing(std::string_view path);
};

}  // namespace platform
