/*
 * Builds floor tiles from a template, places them on the grid and passes look changes on to the
 * model each one holds. The model can be found on the copy at creation or handed over later
 * through SetModel. Colour and light are compared with the last values sent, so repeated calls
 * cost little.
 */
#include "game/dungeon/map/TileObject.h"

#include "game/dungeon/map/ModelBridge.h"
#include "platform/math/Quaternion.h"
#include "platform/object/Transform.h"

void TileObject::Instantiate(const std::shared_ptr<const platform::Template>& source, int x, int z, float rotation,
                             platform::Transform* parent, bool wall, const std::function<void(TileObject*)>& callback) {
    platform::GameObject* copy = platform::Instantiate(source, parent != nullptr ? parent->gameObject() : nullptr);
    if (copy == nullptr) return;
    TileObject* tile = copy->AddComponent<TileObject>();
    // May stay empty when the copy has no such component; the forwarding calls then skip the
    // model.
    tile->_model = copy->GetComponent<ModelBridge>();
    platform::Transform* t = copy->transform();
    t->SetLocalScale(platform::Vector3(1, 1, 1));
    t->SetLocalRotation(platform::Quaternion::Euler(platform::Vector3(0, rotation, 0)));
    tile->SetPosition(x, z, wall);
    if (callback) callback(tile);
}

void TileObject::SetPosition(int x, int z, bool) {
    X = x;
    Z = z;
    platform::Transform* t = transform();
    // Only x and z come from the cell: with ChipScale 2, cell (3, 5) lands at x 6, z 10 and y
    // stays.
    t->SetPosition(platform::Vector3(Width() * static_cast<float>(x), t->Position().y, Height() * static_cast<float>(z)));
}

void TileObject::SetModel(ModelBridge* model) {
    _model = model;
}

ModelBridge* TileObject::Model() const {
    return _model.get();
}

void TileObject::SetColor(const platform::Color& c, bool open) {
    Open = open;
    ModelBridge* model = _model.get();
    if (model == nullptr) return;
    // Alpha is not compared, so a change of alpha alone is not sent. The remembered parts start at
    // -1, which lets a first ordinary colour through.
    if (c.r != _preColorR || c.g != _preColorG || c.b != _preColorB) {
        model->SetColor(c);
        _preColorR = c.r;
        _preColorG = c.g;
        _preColorB = c.b;
    }
    // Sent on every call, because the open state can change while the colour stays the same.
    model->SetOpen(open);
}

void TileObject::SetLight(const platform::Color& c) {
    ModelBridge* model = _model.get();
    if (model == nullptr) return;
    if (c.r == _preLightR && c.g == _preLightG && c.b == _preLightB) return;
    model->SetLight(c);
    _preLightR = c.r;
    _preLightG = c.g;
    _preLightB = c.b;
}

void TileObject::SetFov(bool close) {
    if (ModelBridge* model = _model.get()) model->SetFov(close);
}

platform::Color TileObject::GetColor() {
    ModelBridge* model = _model.get();
    return model != nullptr ? model->GetColor() : platform::Color::Black();
}

void TileObject::Execute() {
    if (ModelBridge* model = _model.get()) model->Execute();
}
