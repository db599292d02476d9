/*
 * Binds the title's controls by their paths in the loaded layout, labels the two buttons, adds an
 * invisible tap cover and blinks the start prompt. Awake looks up the controls and fills a
 * repeating curve, which Update then advances and reads on each frame. SeqStart attaches the click
 * handlers later, so the controls are public, and users test each one for null first.
 */
#include "game/screens/StartUIBridge.h"

#include "game/core/BoldText.h"
#include "game/core/CustomResourceSystem.h"
#include "game/core/MultiText.h"
#include "game/core/SafeArea.h"
#include "game/data/MessageTextSystem.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(StartUIBridge, "StartUIBridge") { type.Base<CustomUIBridge>(); }

void StartUIBridge::Instantiate(std::function<void(StartUIBridge*)> onComplete) {
    CustomResourceSystem::Instantiate<StartUIBridge>(PrefabPath, std::move(onComplete));
}

void StartUIBridge::Awake() {
    Setup();
    platform::GameObject* ui = UI();
    TapToStart = platform::UILayout::Find<platform::Text>(ui, "SafeArea/StartUI/StartText");
    // The outline sits on the same object as the text but is kept separately, because Update fades
    // the two at different rates.
    TapToStartOutline = platform::UILayout::Find<platform::Outline>(ui, "SafeArea/StartUI/StartText");
    CreditBtn = platform::UILayout::Find<platform::Button>(ui, "SafeArea/BStartUI/CreditButton");
    ImportBtn = platform::UILayout::Find<platform::Button>(ui, "SafeArea/BStartUI/ImportButton");
    TitleLogo = platform::UILayout::FindRect(ui, "SafeArea/StartUI/TitleLogo");
    IDText = platform::UILayout::Find<platform::Text>(ui, "SafeArea/BStartUI/IDText");
    if (IDText) BoldText::Add(IDText.get());
    BottomUI = platform::UILayout::FindRect(ui, "SafeArea/BStartUI");
    VerText = platform::UILayout::Find<platform::Text>(ui, "SafeArea/TStartUI/VerText");
    BuildText = platform::UILayout::Find<platform::Text>(ui, "SafeArea/TStartUI/BuildText");
    if (auto* label = platform::UILayout::Find<platform::Text>(ui, "SafeArea/BStartUI/CreditButton/Text")) {
        MultiText::Add(label, false);
        label->SetText(MessageTextSystem::UI_Credit());
    }
    if (auto* label = platform::UILayout::Find<platform::Text>(ui, "SafeArea/BStartUI/ImportButton/Text")) {
        MultiText::Add(label, false);
        label->SetText(MessageTextSystem::Transfer());
    }
    // The start tap lands on this transparent cover, under the buttons.
    if (platform::GameObject* parent = platform::UILayout::FindObject(ui, "SafeArea/StartUI")) {
        platform::GameObject* back = platform::UILayout::CreateUIObject("back", parent);
        // As the first child of StartUI the cover lies beneath its siblings instead of hiding
        // them.
        back->SetSiblingIndex(0);
        back->transform()->SetLocalPosition({0, 0, 0});
        auto* image = back->AddComponent<platform::Image>();
        // Zero alpha makes the cover invisible, yet the image remains as something for the tap to
        // hit.
        image->color = platform::Color{0, 0, 0, 0};
        back->AddComponent<FullScreenScale>();
        Background = image;
    }
    _alphaCureve.Power = 2.0f;
    _alphaCureve.LoopMode = FunctionCurve::LoopType::Repeat;
    using M = FunctionCurve::InterpolateMode;
    // Pairs of time and alpha: the prompt fades out until 1.7, stays dark until 2.1, returns by
    // 2.8 and holds until 3.2. The first and last alpha are both 1, so the repeat shows no jump.
    for (auto [time, alpha] : {std::pair{0.0f, 1.0f}, {1.7f, 0.0f}, {2.1f, 0.0f}, {2.8f, 1.0f}, {3.2f, 1.0f}})
        _alphaCureve.AddKey({M::Accel, time, alpha});
}

void StartUIBridge::Update() {
    _alphaCureve.Execute(1.0f);
    const float alpha = _alphaCureve.GetValue();
    if (TapToStart) {
        // Only the alpha is changed, so the colour set in the layout is kept.
        platform::Color c = TapToStart->color;
        c.a = alpha;
        TapToStart->color = c;
    }
    // Squaring makes the outline fade ahead of the text: at a text alpha of 0.5 the outline is at
    // 0.25, while both meet at 0 and 1.
    if (TapToStartOutline) TapToStartOutline->effectColor.a = alpha * alpha;
}
