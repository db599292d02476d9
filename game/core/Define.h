#pragma once

// Build constants of the game.
struct Define {
    static constexpr int RetryCount = 3;
    // Sent at login and compared with the version the server requires.
    static constexpr int AppVer = 3;
    static constexpr bool TestResource = false;
};
