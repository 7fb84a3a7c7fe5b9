/*
 * Synthesises the game's sounds from sines and noise, writes them as WAV files and reads back
 * basic facts about such files. The sound functions start from a silent buffer of floats, mix
 * tones and drums into it or fill it sample by sample, and finish with Normalise, which sets the
 * loudness. SynthesiseSounds pairs the buffers with their names. WriteWav turns a buffer into
 * 16-bit mono PCM, and ReadWavInfo walks the chunks of a file to report its format, duration and
 * peak.
 */
#include "SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>

namespace content {

namespace {

constexpr double TAU = 2 * std::numbers::pi;

// A fixed-seed generator, so the sounds come out the same on every build.
struct Noise {
    std::uint32_t state = 0x12345678u;
    double Next() {
        // The unsigned multiplication wraps at 32 bits by definition, so the sequence is the same
        // on every platform.
        state = state * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, and dividing by 2^23 and subtracting 1 maps them to
        // -1 up to just below 1.
        return (state >> 8) / 8388608.0 - 1.0;
    }
};

// Note 69 is 440 Hz and 12 notes double the frequency, so 81 gives 880 Hz.
double Midi(double note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12);
}

// Adds a tone to the buffer at `start` seconds, wrapping past the end when `wrap` is set so
// loops join without a click.
void AddTone(std::vector<float>& out, double start, double frequency, double length, double volume,
             double decay, const std::vector<double>& harmonics, bool wrap) {
    const std::size_t first = static_cast<std::size_t>(start * SAMPLE_RATE);
    const std::size_t count = static_cast<std::size_t>(length * SAMPLE_RATE);
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t at = first + i;
        if (at >= out.size()) {
            if (!wrap) break;
            at %= out.size();
        }
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        // Ramps of 4 ms at the start and 10 ms at the end bring the tone to zero at both ends; a
        // sine cut off mid-swing would click.
        const double attack = std::min(1.0, t / 0.004);
        const double release = std::min(1.0, (length - t) / 0.01);
        double v = 0;
        // Entry h is the strength of the multiple h + 1 of the frequency, so {1.0, 0.0, 0.4}
        // sounds the fundamental and its third multiple.
        for (std::size_t h = 0; h < harmonics.size(); ++h)
            v += harmonics[h] * std::sin(TAU * frequency * (h + 1) * t);
        out[at] += static_cast<float>(volume * attack * release * std::exp(-decay * t) * v);
    }
}

// Mixes in a sine blended with noise: noiseShare 0 is pure tone, 1 pure noise. The generator is
// passed by reference, so successive hits continue its sequence and differ from one another.
void AddDrum(std::vector<float>& out, double start, double pitch, double length, double volume,
             double noiseShare, Noise& noise, bool wrap) {
    const std::size_t first = static_cast<std::size_t>(start * SAMPLE_RATE);
    const std::size_t count = static_cast<std::size_t>(length * SAMPLE_RATE);
    double phase = 0, smooth = 0;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t at = first + i;
        if (at >= out.size()) {
            if (!wrap) break;
            at %= out.size();
        }
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        // The pitch starts at 2.5 times its value and falls quickly towards it. Adding up the
        // phase step by step keeps the wave continuous while the frequency changes.
        phase += TAU * pitch * (1 + 1.5 * std::exp(-t * 40)) / SAMPLE_RATE;
        // Moving halfway to each new random value softens the harshest highs of the noise.
        smooth += (noise.Next() - smooth) * 0.5;
        // The decay is scaled by the length, so a hit of any length has dropped to about 0.25 %
        // (e^-6) at its end, where the 5 ms ramp takes it to zero.
        const double env = std::exp(-t * 6 / length) * std::min(1.0, (length - t) / 0.005);
        out[at] += static_cast<float>(volume * env *
                                      ((1 - noiseShare) * std::sin(phase) + noiseShare * smooth));
    }
}

// Scales to a common loudness (RMS) and keeps peaks under full scale with a soft limiter.
void Normalise(std::vector<float>& samples, double targetRms) {
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    const double rms = std::sqrt(sum / std::max<std::size_t>(1, samples.size()));
    // Silence has no loudness to scale and would divide by zero.
    if (rms <= 0) return;
    const double gain = targetRms / rms;
    // For small values tanh is nearly the identity, so quiet passages are just scaled, while loud
    // peaks bend towards 0.95 and cannot pass it.
    for (float& s : samples) s = static_cast<float>(0.95 * std::tanh(s * gain / 0.95));
}

std::vector<float> Music() {
    // A bright island groove: I-vi-IV-V in C at 124 beats a minute, marimba lead over a
    // bouncing bass, hand drums and a shaker; 16 bars that loop seamlessly.
    const double beat = 60.0 / 124;
    const int bars = 16;
    // 64 beats at 124 a minute make a buffer of about 31 seconds. Notes that ring past its end are
    // wrapped to the start, which is what closes the loop.
    std::vector<float> out(static_cast<std::size_t>(bars * 4 * beat * SAMPLE_RATE), 0);
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const int bassRoot[4] = {36, 33, 41, 43};
    const std::vector<double> marimba = {1.0, 0.0, 0.0, 0.35, 0.0, 0.0, 0.0, 0.0, 0.0, 0.12};
    const std::vector<double> pad = {1.0, 0.3, 0.12};
    const std::vector<double> bass = {1.0, 0.45, 0.15};
    // Scale steps above the chord root, one per eighth; -1 rests.
    const int phrases[4][8] = {{0, -1, 2, 4, -1, 2, 1, 0},
                               {4, -1, 4, 2, 1, -1, 2, -1},
                               {2, 1, 0, -1, 2, 4, -1, 5},
                               {4, -1, 2, 1, 0, -1, -1, 1}};
    const int pentatonic[] = {0, 2, 4, 7, 9, 12, 14, 16};
    Noise noise;
    for (int bar = 0; bar < bars; ++bar) {
        const int c = bar % 4;
        const double t0 = bar * 4 * beat;
        for (int n = 0; n < 3; ++n)
            for (int hit : {0, 2})
                AddTone(out, t0 + (hit + 0.5) * beat, Midi(chords[c][n]), beat * 0.9, 0.05, 3, pad,
                        true);
        // Semitones above the root: root, fifth, octave, fifth. Over the first chord that is 36,
        // 43, 48, 43.
        const int bassPattern[4] = {0, 7, 12, 7};
        for (int b = 0; b < 4; ++b)
            AddTone(out, t0 + b * beat, Midi(bassRoot[c] + bassPattern[b]), beat * 0.8, 0.22, 4,
                    bass, true);
        // Varies the order of the phrases between groups of four bars: 0 3 2 1, then 1 0 3 2, then
        // 2 1 0 3, and 1 2 3 0 in the last group.
        const int phrase = (bar / 4 == 3) ? (bar + 1) % 4 : (bar * 3 + bar / 4) % 4;
        for (int e = 0; e < 8; ++e) {
            const int step = phrases[phrase][e];
            // Bars 7 and 15 drop their last three eighths, a breath at the end of each half.
            if (step < 0 || (bar % 8 == 7 && e > 4)) continue;
            // The melody sits an octave above the chord root and moves with it. In bar 0 step 2
            // gives 72 + 0 + 4 = 76; in bar 2, with root 53, it gives 72 - 7 + 4 = 69.
            const int note = 72 + (chords[c][0] - 60) + pentatonic[step];
            AddTone(out, t0 + e * beat / 2, Midi(note), beat * 0.7, 0.16, 7, marimba, true);
        }
        for (int b = 0; b < 4; ++b) {
            AddDrum(out, t0 + b * beat, 70, 0.22, b % 2 == 0 ? 0.35 : 0.2, 0.15, noise, true);
            if (b % 2 == 1) AddDrum(out, t0 + (b + 0.5) * beat, 190, 0.12, 0.18, 0.4, noise, true);
        }
        // A noise share of 1.0 cancels the sine, so the pitch of 6000 is not heard. Even
        // sixteenths are louder, which gives the shaker its pulse.
        for (int s = 0; s < 16; ++s)
            AddDrum(out, t0 + s * beat / 4, 6000, 0.05, s % 2 ? 0.05 : 0.08, 1.0, noise, true);
    }
    Normalise(out, 0.16);
    return out;
}

std::vector<float> Effect(double seconds) {
    return std::vector<float>(static_cast<std::size_t>(seconds * SAMPLE_RATE), 0);
}

// The second note ends at 0.89 s, inside the 0.9 s buffer, so nothing is cut off without its
// release.
std::vector<float> CorrectChime() {
    std::vector<float> out = Effect(0.9);
    const std::vector<double> bell = {1.0, 0.0, 0.4, 0.0, 0.0, 0.15};
    AddTone(out, 0.00, Midi(81), 0.5, 0.5, 6, bell, false);   // A5
    AddTone(out, 0.11, Midi(88), 0.78, 0.5, 5, bell, false);  // E6
    Normalise(out, 0.2);
    return out;
}

std::vector<float> WinJingle() {
    std::vector<float> out = Effect(1.8);
    const std::vector<double> bell = {1.0, 0.0, 0.35, 0.0, 0.12};
    const int notes[] = {72, 76, 79, 84};
    // Later notes are shortened by their delay, so all four end together at 1.8 s and build up
    // into a chord.
    for (int i = 0; i < 4; ++i)
        AddTone(out, i * 0.12, Midi(notes[i]), 1.8 - i * 0.12, 0.35, 3, bell, false);
    AddTone(out, 0.48, Midi(88), 1.3, 0.25, 2.5, bell, false);
    Normalise(out, 0.18);
    return out;
}

std::vector<float> Tap() {
    std::vector<float> out = Effect(0.07);
    Noise noise;
    // The drum's own pitch drop makes the click: it starts at 2250 Hz and falls towards 900 within
    // the 70 ms.
    AddDrum(out, 0, 900, 0.07, 0.6, 0.25, noise, false);
    Normalise(out, 0.2);
    return out;
}

std::vector<float> WrongBonk() {
    // A soft wooden bonk for a wrong stroke: a low round tone that sags in pitch and dies
    // fast; no buzz, so a miss never sounds like a scolding.
    std::vector<float> out = Effect(0.26);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        // Note 55 is 196 Hz; the extra 45 % starts the tone near 284 Hz and fades within a
        // fraction of a second.
        phase += TAU * Midi(55) * (1 + 0.45 * std::exp(-t * 35)) / SAMPLE_RATE;  // G3, from above
        const double env =
            std::min(1.0, t / 0.006) * std::exp(-t * 16) * std::min(1.0, (0.26 - t) / 0.02);
        out[i] = static_cast<float>(env * (std::sin(phase) + 0.2 * std::sin(2 * phase)));
    }
    Normalise(out, 0.12);
    return out;
}

std::vector<float> DrawingLoop() {
    // Pencil on paper: band-limited noise with a slow grain, one second, looping seamlessly
    // because its amplitude pattern repeats exactly.
    std::vector<float> out = Effect(1.0);
    Noise noise;
    double low = 0, lower = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const double white = noise.Next();
        // Two smoothing filters in a row: the first removes the highest frequencies, the second
        // follows the slow drift, and their difference keeps the band between.
        low += (white - low) * 0.35;
        lower += (low - lower) * 0.08;
        const double band = low - lower;
        const double grain = 0.75 + 0.25 * std::sin(TAU * 7 * t) * std::sin(TAU * 3 * t);
        out[i] = static_cast<float>(band * grain);
    }
    // Blend the last 50 ms into the first so the noise itself joins up.
    const std::size_t fade = SAMPLE_RATE / 20;
    // At i = 0 the weight is 0, so the first sample becomes the one that followed the last sample
    // kept below. The end therefore runs straight on into the start.
    for (std::size_t i = 0; i < fade; ++i) {
        const double w = static_cast<double>(i) / fade;
        out[i] = static_cast<float>(out[i] * w + out[out.size() - fade + i] * (1 - w));
    }
    // The tail has been mixed into the head and would be heard twice, so it is dropped; 0.95 s
    // remain.
    out.resize(out.size() - fade);
    Normalise(out, 0.08);
    return out;
}

}  // namespace

std::vector<SoundFile> SynthesiseSounds() {
    return {{"jump and run - tropics", Music()}, {"correct_buzzer_sound_effect", CorrectChime()},
            {"win_jingle", WinJingle()},         {"tap", Tap()},
            {"wrong_bonk", WrongBonk()},         {"drawing_loop", DrawingLoop()}};
}

bool WriteWav(const std::filesystem::path& file, const std::vector<float>& samples) {
    std::ofstream out(file, std::ios::binary);
    // Writing byte by byte, lowest first, gives the little-endian order WAV needs on any machine.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](std::uint16_t v) {
        out.put(static_cast<char>(v & 0xff));
        out.put(static_cast<char>(v >> 8));
    };
    const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 36 more header bytes plus the samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(SAMPLE_RATE);
    // Bytes per second, then below it bytes per frame and bits per sample; all three must change
    // together if the sample format does.
    u32(SAMPLE_RATE * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    // Clamping comes first because a value beyond full scale would wrap round to the opposite sign
    // in 16 bits.
    for (float s : samples)
        u16(static_cast<std::uint16_t>(
            static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))));
    return static_cast<bool>(out);
}

std::optional<WavInfo> ReadWavInfo(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives an empty buffer and is reported by the header test below.
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), {});
    auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(data[at] | data[at + 1] << 8 | data[at + 2] << 16 |
                                          static_cast<std::uint32_t>(data[at + 3]) << 24);
    };
    auto u16 = [&](std::size_t at) { return static_cast<int>(data[at] | data[at + 1] << 8); };
    if (data.size() < 12 || std::string(data.begin(), data.begin() + 4) != "RIFF" ||
        std::string(data.begin() + 8, data.begin() + 12) != "WAVE") {
        *error = "not a RIFF WAVE file";
        return std::nullopt;
    }
    WavInfo info;
    bool haveFormat = false;
    // A chunk is a 4-byte id, a 4-byte size and its content; unknown chunks are skipped.
    for (std::size_t at = 12; at + 8 <= data.size();) {
        const std::string id(data.begin() + at, data.begin() + at + 4);
        const std::size_t size = u32(at + 4);
        // A chunk that claims more bytes than the file holds ends the search, so the reads below
        // stay inside the buffer.
        if (at + 8 + size > data.size()) break;
        if (id == "fmt " && size >= 16) {
            if (u16(at + 8) != 1) {
                *error = "not PCM";
                return std::nullopt;
            }
            // Offsets count from the chunk's id, so the format fields begin at 8.
            info.channels = u16(at + 10);
            info.sampleRate = static_cast<int>(u32(at + 12));
            info.bitsPerSample = u16(at + 22);
            haveFormat = true;
        } else if (id == "data" && haveFormat && info.bitsPerSample == 16 && info.channels > 0) {
            const std::size_t count = size / 2;
            // The count covers all channels: 88200 samples in stereo at 44100 Hz last one second.
            info.seconds = static_cast<double>(count) / info.channels / info.sampleRate;
            for (std::size_t i = 0; i < count; ++i) {
                const auto v = static_cast<std::int16_t>(u16(at + 8 + 2 * i));
                // Dividing by 32768 makes the lowest sample, -32768, a peak of exactly 1.
                info.peak = std::max(info.peak, std::abs(v / 32768.0));
            }
            return info;
        }
        // Chunks are padded to an even length that their size leaves out: a size of 5 advances 8 +
        // 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    *error = "no 16-bit PCM data";
    return std::nullopt;
}

}  // namespace content
