#include "game/core/FadeImage.h"

#include "platform/object/GameObject.h"

PLATFORM_REGISTER_COMPONENT(FadeImage, "FadeImage") {
    type.Base<platform::Graphic>().Field("maskTexture", &FadeImage::maskTexture);
}

FadeImage::FadeImage() : _material(std::make_shared<platform::Material>(ShaderName)) {
    _material->SetFloat("_Range", 1.0f);
}

void FadeImage::Awake() {
    _image = gameObject()->GetComponent<platform::Image>();
    if (!_image) _image = gameObject()->AddComponent<platform::Image>();
    // Open until a fade first closes it: an open fade takes no taps, also
    // before any fade has run (a scene opened straight by name).
    if (cutoutRange <= 0.0f) SetEnabled(false);
    Draw();
}

void FadeImage::Start() {
    _material->SetTexture("_MaskTex", maskTexture);
    _material->SetColor("_Color", color);
}

void FadeImage::SetRange(float value) {
    cutoutRange = value;
    SetEnabled(true);
    _material->SetFloat("_Range", 1.0f - value);
    if (value <= 0.0f) SetEnabled(false);
    Draw();
}

void FadeImage::Draw() {
    if (!_image) return;
    platform::Color c = color;
    const float covered = 1.0f - _material->GetFloat("_Range");
    c.a *= covered < 0.0f ? 0.0f : (covered > 1.0f ? 1.0f : covered);
    _image->color = c;
    _image->SetEnabled(enabled());
}
