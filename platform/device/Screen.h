#pragma once
// The device screen as the game sees it: a pixel size, the safe area (the part
// not covered by a notch or rounded corners) and the last resolution request.
// The back end sets the size and the safe area; the game only reads them and
// asks for a render resolution.
namespace platform {

// A pixel rectangle, origin at the lower left.
struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

struct ResolutionRequest {
    int width = 0;
    int height = 0;
    bool fullScreen = false;
    int refreshRate = 0;
    bool operator==(const ResolutionRequest&) const = default;
};

class Screen {
public:
    static int Width() { return _width; }
    static int Height() { return _height; }
    static PixelRect SafeArea() { return _safeArea; }

    // After the request the size reads width x height; the safe area is scaled
    // with the screen, so a notch stays the same share of it.
    static void SetResolution(int width, int height, bool fullScreen, int refreshRate);
    static ResolutionRequest LastResolutionRequest() { return _request; }

    static void SetAutorotateToLandscape(bool allowed) { _landscapeAllowed = allowed; }
    static bool AutorotateToLandscape() { return _landscapeAllowed; }

    // Back end: the device's size and safe area. A size alone resets the safe
    // area to the whole screen.
    static void SetSize(int width, int height);
    static void SetSafeArea(PixelRect area) { _safeArea = area; }
    // Back to a 1080 x 1920 screen without notch and without requests.
    static void Reset();

private:
    static inline int _width = 1080;
    static inline int _height = 1920;
    static inline PixelRect _safeArea{0, 0, 1080, 1920};
    static inline ResolutionRequest _request{};
    static inline bool _landscapeAllowed = true;
};

}  // namespace platform
