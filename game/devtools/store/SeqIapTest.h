#pragma once
// "IapTest": shows the state and the last receipt of the store purchase
// component on its own scene object and leads back to the developer scene.
#include "game/core/SeqBasic.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"

class Purchaser;

class SeqIapTest : public SeqBasic {
    PLATFORM_REGISTRABLE(SeqIapTest);

public:
    ::Purchaser* Purchaser() const { return _purchaser.get(); }

protected:
    void Start() override;
    void AddMenu() override;

private:
    platform::Ref<::Purchaser> _purchaser;
};
