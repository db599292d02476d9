/*
 * Shows the result of one enhancement. Instantiate loads the template, Awake prepares the texts
 * and the OK button, and SetItemData, called once the dialog exists, fills in the title, the
 * colours before and after, the caption, the cost, the description and an icon. The texts are
 * looked up by path under one root each time they are written, and a missing one is skipped.
 * SetEvents supplies the handler that the OK button calls.
 */
#include "game/items/screens/ItemEnhanceDialogUIBridge.h"

#include <string>

#include "game/core/BoldText.h"
#include "game/core/CustomResourceSystem.h"
#include "game/core/MultiText.h"
#include "game/core/SafeArea.h"
#include "game/core/TextSetComponent.h"
#include "game/data/MessageTextSystem.h"
#include "game/items/model/CustomItemPanel.h"
#include "game/items/model/ItemData.h"
#include "game/items/model/ItemPanel.h"
#include "game/items/model/SkillItem.h"
#include "game/items/screens/ItemLabels.h"
#include "platform/ui/Text.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(ItemEnhanceDialogUIBridge, "ItemEnhanceDialogUIBridge") { type.Base<CustomUIBridge>(); }

namespace {

constexpr const char* kRoot = "SafeArea/ItemEnhanceDialogUI/";

// The text table's "{0}" and "{1}" placeholders.
std::string FormatTwo(std::string format, const std::string& first, const std::string& second) {
    // Each placeholder is replaced wherever it occurs, in any order, so a translation may put the
    // level before the name. "{0}{1}" with "A" and "+3" becomes "A{1}" and then "A+3".
    const std::string args[] = {first, second};
    for (int i = 0; i < 2; ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        // The search resumes behind the inserted text. Starting again at the same place would loop
        // forever if the value itself contained the mark.
        for (size_t at = format.find(mark); at != std::string::npos; at = format.find(mark, at + args[i].size()))
            format.replace(at, mark.size(), args[i]);
    }
    return format;
}

platform::Text* TextAt(platform::GameObject* ui, const std::string& name) {
    return platform::UILayout::Find<platform::Text>(ui, kRoot + name);
}

void Write(platform::GameObject* ui, const std::string& name, const std::string& text) {
    if (platform::Text* t = TextAt(ui, name)) t->SetText(text);
}

// The cast cuts the fraction off rather than rounding: 12.9 is written as "12".
std::string Channel(float v) { return std::to_string(static_cast<int>(v)); }

// The three channel texts of a block: "<block>/RText" and so on.
void WriteColor(platform::GameObject* ui, const std::string& block, const ColorRGB& c) {
    Write(ui, block + "/RText", Channel(c.R));
    Write(ui, block + "/GText", Channel(c.G));
    Write(ui, block + "/BText", Channel(c.B));
}

}  // namespace

void ItemEnhanceDialogUIBridge::Instantiate(OnComplete onComplete) {
    if (CustomResourceSystem::Instance() == nullptr) {
        // Without a resource system the callback still runs, at once and with null, so callers
        // must check what they get.
        if (onComplete) onComplete(nullptr);
        return;
    }
    CustomResourceSystem::Instantiate<ItemEnhanceDialogUIBridge>(PrefabPath, std::move(onComplete));
}

void ItemEnhanceDialogUIBridge::Awake() {
    Setup();
    platform::GameObject* ui = UI();
    const std::string q = kRoot;
    if (platform::GameObject* back = platform::UILayout::FindObject(ui, q + "Black50BG"))
        back->AddComponent<FullScreenScale>();
    _commentText = std::make_unique<TextSetComponent>(platform::UILayout::FindRect(ui, q + "Comment/TextSet"),
                                                      TextAt(ui, "Comment/CommentText"), false);
    const auto language = MessageTextSystem::Language();
    // Korean and Chinese get a spacing of 1.0; for other languages the text set keeps the spacing
    // it came with.
    if (language == LanguageJsonData::Language::Kr || language == LanguageJsonData::Language::Ch)
        _commentText->LineSpacing(1.0f);
    _okButton = platform::UILayout::Find<platform::Button>(ui, q + "OKButton");
    if (platform::Text* title = TextAt(ui, "TitleText")) MultiText::Add(title, false);
    // Three blocks times three channels, nine number texts such as "AfterStatus/GText".
    for (const char* block : {"Status", "AfterStatus", "Cost"})
        for (const char* channel : {"/RText", "/GText", "/BText"}) BoldText::Add(TextAt(ui, std::string(block) + channel));
    if (platform::Text* caption = TextAt(ui, "Status/StatusText")) {
        MultiText::Add(caption, false);
        // A general word to start with; SetItemData replaces it with the caption for the item's
        // type.
        caption->SetText(MessageTextSystem::UI_Status());
    }
    if (platform::Text* caption = TextAt(ui, "Cost/CostText")) {
        MultiText::Add(caption, false);
        caption->SetText(MessageTextSystem::UI_UseCost());
    }
    platform::Ref<ItemEnhanceDialogUIBridge> self(this);
    // The handler is read at the moment of the click, so SetEvents may be called after Awake or
    // replace an earlier handler. Until one is set, a click does nothing.
    if (_okButton) _okButton->onClick.AddListener([self] {
        if (self && self->_onEnd) self->_onEnd();
    });
}

ItemEnhanceDialogUIBridge::~ItemEnhanceDialogUIBridge() = default;

void ItemEnhanceDialogUIBridge::SetItemData(const std::shared_ptr<ItemData>& itemData, const ColorRGB& beforeColor,
                                            const ColorRGB& afterColor) {
    platform::GameObject* ui = UI();
    if (!itemData) return;
    const std::string q = kRoot;
    // The level is always written here, without the level 1 and use item rule of
    // ItemLabels::NameWithLevel. At level 3 the second placeholder receives the full-width plus
    // followed by 3.
    Write(ui, "TitleText",
          FormatTwo(MessageTextSystem::UI_ItemEnhanceDialogTitle(), itemData->ViewName(),
                    std::string(ItemLabels::FullWidthPlus) + std::to_string(itemData->Strong())));
    WriteColor(ui, "Status", beforeColor);
    WriteColor(ui, "AfterStatus", afterColor);
    Write(ui, "Status/StatusText", ItemLabels::StatusCaption(itemData->JsonData().get()));
    auto* skill = dynamic_cast<const SkillItem*>(itemData.get());
    if (skill != nullptr) WriteColor(ui, "Cost", skill->SkillCost());
    // The cost block is shown or hidden on every call, so it does not depend on which item was set
    // before.
    if (platform::GameObject* cost = platform::UILayout::FindObject(ui, q + "Cost")) cost->SetActive(skill != nullptr);
    _commentText->SetText(itemData->Detail());
    platform::GameObject* place = platform::UILayout::FindObject(ui, q + "ItemFrame/BG");
    if (place == nullptr) return;
    CustomItemPanel* icon = CustomItemPanel::Instantiate(place, nullptr, ItemPanel::PanelSize, ItemPanel::PanelSize);
    // The icon is for display only: it takes no raycasts, and its own detail options are turned
    // off.
    icon->SetRaycastTarget(false);
    icon->ItemData = itemData;
    icon->SetViewDetailOption(false);
    icon->LocalViewDetail = false;
    ItemLabels::LoadPicture(icon, itemData);
}
