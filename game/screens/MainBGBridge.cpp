#include "game/screens/MainBGBridge.h"

#include <cmath>
#include <string>

#include "game/core/CustomResourceSystem.h"
#include "game/core/SafeArea.h"
#include "platform/object/Time.h"
#include "platform/ui/UILayout.h"

void MainBGBridge::Instantiate(std::function<void(MainBGBridge*)> onComplete) {
    CustomResourceSystem::Instantiate<MainBGBridge>(PrefabPath, std::move(onComplete));
}

void MainBGBridge::Awake() {
    if (!SafeArea) return;
    SafeArea->Stretch();
    SafeArea->gameObject()->AddComponent<SafeArea::SafeAreaAdjuster>();
}

void MainBGBridge::Update() {
    if (!_motion || !_picture) return;
    _motionTime += platform::Time::DeltaTime();
    if (auto* rect = dynamic_cast<platform::RectTransform*>(_picture->transform()))
        rect->SetAnchoredPosition({std::sin(_motionTime * 0.2f) * 12.0f, 0.0f});
}

void MainBGBridge::SetPrologue() {
    _motion = false;
    platform::GameObject* parent = SafeArea ? SafeArea->gameObject() : gameObject();
    platform::GameObject* white = platform::UILayout::CreateUIObject("White", parent);
    auto* rect = dynamic_cast<platform::RectTransform*>(white->transform());
    if (rect != nullptr && _frame) {
        rect->SetSizeDelta({_frame->Width(), _frame->Height()});
    } else if (rect != nullptr) {
        rect->Stretch();
    }
    // Over the picture, under the lines that come later.
    if (_picture) white->SetSiblingIndex(_picture->gameObject()->SiblingIndex() + 1);
    auto* image = white->AddComponent<platform::Image>();
    image->color = platform::Color{1, 1, 1, 1};
    image->raycastTarget = false;
    BackgroundImage = image;
}

platform::Routine MainBGBridge::SetTerevanRank(int rank) {
    _motion = true;
    if (rank <= 0) co_return;
    const std::string path = rank == 1 ? "Background/Title2" : "Background/Title3";
    CustomResourceSystem* loader = CustomResourceSystem::Instance();
    if (loader == nullptr) co_return;
    platform::Ref<platform::Image> picture = _picture;
    co_yield loader->FindLoad<platform::Sprite>(path, [picture](std::shared_ptr<platform::Sprite> sprite) {
        if (platform::Image* image = picture.get(); image != nullptr && sprite) image->sprite = sprite;
    });
}

PLATFORM_REGISTER_COMPONENT(MainBGBridge, "MainBGBridge") {
    type.Field("SafeArea", &MainBGBridge::SafeArea)
        .Field("BackgroundImage", &MainBGBridge::BackgroundImage)
        .Field("_frame", &MainBGBridge::_frame)
        .Field("_picture", &MainBGBridge::_picture);
}
