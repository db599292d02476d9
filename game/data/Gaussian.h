#pragma once
// Normally distributed random numbers drawn from the game's uniform generator.

struct Gaussian {
    // Box-Muller, sine branch: two uniform draws per call, u1 then u2.
    static float Calc(float mu, float sigma);
    // Calc(0, 1) / 5: standard deviation 0.2 around 0.
    static float Rand();
};
