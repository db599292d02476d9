/*
 * Creates the panel and wires its two buttons to scene requests. Instantiate runs Initialize
 * before handing the panel over, so callers get it already bound and need not call Initialize
 * again, which would add the listeners twice. Callers must accept null when creation fails.
 */
#include "game/screens/HomeUI.h"

#include <string>

#include "game/core/CustomResourceSystem.h"
#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/online/NetworkSystem.h"
#include "platform/asset/Sprite.h"

PLATFORM_REGISTER_COMPONENT(HomeUI, "HomeUI") {
    type.Field("_takeOver", &HomeUI::_takeOver).Field("_credit", &HomeUI::_credit).Field("_image", &HomeUI::_image);
}

void HomeUI::Instantiate(OnComplete onComplete) {
    CustomResourceSystem::Instantiate<HomeUI>(PrefabPath, [onComplete](HomeUI* panel) {
        if (panel != nullptr) panel->Initialize();
        if (onComplete) onComplete(panel);
    });
}

void HomeUI::Initialize() {
    platform::Ref<HomeUI> self(this);
    if (platform::Button* button = _takeOver.get())
        button->onClick.AddListener([self] {
            if (self) self->OnTakeOver();
        });
    if (platform::Button* button = _credit.get())
        button->onClick.AddListener([self] {
            if (self) self->OnCredit();
        });
    NetworkSystem* network = NetworkSystem::Instance();
    if (network != nullptr && network->IsLocalServer())
        for (platform::Button* button : {_takeOver.get(), _credit.get()})
            if (button != nullptr) button->gameObject()->SetActive(false);
}

void HomeUI::Request(std::string_view scene) {
    SequenceManager* sequencer = SequenceManager::Instance();
    // _next is never cleared, so one panel requests at most one scene. A tap refused because of a
    // fade leaves it unset and can be repeated.
    if (_next || sequencer == nullptr || sequencer->IsFade()) return;
    sequencer->NextScene(scene, true, SequenceManager::Priority::Normal);
    _next = true;
}

void HomeUI::OnTakeOver() { Request(SceneDef::TakeOver); }

void HomeUI::OnCredit() { Request(SceneDef::Credit); }

platform::Routine HomeUI::SetTerevanRank(int rank) {
    if (rank <= 0) co_return;
    // Rank 1 takes Title2; rank 2 and above share Title3.
    const std::string path = rank == 1 ? "Background/Title2" : "Background/Title3";
    CustomResourceSystem* loader = CustomResourceSystem::Instance();
    if (loader == nullptr) co_return;
    // The callback holds its own checked reference, so a picture destroyed during the load is
    // skipped, and a failed load keeps the old sprite.
    platform::Ref<platform::Image> picture = _image;
    co_yield loader->FindLoad<platform::Sprite>(path, [picture](std::shared_ptr<platform::Sprite> sprite) {
        if (platform::Image* image = picture.get(); image != nullptr && sprite) image->sprite = sprite;
    });
}
