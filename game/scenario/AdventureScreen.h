#pragma once
// The overlay over the dungeon view during a scenario: a background shown
// only in the adventure part and the stand images, kept by instance name.
#include <functional>
#include <map>
#include <string>

#include "game/core/CustomBehaviour.h"
#include "game/scenario/CharacterImage.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/math/Color.h"
#include "platform/object/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace platform {
class Camera;
}

class AdventureScreen : public CustomBehaviour {
    PLATFORM_REGISTRABLE(AdventureScreen);

public:
    enum class CharacterType : int { Dizi = 0, Vuze = 1, Dizi2 = 2, Vuze2 = 3, DiziAction = 4 };
    enum class PositionType : int { Center = 0, Left = 1, Right = 2 };

    static constexpr const char* PrefabPath = "Prefab/Adventure/AdventureScreen";
    static void Instantiate(platform::Camera* camera, std::function<void(AdventureScreen*)> onComplete);
    static float PositionX(PositionType position);

    // The overlay is drawn in front of `camera`, in the map's sorting layer, under the HUD.
    void Initialize(platform::Camera* camera);
    void StartAdventure();
    // Removes every stand image and hides the background.
    void FinishAdventure();

    void SetColor(const platform::Color& color);
    void SetEquipColor(const platform::Color& weapon, const platform::Color& armor);
    // Darkens every image, then lights the one of that name, if any.
    void SetFocus(const std::string& name);
    CharacterImage* FindCharacter(const std::string& name) const;
    // Replaces an image of the same name; the new one arrives darkened.
    void AddCharacter(CharacterType kind, const std::string& name, CharacterImage::OnComplete onComplete);
    // An image of that name is still on its way.
    bool IsLoading(const std::string& name) const;
    void RemoveCharacter(const std::string& name);
    void RemoveAllCharacter();
    int CharacterCount() const { return static_cast<int>(_characterImages.size()); }
    platform::Canvas* Canvas() const { return _canvas.get(); }

private:
    void Register(CharacterType kind, const std::string& name, CharacterImage* image);

    platform::Ref<platform::Canvas> _canvas;
    platform::Ref<platform::GameObject> _mask;
    platform::Ref<platform::Image> _background;
    std::map<std::string, platform::Ref<CharacterImage>> _characterImages;
    platform::Color _color = platform::Color::White();
    platform::Color _weapon = platform::Color::White();
    platform::Color _armor = platform::Color::White();
    // Counts the clearings, so images still loading across one are dropped.
    int _generation = 0;
    std::map<std::string, int> _loading;
    // A focus given to an image still on its way lights it when it arrives.
    std::string _pendingFocus;
};
