#pragma once
// A development scene that shows the hero's stand image on the scenario overlay.
#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"

class AdventureScreen;
class CharacterImage;

class CreateStandImageMain : public CustomBehaviour {
    PLATFORM_REGISTRABLE(CreateStandImageMain);

public:
    AdventureScreen* Screen() const { return _screen.get(); }
    CharacterImage* Image() const { return _image.get(); }

protected:
    void Start() override;

private:
    platform::Ref<AdventureScreen> _screen;
    platform::Ref<CharacterImage> _image;
};
