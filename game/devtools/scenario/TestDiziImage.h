#pragma once
// A layered test stand image of the hero, and the development scene that
// shows it: its colour goes to four of its layers.
#include <functional>

#include "game/core/CustomBehaviour.h"
#include "game/scenario/MultiImage.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/math/Color.h"
#include "platform/object/Ref.h"

class TestDiziImage : public MultiImage {
    PLATFORM_REGISTRABLE(TestDiziImage);

public:
    static constexpr const char* Path = "Test/Character/TestDiziImage";
    static constexpr int ColorLayers[] = {4, 6, 0, 8};

    static void Instantiate(platform::GameObject* parent, std::function<void(TestDiziImage*)> onComplete);
    void SetColor(const platform::Color& color);
};

class TestDiziImageMain : public CustomBehaviour {
    PLATFORM_REGISTRABLE(TestDiziImageMain);

public:
    TestDiziImage* Image() const { return _image.get(); }

protected:
    void Start() override;

private:
    platform::Ref<TestDiziImage> _image;
};
