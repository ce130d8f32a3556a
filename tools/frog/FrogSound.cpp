// Synthesising the pond: every sound is an event in the loop's timeline or a noise filtered round the
// loop, so the last sample leads into the first.
#include "FrogSound.h"

#include <algorithm>
#include <cmath>

#include "Timeline.h"

namespace {

float Wrap(float t) { return std::fmod(t + LoopSeconds, LoopSeconds); }

// Time since an event that starts at `start` each loop; the event may run over the loop's end.
float Since(float t, float start) { return Wrap(t - start); }

float Envelope(float local, float attack, float length) {
    if (local < 0 || local >= length)
        return 0;
    const float rise = std::min(1.0f, local / attack);
    const float fall = std::min(1.0f, (length - local) / (length * 0.4f));
    return rise * fall;
}

// White noise low-passed into a murmur, filtered twice round the loop so its state at the end is the
// state at the start.
std::vector<float> Murmur(int count, float smoothing, unsigned seed) {
    std::vector<float> noise(count), out(count);
    for (int i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        noise[i] = (seed >> 8) / 8388608.0f - 1.0f;
    }
    float a = 0, b = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < count; ++i) {
            a += (noise[i] - a) * smoothing;
            b += (a - b) * smoothing;
            out[i] = b;
        }
    float peak = 1e-6f;
    for (float v : out)
        peak = std::max(peak, std::fabs(v));
    for (float& v : out)
        v /= peak;
    return out;
}

float Croak(float t) {
    float sum = 0;
    for (const auto& cr : croaks) {
        const float mid = (cr[0] + cr[1]) / 2;
        for (int syllable = 0; syllable < 2; ++syllable) {
            const float start = syllable ? mid + 0.03f : cr[0] + 0.02f;
            const float length = (syllable ? cr[1] - mid : mid - cr[0]) * 0.8f;
            const float local = Since(t, start);
            const float env = Envelope(local, 0.015f, length);
            if (env <= 0)
                continue;
            const float f0 = (syllable ? 150.0f : 128.0f) * (1 - 0.12f * local / length);
            // A buzzy voice: harmonics weighted by two broad formants, rattled at 28 Hz.
            float voice = 0;
            const float phase = 2 * pi * (f0 * local);
            for (int k = 1; k <= 24; ++k) {
                const float f = k * f0;
                const float weight =
                    std::exp(-std::pow((f - 420) / 160, 2.0f)) + 0.6f * std::exp(-std::pow((f - 1150) / 260, 2.0f));
                voice += weight * std::sin(k * phase) / std::sqrt(static_cast<float>(k));
            }
            sum += 0.22f * env * (0.55f + 0.45f * std::fabs(std::sin(pi * 28 * local))) * voice;
        }
    }
    return sum;
}

float Cricket(float t, float period, float offset, float carrier, float loudness) {
    const float local = std::fmod(Wrap(t - offset), period);
    float sum = 0;
    for (int pulse = 0; pulse < 3; ++pulse) {
        const float p = local - pulse * 0.032f;
        if (p > 0 && p < 0.02f) {
            const float s = std::sin(pi * p / 0.02f);
            sum += s * s;
        }
    }
    return loudness * sum * std::sin(2 * pi * carrier * t);
}

// A falling drop: a short rising "plip" over a breath of splash.
float Plop(float t, float start, float splash) {
    const float local = Since(t, start);
    if (local > 0.25f)
        return 0;
    const float sweep = 2 * pi * (650 * local + 9000 * local * local);
    return 0.16f * std::exp(-local / 0.03f) * std::sin(sweep) + 0.05f * std::exp(-local / 0.05f) * splash;
}

float Catch(float t) {
    float sum = 0;
    const float flick = Since(t, TongueOut);
    if (flick < 0.12f)
        sum += 0.09f * std::exp(-flick / 0.05f) * std::sin(2 * pi * (300 * flick + 6000 * flick * flick));
    const float gulp = Since(t, TongueBack + 0.3f);
    if (gulp < 0.18f)
        sum += 0.22f * std::sin(pi * gulp / 0.18f) * std::sin(2 * pi * (170 * gulp - 200 * gulp * gulp));
    return sum;
}

// The fly's hum while there is one, fading at its arrival and at the catch.
float Buzz(float t) {
    float presence = 1;
    if (t > TongueHit - 0.2f && t < FlyReturns + 1.5f)
        presence = t < TongueHit ? (TongueHit - t) / 0.2f : std::max(0.0f, (t - FlyReturns) / 1.5f);
    float saw = 0;
    const float phase = 2 * pi * (220 * t) + 0.8f * Wave(t, 72);
    for (int k = 1; k <= 6; ++k)
        saw += std::sin(k * phase) / k;
    return 0.012f * presence * (0.7f + 0.3f * Wave(t, 48)) * saw;
}

}  // namespace

std::vector<std::int16_t> MakePondSound(int rate) {
    const int count = static_cast<int>(LoopSeconds * rate);
    const std::vector<float> water = Murmur(count, 0.02f, 12345);
    const std::vector<float> lapping = Murmur(count, 0.08f, 777);
    const std::vector<float> splash = Murmur(count, 0.5f, 4242);
    std::vector<std::int16_t> out(count);
    for (int i = 0; i < count; ++i) {
        const float t = i / static_cast<float>(rate);
        float s = 0.10f * water[i] * (0.75f + 0.25f * Wave(t, 3));
        // Small waves lapping at the pads, eight to a loop.
        s += 0.05f * lapping[i] * std::pow(0.5f + 0.5f * Wave(t, 8), 3.0f);
        s += Cricket(t, 0.6f, 0.0f, 4400, 0.030f);
        // The second cricket rests a while in the middle of the loop.
        const float rest = t > 4.0f && t < 7.0f ? 0.0f : 1.0f;
        s += rest * Cricket(t, 0.75f, 0.21f, 4950, 0.022f);
        for (const Drop& d : drops)
            s += Plop(t, d.time, splash[i]);
        s += Croak(t) + Catch(t) + Buzz(t);
        out[i] = static_cast<std::int16_t>(std::tanh(s * 1.8f) * 26000);
    }
    return out;
}
