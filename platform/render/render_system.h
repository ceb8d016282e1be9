#pragma once
// The render module: in a window, a resizable landscape SDL window whose 1920×1080 canvas is
// letterboxed into any shape and presented at vsync, drawn from the first scene on; headless, nothing is
// drawn until a screenshot is asked for, which draws the frame with SDL's software renderer onto a 1920×1080
// surface.
//
// A frame: the main camera's background, the enabled world renderers in view sorted by sortingOrder,
// then farther z first, then scene order, and the overlays (the user interface) on top.

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/render/art/bitmap.h"
#include "platform/render/painter.h"
#include "platform/render/sprite.h"
#include "platform/render/view_band.h"
#include "platform/render/window_placement.h"

namespace hr {

class Camera;
class WorldRenderer;

// No display could be opened; the message names --headless.
class DisplayUnavailable : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Something drawn over the world every frame (the user interface).
class RenderOverlay {
  public:
    virtual ~RenderOverlay() = default;
    virtual void drawOverlay(Painter& painter) = 0;
};

struct RenderOptions {
    bool headless = true;
    bool fullscreen = false;
};

// Tracked, so modules that hang on it (the user interface's overlay) can tell whether it still exists
// while the engine takes its modules down.
class RenderSystem final : public Subsystem, public Tracked {
  public:
    static constexpr int kDefaultQuality = 5;
    static constexpr int kMaxQuality = 5;

    // Headless, or in a window opened once the first scene has named its pictures (see sceneChanged).
    RenderSystem(Engine& engine, RenderOptions options);
    ~RenderSystem() override;

    // Takes the window's own events (its renderer lost its textures) before the input module reads the
    // rest, and tells the input state how window coordinates map onto the canvas.
    void pollEvents() override;
    // F11 switches full screen; where the window stands while windowed is noted for windowState().
    void beginFrame() override;
    // Runs the motions near the main camera's view, then draws the frame in a window.
    void render() override;
    // The first scene opens the window and its renderer: its pictures are then being drawn on the
    // workers, so starting the display and the driver overlaps them. Throws DisplayUnavailable when
    // there is no display or it cannot be drawn on.
    void sceneChanged() override;

    // Draws the current frame with the software renderer and writes it as PNG; throws
    // std::runtime_error with a message when it cannot.
    void screenshot(const std::filesystem::path& file);
    // Draws the current frame with the software renderer: 1920×1080 RGBA8, rows from the top. The
    // pixels are those drawn on, valid until the next frame drawn this way.
    const std::vector<uint8_t>& drawOffscreen();

    // The pictures sprites are drawn from, filled by the game before its first scene loads.
    art::PictureCatalogue& pictures() { return pictures_; }
    SpriteLibrary& sprites() { return sprites_; }
    // The motions that run only near the main camera's view.
    ViewBand& viewBand() { return viewBand_; }
    // Camera::main, told from the cameras that are enabled now where that settles it (one tagged
    // "MainCamera", or none tagged and one at all): a frame does not walk every object of a long level
    // to find it.
    Camera* mainCamera();
    // Whether the pictures a scene names are drawn ahead on worker threads while it loads: so in a
    // window; headless they are drawn only when a screenshot or a pixel read needs them, unless this is
    // switched on (the benchmarks of the window's first frame do).
    bool drawsAhead() const { return drawsAhead_; }
    void setDrawAhead(bool on);
    int qualityLevel() const { return quality_; }
    // Clamped to 0..5. Lower levels thin the particles and use nearest-neighbour texture filtering.
    void setQualityLevel(int level);

    // Whether the game plays in a window, also before the first scene has opened it.
    bool windowed() const { return !options_.headless; }
    // The window once open, else null.
    SDL_Window* window() const { return window_; }
    bool vsync() const { return vsync_; }
    // Frames a second of the window's display; 60 where it does not say.
    int refreshRate() const;
    bool fullscreen() const;
    void setFullscreen(bool fullscreen);
    void toggleFullscreen() { setFullscreen(!fullscreen()); }
    // Where the window stands and its size while windowed (also while it is full screen), and whether
    // it is full screen; nothing without a window.
    std::optional<WindowState> windowState() const;
    // Puts the window where a remembered state says, through placeWindow against the displays there are
    // now; full screen when the state or the command line says so. Before the window is open, it opens
    // there. False headless.
    bool restoreWindow(const WindowState& state);
    // The picture the desktop shows for the window (its title bar, the task switcher): drawn on a worker
    // thread, given to the window at the first frame after it is ready.
    void setWindowIcon(std::function<art::Bitmap()> draw);
    // After SDL_RENDER_DEVICE_RESET or SDL_RENDER_TARGETS_RESET: every texture is made again.
    void deviceReset();

    // Window coordinates (points for the mouse, 0..1 across the window for touches) to canvas units
    // (y down), through the high-DPI pixel ratio and the letterbox.
    ScreenToCanvas screenToCanvas() const;

    // Cameras and renderers register themselves while enabled.
    void addCamera(Camera& camera);
    void removeCamera(Camera& camera);
    void addRenderer(WorldRenderer& renderer);
    void removeRenderer(WorldRenderer& renderer);
    void addOverlay(RenderOverlay& overlay);
    void removeOverlay(RenderOverlay& overlay);
    // How many world renderers the last drawn frame drew (after culling).
    int drawnLastFrame() const { return drawnLastFrame_; }
    // Triangles the last drawn frame submitted, world and interface together.
    int trianglesLastFrame() const { return trianglesLastFrame_; }

  private:
    // The window, then its renderer, once: see sceneChanged.
    void openDisplay();
    void openWindow();
    void moveWindowTo(const WindowState& state);
    // Starting the GPU driver takes long (software GL compiles its code). Throws DisplayUnavailable
    // when it cannot draw.
    void openRenderer();
    void giveWindowIcon();
    void noteWindowedRect();
    void close();
    void drawFrame(Painter& painter);
    void refreshOrder();
    int releaseUnused();
    CanvasPlacement outputPlacement() const;

    Engine& engine_;
    RenderOptions options_;
    art::PictureCatalogue pictures_;
    SpriteLibrary sprites_;
    int quality_ = kDefaultQuality;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Painter> windowPainter_;
    // The offscreen frame's pixels, which its surface draws on.
    std::vector<uint8_t> offscreenPixels_;
    SDL_Surface* offscreenSurface_ = nullptr;
    SDL_Renderer* offscreenRenderer_ = nullptr;
    std::unique_ptr<Painter> offscreenPainter_;
    bool vsync_ = false;
    // Shown at its first frame, so that a remembered place is taken before the player sees it.
    bool shown_ = false;
    WindowRect windowedRect_;
    // A remembered place asked for before the window was open.
    std::optional<WindowState> placeToOpenAt_;
    bool videoStarted_ = false;

    ViewBand viewBand_;
    std::vector<Camera*> cameras_;
    std::unordered_set<WorldRenderer*> renderers_;
    std::vector<WorldRenderer*> ordered_;
    bool orderDirty_ = true;
    std::vector<WorldRenderer*> visible_;
    std::vector<RenderOverlay*> overlays_;
    int drawnLastFrame_ = 0;
    // Why the camera drew nothing last, so that a camera left unusable is logged once.
    std::string cameraRefusal_;
    int trianglesLastFrame_ = 0;
    bool drawsAhead_ = false;
    std::shared_ptr<Deferred<art::Bitmap>> icon_;
    // Last, so its workers have stopped before the catalogue they draw from goes.
    WorkerPool drawing_;
};

}  // namespace hr
