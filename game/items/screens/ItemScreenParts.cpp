/*
 * Builds two interface pieces shared by the item screens: a sort drop-down that takes its looks
 * from the screen's own layout, and a passive copy of a tapped picture for a detail panel. Neither
 * keeps state here; the caller stores the result and, for a picture, destroys it before asking for
 * the next, as the sale screen does. Either result can be null and has to be tested.
 */
#include "game/items/screens/ItemScreenParts.h"

#include "game/core/DropdownComponent.h"
#include "game/core/SortDropdownComponent.h"
#include "game/data/MessageTextSystem.h"
#include "game/items/model/ItemData.h"
#include "game/items/model/ItemPanel.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UILayout.h"

platform::Ref<DropdownComponent> ItemScreenParts::SortDropdown(
    platform::GameObject* ui, const std::string& p, const std::shared_ptr<platform::Template>& dropdownTemplate,
    const SortDropdownComponent& style, std::function<void(const std::string&)> onChange) {
    using platform::UILayout;
    // Only hidden, not destroyed, because Initialize takes its images and text from it below.
    if (auto* pullDown = UILayout::FindObject(ui, p + "PullDown")) pullDown->SetActive(false);
    platform::Ref<DropdownComponent> dropdown;
    if (platform::GameObject* copy = platform::Instantiate(dropdownTemplate, nullptr))
        dropdown = copy->GetComponent<DropdownComponent>();
    if (!dropdown) return dropdown;
    dropdown->Initialize(UILayout::FindRect(ui, p + "Sort"), style.Background.get(), style.Icon.get(), style.Text.get(),
                         UILayout::Find<platform::Image>(ui, p + "PullDown/BG"),
                         UILayout::Find<platform::Image>(ui, p + "PullDown/2Button/BG"),
                         UILayout::Find<platform::Text>(ui, p + "PullDown/2Button/Text"), 3);
    // Options left from the template would shift the indexes; the sale screen selects an option by
    // the integer value of its sort type, so the order of these three matters.
    dropdown->ClearOption();
    for (const std::string& option :
         {MessageTextSystem::UI_SortGet(), MessageTextSystem::UI_SortType(), MessageTextSystem::UI_SortStrong()})
        dropdown->AddOption(option);
    dropdown->SetEvents(std::move(onChange));
    return dropdown;
}

ItemPanel* ItemScreenParts::DetailPicture(platform::Image* frame, const ItemPanel* tapped,
                                          const std::shared_ptr<ItemData>& item) {
    if (frame == nullptr || !item) return nullptr;
    ItemPanel* copy = ItemPanel::Instantiate(frame->gameObject(), nullptr, ItemPanel::PanelSize, ItemPanel::PanelSize);
    copy->SetRaycastTarget(false);
    // Reuses the sprite the tapped picture already has, so nothing is loaded here.
    if (tapped != nullptr) copy->SetSprite(tapped->GetSprite());
    copy->SetColor(item->Color());
    copy->ItemData = item;
    copy->LocalViewDetail = false;
    return copy;
}
