#pragma once
// The three elements of a sort selector: tag + "BG", tag + "Icon", tag + "Text".
#include <string>

#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class SortDropdownComponent {
public:
    SortDropdownComponent(platform::GameObject* ui, const std::string& tag);

    platform::Ref<platform::Image> Background;
    platform::Ref<platform::Image> Icon;
    platform::Ref<platform::Text> Text;
};
