/*
 * Keeps an index from template name to file, parses a template on its first request and shares the
 * cached result afterwards. Template fields are read through the checked path, which also runs the
 * installed check on the parsed data. A folder has to be added before the names in it can be
 * found, and releaseUnused later drops the templates that only the cache still holds.
 */
#include "platform/engine/resources.h"

#include <system_error>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace hr {

void Resources::addTemplateFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        log_.warning("template folder {} does not exist", folder.string());
        return;
    }
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        std::string name = it->path().stem().string();
        // The first file found keeps the name. A second path with the same stem is only logged,
        // while meeting the same path again passes silently.
        auto [existing, inserted] = templateFiles_.emplace(name, it->path());
        if (!inserted && existing->second != it->path()) {
            log_.error("template name {} is used by two files: {} and {}", name, existing->second.string(),
                       it->path().string());
        }
    }
}

bool Resources::hasTemplate(std::string_view name) const {
    return templateFiles_.contains(name);
}

std::shared_ptr<const Template> Resources::loadTemplate(std::string_view name) {
    if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
    auto file = templateFiles_.find(name);
    if (file == templateFiles_.end()) return nullptr;
    auto loaded = std::make_shared<const Template>(std::string(name), DataDocument::load(file->second));
    loaded_.emplace(std::string(name), loaded);
    return loaded;
}

std::shared_ptr<const Template> Resources::loadCheckedTemplate(std::string_view name) {
    std::shared_ptr<const Template> loaded = loadTemplate(name);
    // Without an installed check the name stays unmarked, so a later call can still check it.
    if (!loaded || !check_ || checked_.contains(name)) return loaded;
    // Marked first: a template whose copy names the template itself is checked once.
    checked_.emplace(name);
    try {
        check_(*loaded);
    } catch (...) {
        // The mark is taken back so that the next request runs the check again; the parsed
        // template itself stays in loaded_.
        checked_.erase(checked_.find(name));
        throw;
    }
    return loaded;
}

void FieldCodec<TemplateRef>::fromValue(TemplateRef& out, const Value& v, const Resolver& resolver) {
    if (v.is_null()) {
        out = {};
        return;
    }
    if (!v.is_string()) throw ValueError(std::string("expected a template name, got ") + valueKindName(v));
    std::string name = v.get<std::string>();
    std::shared_ptr<const Template> found = resolver.findTemplate(name);
    try {
        found = resolver.engine().resources().loadCheckedTemplate(name);
    } catch (const DataError& e) {
        throw ValueError("template " + name + " is broken: " + e.what());
    }
    // Assigned only after loading and checking went through, so a throw above leaves the field as
    // it was.
    out = {std::move(name), std::move(found)};
}

int Resources::releaseUnused() {
    int released = 0;
    for (auto it = loaded_.begin(); it != loaded_.end();) {
        // A count of one means that only loaded_ holds the template. Its mark goes with it, so a
        // template parsed again is checked again.
        if (it->second.use_count() == 1) {
            checked_.erase(it->first);
            it = loaded_.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    for (auto& hook : releaseHooks_)
        released += hook();
    return released;
}

}  // namespace hr
