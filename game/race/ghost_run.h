#pragma once
// A recorded run of a level, as the ghost car replays it: the pictures of the car that drove it and, at
// a fixed rate, the world pose of its body picture and of both wheels. It is kept in the data folder as
// a small binary file, little-endian:
//
//   header   "HRGH", version (u16), samples per second (u16), sample count (u32), race time in
//            milliseconds (u32), CRC-32 of the whole file but these four bytes (u32)
//   pictures three names (u8 length, then that many letters, digits or '_'): body, rear and front wheel
//   samples  sample count times nine f32: x, y and angle in degrees of the body, the rear and the front
//            wheel
//
// Reading trusts nothing: every count is bounded by the bytes that are there, and a file that is short,
// long, of another version, of a wrong checksum or with a pose that is no number is refused whole.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hillrace {

struct GhostPose {
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;  // degrees
};

struct GhostSample {
    GhostPose body;
    GhostPose rearWheel;
    GhostPose frontWheel;
};

struct GhostRun {
    static constexpr uint16_t kVersion = 1;
    // Beyond these a file is refused: an hour at the highest rate, and the longest picture name.
    static constexpr uint32_t kMaxSamples = 60u * 60u * 60u;
    static constexpr size_t kMaxNameLength = 64;
    static constexpr uint16_t kMaxSamplesPerSecond = 240;

    int samplesPerSecond = 30;
    int raceMilliseconds = 0;
    std::string bodyPicture;
    std::string rearWheelPicture;
    std::string frontWheelPicture;
    std::vector<GhostSample> samples;

    // The largest file a run can make; a bigger one is not read at all.
    static size_t maxFileSize();
};

// Whether a name can be a picture of a ghost file: 1 to kMaxNameLength letters, digits or '_'.
bool isGhostPictureName(std::string_view name);

// The file's bytes. The run must hold pictures with such names and at most kMaxSamples samples.
std::string encodeGhostRun(const GhostRun& run);

// The run in `bytes`, or nothing with `problem` saying what is wrong with them.
std::optional<GhostRun> decodeGhostRun(std::string_view bytes, std::string& problem);

}  // namespace hillrace
