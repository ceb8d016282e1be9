// synth_preview OUTPUT_FOLDER: writes every sound of the game as NAME.wav into the folder and
// prints what each one measures: length, peak and RMS level, DC offset, clipping, pitch, brightness,
// the seam of loops, and a strip of its loudness over time.
// synth_preview --lengths FILE: writes the table of every sound's length in samples
// (game/sound/sound_lengths.cpp; `cmake --build --preset debug --target sound_lengths`).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/sound/game_sounds.h"
#include "platform/audio/synth/clip_analysis.h"
#include "platform/audio/synth/sound_catalogue.h"
#include "tools/synth_preview/wav_file.h"

namespace {

double decibels(double level) {
    return level > 0.0 ? 20.0 * std::log10(level) : -120.0;
}

// Loudness in 50 ms steps, one character each, from silence to full scale in 6 dB steps.
std::string loudnessStrip(const hr::synth::ClipAnalysis& analysis) {
    static constexpr char kShades[] = " .:-=+*#%@";
    std::string strip;
    for (double rms : analysis.rmsWindows(0.05)) {
        const int shade = static_cast<int>(std::lround((decibels(rms) + 54.0) / 6.0));
        strip += kShades[std::clamp(shade, 0, 9)];
    }
    return strip;
}

void report(const std::string& name, const hr::synth::Clip& clip) {
    const hr::synth::ClipAnalysis analysis(clip);
    const double length = analysis.seconds();
    // The body of the clip, past its attack, for pitch and brightness.
    const double start = std::min(0.02, length / 4.0);
    const double window = std::min(0.2, length - start);
    std::printf("%-15s %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS  dc %+.5f  clip-run %zu\n", name.c_str(),
                length, decibels(analysis.peak()), decibels(analysis.rms()), analysis.dcOffset(),
                analysis.longestRunAtOrAbove(0.999));
    std::printf("%15s dominant %7.1f Hz  centroid %6.0f Hz  above 5 kHz %4.1f %%  zero crossings %6.0f /s\n",
                "", analysis.dominantFrequency(start, window, 20.0, 10000.0),
                analysis.spectralCentroid(start, window), 100.0 * analysis.energyAbove(5000.0, 0.0, length),
                analysis.zeroCrossingRate(start, window));
    if (clip.loop) {
        const auto seam = analysis.seam();
        std::printf("%15s loop seam: step %.2f  bend %.2f (1 or less is seamless)\n", "", seam.step,
                    seam.bend);
    }
    std::printf("%15s |%s|\n", "", loudnessStrip(analysis).c_str());
}

// The table is C++ so the game needs no file to read and the sound library stays standard-library only.
int writeLengths(const std::filesystem::path& file) {
    hr::synth::SoundCatalogue sounds;
    hillrace::addGameSounds(sounds);
    std::ofstream out(file);
    out << "// How long each of the game's sounds is, in samples at 44100 a second, so a silent run knows "
           "when a\n"
           "// sound ends without rendering it. Written by tools/synth_preview: after changing a sound, run\n"
           "//   cmake --build --preset debug --target sound_lengths\n"
           "// (a test fails while a length here is not what its sound renders).\n"
           "\n"
           "#include \"game/sound/sound_families.h\"\n"
           "\n"
           "namespace hillrace::sound {\n"
           "\n"
           "void addSoundLengths(hr::synth::SoundCatalogue& sounds) {\n";
    for (const std::string& name : sounds.names())
        out << "    sounds.setKnownLength(\"" << name << "\", " << sounds.make(name).samples.size() << ");\n";
    out << "}\n"
           "\n"
           "}  // namespace hillrace::sound\n";
    if (!out) {
        std::fprintf(stderr, "synth_preview: cannot write %s\n", file.string().c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool lengths = argc == 3 && std::string(argv[1]) == "--lengths";
    if (argc != 2 && !lengths) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER | --lengths FILE\n", argv[0]);
        return 2;
    }
    try {
        if (lengths) return writeLengths(argv[2]);
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        hr::synth::SoundCatalogue sounds;
        hillrace::addGameSounds(sounds);
        for (const std::string& name : sounds.names()) {
            const hr::synth::Clip clip = sounds.make(name);
            hr::tools::writeWavFile(folder / (name + ".wav"), clip);
            report(name, clip);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "synth_preview: %s\n", error.what());
        return 1;
    }
    return 0;
}
