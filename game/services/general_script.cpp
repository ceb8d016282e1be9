/*
 * Takes screenshots and saves them as PNG files, and gives the ad components one place to report
 * exceptions. TakeScreenShot stamps the time and starts the screenshot routine, which draws the
 * picture, keeps it in textureToSave and passes it to SaveImageForSharing; the console's form of
 * that operation saves the kept picture under other names. The registered instance receives what
 * the static report is given. The log subscription made in onStart is released in onDisable.
 */
#include "game/services/general_script.h"

#include <ctime>
#include <filesystem>

#include "platform/device/data_file.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/render/canvas_size.h"
#include "platform/render/png_file.h"
#include "platform/render/render_system.h"

namespace hillrace {

void GeneralScript::describe(hr::TypeBuilder<GeneralScript>& type) {
    type.HR_STATIC_FIELD(_instance)
        .readOnly("textureToSave",
                  [](const GeneralScript& g) {
                      hr::Value size = hr::Value::object();
                      size["width"] = g.textureToSave.width;
                      size["height"] = g.textureToSave.height;
                      return size;
                  })
        .readOnly("currentDateTime", [](const GeneralScript& g) { return dateName(g.currentDateTime); })
        .HR_FIELD(fileNameByDate)
        .HR_FIELD(imageFinalPath)
        .HR_FIELD(isExceptionHandlingSetup)
        // From the console: {"hide": "/Path", "show": "/Path"}, either left out.
        .operation("TakeScreenShot", &GeneralScript::takeScreenShotOf)
        .operation("SaveImageForSharing", &GeneralScript::saveImageForSharingOf)
        .operation("SendExceptionEmail", &GeneralScript::sendExceptionEmailOf)
        .HR_OPERATION(ShareImage)
        .HR_OPERATION(SendEmail);
}

void GeneralScript::onCreate() {
    try {
        GeneralScript* registered = _instance.get();
        // The first instance stays registered; a second one keeps working but receives nothing
        // from report.
        if (registered && registered != this) return;
        _instance = this;
    } catch (const std::exception& e) {
        engine().log().info(std::string("Exception Occour : ") + e.what());
    }
}

void GeneralScript::onStart() {
    isExceptionHandlingSetup = false;
    if (isExceptionHandlingSetup) return;
    isExceptionHandlingSetup = true;
    hr::Ref<GeneralScript> self(this);
    // The listener holds a reference, not a bare this, so a message that comes after the object is
    // gone is ignored. The returned id is kept because onDisable needs it to unsubscribe.
    logListener_ = engine().log().subscribe([self](const hr::LogMessage& message) {
        if (GeneralScript* script = self.get())
            script->HandleException(message.text, message.stackTrace, static_cast<int>(message.type));
    });
}

void GeneralScript::onDisable() {
    // Zero means no subscription is held, so a call before onStart, or a second one in a row, does
    // nothing.
    if (logListener_ == 0) return;
    engine().log().unsubscribe(logListener_);
    logListener_ = 0;
    isExceptionHandlingSetup = false;
}

void GeneralScript::report(const std::exception& exception) {
    if (GeneralScript* script = _instance.get())
        script->SendExceptionEmail(exception.what(), "function not set");
}

// The game sends no mail and shares nothing; these are where a port would.
void GeneralScript::HandleException(const std::string&, const std::string&, int) {}
void GeneralScript::SendExceptionEmail(std::string_view, std::string_view) {}
void GeneralScript::ShareImage() {}
void GeneralScript::SendEmail(std::string) {}

std::string GeneralScript::dateName(std::chrono::system_clock::time_point at) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The format gives 15 characters for a four-digit year, as in 20240305_070809, so 32 leave
    // ample room. strftime returns the length without the closing zero, or 0 if the text did not
    // fit.
    char text[32];
    size_t length = std::strftime(text, sizeof text, "%Y%m%d_%H%M%S", &local);
    return std::string(text, length);
}

void GeneralScript::takeScreenShotOf(hr::Value objects) {
    // A missing key, a value that is not a string or an argument that is not an object leaves the
    // reference empty, which TakeScreenShot accepts.
    auto find = [&](const char* key) {
        hr::Ref<hr::GameObject> found;
        if (objects.is_object() && objects.contains(key) && objects[key].is_string())
            found = engine().findByPath(objects[key].get<std::string>());
        return found;
    };
    TakeScreenShot(find("hide"), find("show"));
}

namespace {
std::string textOf(const hr::Value& object, const char* key) {
    return object.is_object() && object.contains(key) && object[key].is_string()
               ? object[key].get<std::string>()
               : std::string();
}
}  // namespace

void GeneralScript::saveImageForSharingOf(hr::Value names) {
    SaveImageForSharing(textureToSave, textOf(names, "folder"), textOf(names, "picture"));
}

void GeneralScript::sendExceptionEmailOf(hr::Value exception) {
    SendExceptionEmail(textOf(exception, "text"), textOf(exception, "function"));
}

void GeneralScript::TakeScreenShot(hr::Ref<hr::GameObject> objectToHide,
                                   hr::Ref<hr::GameObject> objectToShow) {
    // The device's clock is preferred, with the system clock when there is no device. The name is
    // made here, before the routine starts, so it carries the time of the request and not of the
    // later save.
    const auto* device = engine().subsystem<hr::Device>();
    currentDateTime = device ? device->localTime() : std::chrono::system_clock::now();
    fileNameByDate = dateName(currentDateTime);
    startRoutine(screenshot(std::move(objectToHide), std::move(objectToShow)), "screenshot");
}

hr::Routine GeneralScript::screenshot(hr::Ref<hr::GameObject> objectToHide,
                                      hr::Ref<hr::GameObject> objectToShow) {
    if (objectToHide) objectToHide->setActive(false);
    if (objectToShow) objectToShow->setActive(true);
    co_await hr::endOfFrame();
    ScreenImage image;
    // Without a render system the image stays empty and SaveImageForSharing refuses it with a
    // warning.
    if (auto* render = engine().subsystem<hr::RenderSystem>()) {
        const std::vector<uint8_t>& rgba = render->drawOffscreen();
        image.width = hr::kCanvasWidth;
        image.height = hr::kCanvasHeight;
        // The screen has no transparency: the picture keeps its colour only.
        const size_t count = rgba.size() / 4;
        // Four bytes per pixel become three: for pixel 1, bytes 4 to 6 of rgba go to bytes 3 to 5
        // of the picture, and byte 7, the alpha, is left out.
        image.pixels.resize(count * 3);
        for (size_t pixel = 0; pixel < count; ++pixel) {
            for (size_t channel = 0; channel < 3; ++channel)
                image.pixels[pixel * 3 + channel] = rgba[pixel * 4 + channel];
        }
    }
    textureToSave = image;
    co_await hr::endOfFrame();
    // Fixed states are set, not the earlier ones: objectToHide ends active and objectToShow
    // inactive, whatever they were before.
    if (objectToHide) objectToHide->setActive(true);
    if (objectToShow) objectToShow->setActive(false);
    SaveImageForSharing(image, kFolderName, std::string(kPictureName) + fileNameByDate);
}

void GeneralScript::SaveImageForSharing(const ScreenImage& image, std::string_view folderName,
                                        std::string_view pictureName) {
    // Names from outside the game (the console) must not lead out of the data folder.
    if (!hr::isDataFileName(folderName) || !hr::isDataFileName(pictureName)) {
        engine().log().warning("screenshot: '{}/{}' is not a folder and picture name of the data folder",
                               folderName, pictureName);
        return;
    }
    if (image.pixels.empty()) {
        engine().log().warning("screenshot: there is no picture to save");
        return;
    }
    const auto* device = engine().subsystem<hr::Device>();
    if (!device) return;
    std::filesystem::path folder = device->dataFolder() / folderName;
    // With an error code, a folder that cannot be made leads to a warning instead of an exception;
    // a folder that already exists is no error.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        engine().log().warning("screenshot: cannot make {}: {}", folder.string(), error.message());
        return;
    }
    // Two pictures of one second keep both: the later one takes the next free number.
    std::filesystem::path file = folder / (std::string(pictureName) + ".png");
    // The first picture carries no number, so a second TempImages20240305_070809 becomes
    // TempImages20240305_070809_2.png and a third ends in _3.
    for (int copy = 2; std::filesystem::exists(file); ++copy)
        file = folder / (std::string(pictureName) + "_" + std::to_string(copy) + ".png");
    try {
        hr::writePng(file, image.width, image.height, image.pixels, 3);
    } catch (const std::exception& e) {
        engine().log().warning("screenshot: {}", e.what());
        return;
    }
    // Set after the write has succeeded, so a failed save leaves the path of the last good
    // picture.
    imageFinalPath = file.string();
}

}  // namespace hillrace
