#pragma once
// The two account-transfer dialogs. They only build and label their controls;
// the scenes that open them bind the buttons and run the requests.
// IDExportUIBridge issues a code (options), IDImportUIBridge takes one (title).
#include <functional>
#include <memory>
#include <optional>

#include "game/core/CustomUIBridge.h"
#include "game/core/TextSetComponent.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/asset/Template.h"
#include "platform/object/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

// The set-up both dialogs share, under their own root path.
class IDTransferUIBridge : public CustomUIBridge {
public:
    platform::Ref<platform::Text> CodeNumber;
    std::optional<TextSetComponent> Comment;
    platform::Ref<platform::Button> CloseBtn;

    // 1.0 for Korean and Chinese, 1.25 otherwise.
    static float CommentLineSpacing();

protected:
    // Labels, backdrop, code text and explanation; returns the layout root.
    void SetupCommon(const char* root, const std::string& title, const std::string& buttonLabel,
                     const std::string& comment);
};

class IDExportUIBridge : public IDTransferUIBridge {
    PLATFORM_REGISTRABLE(IDExportUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/IDExportUI";
    static void Instantiate(std::function<void(IDExportUIBridge*)> onComplete);

    platform::Ref<platform::Button> OutputBtn;

protected:
    void Awake() override;
};

class IDImportUIBridge : public IDTransferUIBridge {
    PLATFORM_REGISTRABLE(IDImportUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/IDImportUI";
    static void Instantiate(std::function<void(IDImportUIBridge*)> onComplete);

    platform::Ref<platform::Image> CodeNumberBG;
    platform::Ref<platform::Button> TransferBtn;
    platform::Ref<platform::InputField> CodeField;

protected:
    void Awake() override;

private:
    std::shared_ptr<platform::Template> _prefabTransferCode;
};
