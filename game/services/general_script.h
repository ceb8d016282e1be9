#pragma once
// The diagnostics object: screenshots of the game saved as PNG files in the data folder, a hook on the
// engine's log messages, and the sink for the exceptions the ad components catch. The hook and the
// sink take no action: the game sends nothing anywhere.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/value.h"

namespace hillrace {

// The pixels of one screenshot: 24-bit RGB rows from the top.
struct ScreenImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

class GeneralScript final : public hr::Component {
    HR_COMPONENT(GeneralScript)
  public:
    static constexpr std::string_view kFolderName = "Tarnwick";
    static constexpr std::string_view kPictureName = "TempImages";

    static inline hr::Ref<GeneralScript> _instance;
    ScreenImage textureToSave;
    std::chrono::system_clock::time_point currentDateTime;
    std::string fileNameByDate;
    std::string imageFinalPath;
    bool isExceptionHandlingSetup = false;

    // Either object may be empty.
    void TakeScreenShot(hr::Ref<hr::GameObject> objectToHide, hr::Ref<hr::GameObject> objectToShow);
    void SaveImageForSharing(const ScreenImage& image, std::string_view folderName,
                             std::string_view pictureName);
    void SendExceptionEmail(std::string_view exceptionText, std::string_view functionName);
    void ShareImage();
    void SendEmail(std::string text);

    // Handed their exception by the ad components: to the registered object, or dropped.
    static void report(const std::exception& exception);

    // Year, month, day, "_", hour, minute, second, zero-padded: 20240305_070809.
    static std::string dateName(std::chrono::system_clock::time_point at);

    static void describe(hr::TypeBuilder<GeneralScript>& type);

  protected:
    void onCreate() override;
    void onStart() override;
    void onDisable() override;

  private:
    // The console's forms of the operations of more than one argument: {"hide": "/Path", "show":
    // "/Path"} (either left out); {"folder": NAME, "picture": NAME} for the last screenshot;
    // {"text": TEXT, "function": NAME}.
    void takeScreenShotOf(hr::Value objects);
    void saveImageForSharingOf(hr::Value names);
    void sendExceptionEmailOf(hr::Value exception);
    void HandleException(const std::string& message, const std::string& stackTrace, int type);
    hr::Routine screenshot(hr::Ref<hr::GameObject> objectToHide, hr::Ref<hr::GameObject> objectToShow);

    int logListener_ = 0;
};

}  // namespace hillrace
