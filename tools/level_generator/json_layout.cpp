/*
 * Turns a JSON value into text, trying the one-line form first and breaking a value open only when
 * that form is too wide. layOutJson starts Printer at the left margin, and print calls itself for
 * nested values, handing down the indentation and the width already used. compact supplies both
 * the one-line text and the item sizes that decide whether a list is packed.
 */
#include "tools/level_generator/json_layout.h"

#include <algorithm>
#include <vector>

namespace hillrace::levels {

namespace {

using Json = nlohmann::ordered_json;

// Items of a list this short or shorter are packed several to a line.
constexpr size_t kPackedItem = 24;

std::string compact(const Json& value) {
    if (value.is_object()) {
        std::string out = "{";
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!first) out += ", ";
            first = false;
            // Keys go through dump as well, so they are quoted and escaped like string values.
            out += Json(it.key()).dump() + ": " + compact(it.value());
        }
        return out + "}";
    }
    if (value.is_array()) {
        std::string out = "[";
        for (size_t i = 0; i < value.size(); ++i) {
            if (i > 0) out += ", ";
            out += compact(value[i]);
        }
        return out + "]";
    }
    return value.dump();
}

class Printer {
  public:
    explicit Printer(int width) : width_(static_cast<size_t>(width)) {}

    // `used` is how much of the current line the value's key and indentation already take.
    std::string print(const Json& value, size_t indent, size_t used) {
        // A number, string or empty container cannot be broken, so it comes back whole even when
        // too wide.
        std::string flat = compact(value);
        // One more for a comma that may follow.
        if (used + flat.size() + 1 <= width_ || !value.is_structured() || value.empty()) return flat;
        std::string inner(indent + 2, ' ');
        std::string out;
        if (value.is_object()) {
            out = "{\n";
            size_t i = 0;
            for (auto it = value.begin(); it != value.end(); ++it, ++i) {
                std::string key = Json(it.key()).dump() + ": ";
                out += inner + key + print(it.value(), indent + 2, inner.size() + key.size());
                out += i + 1 < value.size() ? ",\n" : "\n";
            }
            return out + std::string(indent, ' ') + "}";
        }
        std::vector<std::string> items;
        bool packable = true;
        for (const Json& item : value) {
            items.push_back(compact(item));
            // A single longer item turns packing off for the whole list.
            packable = packable && items.back().size() <= kPackedItem;
        }
        out = "[\n";
        if (packable) {
            std::string line;
            for (size_t i = 0; i < items.size(); ++i) {
                std::string piece = items[i] + (i + 1 < items.size() ? "," : "");
                // With width 110 and inner 8, pieces of 18 characters go five to a line: a sixth
                // would need 8 + 94 + 1 + 18 = 121. An empty line takes its piece whatever the
                // width, so no blank line is written.
                if (!line.empty() && inner.size() + line.size() + 1 + piece.size() > width_) {
                    out += inner + line + "\n";
                    line.clear();
                }
                line += (line.empty() ? "" : " ") + piece;
            }
            // The loop leaves its last line unwritten.
            out += inner + line + "\n";
        } else {
            for (size_t i = 0; i < value.size(); ++i) {
                out += inner + print(value[i], indent + 2, inner.size());
                out += i + 1 < value.size() ? ",\n" : "\n";
            }
        }
        return out + std::string(indent, ' ') + "]";
    }

  private:
    size_t width_;
};

}  // namespace

std::string layOutJson(const nlohmann::ordered_json& value, int width) {
    return Printer(width).print(value, 0, 0) + "\n";
}

}  // namespace hillrace::levels
