#pragma once
// A plainer busy overlay than InfomationUIBridge: one counted element per
// state (now loading, connecting, downloading), shown while its count is above
// zero, without animation. Each change of a count writes the game lock.
#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class InfomationStatusBridge : public platform::Component {
    PLATFORM_REGISTRABLE(InfomationStatusBridge);

public:
    // Hides the element.
    void Initialize();
    void IncView();
    // Never below zero.
    void DecView();
    void ResetViewCount();
    // The game lock and the element's visibility follow the count.
    void CheckView();

    int ViewCount() const { return _viewCount; }

private:
    int _viewCount = 0;
};

class InfomationBridge : public CustomBehaviour {
    PLATFORM_REGISTRABLE(InfomationBridge);

public:
    static InfomationBridge* Current() { return _instance.get(); }
    InfomationStatusBridge* Nowloading() const { return _nowloading.get(); }
    InfomationStatusBridge* Connecting() const { return _connecting.get(); }
    InfomationStatusBridge* Downloading() const { return _downloading.get(); }

protected:
    void Awake() override;

private:
    platform::Ref<InfomationStatusBridge> _nowloading;
    platform::Ref<InfomationStatusBridge> _connecting;
    platform::Ref<InfomationStatusBridge> _downloading;

    static inline platform::Ref<InfomationBridge> _instance;
};
