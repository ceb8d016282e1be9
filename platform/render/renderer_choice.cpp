#include "platform/render/renderer_choice.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace hr {

namespace {

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Mesa reads its switches as booleans this way; anything else leaves the default (off).
bool mesaTrue(std::string_view value) {
    std::string v = lowered(value);
    return v == "1" || v == "true" || v == "y" || v == "yes";
}

bool softwareGalliumDriver(std::string_view name) {
    std::string n = lowered(name);
    return n == "llvmpipe" || n == "softpipe" || n == "swr";
}

std::string environment(const char* name) {
    const char* value = SDL_getenv(name);
    return value ? value : "";
}

bool graphicsDevicePresent() {
    std::error_code error;
    for (const char* node : {"/dev/dxg", "/dev/nvidia0", "/dev/nvidiactl"}) {
        if (std::filesystem::exists(node, error)) return true;
    }
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        std::string name = entry.path().filename().string();
        if (name.starts_with("renderD") || name.starts_with("card")) return true;
    }
    return false;
}

}  // namespace

bool drawsOnTheProcessor(std::string_view glDriverName) {
    std::string name = lowered(glDriverName);
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"}) {
        if (name.find(software) != std::string::npos) return true;
    }
    return false;
}

RendererDecision chooseRenderer(const DisplayFacts& facts) {
    if (!facts.rendererAsked.empty())
        return {RendererPath::AsAsked, "SDL_RENDER_DRIVER asks for " + facts.rendererAsked};
    // Elsewhere the display's facts are not known well enough to skip asking the driver.
    if (facts.videoDriver != "x11" || facts.serverVendorGl) return {RendererPath::AskTheDriver, ""};
    // A driver named outright may be one that reaches a graphics device on its own (zink, d3d12).
    if (!facts.galliumDriver.empty() && !softwareGalliumDriver(facts.galliumDriver))
        return {RendererPath::AskTheDriver, ""};
    if (mesaTrue(facts.mesaAlwaysSoftware))
        return {RendererPath::Software,
                "LIBGL_ALWAYS_SOFTWARE has OpenGL draw on the processor; drawing in software"};
    if (!facts.serverDirectRendering && !facts.graphicsDevice) {
        return {RendererPath::Software,
                "the X server offers no direct rendering and there is no graphics device, so OpenGL could "
                "only draw on the processor; drawing in software"};
    }
    return {RendererPath::AskTheDriver, ""};
}

DisplayFacts probeDisplay([[maybe_unused]] SDL_Window* window) {
    DisplayFacts facts;
    const char* video = SDL_GetCurrentVideoDriver();
    facts.videoDriver = video ? video : "";
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    facts.rendererAsked = asked ? asked : "";
    facts.mesaAlwaysSoftware = environment("LIBGL_ALWAYS_SOFTWARE");
    facts.galliumDriver = environment("GALLIUM_DRIVER");
    facts.graphicsDevice = graphicsDevicePresent();
    // Unread, the facts must not look like a server without direct rendering.
    facts.serverDirectRendering = true;
#if defined(SDL_VIDEO_DRIVER_X11)
    // The X library is SDL's, already loaded when its video driver is X11; never loaded for this alone.
    using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL | RTLD_NOLOAD);
    auto query = x11 ? reinterpret_cast<QueryExtension>(dlsym(x11, "XQueryExtension")) : nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (query && window && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE &&
        info.subsystem == SDL_SYSWM_X11) {
        Display* display = info.info.x11.display;
        auto has = [&](const char* extension) {
            int opcode = 0, event = 0, error = 0;
            return query(display, extension, &opcode, &event, &error) != 0;
        };
        facts.serverDirectRendering = has("DRI3") || has("DRI2");
        facts.serverVendorGl = has("NV-GLX");
    }
    if (x11) dlclose(x11);
#endif
    return facts;
}

}  // namespace hr
