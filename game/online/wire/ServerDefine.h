#pragma once
// Numbers of the web service's wire records: the client platform and the item
// categories.
#include "platform/device/RuntimePlatform.h"

struct ServerDefine {
    // Sent as an int.
    enum class Platform { PC = 0, iOS = 1, Android = 2, Steam = 3 };
    // CategoryId: 0 is an ordinary item; 1 to 4 are the stones held as items.
    enum class ItemCategoryId { Item = 0, StoneR = 1, StoneG = 2, StoneB = 3, StoneVezudov = 4 };
    // SubCategoryId.
    enum class ItemSubCategoryId { Stone = 0, Equip = 1, Skill = 2, Use = 3 };

    // The device's identity: 1 on iPhone, 2 on Android, 0 otherwise.
    static int GetPlatform() {
        switch (platform::Application::Platform()) {
            case platform::RuntimePlatform::IPhonePlayer: return static_cast<int>(Platform::iOS);
            case platform::RuntimePlatform::Android: return static_cast<int>(Platform::Android);
            default: return static_cast<int>(Platform::PC);
        }
    }
};
