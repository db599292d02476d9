/*
 * Opens the share card and keeps one flag true from the request until the card fails to load or
 * its close button is pressed, with CustomItemPanel::ViewDetail switched off for the same span.
 */
#include "game/items/screens/ItemPostOpener.h"

#include "game/core/SoundManager.h"
#include "game/items/model/CustomItemPanel.h"
#include "game/items/screens/ItemPostUIBridge.h"
#include "platform/object/Ref.h"

ItemPostOpener::ItemPostOpener() : _glass(std::make_shared<bool>(false)) {}

ItemPostOpener::~ItemPostOpener() = default;

void ItemPostOpener::Open(const std::shared_ptr<ItemData>& item) {
    // The flag is raised before the load starts, so a second tap during loading also ends here.
    if (*_glass || !item) return;
    CustomItemPanel::ViewDetail = false;
    *_glass = true;
    std::shared_ptr<bool> glass = _glass;
    ItemPostUIBridge::Instantiate([glass, item](ItemPostUIBridge* card) {
        if (card == nullptr) {
            // No card to close: nothing may stay switched off.
            CustomItemPanel::ViewDetail = true;
            *glass = false;
            return;
        }
        card->SetItemData(item);
        // The Ref can be tested when the button is pressed, so a card that is already gone is not
        // destroyed again.
        platform::Ref<ItemPostUIBridge> ref(card);
        if (card->CloseButton) card->CloseButton->onClick.AddListener([glass, ref] {
            if (SoundManager* sound = SoundManager::Instance()) sound->PlayCancelSe();
            if (ref) platform::Object::Destroy(ref->gameObject());
            CustomItemPanel::ViewDetail = true;
            *glass = false;
        });
    });
}
