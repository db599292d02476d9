/*
 * Instantiates layout templates and looks up objects by path, sending failed lookups to one
 * process-wide handler or else to the log.
 */
#include "platform/ui/UILayout.h"

#include <string>

#include "platform/object/Log.h"

namespace platform {

namespace {
UILayout::MissingHandler& Handler() {
    static UILayout::MissingHandler handler;
    return handler;
}
}  // namespace

GameObject* UILayout::Build(const std::shared_ptr<const Template>& layout, GameObject* parent) {
    GameObject* root = Instantiate(layout, parent);
    if (root != nullptr) {
        // Only a root with a RectTransform is laid out here; a root with another transform is
        // returned as it was built.
        if (auto* rect = dynamic_cast<RectTransform*>(root->transform())) rect->RefreshLayout();
    }
    return root;
}

GameObject* UILayout::CreateUIObject(std::string name, GameObject* parent) {
    GameObject* o = GameObject::Create(std::move(name), parent);
    o->UseTransform<RectTransform>();
    return o;
}

GameObject* UILayout::FindObject(const GameObject* root, std::string_view path) {
    GameObject* found = root != nullptr ? root->Find(path) : nullptr;
    if (found == nullptr) ReportMissing(path);
    return found;
}

// An empty handler brings the log message back.
void UILayout::SetMissingHandler(MissingHandler handler) { Handler() = std::move(handler); }

// Find also comes here when the object exists but lacks the requested component.
void UILayout::ReportMissing(std::string_view path) {
    if (Handler())
        Handler()(path);
    else
        Log::Error("layout path names nothing: " + std::string(path));
}

}  // namespace platform
