/*
 * Reads commented JSON into a value tree and records, beside it, the line on which each value
 * starts. A parser walks the text once, writing straight into the document it was given, and keys
 * each line by the value's JSON pointer. Syntax errors stop the parse by throwing at the current
 * line. Later checks on the finished document name a pointer, which is turned back into a line for
 * the same kind of error.
 */
#include "platform/engine/data_file.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace hr {

// Builds messages such as "a.json:3: field 'x': expected a name", leaving out the field part when
// it is empty. The base class is initialised before the members, so the text is made while file
// and field still hold their contents.
DataError::DataError(std::string file, int line, std::string field, const std::string& message)
    : std::runtime_error(file + ":" + std::to_string(line) +
                         (field.empty() ? "" : ": field '" + field + "'") + ": " + message),
      file_(std::move(file)),
      line_(line),
      field_(std::move(field)) {}

// A small recursive-descent reader. nlohmann's parser does not tell where a value stood, and errors
// must name the line.
class DataParser {
  public:
    // Keeps a view and a reference, so both the text and the document must outlive the parser.
    DataParser(std::string_view text, DataDocument& document) : text_(text), document_(document) {}

    void parseDocument() {
        skipSpace();
        document_.root_ = parseValue("");
        skipSpace();
        // A document holds one top-level value; after it just spaces and comments may follow.
        if (position_ < text_.size()) fail("unexpected text after the end of the data");
    }

  private:
    [[noreturn]] void fail(const std::string& message) const {
        throw DataError(document_.fileName_, line_, "", message);
    }

    // Escapes a key for use inside a JSON pointer, where '/' separates tokens: "a/b~c" becomes
    // "a~1b~0c". Callers asking lineOf about such a key must escape it the same way.
    static std::string escapePointerToken(const std::string& key) {
        std::string out;
        for (char c : key) {
            if (c == '~')
                out += "~0";
            else if (c == '/')
                out += "~1";
            else
                out += c;
        }
        return out;
    }

    // Gives '\0' at the end of the text, so callers can compare the next character without a
    // bounds check of their own.
    char peek() const { return position_ < text_.size() ? text_[position_] : '\0'; }
    // Does not check bounds: the caller must know a character is left. Characters that may be
    // newlines have to go through here, or line_ falls behind.
    char take() {
        char c = text_[position_++];
        if (c == '\n') ++line_;
        return c;
    }

    void skipSpace() {
        while (position_ < text_.size()) {
            char c = text_[position_];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                take();
            } else if (c == '/' && position_ + 1 < text_.size() && text_[position_ + 1] == '/') {
                // Stops in front of the newline and leaves it for the next turn of the outer loop,
                // where take() counts it.
                while (position_ < text_.size() && text_[position_] != '\n')
                    ++position_;
            } else if (c == '/' && position_ + 1 < text_.size() && text_[position_ + 1] == '*') {
                // Remembered so that an unclosed comment is reported where it opens rather than at
                // the end of the file.
                int startLine = line_;
                position_ += 2;
                while (position_ + 1 < text_.size() &&
                       !(text_[position_] == '*' && text_[position_ + 1] == '/')) {
                    // Goes through take() so that newlines inside the comment are counted.
                    take();
                }
                if (position_ + 1 >= text_.size()) {
                    line_ = startLine;
                    fail("comment is not closed");
                }
                position_ += 2;
            } else {
                break;
            }
        }
    }

    void expect(char c, const char* what) {
        skipSpace();
        if (peek() != c) fail(std::string("expected ") + what);
        take();
    }

    // Dispatches on the first character and leaves the position just past the value. The pointer
    // names the value's place in the tree, with the empty string for the root.
    Value parseValue(const std::string& pointer) {
        skipSpace();
        // Recorded after the spaces are skipped, so a value written on the line below its key gets
        // its own line, and before the children add theirs.
        document_.lines_[pointer] = line_;
        // Bounds the recursion so that deep nesting gives an error instead of exhausting the
        // stack. The root counts as depth 1, so 256 levels pass and the 257th fails. The count is
        // not restored on failure, as the exception ends the whole parse.
        if (++depth_ > kMaxDepth) fail("data nested too deeply");
        Value result;
        char c = peek();
        if (c == '{') {
            result = parseObject(pointer);
        } else if (c == '[') {
            result = parseArray(pointer);
        } else if (c == '"') {
            result = parseString();
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            result = parseNumber();
        } else if (matchWord("true")) {
            result = true;
        } else if (matchWord("false")) {
            result = false;
        } else if (matchWord("null")) {
            result = nullptr;
        } else if (c == '\0') {
            fail("unexpected end of the data");
        } else {
            fail(std::string("unexpected character '") + c + "'");
        }
        --depth_;
        return result;
    }

    bool matchWord(std::string_view word) {
        // Moves the position on a match alone, so the words can be tried one after another. It
        // does not look at what follows the word; in "truex" the leftover x is refused by the
        // caller.
        if (text_.substr(position_, word.size()) != word) return false;
        position_ += word.size();
        return true;
    }

    Value parseObject(const std::string& pointer) {
        take();  // {
        Value object = Value::object();
        skipSpace();
        if (peek() == '}') {
            take();
            return object;
        }
        while (true) {
            skipSpace();
            // Seen here after a comma, this closes an object such as {"a": 1,}.
            if (peek() == '}') {  // trailing comma
                take();
                return object;
            }
            if (peek() != '"') fail("expected a field name in quotes");
            int keyLine = line_;
            std::string key = parseString();
            // A repeated key is refused, since the assignment below would otherwise silently
            // replace the earlier value.
            if (object.contains(key)) {
                line_ = keyLine;
                fail("field '" + key + "' appears twice");
            }
            expect(':', "':' after a field name");
            // Extends the parent's pointer by one token: key "name" under "/objects/2" gives
            // "/objects/2/name".
            std::string childPointer = pointer + "/" + escapePointerToken(key);
            object[key] = parseValue(childPointer);
            skipSpace();
            char c = peek();
            if (c == ',') {
                take();
            } else if (c == '}') {
                take();
                return object;
            } else {
                fail("expected ',' or '}'");
            }
        }
    }

    Value parseArray(const std::string& pointer) {
        take();  // [
        Value array = Value::array();
        skipSpace();
        if (peek() == ']') {
            take();
            return array;
        }
        while (true) {
            skipSpace();
            if (peek() == ']') {
                take();
                return array;
            }
            // The size before the push is the new element's index, so the first element of
            // "/objects" is recorded as "/objects/0".
            array.push_back(parseValue(pointer + "/" + std::to_string(array.size())));
            skipSpace();
            char c = peek();
            if (c == ',') {
                take();
            } else if (c == ']') {
                take();
                return array;
            } else {
                fail("expected ',' or ']'");
            }
        }
    }

    // Appends a code point as one to four UTF-8 bytes: the lead byte carries the length and top
    // bits, each following byte six more. For 0xE9 the lead is 0xC0 | 3 = 0xC3 and the next is
    // 0x80 | 0x29 = 0xA9.
    static void appendUtf8(std::string& out, uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // Reads exactly four hex digits, shifting four bits for each, so "00e9" gives 0xE9. The length
    // is checked up front because the loop indexes the text directly.
    uint32_t parseHex4() {
        if (position_ + 4 > text_.size()) fail("bad \\u escape");
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            char h = text_[position_++];
            value <<= 4;
            if (h >= '0' && h <= '9')
                value |= static_cast<uint32_t>(h - '0');
            else if (h >= 'a' && h <= 'f')
                value |= static_cast<uint32_t>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F')
                value |= static_cast<uint32_t>(h - 'A' + 10);
            else
                fail("bad \\u escape");
        }
        return value;
    }

    // Starts on the opening quote and returns the text with its escapes resolved. Both keys and
    // string values come through here.
    std::string parseString() {
        take();  // "
        std::string out;
        while (true) {
            if (position_ >= text_.size()) fail("string is not closed");
            char c = take();
            if (c == '"') return out;
            // A raw newline is refused, so a forgotten closing quote does not swallow the lines
            // after it; a newline in a value has to be written as \n.
            if (c == '\n') fail("string is not closed on its line");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (position_ >= text_.size()) fail("string is not closed");
            char e = take();
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    uint32_t code = parseHex4();
                    if (code >= 0xD800 && code <= 0xDBFF && text_.substr(position_, 2) == "\\u") {
                        position_ += 2;
                        uint32_t low = parseHex4();
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    }
                    appendUtf8(out, code);
                    break;
                }
                default:
                    fail(std::string("unknown escape '\\") + e + "'");
            }
        }
    }

    // Finds the extent of the number first and converts afterwards. A fraction or an exponent
    // makes it a double, so 3 is stored as an integer but 3.0 and 3e0 are not. Digits advance
    // position_ directly, which is fine as none of them is a newline.
    Value parseNumber() {
        size_t start = position_;
        if (peek() == '-') ++position_;
        while (position_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[position_])))
            ++position_;
        bool isFloat = false;
        if (peek() == '.') {
            isFloat = true;
            ++position_;
            while (position_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[position_])))
                ++position_;
        }
        if (peek() == 'e' || peek() == 'E') {
            isFloat = true;
            ++position_;
            if (peek() == '+' || peek() == '-') ++position_;
            while (position_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[position_])))
                ++position_;
        }
        std::string number(text_.substr(start, position_ - start));
        if (number == "-" || number.empty()) fail("bad number");
        try {
            if (!isFloat) return Value(std::stoll(number));
            return Value(std::stod(number));
        } catch (const std::exception&) {
            // The conversions throw on input such as an integer beyond long long or an exponent
            // without digits; this turns that into a DataError with file and line.
            fail("bad number '" + number + "'");
        }
    }

    static constexpr int kMaxDepth = 256;
    std::string_view text_;
    DataDocument& document_;
    size_t position_ = 0;
    int line_ = 1;
    int depth_ = 0;
};

// The file name is set before parsing because the parser reads it from the document when it
// reports an error. The text need only last for this call, as the values hold their own copies.
DataDocument DataDocument::parse(std::string_view text, std::string fileName) {
    DataDocument document;
    document.fileName_ = std::move(fileName);
    DataParser(text, document).parseDocument();
    return document;
}

DataDocument DataDocument::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError(file.string(), 0, "", "cannot be read");
    std::stringstream buffer;
    buffer << in.rdbuf();
    return parse(buffer.str(), file.string());
}

// Drops the last token until a recorded pointer is found: a missing "/objects/2/name" falls back
// to "/objects/2", then "/objects", then the root. The pointer must be empty or start with '/',
// because without a slash the erase is out of range and throws. An unrecorded root gives 1.
int DataDocument::lineOf(const std::string& pointer) const {
    std::string p = pointer;
    while (true) {
        auto it = lines_.find(p);
        if (it != lines_.end()) return it->second;
        if (p.empty()) return 1;
        p.erase(p.rfind('/'));
    }
}

// Lets code that checks a parsed document report a missing field by passing the enclosing value's
// pointer and the field's name.
void DataDocument::fail(const std::string& pointer, const std::string& field,
                        const std::string& message) const {
    throw DataError(fileName_, lineOf(pointer), field, message);
}

}  // namespace hr
