/*
 * Builds a full-screen overlay out of ordinary UI objects and turns a tap into one answer for the
 * caller. Pick creates the fixed parts and reads the folder once; ShowPage then rebuilds just the
 * rows whenever the page changes. The callback moves into the overlay component, which delivers it
 * either through Answer or, if the overlay is destroyed first, through OnDestroy. Files added
 * while the overlay is open appear at the next pick.
 */
#include "platform/backend/sdl/FolderPicturePicker.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/device/PictureFolder.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UILayout.h"

namespace platform {

namespace {

// The overlay's own component: it answers a cancel when it goes unanswered.
class PickerOverlay final : public Component {
public:
    // Non-empty while an answer is still owed; emptying it is what keeps the caller from being
    // answered twice.
    PicturePicking::OnPicked onPicked;
    std::string folder;
    std::vector<std::string> files;
    int page = 0;
    Ref<GameObject> list;
    Ref<Text> pageText;

    void Answer(std::optional<std::string> path) {
        if (!onPicked) return;
        PicturePicker::Deliver(std::move(onPicked), std::move(path));
        // Must be empty before the object is destroyed, or OnDestroy would deliver a second, empty
        // answer.
        onPicked = nullptr;
        Object::Destroy(gameObject());
    }
    void ShowPage();

protected:
    void OnDestroy() override {
        if (onPicked) PicturePicker::Deliver(std::move(onPicked), std::nullopt);
        onPicked = nullptr;
    }
};

// Centres the object on its parent: `at` is the offset from the parent's middle, with y growing
// upwards. The object must have a RectTransform.
RectTransform* Place(GameObject* o, Vector2 at, Vector2 size) {
    auto* rect = dynamic_cast<RectTransform*>(o->transform());
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return rect;
}

Text* Label(GameObject* parent, const std::string& name, Vector2 at, Vector2 size, const std::string& text,
            int fontSize) {
    GameObject* o = UILayout::CreateUIObject(name, parent);
    Place(o, at, size);
    auto* t = o->AddComponent<Text>();
    t->SetText(text);
    t->fontSize = fontSize;
    t->alignment = TextAnchor::MiddleCenter;
    // Lets a tap on the caption reach the button beneath it.
    t->raycastTarget = false;
    return t;
}

Button* MakeButton(GameObject* parent, const std::string& name, Vector2 at, Vector2 size, const std::string& text,
                   Color color) {
    GameObject* o = UILayout::CreateUIObject(name, parent);
    Place(o, at, size);
    o->AddComponent<Image>()->color = color;
    auto* button = o->AddComponent<Button>();
    Label(o, "Text", {0, 0}, size, text, 24);
    return button;
}

void PickerOverlay::ShowPage() {
    if (list) Object::Destroy(list.get());
    GameObject* rows = UILayout::CreateUIObject("Files", gameObject());
    Place(rows, {0, 0}, {720, 1280});
    list = rows;
    // Rounds up, with at least one page: 23 files give (23 + 9) / 10 = 3 pages, and an empty
    // folder gives 1.
    const int pages = std::max(1, (static_cast<int>(files.size()) + FolderPicturePicker::PageSize - 1) /
                                      FolderPicturePicker::PageSize);
    // The page buttons step without checking bounds and rely on this clamp: from the last of 3
    // pages, Next makes 3, which returns to 2.
    page = std::clamp(page, 0, pages - 1);
    // The listeners hold a Ref and test it, so a tap after the overlay is gone does nothing.
    Ref<PickerOverlay> self(this);
    for (int i = 0; i < FolderPicturePicker::PageSize; ++i) {
        const size_t index = static_cast<size_t>(page * FolderPicturePicker::PageSize + i);
        if (index >= files.size()) break;
        const std::string path = folder + "/" + files[index];
        // Ten rows run from y = 380 down to 380 - 80 * 9 = -340, which leaves the page buttons at
        // -470 clear; a change of PageSize has to keep to that space.
        Button* row = MakeButton(rows, "File" + std::to_string(i), {0, 380.0f - 80.0f * i}, {620, 66}, files[index],
                                 Color(0.22f, 0.24f, 0.36f, 1));
        row->onClick.AddListener([self, path] {
            if (self) self->Answer(path);
        });
    }
    if (files.empty()) Label(rows, "Empty", {0, 200}, {640, 60}, "No PNG or JPEG pictures here", 24);
    if (pageText) pageText->SetText(std::to_string(page + 1) + "/" + std::to_string(pages));
}

}  // namespace

void FolderPicturePicker::Pick(const std::string& title, const std::string&, OnPicked onPicked) {
    const std::string folder = _folder.empty() ? PictureFolder::Default() : _folder;
    GameObject* root = UILayout::CreateUIObject("PicturePicker", nullptr);
    auto* canvas = root->AddComponent<Canvas>();
    // A high order puts the overlay above canvases with lower ones.
    canvas->sortingOrder = 2000;
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->matchWidthOrHeight = 0.0f;
    dynamic_cast<RectTransform*>(root->transform())->Stretch();
    GameObject* back = UILayout::CreateUIObject("BG", root);
    Place(back, {0, 0}, {4000, 4000});
    back->AddComponent<Image>()->color = Color(0.04f, 0.05f, 0.09f, 0.94f);
    auto* overlay = root->AddComponent<PickerOverlay>();
    // From here on the overlay owes the answer, even if it is destroyed before a tap.
    overlay->onPicked = std::move(onPicked);
    overlay->folder = folder;
    overlay->files = PictureFolder::List(folder);
    Label(root, "Title", {0, 540}, {680, 50}, title.empty() ? std::string("Pictures") : title, 30);
    Label(root, "Folder", {0, 480}, {680, 40}, folder, 18);
    Ref<PickerOverlay> self(overlay);
    // These buttons hang from the root, not from the list, so they survive the rebuild that their
    // own click sets off.
    MakeButton(root, "Previous", {-250, -470}, {120, 70}, "<", Color(0.3f, 0.3f, 0.45f, 1))
        ->onClick.AddListener([self] {
            if (!self) return;
            --self->page;
            self->ShowPage();
        });
    MakeButton(root, "Next", {250, -470}, {120, 70}, ">", Color(0.3f, 0.3f, 0.45f, 1))->onClick.AddListener([self] {
        if (!self) return;
        ++self->page;
        self->ShowPage();
    });
    // Set before the first ShowPage, which writes the page number into it.
    overlay->pageText = Label(root, "Page", {0, -470}, {200, 60}, "", 24);
    MakeButton(root, "Cancel", {0, -560}, {300, 70}, "Cancel", Color(0.55f, 0.3f, 0.3f, 1))
        ->onClick.AddListener([self] {
            if (self) self->Answer(std::nullopt);
        });
    overlay->ShowPage();
}

}  // namespace platform
