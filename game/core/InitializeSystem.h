#pragma once
// Process-wide screen metrics: the layout size every full-screen layout reads,
// the UI scale and the tablet flag, computed once at start-up from the device
// screen; plus the scroll positions that list screens share across scenes.
//
// As a component of the initial scene it starts the game up: documents path,
// text tables, screen metrics, then the information overlay.
#include "game/core/CustomBehaviour.h"

class InitializeSystem : public CustomBehaviour {
public:
    struct ScreenMetrics {
        float Scale = 1.0f;
        float Width = 720.0f;
        float Height = 1280.0f;
        float HeightRaw = 1280.0f;
        bool Tablet = false;
    };

    static inline float Scale = 1.0f;
    static inline float Width = 720.0f;
    static inline float Height = 1280.0f;
    static inline float HeightRaw = 1280.0f;
    static inline bool Tablet = false;

    static inline float RankingStoryScrollPosition = 1.0f;
    static inline float RankingExtraScrollPosition = 1.0f;
    static inline float DungeonSelectStoryPosition = 1.0f;
    static inline float DungeonSelectExtraPosition = 1.0f;

    // The metrics of a w x h pixel screen.
    static ScreenMetrics ComputeMetrics(int screenWidth, int screenHeight);
    // Reads the device screen, stores its metrics in the statics, asks for the
    // matching render resolution (full screen, 60 Hz) and locks out landscape.
    static void SetupScreen();

    // Run once per launch after the first scene has loaded: logging off.
    static void OnRuntimeMethodLoad();

protected:
    void Awake() override;
    void Start() override;
};
