/*
 * Shows a damage or heal number as a row of digit images that rises, fades and then destroys its
 * own object. Initialize splits the value into digit records and creates the first images; Update
 * creates the remaining ones when their delay runs out and animates them all. Sprites arrive
 * through a load callback, so an image can exist before it has its picture.
 */
#include "game/dungeon/engine/hud/DamageEffectUIBridge.h"

#include <algorithm>
#include <string>

#include "game/core/CustomResourceSystem.h"
#include "platform/asset/Sprite.h"
#include "platform/object/Time.h"
#include "platform/ui/UILayout.h"

void DamageEffectUIBridge::Instantiate(ColorType color, int value,
                                       std::function<void(DamageEffectUIBridge*)> onComplete) {
    CustomResourceSystem::Instantiate<DamageEffectUIBridge>(PrefabPath, [color, value, onComplete](
                                                                            DamageEffectUIBridge* bridge) {
        // The digits are set up before the caller's callback runs, so it receives a finished
        // number, or null when the prefab could not be built.
        if (bridge != nullptr) bridge->Initialize(color, value);
        if (onComplete) onComplete(bridge);
    });
}

// Counts decimal digits by repeated division: 1234 goes to 123, 12 and 1, giving 4. Zero still
// counts as one digit.
int DamageEffectUIBridge::Digit(int num) {
    int digits = 1;
    while (num >= 10) {
        num /= 10;
        ++digits;
    }
    return digits;
}

const char* DamageEffectUIBridge::TypeName(ColorType color) {
    static constexpr const char* names[] = {"K", "R", "G", "B", "RG", "GB", "RB", "W", "H"};
    const int i = static_cast<int>(color);
    // A value outside the table falls back to the K set instead of reading past the array.
    return i >= 0 && i < 9 ? names[i] : "K";
}

std::string DamageEffectUIBridge::SpritePath(const No& no) {
    std::string path = "Sprite/DamageNo/";
    // The H colour keeps its plain sprite name even for a big number, so an H digit 7 gives "H7"
    // with or without Big.
    if (no.Big && no.ColorType != ColorType::H) path += "300";
    return path + TypeName(no.ColorType) + std::to_string(no.Value);
}

void DamageEffectUIBridge::Initialize(ColorType color, int value) {
    // The digit sets go to five places: a larger value shows the most it can
    // rather than nothing, and a negative one shows 0.
    value = std::clamp(value, 0, MaxValue);
    const int n = Digit(value);
    _critical = color != ColorType::K && color != ColorType::H;
    int rest = value;
    std::vector<int> digits(static_cast<size_t>(n));
    // Filled from the back, since the remainder yields the last digit first: 405 is stored as 4,
    // 0, 5.
    for (int i = n - 1; i >= 0; --i) {
        digits[static_cast<size_t>(i)] = rest % 10;
        rest /= 10;
    }
    for (int i = 0; i < n; ++i) {
        No no;
        no.Value = digits[static_cast<size_t>(i)];
        no.ColorType = color;
        no.Scale = _critical ? 1.5f : 1.0f;
        no.Big = n >= 4;
        // Both delays grow from left to right so that the digits pop in one after another: the
        // third digit gets an Offset of 0.11 and a CreateTime of 0.02.
        no.Offset = 0.01f + 0.05f * static_cast<float>(i);
        no.CreateTime = 0.01f * static_cast<float>(i);
        _listImages.push_back(no);
    }
    // A number in the K or H colours gets all its images at once. For the other colours only the
    // first is made here, and Update makes the rest.
    for (size_t i = 0; i < _listImages.size(); ++i)
        if (i == 0 || !_critical) CreateImage(i);
}

void DamageEffectUIBridge::CreateImage(size_t index) {
    No& no = _listImages[index];
    platform::GameObject* object =
        platform::UILayout::CreateUIObject("number", _rectTransform ? _rectTransform->gameObject() : gameObject());
    // Digits side by side around the root, at the pitch of their sprite set.
    const float pitch = no.Big ? 48.0f : 32.0f;
    // The middle of the row as an index, which centres the digits on the root. Three small digits
    // have centre 1 and sit at -32, 0 and 32; four big ones have centre 1.5 and sit at -72, -24,
    // 24 and 72.
    const float centre = (static_cast<float>(_listImages.size()) - 1.0f) * 0.5f;
    if (auto* rect = dynamic_cast<platform::RectTransform*>(object->transform()))
        rect->SetAnchoredPosition({(static_cast<float>(index) - centre) * pitch, 0.0f});
    auto* image = object->AddComponent<platform::Image>();
    image->raycastTarget = false;
    object->transform()->SetLocalScale({no.Scale, no.Scale, 1.0f});
    no.Img = image;
    // The load may finish after the number has been destroyed, so the callback holds a Ref and
    // checks it instead of keeping the raw pointer.
    platform::Ref<platform::Image> target(image);
    if (CustomResourceSystem* loader = CustomResourceSystem::Instance())
        loader->Load<platform::Sprite>(SpritePath(no), [target](std::shared_ptr<platform::Sprite> sprite) {
            platform::Image* img = target.get();
            if (img == nullptr || !sprite) return;
            img->sprite = sprite;
            img->SetNativeSize();
        });
}

void DamageEffectUIBridge::Update() {
    // The first update moves nothing, so that frame's delta does not eat into the short animation.
    if (_first) {
        _first = false;
        return;
    }
    const float dt = platform::Time::DeltaTime();
    // The first digit's image carries the fade from frame to frame. Its alpha is read back,
    // lowered and given to the whole row, so a digit created late joins at the same alpha.
    float alpha = !_listImages.empty() && _listImages[0].Img ? _listImages[0].Img->color.a : 1.0f;
    bool finished = false;
    _time += dt;
    // After 0.4 seconds the alpha drops by 4 per second, so a fully opaque number is gone about
    // 0.25 seconds later.
    if (_time > 0.4f) {
        alpha -= 4.0f * dt;
        if (alpha < 0.0f) {
            alpha = 0.0f;
            finished = true;
        }
    }
    for (size_t i = 0; i < _listImages.size(); ++i) {
        No& no = _listImages[i];
        no.Offset -= dt;
        no.CreateTime -= dt;
        if (no.CreateTime < 0.0f && !no.Img) CreateImage(i);
        // A digit starts shrinking once its Offset has run down, the first one at once and the
        // second about 0.05 seconds later. Going from 1.5 to 1 at 5 per second takes 0.1 seconds;
        // digits that start at 1 stay there.
        if (no.Offset < _minTime) no.Scale = std::max(1.0f, no.Scale - 5.0f * dt);
        if (platform::Image* img = no.Img.get()) {
            img->transform()->SetLocalScale({no.Scale, no.Scale, 1.0f});
            img->color.a = alpha;
        }
    }
    // Used as the upward speed: it starts at 2, which is 100 units per second after the factor of
    // 50, and loses 2 per second without going below zero.
    _accel = std::max(0.0f, _accel - 2.0f * dt);
    if (platform::RectTransform* root = _rectTransform.get()) {
        platform::Vector3 p = root->LocalPosition();
        p.y += _accel * dt * 50.0f;
        root->SetLocalPosition(p);
    }
    if (finished) platform::Object::Destroy(gameObject());
}

PLATFORM_REGISTER_COMPONENT(DamageEffectUIBridge, "DamageEffectUIBridge") {
    type.Field("_rectTransform", &DamageEffectUIBridge::_rectTransform);
}
