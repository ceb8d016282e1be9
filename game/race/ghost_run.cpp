/*
 * Turns a GhostRun into the bytes of a ghost file and back. encodeGhostRun builds the names and
 * samples first, puts the header before them and fills in the checksum last, when the other bytes
 * are final. decodeGhostRun reads the fields in the same order and stops at the first check that
 * fails, so a change of layout must be made on both sides and in the size constants. Whole numbers
 * are split and joined by shifts, which keeps the files the same on machines of either byte order.
 */
#include "game/race/ghost_run.h"

#include <array>
#include <bit>
#include <cmath>

namespace hillrace {

namespace {

constexpr std::string_view kMagic = "HRGH";
// The terms are the magic, version, rate, count and race time, so the checksum lies at byte 16 and
// the header takes 20.
constexpr size_t kChecksumAt = 4 + 2 + 2 + 4 + 4;
constexpr size_t kHeaderSize = kChecksumAt + 4;
// Three poses of x, y and angle, so a sample takes 36 bytes.
constexpr size_t kFloatsPerSample = 9;
constexpr size_t kSampleSize = kFloatsPerSample * 4;
// No pose of a race lies this far out; a value beyond it is damage, not a place.
constexpr float kFarthest = 1.0e6f;

constexpr std::array<uint32_t, 256> makeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

// CRC-32 as zip and PNG compute it, carried on from `crc` (0 to begin).
uint32_t crc32(std::string_view bytes, uint32_t crc = 0) {
    static constexpr std::array<uint32_t, 256> kTable = makeCrcTable();
    // This inversion undoes the one at the return, so the result of one call can be passed to the
    // next, and two pieces give the same checksum as their joined bytes.
    uint32_t c = crc ^ 0xFFFFFFFFu;
    for (char byte : bytes)
        c = kTable[(c ^ static_cast<uint8_t>(byte)) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// The checksum covers the whole file but its own four bytes.
uint32_t checksumOf(std::string_view file) {
    // The inner call covers bytes 0 to 15 and the outer one carries on from byte 20. The file must
    // be at least a header long, or substr throws.
    return crc32(file.substr(kHeaderSize), crc32(file.substr(0, kChecksumAt)));
}

void putU16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void putU32(std::string& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void putPose(std::string& out, const GhostPose& pose) {
    // The bits of each float are stored as they are, so a pose comes back exactly.
    for (float v : {pose.x, pose.y, pose.angle})
        putU32(out, std::bit_cast<uint32_t>(v));
}

// Reads forward through bytes whose length has been checked by the caller.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    size_t left() const { return bytes_.size() - at_; }
    // There is no bounds check here: decodeGhostRun compares the size with the header before the
    // first read, readName asks left(), and the sample bytes are counted before readPose runs.
    uint8_t u8() { return static_cast<uint8_t>(bytes_[at_++]); }
    uint16_t u16() {
        // The low byte is read in a statement of its own, which fixes the order of the two reads:
        // 0x34 then 0x12 gives 0x1234.
        uint16_t low = u8();
        return static_cast<uint16_t>(low | (u8() << 8));
    }
    uint32_t u32() {
        uint32_t v = 0;
        for (int shift = 0; shift < 32; shift += 8)
            v |= static_cast<uint32_t>(u8()) << shift;
        return v;
    }
    float f32() { return std::bit_cast<float>(u32()); }
    std::string_view take(size_t n) {
        std::string_view part = bytes_.substr(at_, n);
        at_ += n;
        return part;
    }

  private:
    std::string_view bytes_;
    size_t at_ = 0;
};

bool readName(Reader& in, std::string& name) {
    if (in.left() < 1) return false;
    size_t length = in.u8();
    // The length byte can say up to 255, so it is held against the bytes left before they are
    // taken; isGhostPictureName then refuses more than 64.
    if (length > in.left()) return false;
    name = std::string(in.take(length));
    return isGhostPictureName(name);
}

bool readPose(Reader& in, GhostPose& pose) {
    pose.x = in.f32();
    pose.y = in.f32();
    pose.angle = in.f32();
    for (float v : {pose.x, pose.y, pose.angle}) {
        // NaN needs its own test, since a comparison with it is false and the range test alone
        // would let it pass.
        if (!std::isfinite(v) || std::fabs(v) > kFarthest) return false;
    }
    return true;
}

}  // namespace

size_t GhostRun::maxFileSize() {
    // 20 bytes of header, three names of 1 + 64 bytes and 216000 samples of 36 bytes make 7776215.
    return kHeaderSize + 3 * (1 + kMaxNameLength) + static_cast<size_t>(kMaxSamples) * kSampleSize;
}

bool isGhostPictureName(std::string_view name) {
    if (name.empty() || name.size() > GhostRun::kMaxNameLength) return false;
    for (char c : name) {
        // Plain ranges keep the answer independent of the locale, which isalnum would not.
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    }
    return true;
}

std::string encodeGhostRun(const GhostRun& run) {
    std::string body;
    body.reserve(3 * (1 + GhostRun::kMaxNameLength) + run.samples.size() * kSampleSize);
    for (const std::string* name : {&run.bodyPicture, &run.rearWheelPicture, &run.frontWheelPicture}) {
        // The length goes into one byte and is not checked, so the names must have passed
        // isGhostPictureName, as they do in GhostCar::recordPose.
        body.push_back(static_cast<char>(name->size()));
        body.append(*name);
    }
    for (const GhostSample& sample : run.samples) {
        putPose(body, sample.body);
        putPose(body, sample.rearWheel);
        putPose(body, sample.frontWheel);
    }
    std::string out(kMagic);
    putU16(out, GhostRun::kVersion);
    putU16(out, static_cast<uint16_t>(run.samplesPerSecond));
    putU32(out, static_cast<uint32_t>(run.samples.size()));
    putU32(out, static_cast<uint32_t>(run.raceMilliseconds));
    // Keeps the place of the checksum. These four bytes are left out of the sum, so their value at
    // this point does not matter.
    putU32(out, 0);
    out += body;
    const uint32_t checksum = checksumOf(out);
    for (size_t i = 0; i < 4; ++i)
        out[kChecksumAt + i] = static_cast<char>((checksum >> (8 * i)) & 0xFF);
    return out;
}

std::optional<GhostRun> decodeGhostRun(std::string_view bytes, std::string& problem) {
    if (bytes.size() < kHeaderSize) {
        problem = "it is shorter than its header (" + std::to_string(bytes.size()) + " bytes)";
        return std::nullopt;
    }
    Reader in(bytes);
    if (in.take(kMagic.size()) != kMagic) {
        problem = "it is not a ghost file";
        return std::nullopt;
    }
    uint16_t version = in.u16();
    if (version != GhostRun::kVersion) {
        problem = "its version " + std::to_string(version) + " is not " + std::to_string(GhostRun::kVersion);
        return std::nullopt;
    }
    GhostRun run;
    uint16_t rate = in.u16();
    uint32_t count = in.u32();
    uint32_t milliseconds = in.u32();
    uint32_t checksum = in.u32();
    if (rate == 0 || rate > GhostRun::kMaxSamplesPerSecond) {
        problem = "its rate of " + std::to_string(rate) + " samples a second is out of range";
        return std::nullopt;
    }
    if (count == 0 || count > GhostRun::kMaxSamples) {
        problem = "its count of " + std::to_string(count) + " samples is out of range";
        return std::nullopt;
    }
    // The upper bound keeps the later cast to int in range.
    if (milliseconds == 0 || milliseconds > static_cast<uint32_t>(INT32_MAX)) {
        problem = "its race time of " + std::to_string(milliseconds) + " ms is out of range";
        return std::nullopt;
    }
    if (!readName(in, run.bodyPicture) || !readName(in, run.rearWheelPicture) ||
        !readName(in, run.frontWheelPicture)) {
        problem = "its picture names are damaged";
        return std::nullopt;
    }
    // The count is checked against the bytes there before anything is made for it.
    if (in.left() != static_cast<size_t>(count) * kSampleSize) {
        problem = "it holds " + std::to_string(in.left()) + " bytes of samples where " +
                  std::to_string(count) + " samples take " +
                  std::to_string(static_cast<size_t>(count) * kSampleSize);
        return std::nullopt;
    }
    // Finds damage that leaves the counts and names valid, such as a changed byte in a sample.
    if (checksumOf(bytes) != checksum) {
        problem = "its checksum does not match";
        return std::nullopt;
    }
    run.samplesPerSecond = rate;
    run.raceMilliseconds = static_cast<int>(milliseconds);
    run.samples.resize(count);
    for (GhostSample& sample : run.samples) {
        if (!readPose(in, sample.body) || !readPose(in, sample.rearWheel) ||
            !readPose(in, sample.frontWheel)) {
            problem = "a pose in it is not a place on a road";
            return std::nullopt;
        }
    }
    return run;
}

}  // namespace hillrace
