/*
 * Shows a layered test image in one colour. The scene component creates the image under its own
 * object and colours it on arrival, and the image passes that colour to its listed layers through
 * the base class.
 */
#include "game/devtools/scenario/TestDiziImage.h"

PLATFORM_REGISTER_COMPONENT(TestDiziImage, "TestDiziImage") { type.Base<MultiImage>(); }
PLATFORM_REGISTER_COMPONENT(TestDiziImageMain, "TestDiziImageMain") {}

void TestDiziImage::Instantiate(platform::GameObject* parent, std::function<void(TestDiziImage*)> onComplete) {
    MultiImage::Instantiate(parent, Path, [onComplete](MultiImage* image) {
        // The cast gives null for an image of another type, and the callback is still called, so
        // the receiver has to test for null.
        if (onComplete) onComplete(dynamic_cast<TestDiziImage*>(image));
    });
}

void TestDiziImage::SetColor(const platform::Color& color) {
    // The qualifier is needed because the one-argument SetColor hides the base's version with an
    // index.
    for (int index : ColorLayers) MultiImage::SetColor(index, color);
}

void TestDiziImageMain::Start() {
    platform::Ref<TestDiziImageMain> self(this);
    TestDiziImage::Instantiate(gameObject(), [self](TestDiziImage* image) {
        if (!self || image == nullptr) return;
        self->_image = image;
        image->SetColor(platform::Color(1, 0.4f, 0.4f, 1));
    });
}
