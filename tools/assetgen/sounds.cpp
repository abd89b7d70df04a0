/*
 * Builds each sound from its file name alone. synthesize_sound() walks an ordered chain of name
 * tests, and the first match picks a recipe: it sizes a Track, adds layers with tone(), burst(),
 * drum() or music(), and passes the sum to render() for 16-bit samples. A hash of the name seeds
 * the noise and small pitch or timing shifts, so related names sound different while repeated
 * calls give identical samples. The tests overlap, so their order is part of the recipes.
 */
#include "tools/assetgen/sounds.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/assetgen/output.h"
#include "tools/assetgen/paint.h"

namespace qz7::assetgen {

namespace {

constexpr double pi = 3.14159265358979323846;

// A mix buffer in floats; rendered to 16-bit at the end with a fixed gain.
struct Track {
    // Generators add into these samples and never overwrite them, so layers can be laid down in
    // any order. The length is fixed here; whatever runs past it is cut off.
    std::vector<double> s;
    explicit Track(double seconds) : s(static_cast<size_t>(seconds * wav_rate), 0.0) {}
    size_t at(double t) const { return static_cast<size_t>(t * wav_rate); }
};

// Linear rise over attack, then full level, then a linear fall over release that reaches 0 at
// length. The fades keep a layer from starting or stopping with a click. A time past the end gives
// 0, not a negative level.
double envelope(double t, double length, double attack, double release) {
    if (t < attack) return t / attack;
    if (t > length - release) return std::max(0.0, (length - t) / release);
    return 1.0;
}

// Adds one pitched layer gliding linearly from f0 to f1 Hz. Wave 0 is a plain sine; 1, 2 and 3
// replace it below. The level holds for the first half and fades over the second.
void tone(Track& tr, double start, double length, double f0, double f1, double amp, int wave) {
    double phase = 0;
    // Clipping to the track's size lets a caller start a layer near the end; one that starts past
    // it adds nothing.
    const size_t a = tr.at(start), n = std::min(tr.s.size(), tr.at(start + length));
    for (size_t i = a; i < n; ++i) {
        const double t = static_cast<double>(i - a) / wav_rate;
        const double f = f0 + (f1 - f0) * t / length;
        // The phase is accumulated step by step because the frequency changes; computing sin(2 *
        // pi * f * t) from the current f would bend the glide to the wrong pitch.
        phase += 2 * pi * f / wav_rate;
        double v = std::sin(phase);
        if (wave == 1) v = v >= 0 ? 0.6 : -0.6;                       // square
        // phase / pi grows by 2 per cycle, so the remainder less 1 climbs from -1 to 1 and drops
        // back.
        if (wave == 2) v = std::fmod(phase / pi, 2.0) - 1.0;           // saw
        if (wave == 3) v = std::sin(phase) * 0.7 + std::sin(2 * phase) * 0.3;  // brass-like
        tr.s[i] += v * amp * envelope(t, length, 0.005, length * 0.5);
    }
}

// Noise through a one-pole low-pass; cutoff 0..1 (higher is brighter); decays from the start.
void burst(Track& tr, double start, double length, double amp, double cutoff, uint32_t seed, double decay) {
    double y = 0;
    const size_t a = tr.at(start), n = std::min(tr.s.size(), tr.at(start + length));
    for (size_t i = a; i < n; ++i) {
        const double t = static_cast<double>(i - a) / wav_rate;
        // Centres the 0..255 noise on zero, giving -1..1. The index is that of the track, not of
        // the burst, so two bursts with one seed still differ when they start at different times.
        const double x = (static_cast<double>(noise(seed, static_cast<int>(i), static_cast<int>(i >> 8))) - 127.5) / 127.5;
        // y moves toward x by the cutoff share each sample: 1 would pass the noise unchanged,
        // while 0.05 follows it slowly, leaving a low rumble that is also quieter.
        y += cutoff * (x - y);
        tr.s[i] += y * amp * std::exp(-t * decay) * envelope(t, length, 0.002, 0.02);
    }
}

// A sine falling from 140 to 60 Hz gives the thump, and a shorter noise burst at 60 percent of its
// level gives the rattle.
void drum(Track& tr, double start, double amp, uint32_t seed) {
    tone(tr, start, 0.12, 140, 60, amp, 0);
    burst(tr, start, 0.08, amp * 0.6, 0.5, seed, 30);
}

std::vector<int16_t> render(const Track& tr) {
    double peak = 1e-9;
    for (double v : tr.s) peak = std::max(peak, std::fabs(v));
    // A peak up to 1.0 gets the same gain, so quiet sounds stay quiet; a louder mix is scaled down
    // to fit. A peak of 2.0 halves the gain, and the loudest sample still lands at about 26214, or
    // 80 percent of full scale.
    const double gain = 0.8 * 32767.0 / std::max(peak, 1.0);
    std::vector<int16_t> out(tr.s.size());
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(tr.s[i] * gain, -32767.0, 32767.0)));
    return out;
}

bool has(std::string_view name, std::string_view part) { return name.find(part) != std::string_view::npos; }

// 32-bit FNV-1a; the unsigned wrap-around is part of the hash. The cast to uint8_t gives the same
// result whether char is signed or not. Changing this changes the noise and variation of the
// effects.
uint32_t seed_of(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

// Notes of a simple march in C minor: scale degrees over a drum beat.
void music(Track& tr, const int* notes, int count, double beat, double base, bool drums) {
    static const double ratio[8] = {1.0, 9.0 / 8, 6.0 / 5, 4.0 / 3, 3.0 / 2, 8.0 / 5, 9.0 / 5, 2.0};
    for (int i = 0; i < count; ++i) {
        const double t = i * beat;
        if (notes[i] >= 0) {
            // With base 220, note 4 gives 220 * 3 / 2 = 330 Hz, and the next tone doubles it an
            // octave lower at 165 Hz.
            const double f = base * ratio[notes[i] % 8] * (notes[i] >= 8 ? 2 : 1);
            tone(tr, t, beat * 0.95, f, f, 0.35, 3);
            tone(tr, t, beat * 0.95, f / 2, f / 2, 0.2, 0);
        }
        if (drums) drum(tr, t, i % 4 == 0 ? 0.5 : 0.25, static_cast<uint32_t>(i));
    }
}

}  // namespace

bool is_music(std::string_view n) {
    return n == "theme.wav" || n == "intro.wav" || n == "load.wav" || n == "credits.wav" || n == "game_over.wav";
}

std::optional<std::vector<int16_t>> synthesize_sound(std::string_view n) {
    // Only a name without ".wav" at its end, or with nothing before it, is refused. Any other name
    // gets a sound, if only the bugle call at the bottom.
    if (n.size() < 5 || n.substr(n.size() - 4) != ".wav") return std::nullopt;
    const uint32_t seed = seed_of(n);
    // One of seven steps from 0 to 6/7, used below to shift pitch or spacing.
    const double vary = static_cast<double>(seed % 7) / 7.0;  // numbered twins differ a little
    if (n == "theme.wav" || n == "intro.wav" || n == "credits.wav") {
        static const int theme[] = {0, 0, 2, 4, 4, 3, 2, 0, 4, 4, 5, 7, 7, 5, 4, -1,
                                    4, 5, 4, 2, 3, 2, 0, -1, 0, 2, 3, 4, 2, 1, 0, -1};
        // Intro and credits play the first half of the tune. The extra half second leaves a short
        // silence: 32 notes make 16 + 0.5 seconds.
        const int count = n == "theme.wav" ? 32 : 16;
        Track tr(count * 0.5 + 0.5);
        music(tr, theme, count, 0.5, n == "credits.wav" ? 196.0 : 220.0, true);
        return render(tr);
    }
    if (n == "load.wav" || n == "game_over.wav") {
        static const int lament[] = {7, 5, 4, 2, 4, 2, 0, -1};
        Track tr(4.5);
        music(tr, lament, 8, 0.55, n == "load.wav" ? 247.0 : 165.0, n == "load.wav");
        return render(tr);
    }
    if (has(n, "click") || n == "menu_selection.wav" || n == "chat.wav" || n == "notify.wav" || n == "timer.wav") {
        Track tr(n == "notify.wav" || n == "chat.wav" ? 0.3 : 0.06);
        tone(tr, 0, tr.s.size() / double(wav_rate), n == "hover_click.wav" ? 1800 : 1200, 900, 0.5, 1);
        if (n == "notify.wav" || n == "chat.wav") tone(tr, 0.12, 0.15, 1500, 1500, 0.4, 0);
        return render(tr);
    }
    // Must stay ahead of the general "attack" test below, which would otherwise turn heavy weapons
    // such as "naval_attack" into rifle fire.
    if (has(n, "battle") || has(n, "explosion") || has(n, "artillery_attack") || has(n, "rail_gun_attack") ||
        has(n, "bomber_attack") || has(n, "fortification_destroyed") || has(n, "landing_casualty") ||
        has(n, "depth_charge") || has(n, "torpedo") || has(n, "naval_attack") || has(n, "carrier_attack")) {
        Track tr(1.2);
        const int shots = 2 + static_cast<int>(seed % 4);
        for (int i = 0; i < shots; ++i) {
            // Two to five shots, each a little deeper than the one before. The fifth starts at
            // 1.06 seconds at the latest, inside the 1.2-second track, which cuts its tail.
            const double t = i * (0.18 + vary * 0.1);
            burst(tr, t, 0.5, 0.9, has(n, "torpedo") || has(n, "depth") ? 0.08 : 0.25, seed + i, 7);
            tone(tr, t, 0.3, 90 - i * 5, 40, 0.6, 0);
        }
        return render(tr);
    }
    if (has(n, "attack") || has(n, "jet_") || has(n, "interceptors") || has(n, "escorts")) {
        Track tr(0.9);
        for (int i = 0; i < 8; ++i) burst(tr, i * 0.09, 0.06, 0.7, 0.6, seed + i, 40);  // rifle and machine-gun fire
        if (has(n, "air") || has(n, "jet") || has(n, "interceptors") || has(n, "escorts") || has(n, "airship"))
            tone(tr, 0, 0.9, 160 + vary * 40, 110, 0.4, 2);
        return render(tr);
    }
    if (has(n, "movement") || n == "amphibious_transport.wav" || has(n, "paratroops") || n == "barracks.wav") {
        Track tr(1.0);
        // Tested from air to sea to vehicles; a name that fits none of them, such as
        // "barracks.wav", falls through to marching feet.
        if (has(n, "air") || has(n, "bomber") || has(n, "airship") || has(n, "jet") || has(n, "paratroops"))
            tone(tr, 0, 1.0, 110 + vary * 30, 130, 0.6, 2);  // propeller drone
        else if (has(n, "naval") || has(n, "sub") || has(n, "transport"))
            burst(tr, 0, 1.0, 0.6, 0.05, seed, 1), tone(tr, 0.1, 0.6, 98, 98, 0.4, 3);  // sea and a horn
        else if (has(n, "tank") || has(n, "motorized") || has(n, "artillery") || has(n, "rail_gun") || has(n, "operational"))
            tone(tr, 0, 1.0, 55 + vary * 10, 65, 0.6, 1), burst(tr, 0, 1.0, 0.2, 0.1, seed, 0.5);  // engine
        else
            for (int i = 0; i < 4; ++i) drum(tr, i * 0.22, 0.7, seed + i);  // marching drum
        return render(tr);
    }
    if (has(n, "capital") || has(n, "city") || has(n, "village") || n == "port.wav" || n == "mine.wav" ||
        n == "oil.wav" || n == "mpp_collection.wav" || n == "liberation.wav" || n == "report.wav") {
        Track tr(0.8);
        // A major chord built note by note: a base of 440 Hz is followed by 550 and 660. The seed
        // picks one of five bases from 440 to 660.
        const double base = 440 + (seed % 5) * 55;
        tone(tr, 0, 0.4, base, base, 0.4, 0);
        tone(tr, 0.15, 0.5, base * 1.25, base * 1.25, 0.35, 0);
        tone(tr, 0.3, 0.5, base * 1.5, base * 1.5, 0.3, 0);
        return render(tr);
    }
    if (n == "rain.wav" || n == "sandstorm.wav" || n == "winter.wav" || has(n, "storm")) {
        Track tr(1.4);
        burst(tr, 0, 1.4, 0.7, n == "rain.wav" ? 0.7 : (n == "winter.wav" ? 0.04 : 0.15), seed, 0.3);
        // "sandstorm.wav" also contains "storm", so it is excluded by name to keep the thunder out
        // of it.
        if (has(n, "storm") && n != "sandstorm.wav") tone(tr, 0.3, 0.8, 50, 35, 0.7, 0);
        return render(tr);
    }
    // Turn events: a bugle call.
    Track tr(1.2);
    // The base rises by less than 9 percent, from 392 to at most about 426 Hz.
    const double base = 392 * (1 + vary * 0.1);
    tone(tr, 0, 0.2, base, base, 0.5, 3);
    tone(tr, 0.22, 0.2, base * 1.25, base * 1.25, 0.5, 3);
    tone(tr, 0.44, 0.6, base * 1.5, base * 1.5, 0.5, 3);
    if (n == "war1.wav" || n == "war2.wav" || n == "coup.wav" || n == "surface_raiders.wav")
        for (int i = 0; i < 3; ++i) drum(tr, 0.6 + i * 0.18, 0.6, seed + i);
    return render(tr);
}

}  // namespace qz7::assetgen
