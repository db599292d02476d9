// Draws a generated floor of the shipped master data through the map camera
// in an offscreen window and writes the frame as PNG, for a person to look at:
//   floor_shot OUT.png [SEED] [FRAMES] [DRAG]
// The player (a red post) stands on the start cell. Seeds from SEED on are
// tried until the goal lies a few cells ahead of the start, so both are in
// the picture; the goal step is shown as the goal object shows it once it is
// in view. DRAG is a vertical drag in pixels (150: the high view).
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <string>
#include <vector>

#include "game/dungeon/map/GoalModelBridge.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/object/Random.h"
#include "platform/render/PrimitiveMesh.h"
#include "tests/support/FloorScene.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.png [SEED] [FRAMES]\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1u;
    const int frames = argc > 3 ? std::atoi(argv[3]) : 90;
    const float drag = argc > 4 ? static_cast<float>(std::atof(argv[4])) : 0.0f;

    platform::SdlWindowOptions window;
    window.offscreen = true;
    platform::SdlBackend backend;
    if (!backend.Open(window)) {
        std::fprintf(stderr, "floor_shot: %s\n", backend.Error().c_str());
        return 1;
    }
    testsupport::FloorScene scene;
    // The shipped floors, largest first; the first floor and seed that put
    // the goal a few cells ahead of the start are drawn.
    std::vector<testsupport::FloorSample> samples = scene.Samples();
    std::stable_sort(samples.begin(), samples.end(), [](const auto& a, const auto& b) {
        const auto& x = *a.Floor->Arranges.front();
        const auto& y = *b.Floor->Arranges.front();
        return x.MapWidth.Max * x.MapHeight.Max > y.MapWidth.Max * y.MapHeight.Max;
    });
    const MapChip* goal = nullptr;
    const testsupport::FloorSample* shown = nullptr;
    unsigned used = seed;
    for (const auto& sample : samples) {
        for (used = seed; used < seed + 8 && shown == nullptr; ++used) {
            platform::Random::InitState(used);
            if (!scene.Build(sample.Dungeon, sample.Floor)) continue;
            const MapChip* start = scene.Map->MapPlace()->StartChip;
            goal = scene.Map->MapPlace()->EndChip;
            const int dx = goal->X - start->X, dy = goal->Y - start->Y;
            if (dx >= -3 && dx <= 3 && dy >= 2 && dy <= 8) {
                shown = &sample;
                break;
            }
            scene.Clear();
            // Lets the destroyed attempt go before the next one.
            backend.Step(1.0f / 60.0f);
        }
        if (shown != nullptr) break;
    }
    if (shown == nullptr) {
        std::fprintf(stderr, "floor_shot: no floor put its goal in view\n");
        return 1;
    }
    auto* post = scene.Player->gameObject()->AddComponent<platform::MeshRenderer>();
    post->mesh = platform::PrimitiveMesh::Create(platform::PrimitiveMesh::Type::Cylinder);
    post->SetMaterial(std::make_shared<platform::Material>("Custom/ConstantShaderNonMask"));
    post->material()->SetColor(platform::Color(0.9f, 0.15f, 0.1f, 1));
    scene.Player->transform()->SetLocalScale(platform::Vector3(0.35f, 0.5f, 0.35f));
    MapCamera::SetDragY(drag);
    GoalModelBridge::Instantiate([&](GoalModelBridge* step) {
        if (step == nullptr) return;
        step->transform()->SetPosition(BasicObject::CalcPosition(goal->X, goal->Y));
        step->SetColor(scene.Map->ViewColor());
        step->SetVisible(true);
    });
    for (int i = 0; i < frames; ++i) {
        if (i + 1 == frames) backend.CaptureNextFrame();
        scene.Frame();
        backend.Step(1.0f / 60.0f);
    }
    if (!backend.SaveCapturedFrame(out)) {
        std::fprintf(stderr, "floor_shot: could not write %s\n", out.c_str());
        return 1;
    }
    std::printf("floor_shot: %s (seed %u, %s %s, %dx%d cells, start %d,%d, goal %d,%d)\n", out.c_str(), used,
                shown->Dungeon ? shown->Dungeon->SystemName.c_str() : "?", shown->Label.c_str(), scene.Map->MapData().Width(),
                scene.Map->MapData().Height(), scene.Map->MapPlace()->StartChip->X,
                scene.Map->MapPlace()->StartChip->Y, goal->X, goal->Y);
    return 0;
}
