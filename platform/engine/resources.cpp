#include "platform/engine/resources.h"

#include <system_error>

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

int Resources::releaseUnused() {
    int released = 0;
    for (auto it = loaded_.begin(); it != loaded_.end();) {
        if (it->second.use_count() == 1) {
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
