/*
 * Reads the ad network's JSON file into a settings struct and tells which unit ids are test units.
 * load walks the root object once and hands the values to small checkers, which either convert a
 * value or call document.fail with its place in the file. A key the file leaves out keeps the
 * struct's default, while an unknown key fails, so a misspelt name cannot pass unnoticed. The
 * checks rely on fail not returning: the code after them uses the value as if it were good.
 */
#include "platform/ads/ad_network_settings.h"

#include "platform/engine/data_file.h"

namespace hr {

std::string AdNetworkSettings::testUnit(AdFormat format) const {
    auto found = testUnits.find(format);
    if (found != testUnits.end()) return found->second;
    return "local-test/" + std::string(enumName(format));
}

// Compares with testUnit's answer for each format instead of searching testUnits, so the built-in
// ids count as well: with no file, "local-test/" and a format's name is still a test unit. An id
// given in the file takes the place of its format's built-in one.
bool AdNetworkSettings::isTestUnit(const std::string& unitId) const {
    for (const auto& [format, name] : EnumNames<AdFormat>::names) {
        if (testUnit(format) == unitId) return true;
    }
    return false;
}

namespace {

AdFormat formatNamed(const DataDocument& document, const std::string& pointer, const Value& value) {
    if (value.is_string()) {
        if (auto format = enumFromName<AdFormat>(value.get<std::string>())) return *format;
    }
    // Reached both for a value that is not a string and for a string that names no format. There
    // is no format to return here, so fail has to leave the function.
    document.fail(pointer, "format",
                  "expected " + std::string(EnumNames<AdFormat>::what) + " (" + enumNameList<AdFormat>() +
                      "), got " + toJsonText(value));
}

std::string text(const DataDocument& document, const std::string& pointer, const Value& value,
                 const std::string& field) {
    if (!value.is_string())
        document.fail(pointer, field, std::string("expected a string, got ") + valueKindName(value));
    return value.get<std::string>();
}

float number(const DataDocument& document, const std::string& pointer, const Value& value,
             const std::string& field, float low, float high) {
    if (!value.is_number())
        document.fail(pointer, field, std::string("expected a number, got ") + valueKindName(value));
    float n = value.get<float>();
    // Both ends are allowed. The test is written as "not inside" so that a NaN, which fails every
    // comparison, is refused too.
    if (!(n >= low && n <= high)) {
        document.fail(pointer, field,
                      "expected a number from " + toJsonText(low) + " to " + toJsonText(high) + ", got " +
                          toJsonText(value));
    }
    return n;
}

// Every key of a format-keyed object names a format.
std::map<AdFormat, std::string> perFormat(const DataDocument& document, const std::string& pointer,
                                          const Value& value, const std::string& field) {
    if (!value.is_object()) document.fail(pointer, field, "expected an object of formats");
    std::map<AdFormat, std::string> result;
    for (auto it = value.begin(); it != value.end(); ++it) {
        std::string at = pointer + "/" + it.key();
        // The key is wrapped in a Value so that formatNamed can check it just as it checks the
        // values of liveUnits.
        AdFormat format = formatNamed(document, at, Value(it.key()));
        result[format] = text(document, at, it.value(), field);
    }
    return result;
}

}  // namespace

AdNetworkSettings AdNetworkSettings::load(const std::filesystem::path& file) {
    AdNetworkSettings settings;
    if (!std::filesystem::exists(file)) return settings;
    DataDocument document = DataDocument::load(file);
    const Value& root = document.root();
    if (!root.is_object()) document.fail("", "", "the ad network settings must be an object");
    for (auto it = root.begin(); it != root.end(); ++it) {
        const std::string key = it.key();
        const std::string pointer = "/" + key;
        const Value& value = it.value();
        if (key == "testUnits") {
            settings.testUnits = perFormat(document, pointer, value, key);
        } else if (key == "liveUnits") {
            // Here the unit id is the key and the format is the value, the other way round from
            // testUnits, so several live units can share one format.
            if (!value.is_object()) document.fail(pointer, key, "expected an object of unit ids");
            for (auto unit = value.begin(); unit != value.end(); ++unit)
                settings.liveUnits[unit.key()] =
                    formatNamed(document, pointer + "/" + unit.key(), unit.value());
        } else if (key == "initializeSeconds") {
            settings.initializeSeconds = number(document, pointer, value, key, 0, 60);
        } else if (key == "loadSeconds") {
            // The size is checked first because the two reads below index the array directly.
            if (!value.is_array() || value.size() != 2)
                document.fail(pointer, key, "expected [shortest, longest] seconds");
            settings.loadSecondsMin = number(document, pointer + "/0", value[0], key, 0, 60);
            // The shortest time just read is the lower limit for the longest, so the two must be
            // read in this order. [0.6, 2.4] passes, [2, 2] gives a fixed time, and [2, 1] fails
            // at the second entry.
            settings.loadSecondsMax =
                number(document, pointer + "/1", value[1], key, settings.loadSecondsMin, 60);
        } else if (key == "liveFillRate") {
            settings.liveFillRate = number(document, pointer, value, key, 0, 1);
        } else if (key == "interstitialCloseAfter") {
            settings.interstitialCloseAfter = number(document, pointer, value, key, 0, 60);
        } else if (key == "rewardedSeconds") {
            settings.rewardedSeconds = number(document, pointer, value, key, 0, 120);
        } else if (key == "canvasUnitsPerDp") {
            // The lower limit stays above zero because AdScreens multiplies banner sizes and the
            // top inset by this number; at 0 a banner would have no extent.
            settings.canvasUnitsPerDp = number(document, pointer, value, key, 0.25f, 8);
        } else if (key == "screens") {
            if (!value.is_object()) document.fail(pointer, key, "expected an object of ad slots");
            for (auto it = value.begin(); it != value.end(); ++it) {
                std::string at = pointer + "/" + it.key();
                auto slot = enumFromName<AdSlot>(it.key());
                if (!slot)
                    document.fail(at, key,
                                  "expected " + std::string(EnumNames<AdSlot>::what) + " (" +
                                      enumNameList<AdSlot>() + "), got \"" + it.key() + "\"");
                // Only the slot's name is checked against a known list. The template's name just
                // has to be a string, and a wrong one comes to light when AdScreens opens the
                // first advert for that slot.
                settings.screens[*slot] = text(document, at, it.value(), key);
            }
        } else if (key == "houseAdverts") {
            if (!value.is_array()) document.fail(pointer, key, "expected a list of house adverts");
            for (size_t i = 0; i < value.size(); ++i) {
                std::string at = pointer + "/" + std::to_string(i);
                const Value& entry = value[i];
                if (!entry.is_object()) document.fail(at, key, "expected a house advert object");
                // Fields the entry leaves out stay empty, and AdScreen keeps the template's own
                // picture where a picture's name is empty.
                HouseAdvert advert;
                for (auto field = entry.begin(); field != entry.end(); ++field) {
                    std::string name = field.key();
                    std::string where = at + "/" + name;
                    // Each field of a house advert is text, so the type is checked before the
                    // name: an unknown field holding a number is reported for its type.
                    std::string entryText = text(document, where, field.value(), name);
                    if (name == "name")
                        advert.name = entryText;
                    else if (name == "background")
                        advert.background = entryText;
                    else if (name == "midground")
                        advert.midground = entryText;
                    else if (name == "foreground")
                        advert.foreground = entryText;
                    else if (name == "headline")
                        advert.headline = entryText;
                    else
                        document.fail(where, name, "unknown house advert field \"" + name + "\"");
                }
                settings.houseAdverts.push_back(std::move(advert));
            }
        } else {
            document.fail(pointer, key, "unknown ad network setting \"" + key + "\"");
        }
    }
    return settings;
}

}  // namespace hr
