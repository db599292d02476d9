/*
 * Holds the one list of scene names from which the developer menu makes its buttons. The order
 * here is the order on screen, and each entry is passed unchanged to the sequencer as the scene to
 * open, so a misspelt name still shows a button but does not match its scene file.
 */
#include "game/devtools/launcher/DevelopScenes.h"

#include "game/core/SceneDef.h"

namespace DevelopScenes {

// One line per scene; every name has its file under assets/Scenes/.
const std::vector<std::string_view>& All() {
    // Built on the first call and shared by all later ones, so the returned reference stays valid.
    // The views do not own their text, so an entry must be a literal or a constant that lives as
    // long as the program.
    static const std::vector<std::string_view> scenes = {
        SceneDef::TakeOver,
        "SocialSvTest",
        "LocalSvTest",
        "LocalSvView",
        "DemoAccountCreate",
        SceneDef::IapTest,
        "RsDownloadTest",
        "StateMachineTest",
        SceneDef::E07_StageSelect,
        "DungeonSimulator",
        "DungeonMakeChecker",
        "MapMain",
        "PathFinderTest",
        SceneDef::ProtoType,
        "ProtMain",
        "ControlTest",
        "PlayerTest",
        "InputTest",
        "StrongTest",
        "ItemBringTest",
        "ItemBagTest",
        "AdventureTest",
        "SaveDataSetting",
        "UsedMemory",
        "MessageWindowTest",
        "NameEntryDialogTest",
        "BattleUITest",
        "ExchangeStoneTest",
        "CreateStandImage",
        "TestDiziImage",
        "HomeMainTest",
        "MainUITest",
        "MapChipTest",
        "Serialize",
        "BackgroundTest",
        "GraphicTest",
        "GraphicTestControl",
        "CharaModelTest",
        "CharaView",
        "ModelTest",
        "DamageEffectTest",
        "RandomizeColor",
        "ResultAnimationTest",
        "Resource",
        "EnemyTest",
        "VuzeEffectTest",
        "EffectMotionSyncTest",
        "SnowTest",
        "ShaderTest",
        "PhotoTest",
        "GalleryTest",
        "PhotoSettingTest",
        "FilterTest",
        "WebCameraTest",
        "BlurFilterTest",
        "LayerFilterTest",
    };
    return scenes;
}

}  // namespace DevelopScenes
