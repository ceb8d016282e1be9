// Which renderer draws the window: SDL's software renderer where OpenGL could only rasterize on the
// processor, never in place of a graphics card's driver; the one the player names, whatever the display.

#include <gtest/gtest.h>

#include "platform/render/renderer_choice.h"

namespace hr::testing {
namespace {

// Tables of driver names and display facts go through drawsOnTheProcessor and chooseRenderer, each
// row pairing an input with the answer wanted. The first test judges a driver by the name it
// reports; the second judges the display beforehand, where one possible answer is to leave the
// question to the driver. The facts are filled in by hand, so the tests open no window of their
// own.
TEST(RendererChoice, SoftwareOnlyForDriversThatRasterizeOnTheProcessor) {
    struct Case {
        const char* driver;
        bool onTheProcessor;
    };
    // The AMD row contains "LLVM 15.0.6" just as the llvmpipe row does, so matching on "LLVM"
    // alone would take a graphics card for software. An empty name must give false.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Google SwiftShader", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(drawsOnTheProcessor(c.driver), c.onTheProcessor) << c.driver;
}

// The display's facts decide without starting OpenGL only where it could not reach a graphics card.
TEST(RendererChoice, TheDisplayDecidesWithoutStartingOpenGlOnlyWhereItMustDrawOnTheProcessor) {
    // Only the video driver is set here. The other facts keep their defaults, which the rows below
    // rely on to mean no direct rendering and no graphics device.
    DisplayFacts xvfb;
    xvfb.videoDriver = "x11";
    // Differs from the Xvfb base in two facts; the rows that set just one of them show that either
    // is enough to ask the driver.
    DisplayFacts desktop = xvfb;
    desktop.serverDirectRendering = desktop.graphicsDevice = true;
    // Takes the facts by value, so a row's change stays out of the base that later rows start
    // from.
    auto with = [](DisplayFacts facts, auto change) {
        change(facts);
        return facts;
    };
    struct Case {
        const char* what;
        DisplayFacts facts;
        RendererPath path;
    };
    // Where facts disagree, the rows fix which wins: a renderer the player names gives AsAsked on
    // either base.
    const Case cases[] = {
        {"an X server without direct rendering, no graphics device (Xvfb)", xvfb, RendererPath::Software},
        {"a desktop with a graphics card", desktop, RendererPath::AskTheDriver},
        {"direct rendering without a device node (a container sharing the host's X)",
         with(xvfb, [](DisplayFacts& f) { f.serverDirectRendering = true; }), RendererPath::AskTheDriver},
        {"Xvfb on a machine with a graphics device",
         with(xvfb, [](DisplayFacts& f) { f.graphicsDevice = true; }), RendererPath::AskTheDriver},
        {"NVIDIA's own GLX, without DRI", with(xvfb, [](DisplayFacts& f) { f.serverVendorGl = true; }),
         RendererPath::AskTheDriver},
        {"NVIDIA's own GLX ignores LIBGL_ALWAYS_SOFTWARE",
         with(desktop,
              [](DisplayFacts& f) {
                  // With mesaAlwaysSoftware alone a desktop gives Software; the vendor's GL must
                  // outweigh it.
                  f.serverVendorGl = true;
                  f.mesaAlwaysSoftware = "1";
              }),
         RendererPath::AskTheDriver},
        {"LIBGL_ALWAYS_SOFTWARE=1 on a desktop",
         with(desktop, [](DisplayFacts& f) { f.mesaAlwaysSoftware = "1"; }), RendererPath::Software},
        {"LIBGL_ALWAYS_SOFTWARE=true", with(desktop, [](DisplayFacts& f) { f.mesaAlwaysSoftware = "true"; }),
         RendererPath::Software},
        {"LIBGL_ALWAYS_SOFTWARE=0", with(desktop, [](DisplayFacts& f) { f.mesaAlwaysSoftware = "0"; }),
         RendererPath::AskTheDriver},
        {"LIBGL_ALWAYS_SOFTWARE=no", with(desktop, [](DisplayFacts& f) { f.mesaAlwaysSoftware = "no"; }),
         RendererPath::AskTheDriver},
        {"GALLIUM_DRIVER=llvmpipe without direct rendering",
         with(xvfb, [](DisplayFacts& f) { f.galliumDriver = "llvmpipe"; }), RendererPath::Software},
        {"GALLIUM_DRIVER=zink reaches a card on its own",
         with(xvfb, [](DisplayFacts& f) { f.galliumDriver = "zink"; }), RendererPath::AskTheDriver},
        {"GALLIUM_DRIVER=d3d12 with LIBGL_ALWAYS_SOFTWARE (WSL)",
         with(xvfb,
              [](DisplayFacts& f) {
                  // The bare Xvfb base gives Software too, so this driver name has to overrule
                  // both reasons for it.
                  f.galliumDriver = "d3d12";
                  f.mesaAlwaysSoftware = "1";
              }),
         RendererPath::AskTheDriver},
        {"Wayland", with(xvfb, [](DisplayFacts& f) { f.videoDriver = "wayland"; }),
         RendererPath::AskTheDriver},
        {"the player names software on a desktop",
         with(desktop, [](DisplayFacts& f) { f.rendererAsked = "software"; }), RendererPath::AsAsked},
        {"the player names OpenGL under Xvfb",
         with(xvfb, [](DisplayFacts& f) { f.rendererAsked = "opengl"; }), RendererPath::AsAsked},
    };
    for (const Case& c : cases) {
        RendererDecision decision = chooseRenderer(c.facts);
        EXPECT_EQ(decision.path, c.path) << c.what;
        // Whatever skips asking the driver says why in the log.
        if (decision.path != RendererPath::AskTheDriver) {
            // Covers AsAsked as well as Software; the wording is left free.
            EXPECT_FALSE(decision.reason.empty()) << c.what;
        }
    }
}

}  // namespace
}  // namespace hr::testing
