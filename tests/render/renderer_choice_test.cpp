// Which OpenGL drivers the window leaves for SDL's software renderer: those that rasterize on the
// processor, never a graphics card's.

#include <gtest/gtest.h>

#include "platform/render/render_system.h"

namespace hr::testing {
namespace {

TEST(RendererChoice, SoftwareOnlyForDriversThatRasterizeOnTheProcessor) {
    struct Case {
        const char* driver;
        bool onTheProcessor;
    };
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

}  // namespace
}  // namespace hr::testing
