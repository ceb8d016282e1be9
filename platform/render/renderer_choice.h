#pragma once
// Which renderer draws the window. A GL driver that rasterizes on the processor (llvmpipe and the like)
// runs every pixel through a generic shader; SDL's software renderer draws the same frame for a fraction.
// Starting a GL driver only to read its name costs a tenth of a second and tens of megabytes (software
// GL loads and compiles with LLVM), so where the display alone shows that GL could only draw on the
// processor, the window goes straight to software; everywhere else the driver is asked its name.

#include <SDL.h>

#include <string>
#include <string_view>

namespace hr {

// Whether an OpenGL driver of that name (GL_RENDERER) rasterizes on the processor.
bool drawsOnTheProcessor(std::string_view glDriverName);

// What the display and the environment say about the OpenGL a window would get, learnt without
// starting it.
struct DisplayFacts {
    // SDL's video driver: "x11", "wayland", ...
    std::string videoDriver;
    // The renderer the player named (SDL_RENDER_DRIVER), "" when none.
    std::string rendererAsked;
    // The X server lets a client's GL driver share buffers with it (DRI3 or DRI2), which a graphics
    // card's Mesa driver needs; without it Mesa's GLX draws on the processor.
    bool serverDirectRendering = false;
    // The X server brings NVIDIA's own GLX, which needs neither and ignores Mesa's settings.
    bool serverVendorGl = false;
    // A graphics device is there (/dev/dri, /dev/dxg, /dev/nvidia*), which some of Mesa's drivers reach
    // without the X server's help.
    bool graphicsDevice = false;
    // Mesa's LIBGL_ALWAYS_SOFTWARE and GALLIUM_DRIVER, as set.
    std::string mesaAlwaysSoftware;
    std::string galliumDriver;
};

enum class RendererPath {
    // The renderer the player named, as SDL makes it.
    AsAsked,
    // SDL's software renderer, without starting GL.
    Software,
    // An OpenGL renderer, kept unless its driver's name says it draws on the processor.
    AskTheDriver,
};

struct RendererDecision {
    RendererPath path;
    // Why, for the log.
    std::string reason;
};

RendererDecision chooseRenderer(const DisplayFacts& facts);

// Reads the facts for an open window.
DisplayFacts probeDisplay(SDL_Window* window);

}  // namespace hr
