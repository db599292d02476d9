// The headless runner: pumps the game for a bounded number of frames.
#include <cstdio>

int main() {
    std::puts("quillmere: the game has no scenes yet; nothing to run.");
    return 0;
}
