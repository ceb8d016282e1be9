#pragma once
// Data files: JSON with // and /* */ comments (and trailing commas), read with the line of every value
// kept, so a bad field can be reported as file, line and field.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine/value.h"

namespace hr {

// A rejected data file: names the file, the line and the field.
class DataError : public std::runtime_error {
  public:
    DataError(std::string file, int line, std::string field, const std::string& message);
    const std::string& file() const { return file_; }
    int line() const { return line_; }
    const std::string& field() const { return field_; }

  private:
    std::string file_;
    int line_;
    std::string field_;
};

class DataDocument {
  public:
    // Throws DataError on a syntax error.
    static DataDocument parse(std::string_view text, std::string fileName);
    // Throws DataError when the file cannot be read or parsed.
    static DataDocument load(const std::filesystem::path& file);

    const Value& root() const { return root_; }
    const std::string& fileName() const { return fileName_; }
    // The line of the value at a JSON pointer ("/objects/2/name"); the nearest enclosing value's line
    // when that exact pointer was not recorded.
    int lineOf(const std::string& pointer) const;
    // Throws a DataError for the value at a pointer.
    [[noreturn]] void fail(const std::string& pointer, const std::string& field,
                           const std::string& message) const;

  private:
    friend class DataParser;
    Value root_;
    std::string fileName_;
    std::unordered_map<std::string, int> lines_;
};

}  // namespace hr
