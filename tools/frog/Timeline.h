// When things happen in the frog video's loop; the picture and the sound both follow these times.
#pragma once

#include <cmath>

constexpr float LoopSeconds = 12.0f;
constexpr int FramesPerSecond = 15;
constexpr int LoopFrames = 180;
constexpr float pi = 3.14159265f;

// Every periodic motion repeats a whole number of times per loop, so the last frame leads into the first.
inline float Wave(float t, int timesPerLoop, float phase = 0) {
    return std::sin(2 * pi * (t * timesPerLoop / LoopSeconds) + phase);
}

// 0 outside [start, end], rising to 1 in the middle and back: a smooth bump.
inline float Bump(float t, float start, float end) {
    if (t <= start || t >= end)
        return 0;
    const float u = (t - start) / (end - start);
    return std::sin(pi * u) * std::sin(pi * u);
}

// The frog's Blinks (eyelids closing and opening).
constexpr float Blinks[][2] = {{1.6f, 1.95f}, {6.35f, 6.7f}, {9.9f, 10.15f}, {10.3f, 10.55f}};
// Croaks: the throat swells and the sound says "rib-bit".
constexpr float croaks[][2] = {{3.0f, 3.9f}, {10.8f, 11.6f}};
// The catch: the tongue shoots out to the fly, brings it back, the frog chews.
constexpr float TongueOut = 5.55f;
constexpr float TongueHit = 5.75f;
constexpr float TongueBack = 6.05f;
constexpr float ChewEnd = 7.0f;
// A new fly comes in from the right after the last one was eaten.
constexpr float FlyReturns = 8.0f;
// Drops falling from the reeds: where and when their rings start (once per loop each).
struct Drop {
    float x, y, time;
};
constexpr Drop drops[] = {{120, 330, 0.8f}, {540, 300, 4.3f}, {470, 440, 7.4f}, {190, 250, 9.2f}};
