// Enumerations as text: one list of names per type serves data, the console and the engine's tables.

#include <gtest/gtest.h>

#include "platform/engine/enum_codec.h"
#include "tests/engine/engine_fixture.h"

namespace hr {

// Checks how an enumeration is read from JSON values and written back, by name and by number,
// against a name table with an entry for only some of its values. The parameterised test reads
// through FieldCodec, which needs a running engine for its resolver; the plain test calls the
// writing side and the name helpers with no engine at all.
enum class Weather { Sunny = 1, Rainy = 2, Foggy = 5 };

template <>
struct EnumNames<Weather> {
    static constexpr std::string_view what = "a weather";
    // Foggy has no entry here, so the number 5 is refused on reading although it is an enumerator,
    // and writing Foggy gives 5 instead of a name.
    static constexpr EnumName<Weather> names[] = {{Weather::Sunny, "sunny"}, {Weather::Rainy, "Rainy"}};
};

namespace testing {
namespace {

struct ReadCase {
    const char* name;
    const char* json;
    std::optional<Weather> expected;  // nothing: refused
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class EnumRead : public EngineTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(EnumRead, TakesANameInAnyCaseOrTheNumberOfANamedValue) {
    const ReadCase& c = GetParam();
    Engine& running = start();
    // No case expects Foggy, so a successful read has to change the field and a refused one has to
    // leave it as it was.
    Weather weather = Weather::Foggy;
    auto read = [&] { FieldCodec<Weather>::fromValue(weather, Value::parse(c.json), running.resolver()); };
    if (c.expected) {
        read();
        EXPECT_EQ(weather, *c.expected);
        return;
    }
    try {
        read();
        FAIL() << "taken: " << c.json;
    } catch (const ValueError& e) {
        // The message joins the type's description, its names in table order and the refused value
        // as JSON text, so a refused string keeps its quotes.
        EXPECT_EQ(e.what(), std::string("expected a weather (sunny, Rainy), got ") + c.json);
    }
    EXPECT_EQ(weather, Weather::Foggy) << "a refused value leaves the field alone";
}

INSTANTIATE_TEST_SUITE_P(Cases, EnumRead,
                         ::testing::Values(ReadCase{"Exact", R"("sunny")", Weather::Sunny},
                                           ReadCase{"OtherCase", R"("rAINY")", Weather::Rainy},
                                           ReadCase{"Number", "2", Weather::Rainy},
                                           ReadCase{"UnknownName", R"("snowy")", std::nullopt},
                                           ReadCase{"UnnamedNumber", "5", std::nullopt},
                                           ReadCase{"OtherNumber", "3", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EnumText, NamesWriteBackAsListedAndAnUnnamedValueAsItsNumber) {
    EXPECT_EQ(FieldCodec<Weather>::toValue(Weather::Rainy), Value("Rainy"));
    EXPECT_EQ(FieldCodec<Weather>::toValue(Weather::Foggy), Value(5));
    EXPECT_EQ(enumName(Weather::Sunny), "sunny");
    EXPECT_EQ(enumName(Weather::Foggy), "");
    EXPECT_EQ(enumFromName<Weather>("SUNNY"), Weather::Sunny);
    EXPECT_EQ(enumFromName<Weather>("sun"), std::nullopt);
    EXPECT_EQ(enumNameList<Weather>(), "sunny, Rainy");
}

}  // namespace
}  // namespace testing
}  // namespace hr
