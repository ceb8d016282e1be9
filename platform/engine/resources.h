#pragma once
// Packaged resources loaded by name: object templates (prefabs), found by file name under the template
// folders. Other modules hang their own caches on the same release step.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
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

// A template a field holds is copied during play, so it is checked when the field is set (see
// Resources::loadCheckedTemplate): a broken one refuses the scene or file that names it.
template <>
struct FieldCodec<TemplateRef> {
    static Value toValue(const TemplateRef& ref) { return ref.data ? Value(ref.name) : Value(nullptr); }
    static void fromValue(TemplateRef& out, const Value& v, const Resolver& resolver);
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
    // The same, for a template copies are made of during play (one a field holds, one picked by a
    // saved value): the first load also builds one whole copy of it and throws it away, so a broken
    // template (a reference to a renamed part, a field it cannot take) is refused when it is loaded,
    // with its file, line and field, rather than when a copy is wanted in the middle of play. Throws
    // DataError.
    std::shared_ptr<const Template> loadCheckedTemplate(std::string_view name);
    // How a template is checked: the engine builds a copy as it would during play.
    void setTemplateCheck(std::function<void(const Template&)> check) { check_ = std::move(check); }

    // Drops cached data nothing uses any more, in every module that registered a release hook. Returns
    // how many entries went.
    int releaseUnused();
    void addReleaseHook(std::function<int()> hook) { releaseHooks_.push_back(std::move(hook)); }

  private:
    Log& log_;
    std::map<std::string, std::filesystem::path, std::less<>> templateFiles_;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> loaded_;
    // Loaded templates that passed their check, or are being checked (one that names itself).
    std::set<std::string, std::less<>> checked_;
    std::function<void(const Template&)> check_;
    std::vector<std::function<int()>> releaseHooks_;
};

}  // namespace hr
