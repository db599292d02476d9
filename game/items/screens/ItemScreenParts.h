#pragma once
// Parts the item list, the sale screen and the enhancement popups build the
// same way: the sort drop-down styled by the layout's pull-down, the scroll
// list, and a copy of a tapped picture for a detail panel.
#include <functional>
#include <memory>
#include <string>

#include "game/core/DropdownComponent.h"
#include "platform/asset/Template.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"

class ItemData;
class ItemPanel;
class SortDropdownComponent;
namespace platform {
class Image;
}

class ItemScreenParts {
public:
    // Hides prefix + "PullDown" and builds the drop-down from its template
    // under prefix + "Sort" with the three sort options (Get, Type, Strong in
    // option order); a change calls onChange with the option's text.
    static platform::Ref<DropdownComponent> SortDropdown(platform::GameObject* ui, const std::string& prefix,
                                                         const std::shared_ptr<platform::Template>& dropdownTemplate,
                                                         const SortDropdownComponent& style,
                                                         std::function<void(const std::string&)> onChange);
    // A copy of the tapped picture under frame: its pictures, the item's tint,
    // the item, no tap and no detail window. None without a frame.
    static ItemPanel* DetailPicture(platform::Image* frame, const ItemPanel* tapped,
                                    const std::shared_ptr<ItemData>& item);
};
