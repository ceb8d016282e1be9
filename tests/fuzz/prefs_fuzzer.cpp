// The saved-progress layer on any file where the store should be: the store opens it, or sets it aside
// and starts fresh, and every saved value then reads through the typed layer and the key table;
// nothing crashes or trips a sanitizer.

#include <cstddef>
#include <cstdint>
#include <fstream>

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "platform/engine/log.h"
#include "platform/prefs/open_preferences.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    static const fs::path root = hillrace::fuzzing::scratchFolder("prefs");
    fs::remove_all(root);
    fs::create_directories(root);
    std::ofstream(root / hr::kPreferencesFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    hr::Log log;
    log.setEchoToStandardError(false);
    std::unique_ptr<hr::PreferencesStore> store = hr::openPreferences(root, log);
    hillrace::SavedData saved(*store);
    for (auto& [key, value] : store->all()) {
        saved.getInt(key);
        saved.getFloat(key);
        saved.getString(key);
    }
    saved.setInt(hillrace::keys::kCoins, saved.getInt(hillrace::keys::kCoins) + 1);
    store->checkpoint();
    return 0;
}
