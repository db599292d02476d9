// Draws a generated floor of the shipped master data through the map camera
// in an offscreen window and writes the frame as PNG, for a person to look at:
//   floor_shot OUT.png [SEED] [FRAMES] [DRAG]
// The player (a red post) stands on the start cell. Seeds from SEED on are
// tried until the goal lies a few cells ahead of the start, so both are in
// the picture; the goal step is shown as the goal object shows it once it is
// in view. DRAG is a vertical drag in pixels (150: the high view).
#include <cstdio>
#include <cstdlib>
#include <string>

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
    std::shared_ptr<DungeonJsonData> dungeon;
    auto floor = scene.LargestFloor(&dungeon);
    const MapChip* goal = nullptr;
    unsigned used = seed;
    for (; used < seed + 500; ++used) {
        platform::Random::InitState(used);
        if (!floor || !scene.Build(dungeon, floor)) {
            std::fprintf(stderr, "floor_shot: no floor could be built\n");
            return 1;
        }
        const MapChip* start = scene.Map->MapPlace()->StartChip;
        goal = scene.Map->MapPlace()->EndChip;
        const int dx = goal->X - start->X, dy = goal->Y - start->Y;
        if (dx >= -3 && dx <= 3 && dy >= 2 && dy <= 7) break;
        scene.Clear();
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
    std::printf("floor_shot: %s (seed %u, %s, %dx%d cells, start %d,%d, goal %d,%d)\n", out.c_str(), used,
                dungeon ? dungeon->SystemName.c_str() : "?", scene.Map->MapData().Width(),
                scene.Map->MapData().Height(), scene.Map->MapPlace()->StartChip->X,
                scene.Map->MapPlace()->StartChip->Y, goal->X, goal->Y);
    return 0;
}
