#pragma once
// One item cell of the bag popup (and of the overflow window), made from the
// children of its frame: the icon holder, the cell background, and the
// select, level and equip marks.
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
    // The cell of the frame object at `path` under `root` ("ItemPop/ItemFrame1/"),
    // built from the frame's children; none when the path names nothing.
    static ItemFrameComponent* Create(platform::GameObject* root, std::string path);

    platform::RectTransform* GetLocate() const;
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
    void Build();

    platform::Ref<platform::Image> _wdgt;
    platform::Ref<platform::Image> _background;
    platform::Ref<platform::RectTransform> _select;
    platform::Ref<platform::Text> _selectText;
    platform::Ref<platform::RectTransform> _strong;
    platform::Ref<platform::Text> _strongText;
    platform::Ref<platform::RectTransform> _equipIcon;
};
