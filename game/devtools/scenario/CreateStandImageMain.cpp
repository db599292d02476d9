/*
 * Builds the picture in two chained steps: the scenario screen is created first and the character
 * is added from its callback, because AddCharacter is called on that screen. Both callbacks check
 * that the component still exists.
 */
#include "game/devtools/scenario/CreateStandImageMain.h"

#include "game/scenario/AdventureScreen.h"
#include "game/scenario/CharacterImage.h"

PLATFORM_REGISTER_COMPONENT(CreateStandImageMain, "CreateStandImageMain") {}

void CreateStandImageMain::Start() {
    platform::Ref<CreateStandImageMain> self(this);
    AdventureScreen::Instantiate(nullptr, [self](AdventureScreen* screen) {
        if (!self || screen == nullptr) return;
        self->_screen = screen;
        screen->AddCharacter(AdventureScreen::CharacterType::Dizi, "zadi", [self](CharacterImage* image) {
            if (self) self->_image = image;
        });
    });
}
