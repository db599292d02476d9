/*
 * Finds the three elements by name under one object: tag "Item" looks for "ItemBG", "ItemIcon" and
 * "ItemText".
 */
#include "game/core/SortDropdownComponent.h"

#include "platform/ui/UILayout.h"

SortDropdownComponent::SortDropdownComponent(platform::GameObject* ui, const std::string& tag)
    : Background(platform::UILayout::Find<platform::Image>(ui, tag + "BG")),
      Icon(platform::UILayout::Find<platform::Image>(ui, tag + "Icon")),
      Text(platform::UILayout::Find<platform::Text>(ui, tag + "Text")) {}
