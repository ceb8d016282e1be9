#pragma once
// Writes JSON the way our data files read best: whatever fits on one line stays on one line, lists of
// short items (the points of a road) are packed several to a line, and everything else is indented
// by two spaces.

#include <nlohmann/json.hpp>
#include <string>

namespace hillrace::levels {

std::string layOutJson(const nlohmann::ordered_json& value, int width = 110);

}  // namespace hillrace::levels
