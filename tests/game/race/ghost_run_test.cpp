// The ghost file: a run read back is the run written, and a damaged file (short, long, of another
// version, a lying count, a changed byte, a pose that is no number, a name that is no picture) is
// refused whole with what is wrong, before anything is made for what it claims.

#include "game/race/ghost_run.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <limits>

namespace hillrace::testing {
namespace {

using ::testing::HasSubstr;

// Encodes one small valid run and either decodes it straight back or spoils the bytes first and
// expects a refusal with a matching message. The damage table edits fixed places in the encoded
// bytes: the version at 4, the rate at 6 and 7, the sample count from 8, the race time from 12 and
// the first name's length at 20. A change to the header layout therefore has to be carried into
// that table, and a change to this run's names or sample count into the expected file size.
GhostRun twoSampleRun() {
    GhostRun run;
    run.samplesPerSecond = 30;
    run.raceMilliseconds = 4233;
    run.bodyPicture = "car0_body";
    run.rearWheelPicture = "car0_wheel";
    run.frontWheelPicture = "car0_wheel";
    run.samples = {{{0.5f, 1.25f, -3.0f}, {-1.2f, 0.4f, 0.0f}, {1.4f, 0.4f, 0.0f}},
                   {{2.5f, 1.5f, 4.5f}, {1.3f, 0.45f, -170.0f}, {3.9f, 0.5f, 179.5f}}};
    return run;
}

TEST(GhostFile, ReadsBackTheRunItWasWrittenFrom) {
    const GhostRun run = twoSampleRun();
    const std::string bytes = encodeGhostRun(run);
    // Header, three names and nine floats a sample.
    EXPECT_EQ(bytes.size(), 20u + (1 + 9) + (1 + 10) * 2 + 2 * 36);
    std::string problem;
    std::optional<GhostRun> back = decodeGhostRun(bytes, problem);
    // Stops the test here when decoding fails, because the lines below dereference the optional.
    ASSERT_TRUE(back) << problem;
    EXPECT_EQ(back->samplesPerSecond, 30);
    EXPECT_EQ(back->raceMilliseconds, 4233);
    EXPECT_EQ(back->bodyPicture, "car0_body");
    // The third stored name comes out right only if the reader stepped over the two
    // length-prefixed names before it correctly.
    EXPECT_EQ(back->frontWheelPicture, "car0_wheel");
    ASSERT_EQ(back->samples.size(), 2u);
    // Exact comparison is fine, since these values have exact float forms. Reading from the second
    // sample also covers the 36-byte step from one sample to the next.
    EXPECT_EQ(back->samples[1].body.x, 2.5f);
    EXPECT_EQ(back->samples[1].rearWheel.angle, -170.0f);
    EXPECT_EQ(back->samples[1].frontWheel.y, 0.5f);
}

// One way to spoil a file. The name becomes part of the test's name, so it may hold only letters
// and digits; apply edits the encoded bytes in place or replaces them whole; problem need only
// occur somewhere in the reported message.
struct Damage {
    const char* name;
    std::function<void(std::string&)> apply;
    const char* problem;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Damage;
// without it a failing case would be printed as raw bytes.
void PrintTo(const Damage& d, std::ostream* out) {
    *out << d.name;
}

// Writes the low byte first: 200000 is 0x00030D40 and is stored as 40 0D 03 00. The caller must
// leave four bytes from `at`, as the indexing is unchecked.
void setU32(std::string& bytes, size_t at, uint32_t v) {
    for (size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

class DamagedGhostFile : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedGhostFile, IsRefusedWithWhatIsWrong) {
    std::string bytes = encodeGhostRun(twoSampleRun());
    GetParam().apply(bytes);
    std::string problem;
    EXPECT_FALSE(decodeGhostRun(bytes, problem));
    EXPECT_THAT(problem, HasSubstr(GetParam().problem));
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedGhostFile,
    ::testing::Values(
        Damage{"Empty", [](std::string& b) { b.clear(); }, "shorter than its header"},
        Damage{"CutInTheHeader", [](std::string& b) { b.resize(19); }, "shorter than its header"},
        Damage{"CutInTheLastSample", [](std::string& b) { b.resize(b.size() - 5); }, "bytes of samples"},
        Damage{"OneByteTooMany", [](std::string& b) { b.push_back('\0'); }, "bytes of samples"},
        Damage{"NotAGhost", [](std::string& b) { b[0] = 'P'; }, "not a ghost file"},
        Damage{"AnotherVersion", [](std::string& b) { b[4] = 2; }, "version 2"},
        Damage{"NoRate", [](std::string& b) { b[6] = b[7] = 0; }, "rate of 0"},
        // A count that would ask for gigabytes is measured against the bytes that are there.
        Damage{"ACountTheFileCannotHold", [](std::string& b) { setU32(b, 8, 200000); },
               "200000 samples take"},
        Damage{"ACountBeyondAnHour", [](std::string& b) { setU32(b, 8, 0xFFFFFFFFu); }, "out of range"},
        Damage{"NoSamples", [](std::string& b) { setU32(b, 8, 0); }, "count of 0"},
        Damage{"ANameLongerThanTheFile", [](std::string& b) { b[20] = static_cast<char>(250); }, "names"},
        Damage{"AChangedPose", [](std::string& b) { b[b.size() - 3] ^= 0x40; }, "checksum"},
        Damage{"AChangedRaceTime", [](std::string& b) { b[12] ^= 0x01; }, "checksum"},
        Damage{"ANameThatIsNoPicture",
               [](std::string& b) {
                   // The run is encoded afresh instead of patched, so the checksum fits the bad
                   // name and the name check itself has to refuse it.
                   GhostRun run = twoSampleRun();
                   run.bodyPicture = "../car";
                   b = encodeGhostRun(run);
               },
               "names"},
        Damage{"APoseThatIsNoNumber",
               [](std::string& b) {
                   GhostRun run = twoSampleRun();
                   run.samples[1].rearWheel.y = std::numeric_limits<float>::quiet_NaN();
                   b = encodeGhostRun(run);
               },
               "not a place"},
        Damage{"APoseFarOffTheRoad",
               [](std::string& b) {
                   GhostRun run = twoSampleRun();
                   // A finite float, so a test for NaN alone would let it through; the range of
                   // the position has to be checked too.
                   run.samples[0].body.x = 3.0e7f;
                   b = encodeGhostRun(run);
               },
               "not a place"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hillrace::testing
