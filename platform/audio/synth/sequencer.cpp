/*
 * Turns short texts into notes timed in beats and renders them into one loop of fixed length.
 * phrase(), steps() and repeat() build note lists, add() stores a list as a part with its voice,
 * gain and echo, and render() plays the parts one after another into a shared output. A part is
 * first mixed into a buffer of its own, so that its echo touches no other part. Malformed text
 * throws std::invalid_argument while the notes are being built, before any sound is rendered.
 */
#include "platform/audio/synth/sequencer.h"

#include <charconv>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>

#include "platform/audio/synth/one_pole_filter.h"

namespace hr::synth {

namespace {

std::invalid_argument badToken(std::string_view what, std::string_view token) {
    return std::invalid_argument(std::string(what) + " '" + std::string(token) + "'");
}

double readBeats(std::string_view text, std::string_view token) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text, so "1x" fails. Writing !(value > 0.0) rather than value
    // <= 0.0 also turns away NaN, which from_chars can read.
    if (error != std::errc() || end != text.data() + text.size() || !(value > 0.0)) {
        throw badToken("phrase: bad length in", token);
    }
    return value;
}

}  // namespace

Sequencer::Sequencer(double beatsPerMinute, double lengthBeats, int sampleRate)
    : beatsPerMinute_(beatsPerMinute), lengthBeats_(lengthBeats), sampleRate_(sampleRate) {}

size_t Sequencer::length() const {
    // Rounded to whole samples: 8 beats of 0.5 s at 44100 Hz make 352800 / 2 = 176400.
    return static_cast<size_t>(std::lround(lengthBeats_ * secondsPerBeat() * sampleRate_));
}

void Sequencer::add(Voice voice, std::vector<Note> notes, float gain, Echo echo) {
    parts_.push_back(Part{Instrument(voice), std::move(notes), gain, echo});
}

void Sequencer::renderPart(const Part& part, uint64_t seed, Signal& out) const {
    const double beatSeconds = secondsPerBeat();
    Signal dry(sampleRate_, out.size());
    // A tune plays the same notes over and over: each distinct one is rendered once. Drum hits take
    // turns among a few noise seeds so that repeated hits do not sound stamped out.
    constexpr size_t kDrumVariants = 4;
    std::map<std::tuple<int, size_t, float, uint64_t>, Signal> rendered;
    for (size_t n = 0; n < part.notes.size(); ++n) {
        const Note& note = part.notes[n];
        const double held = note.length * beatSeconds;
        // The variant follows the place in the list, not the beat: hits 0 and 4 share a noise
        // seed, hits 0 and 1 do not. Pitched voices stay at 0 so that equal notes are found again.
        const uint64_t variant = part.instrument.isDrum() ? n % kDrumVariants : 0;
        // Whatever changes the sound within a part has to be in this key, or a note would get
        // another one's samples. Gain is left out because it is applied while mixing.
        const auto key = std::make_tuple(note.key, dry.indexAt(held), note.velocity, variant);
        auto found = rendered.find(key);
        if (found == rendered.end()) {
            found = rendered
                        .emplace(key, part.instrument.play(note.key, held, note.velocity, sampleRate_,
                                                           seed + variant))
                        .first;
        }
        // Wrapping carries a tail that outlasts the loop back to its start, where it is heard on
        // the next pass.
        dry.mixWrapped(found->second, dry.indexAt(note.beat * beatSeconds), part.gain);
    }
    if (part.echo.level > 0.0f) {
        // The delay needs at least one sample, since the loop below reads delay[position] before
        // it checks the size.
        std::vector<float> delay(std::max<size_t>(1, dry.indexAt(part.echo.beats * beatSeconds)), 0.0f);
        size_t position = 0;
        // Each repeat comes back a little duller, like a real tape echo.
        OnePoleFilter dull(OnePoleFilter::Mode::LowPass, 3500.0, sampleRate_);
        const Echo echo = part.echo;
        dry.processLooped([&](float input) {
            const float delayed = delay[position];
            // The old value is read before this overwrites it, which makes the delay one full
            // buffer long. With level 0.3 and feedback 0.5 an input of 1 comes back as 0.3, 0.15,
            // 0.075, before the dulling. Feedback has to stay below 1 for the repeats to die away.
            delay[position] = dull.process(input + echo.feedback * delayed);
            if (++position == delay.size()) position = 0;
            return input + echo.level * delayed;
        });
    }
    out.mix(dry, 0);
}

Signal Sequencer::render() const {
    Signal out(sampleRate_, length());
    uint64_t seed = 0x5EED;
    for (const Part& part : parts_) {
        renderPart(part, seed, out);
        // The wide stride keeps the drum seeds of different parts apart. Seeds depend on the order
        // of add(), so putting a part in front changes the drum noise of those after it.
        seed += 0x10000;
    }
    return out;
}

int Sequencer::key(std::string_view name) {
    // A and B hold the highest values because an octave starts at C.
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw badToken("bad note name", name);
    int semitone = kSemitones[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#') {
        ++semitone;
        ++at;
    } else if (name[at] == 'b') {
        --semitone;
        ++at;
    }
    int octave = 0;
    const auto [end, error] = std::from_chars(name.data() + at, name.data() + name.size(), octave);
    if (at == name.size() || error != std::errc() || end != name.data() + name.size() || octave < 0 ||
        octave > 9) {
        throw badToken("bad note name", name);
    }
    // C4 gives 12 * 5 + 0 = 60 and A4 gives 69. Accidentals may cross the octave: Cb4 is 59, the
    // same key as B3.
    return 12 * (octave + 1) + semitone;
}

// Tokens are pitches, a slash and a length in beats. "C4+E4/2 ./1 G4/1" from beat 0 puts C4 and E4
// together at 0, rests at 2 and plays G4 at 3.
std::vector<Note> Sequencer::phrase(std::string_view text, double startBeat, float velocity) {
    std::vector<Note> notes;
    double beat = startBeat;
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ' || text[at] == '\n' || text[at] == '|') {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < text.size() && text[end] != ' ' && text[end] != '\n' && text[end] != '|')
            ++end;
        const std::string_view token = text.substr(at, end - at);
        at = end;
        const size_t slash = token.find('/');
        if (slash == std::string_view::npos) throw badToken("phrase: no length in", token);
        const double length = readBeats(token.substr(slash + 1), token);
        std::string_view pitches = token.substr(0, slash);
        if (pitches != ".") {
            while (true) {
                const size_t plus = pitches.find('+');
                // Without a further '+', substr() takes all that is left. An empty name, as in
                // "C4+/1", is rejected by key().
                notes.push_back(Note{beat, length, key(pitches.substr(0, plus)), velocity});
                if (plus == std::string_view::npos) break;
                pitches.remove_prefix(plus + 1);
            }
        }
        beat += length;
    }
    return notes;
}

std::vector<Note> Sequencer::steps(std::string_view pattern, double stepBeats, double startBeat, int key) {
    std::vector<Note> notes;
    double beat = startBeat;
    for (char step : pattern) {
        switch (step) {
            case ' ':
            case '|':
                // This continues the for loop and so skips the advance at its end: spacing and bar
                // lines take no time.
                continue;
            case 'x':
                notes.push_back(Note{beat, stepBeats, key, 0.8f});
                break;
            case 'X':
                notes.push_back(Note{beat, stepBeats, key, 1.0f});
                break;
            case 'o':
                notes.push_back(Note{beat, stepBeats, key, 0.5f});
                break;
            case '-':
                if (notes.empty()) throw std::invalid_argument("steps: '-' before any hit");
                // Lengthens the last hit instead of adding one: "x--." with steps of 0.25 gives
                // one note of 0.75 beats, and the next step falls on beat 1.
                notes.back().length += stepBeats;
                break;
            case '.':
                break;
            default:
                throw std::invalid_argument(std::string("steps: unknown step '") + step + "'");
        }
        beat += stepBeats;
    }
    return notes;
}

std::vector<Note> Sequencer::repeat(const std::vector<Note>& notes, int count, double everyBeats) {
    std::vector<Note> out;
    // A negative count must become 0 before the cast, or it would turn into a huge size. The
    // result is then an empty list.
    out.reserve(notes.size() * static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        for (Note note : notes) {
            // The offset is taken from the original beat: with everyBeats 4, a note at 1.5 recurs
            // at 5.5 and 9.5.
            note.beat += i * everyBeats;
            out.push_back(note);
        }
    }
    return out;
}

}  // namespace hr::synth
