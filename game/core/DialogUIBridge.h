#pragma once
// The OK and Yes/No dialog screen. While one is open it holds the dungeon
// input through the input controller's own lock; each answer clears that lock,
// runs its callback and destroys the dialog.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/core/CustomUIBridge.h"
#include "game/core/TextSetComponent.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Text.h"

class DialogUIBridge : public CustomUIBridge {
    PLATFORM_REGISTRABLE(DialogUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/DialogUI";
    using OnClick = std::function<void()>;

    // The template is resident, so the dialog exists when these return. When
    // no dialog can be made (no loader, or a template without this component)
    // `onMissing` runs instead, so a caller waiting for an answer goes on.
    static void Instantiate(const std::string& name, const std::string& message, OnClick onClick,
                            OnClick onMissing = nullptr);
    static void Instantiate(const std::string& name, const std::string& message, bool defaultNo, OnClick onYes,
                            OnClick onNo, OnClick onMissing = nullptr);

    void Initialize(const std::string& name, const std::string& message, OnClick onClick);
    void Initialize(const std::string& name, const std::string& message, bool defaultNo, OnClick onYes,
                    OnClick onNo);
    void SetOK();
    void SetTitle(const std::string& title);
    void SetDetail(const std::string& msg);
    void OnClickOk();
    void OnClickYes();
    void OnClickNo();

    platform::Text* Title() const { return _title.get(); }
    platform::Button* NoBtn() const { return _noBtn.get(); }
    platform::Button* YesBtn() const { return _yesBtn.get(); }
    platform::Button* OkBtn() const { return _okBtn.get(); }
    platform::EventTrigger* BackTrigger() const { return _backTrigger.get(); }

protected:
    void Awake() override;

private:
    void BindButtons();
    void Close(const OnClick& callback);

    platform::Ref<platform::Text> _title;
    std::optional<TextSetComponent> _detail;
    platform::Ref<platform::Button> _noBtn;
    platform::Ref<platform::Button> _yesBtn;
    platform::Ref<platform::Button> _okBtn;
    platform::Ref<platform::EventTrigger> _backTrigger;
    OnClick _onYes;
    OnClick _onNo;
    OnClick _onClick;
};
