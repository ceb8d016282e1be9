#pragma once
// Packaged resources loaded by name: object templates (prefabs), found by file name under the template
// folders. Other modules hang their own caches on the same release step.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/data_file.h"
#include "platform/engine/reflection.h"

namespace hr {

class Log;

// An object tree stored as data; instantiated by the engine.
class Template {
  public:
    Template(std::string name, DataDocument document)
        : name_(std::move(name)), document_(std::move(document)) {}
    const std::string& name() const { return name_; }
    const DataDocument& document() const { return document_; }

  private:
    std::string name_;
    DataDocument document_;
};

// A field that names a template; it holds the loaded template so instantiation needs no lookup.
struct TemplateRef {
    std::string name;
    std::shared_ptr<const Template> data;
    explicit operator bool() const { return static_cast<bool>(data); }
};

template <>
struct FieldCodec<TemplateRef> {
    static Value toValue(const TemplateRef& ref) { return ref.data ? Value(ref.name) : Value(nullptr); }
    static void fromValue(TemplateRef& out, const Value& v, const Resolver& resolver) {
        if (v.is_null()) {
            out = {};
            return;
        }
        if (!v.is_string())
            throw ValueError(std::string("expected a template name, got ") + valueKindName(v));
        out.name = v.get<std::string>();
        out.data = resolver.findTemplate(out.name);
    }
};

class Resources {
  public:
    explicit Resources(Log& log) : log_(log) {}

    // Makes every *.json under the folder (recursively) loadable by its file name without extension.
    void addTemplateFolder(const std::filesystem::path& folder);
    bool hasTemplate(std::string_view name) const;
    // The template of that name, parsed once and cached; nullptr when no such file exists. Throws
    // DataError when the file is malformed.
    std::shared_ptr<const Template> loadTemplate(std::string_view name);

    // Drops cached data nothing uses any more, in every module that registered a release hook. Returns
    // how many entries went.
    int releaseUnused();
    void addReleaseHook(std::function<int()> hook) { releaseHooks_.push_back(std::move(hook)); }

  private:
    Log& log_;
    std::map<std::string, std::filesystem::path, std::less<>> templateFiles_;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> loaded_;
    std::vector<std::function<int()>> releaseHooks_;
};

}  // namespace hr
