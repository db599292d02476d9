#pragma once
// One item cell of the bag popup (and of the overflow window): the icon's
// place and its select, level, equip and carried-in marks.
#include <string>

#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class ItemFrameComponent : public CustomBehaviour {
    PLATFORM_REGISTRABLE(ItemFrameComponent);

public:
    platform::RectTransform* GetLocate() const { return _locate.get(); }
    void SetSelect(bool flg);
    // "＋" and the level; the marker shows only for a level other than 0.
    void SetStrong(int strong);
    void SetEquip(bool flg);
    // White for a carried-in item, grey for one found in the run.
    void SetBring(bool flg);

    bool IsSelect() const;
    bool IsEquip() const;
    bool IsStrongShown() const;
    std::string StrongText() const;
    platform::Color BackgroundColor() const;

private:
    platform::Ref<platform::RectTransform> _locate;
    platform::Ref<platform::GameObject> _select;
    platform::Ref<platform::Text> _strong;
    platform::Ref<platform::GameObject> _equip;
    platform::Ref<platform::Image> _background;
};
