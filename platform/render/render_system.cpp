/*
 * Owns the SDL window, its renderer and a separate offscreen renderer, and draws the same frame
 * into either. A scene change or the first render after one opens the window and then its
 * renderer; if either fails, both are torn down together. Each frame polls events, refreshes the
 * screen-to-canvas mapping, notes the window's place, picks the main camera, then culls, sorts and
 * draws the registered renderers with the overlays last. Cameras, renderers and overlays are held
 * as plain pointers that must be removed before they are destroyed.
 */
#include "platform/render/render_system.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <utility>

#include "platform/render/camera.h"
#include "platform/render/canvas_size.h"
#include "platform/render/png_file.h"
#include "platform/render/renderer_choice.h"
#include "platform/render/world_renderer.h"

namespace hr {

namespace {

// What the OpenGL renderer's driver calls itself, or "" for another renderer.
std::string openGlDriverName(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // SDL reports "opengl" but also "opengles2", so the match is on the start of the name,
    // position 0.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).find("opengl") != 0)
        return "";
    // SDL's renderer leaves its context current.
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    // The function is looked up at run time through SDL, so this code needs no direct link to an
    // OpenGL library; a failed lookup yields "".
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// Enough to draw a scene's pictures behind its loading screen; more would only add threads.
constexpr int kMostDrawingThreads = 3;

}  // namespace

RenderSystem::RenderSystem(Engine& engine, RenderOptions options)
    : engine_(engine),
      options_(options),
      sprites_(pictures_),
      drawing_(WorkerPool::spareCores(kMostDrawingThreads)) {
    // Done in the body because it hands sprites_ the address of drawing_, and drawing_ is the last
    // member to be constructed.
    setDrawAhead(windowed());
    engine_.resources().addReleaseHook([this] { return releaseUnused(); });
    engine_.input().setScreenToCanvas(screenToCanvas());
}

RenderSystem::~RenderSystem() {
    close();
}

// Tears down in reverse order of dependence: painters hold the raw renderer they were built with,
// the offscreen renderer draws on its surface, and the window's renderer belongs to the window.
// Nulling each pointer lets this run twice, as it does when a failed openDisplay is followed by
// the destructor.
void RenderSystem::close() {
    windowPainter_.reset();
    offscreenPainter_.reset();
    if (offscreenRenderer_) SDL_DestroyRenderer(offscreenRenderer_);
    if (offscreenSurface_) SDL_FreeSurface(offscreenSurface_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    offscreenRenderer_ = nullptr;
    offscreenSurface_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    // SDL counts the starts of a subsystem, so the stop is issued just once and only for a start
    // made by openWindow.
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
}

void RenderSystem::openWindow() {
    if (window_ || !windowed()) return;
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw DisplayUnavailable(std::string("cannot open a window (") + SDL_GetError() +
                                 "); run with --headless to play without a display");
    }
    // Set straight after the start succeeds, so that close() undoes it even when a later step here
    // throws.
    videoStarted_ = true;
    // Without a display SDL falls back to drivers that show nothing; a player would face a game that
    // runs unseen. Those drivers are taken only when asked for by name.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // A variable that is set but empty counts as not asked for.
    if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked)) {
        throw DisplayUnavailable(
            "cannot open a window (no display found); run with --headless to play without one");
    }
    int width = 1280, height = 720;
    SDL_DisplayMode desktop;
    // On a 1024×768 desktop the width becomes min(1280, 921) = 921 and the height min(720, 921 * 9
    // / 16) = 518. If the desktop size cannot be read, 1280×720 stands.
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
        // Keep the window on screen on small displays, at the canvas's shape.
        width = std::min(width, desktop.w * 9 / 10);
        height = std::min(height, width * 9 / 16);
    }
    const bool fullscreen = options_.fullscreen;
    // Created hidden; render() shows it after the first frame has been presented, so the player
    // never sees it blank.
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_ =
        SDL_CreateWindow("hillrace", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        throw DisplayUnavailable(std::string("cannot open a window (") + SDL_GetError() +
                                 "); run with --headless to play without a display");
    }
    SDL_SetWindowMinimumSize(window_, kMinimumWindowWidth, kMinimumWindowHeight);
    // Has no effect when the window starts in full screen, which is why the rectangle is filled in
    // by hand below.
    noteWindowedRect();
    if (fullscreen) {
        // Full screen from the start: the windowed size to come back to is the one asked for, centred.
        windowedRect_.width = width;
        windowedRect_.height = height;
        if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
            windowedRect_.x = (desktop.w - width) / 2;
            windowedRect_.y = (desktop.h - height) / 2;
        }
    }
    // The exchange empties the remembered place, so it is applied once and not again if the window
    // is opened anew.
    if (placeToOpenAt_) moveWindowTo(*std::exchange(placeToOpenAt_, std::nullopt));
}

void RenderSystem::openRenderer() {
    // Relies on openWindow having run: without a window it returns quietly and leaves renderer_
    // null.
    if (renderer_ || !window_) return;
    auto drawInSoftware = [this] {
        // Its frame goes to the window as it is (X11's shared memory), not uploaded each frame into an
        // OpenGL texture and drawn again by the driver, which SDL would otherwise pick.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        return SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    };
    auto accelerated = [this] {
        return SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    };
    RendererDecision decision = chooseRenderer(probeDisplay(window_));
    if (!decision.reason.empty()) engine_.log().info("{}", decision.reason);
    switch (decision.path) {
        case RendererPath::AsAsked:
            // SDL makes the named renderer whatever the flags say; a software one shows its frame as above.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            renderer_ = accelerated();
            break;
        case RendererPath::Software:
            renderer_ = drawInSoftware();
            break;
        case RendererPath::AskTheDriver:
            // The driver's name can only be read from a live context, so the accelerated renderer
            // is made first and judged afterwards.
            renderer_ = accelerated();
            if (!renderer_) break;
            if (std::string driver = openGlDriverName(renderer_); drawsOnTheProcessor(driver)) {
                engine_.log().info("the OpenGL driver ({}) draws on the processor; drawing in software",
                                   driver);
                // SDL allows one renderer per window, so the old one has to go before the software
                // one can be made.
                SDL_DestroyRenderer(renderer_);
                renderer_ = drawInSoftware();
                if (!renderer_) {
                    engine_.log().warning("no software renderer ({}); drawing with OpenGL", SDL_GetError());
                    // Slow OpenGL is still better than no picture, so the renderer just given up
                    // is made again.
                    renderer_ = accelerated();
                }
            }
            break;
    }
    // Last resort for a renderer asked for by name, or a driver, that could not be had. The
    // Software path is left out because it has just tried exactly this.
    if (!renderer_ && decision.path != RendererPath::Software) {
        engine_.log().warning("no accelerated renderer ({}); drawing in software", SDL_GetError());
        renderer_ = drawInSoftware();
    }
    if (!renderer_) {
        throw DisplayUnavailable(std::string("cannot draw in the window (") + SDL_GetError() +
                                 "); run with --headless to play without a display");
    }
    SDL_RendererInfo info;
    // If the details cannot be read, vsync_ keeps its earlier value and the renderer is used all
    // the same.
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        engine_.log().info("drawing with the {} renderer{}", info.name, vsync_ ? " at vsync" : "");
    }
    windowPainter_ = std::make_unique<Painter>(renderer_, engine_.log());
}

// SDL_WINDOW_FULLSCREEN_DESKTOP is made of more than one bit and shares one with plain full
// screen, so the whole mask is compared rather than tested for non-zero.
bool RenderSystem::fullscreen() const {
    return window_ &&
           (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void RenderSystem::setFullscreen(bool on) {
    if (!window_) return;
    // A failure is only logged. No flag is kept here: fullscreen() asks SDL each time, so it goes
    // on telling the state the window is really in.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        engine_.log().warning("cannot switch full screen: {}", SDL_GetError());
    }
}

void RenderSystem::noteWindowedRect() {
    // In full screen, minimized or maximized, the current rectangle is not the one to come back
    // to, so the last ordinary one is kept.
    if (!window_ || fullscreen()) return;
    if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
    SDL_GetWindowPosition(window_, &windowedRect_.x, &windowedRect_.y);
    SDL_GetWindowSize(window_, &windowedRect_.width, &windowedRect_.height);
}

std::optional<WindowState> RenderSystem::windowState() const {
    if (!window_) return std::nullopt;
    return WindowState{windowedRect_, fullscreen()};
}

bool RenderSystem::restoreWindow(const WindowState& state) {
    if (!windowed()) return false;
    // An open window moves at once; otherwise the state waits in placeToOpenAt_, where a later
    // call replaces an earlier one. True therefore means accepted, not yet moved.
    if (window_)
        moveWindowTo(state);
    else
        placeToOpenAt_ = state;
    return true;
}

void RenderSystem::moveWindowTo(const WindowState& state) {
    std::vector<WindowRect> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayUsableBounds(i, &bounds) == 0 && bounds.w > 0 && bounds.h > 0)
            displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
    }
    WindowPlacement placement = placeWindow(state.rect, displays);
    if (placement.centred) {
        engine_.log().info("the window's last place ({}, {}) is off every display; it opens centred",
                           state.rect.x, state.rect.y);
    }
    // Placed while windowed, so that leaving full screen comes back to it.
    if (fullscreen()) setFullscreen(false);
    SDL_SetWindowSize(window_, placement.rect.width, placement.rect.height);
    SDL_SetWindowPosition(window_, placement.rect.x, placement.rect.y);
    // Recorded directly, because noteWindowedRect would skip it once the window is full screen
    // again.
    windowedRect_ = placement.rect;
    // Either source is enough: a state saved while windowed still opens full screen when the
    // options ask for it.
    if (state.fullscreen || options_.fullscreen) setFullscreen(true);
}

void RenderSystem::setWindowIcon(std::function<art::Bitmap()> draw) {
    if (!windowed()) return;
    // Shared between this object and the worker pool. The function runs on a worker, so whatever
    // it captures must be usable there; a second call before the first icon is given replaces it.
    icon_ = std::make_shared<Deferred<art::Bitmap>>(std::move(draw));
    drawing_.submit(icon_);
}

void RenderSystem::giveWindowIcon() {
    // Checked at every frame without waiting, so a slow drawing delays the icon and not the frame.
    if (!icon_ || !icon_->finished()) return;
    art::Bitmap icon;
    try {
        // take() passes on what the drawing threw; icon then stays empty and the check below
        // leaves the window as it was.
        icon = icon_->take();
    } catch (const std::exception& e) {
        engine_.log().warning("cannot give the window its icon: {}", e.what());
    }
    // Let go before anything else can return, so a failed icon is not tried, or logged, again at
    // each frame.
    icon_.reset();
    if (icon.empty()) return;
    // SDL copies the pixels; the surface only lends it the picture for the call.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.data()), icon.width, icon.height, 32,
                                           static_cast<int>(icon.stride()), SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        engine_.log().warning("cannot give the window its icon: {}", SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

int RenderSystem::refreshRate() const {
    SDL_DisplayMode mode;
    // SDL gives 0 for an unspecified rate; that and anything else below 30 falls through to 60.
    if (window_ && SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate >= 30)
        return mode.refresh_rate;
    return 60;
}

// Only the window's painter is concerned: the offscreen one draws through a software renderer into
// ordinary memory.
void RenderSystem::deviceReset() {
    if (windowPainter_) windowPainter_->dropAllTextures();
}

void RenderSystem::setDrawAhead(bool on) {
    drawsAhead_ = on;
    // A null pool is how the sprite library is told not to draw ahead; the pool itself lives on
    // and still serves the window icon.
    sprites_.drawAhead(on ? &drawing_ : nullptr);
}

void RenderSystem::setQualityLevel(int level) {
    // A level of 9 becomes 5 and -1 becomes 0. Painters are given it at the start of a frame, so a
    // change shows from the next one.
    quality_ = std::clamp(level, 0, kMaxQuality);
}

CanvasPlacement RenderSystem::outputPlacement() const {
    int width = kCanvasWidth, height = kCanvasHeight;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &width, &height);
    return letterbox(width, height);
}

ScreenToCanvas RenderSystem::screenToCanvas() const {
    // These defaults stand while there is no renderer, when the output counts as exactly the
    // canvas.
    int windowWidth = 1, windowHeight = 1, outputWidth = kCanvasWidth, outputHeight = kCanvasHeight;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    CanvasPlacement placement = letterbox(outputWidth, outputHeight);
    ScreenToCanvas mapping;
    // The placement goes from canvas to output pixels, so the way back negates the offset and
    // divides by the scale: an offset of 240 pixels at scale 2 becomes -120 canvas units.
    mapping.offset = placement.offset * (-1.0f / placement.scale);
    mapping.touchScale =
        Vec2{static_cast<float>(outputWidth), static_cast<float>(outputHeight)} * (1.0f / placement.scale);
    // Without a window the mouse gives canvas units already.
    if (!window_ || !renderer_) return {{1, 1}, mapping.touchScale, mapping.offset};
    // Take a 1280-point window with 2560 output pixels and a placement scale of 4/3: pointScale.x
    // is 2560 / 1280 / (4/3) = 1.5, so point 1280 scales to canvas 1920. The max with 1 below
    // prevents a division by zero for a window without size.
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    // On high-DPI displays the output has more pixels than the window has points.
    mapping.pointScale = {
        static_cast<float>(outputWidth) / static_cast<float>(std::max(windowWidth, 1)) / placement.scale,
        static_cast<float>(outputHeight) / static_cast<float>(std::max(windowHeight, 1)) / placement.scale};
    return mapping;
}

void RenderSystem::pollEvents() {
    if (window_) {
        SDL_PumpEvents();
        SDL_Event events[8];
        bool reset = false;
        // Takes just the event types from targets reset to device reset off the queue, eight at a
        // time until none is left; other events stay queued for whoever reads next. Several resets
        // lead to one dropping of textures.
        while (SDL_PeepEvents(events, 8, SDL_GETEVENT, SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET) > 0)
            reset = true;
        if (reset) deviceReset();
    }
    // Computed at every poll because the window may have been resized or moved to a display with
    // another pixel ratio.
    engine_.input().setScreenToCanvas(screenToCanvas());
}

void RenderSystem::beginFrame() {
    if (engine_.input().keyDown("F11")) toggleFullscreen();
    // Runs after the F11 switch, so the check for full screen inside sees the new state.
    noteWindowedRect();
}

void RenderSystem::addRenderer(WorldRenderer& renderer) {
    // A renderer added twice is kept once, and only a real change costs a new walk over the scene.
    if (renderers_.insert(&renderer).second) orderDirty_ = true;
}

void RenderSystem::removeRenderer(WorldRenderer& renderer) {
    // ordered_ still holds the pointer until refreshOrder rebuilds it, so the flag must be set
    // here, or the next frame would draw a renderer that may be gone.
    if (renderers_.erase(&renderer) > 0) orderDirty_ = true;
}

void RenderSystem::addOverlay(RenderOverlay& overlay) {
    // Overlays are drawn in the order they were added, later ones on top; adding one again keeps
    // its place.
    if (std::find(overlays_.begin(), overlays_.end(), &overlay) == overlays_.end())
        overlays_.push_back(&overlay);
}

void RenderSystem::removeOverlay(RenderOverlay& overlay) {
    std::erase(overlays_, &overlay);
}

// Must run before ordered_ is read. It rebuilds the list by walking the scene's objects and
// keeping the components that are registered.
void RenderSystem::refreshOrder() {
    if (!orderDirty_) return;
    orderDirty_ = false;
    ordered_.clear();
    ordered_.reserve(renderers_.size());
    // Scene order breaks ties; it is taken again only when renderers come or go.
    engine_.forEachObject([this](GameObject& o) {
        for (const auto& c : o.components()) {
            auto* renderer = dynamic_cast<WorldRenderer*>(c.get());
            if (renderer && renderers_.count(renderer)) ordered_.push_back(renderer);
        }
    });
}

// Counts the active cameras in one pass. One tagged camera wins over any number of untagged ones,
// a lone untagged camera is used as it is, and no camera gives null. Two tagged, or two untagged
// with none tagged, are left to the scene walk.
Camera* RenderSystem::mainCamera() {
    Camera* tagged = nullptr;
    Camera* any = nullptr;
    int taggedCount = 0, anyCount = 0;
    for (Camera* camera : cameras_) {
        if (!camera->isActiveAndEnabled()) continue;
        // Holds the last active camera seen, which is only returned when there is at most one.
        any = camera;
        ++anyCount;
        if (camera->gameObject().compareTag("MainCamera")) {
            tagged = camera;
            ++taggedCount;
        }
    }
    if (taggedCount == 1) return tagged;
    if (taggedCount == 0 && anyCount <= 1) return any;
    // Which comes first in the scene decides.
    return Camera::main(engine_);
}

void RenderSystem::addCamera(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void RenderSystem::removeCamera(Camera& camera) {
    std::erase(cameras_, &camera);
}

// Serves both the window and the offscreen picture, so either one overwrites the counts of drawn
// renderers and triangles.
void RenderSystem::drawFrame(Painter& painter) {
    Camera* camera = mainCamera();
    // Begun before the camera is checked, so an unusable camera still gives its background; with
    // no camera the frame is black.
    painter.begin(camera ? camera->backgroundColor : Color{0, 0, 0, 1}, quality_);
    drawnLastFrame_ = 0;
    std::string problem;
    if (camera && !camera->usable(problem)) {
        // Said once, not at every frame, and again once the camera is sound and then fails anew.
        if (problem != cameraRefusal_)
            engine_.log().error("camera {}: {}; only its background is drawn", camera->gameObject().path(),
                                problem);
        cameraRefusal_ = problem;
        // Skips the world below while the overlays are still drawn, so the interface stays on
        // screen.
        camera = nullptr;
    } else if (camera) {
        cameraRefusal_.clear();
    }
    if (camera) {
        CameraView view = CameraView::of(*camera);
        refreshOrder();
        // Refilled each frame but kept as a member, so its memory is reused.
        visible_.clear();
        for (WorldRenderer* r : ordered_) {
            if (r->isActiveAndEnabled() && r->inView(view)) visible_.push_back(r);
        }
        // Stable, so that equal renderers keep the scene order of ordered_. With (order, depth)
        // pairs (1, 20), (0, 5) and (0, 10), the drawing order is (0, 10), (0, 5), (1, 20): a
        // higher order covers a lower one whatever the depth.
        std::stable_sort(visible_.begin(), visible_.end(),
                         [](const WorldRenderer* a, const WorldRenderer* b) {
                             if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
                             return a->depth() > b->depth();
                         });
        for (WorldRenderer* r : visible_)
            r->draw(painter, view);
        drawnLastFrame_ = static_cast<int>(visible_.size());
    }
    // Walks overlays_ itself, so drawOverlay must not add or remove overlays.
    for (RenderOverlay* overlay : overlays_)
        overlay->drawOverlay(painter);
    painter.end();
    // Read after end(), so the overlays' triangles are counted too.
    trianglesLastFrame_ = painter.trianglesThisFrame();
}

void RenderSystem::sceneChanged() {
    // A new scene can change the order of objects, so the list is rebuilt even if the set of
    // renderers stays the same.
    orderDirty_ = true;
    openDisplay();
}

void RenderSystem::openDisplay() {
    // Harmless to call repeatedly: it does nothing when headless or once a renderer exists.
    if (!windowed() || renderer_) return;
    try {
        openWindow();
        openRenderer();
    } catch (...) {
        // A window without a renderer must not stay behind; after this a later call starts again
        // from nothing.
        close();
        throw;
    }
}

void RenderSystem::render() {
    Camera* camera = mainCamera();
    std::string problem;
    if (camera && camera->usable(problem)) {
        const CameraView view = CameraView::of(*camera);
        // Runs before anything is drawn, and before the return for a missing window, so motions
        // advance headless as well.
        viewBand_.run(&view, engine_.time().gameTime());
    } else {
        // Null says there is no usable view; the game time is still passed on.
        viewBand_.run(nullptr, engine_.time().gameTime());
    }
    // Nothing is shown before the first scene: the window opens with it.
    if (!windowPainter_ && engine_.sceneSwitchCount() > 0) openDisplay();
    // Headless play ends here, as does a window still waiting for its first scene.
    if (!windowPainter_) return;
    giveWindowIcon();
    // The window's pixels, which a software renderer draws into, are remade when the window is resized.
    if (windowPainter_->software()) windowPainter_->setTarget(SDL_GetWindowSurface(window_));
    drawFrame(*windowPainter_);
    // Presented before the window is shown below, so that it appears with a finished picture.
    SDL_RenderPresent(renderer_);
    if (!shown_) {
        SDL_ShowWindow(window_);
        shown_ = true;
    }
}

const std::vector<uint8_t>& RenderSystem::drawOffscreen() {
    // The renderer is made at the first call and kept. The surface points into offscreenPixels_,
    // which must not be resized while they are in use.
    if (!offscreenRenderer_) {
        // The frame is read where it is drawn, without a copy.
        offscreenPixels_.assign(static_cast<size_t>(kCanvasWidth) * kCanvasHeight * 4, 0);
        // SDL borrows the buffer instead of copying it. A row is 1920 * 4 = 7680 bytes, and 1080
        // rows make the 8,294,400 bytes assigned above.
        offscreenSurface_ =
            SDL_CreateRGBSurfaceWithFormatFrom(offscreenPixels_.data(), kCanvasWidth, kCanvasHeight, 32,
                                               kCanvasWidth * 4, SDL_PIXELFORMAT_RGBA32);
        if (!offscreenSurface_)
            throw std::runtime_error(std::string("cannot make a picture surface: ") + SDL_GetError());
        offscreenRenderer_ = SDL_CreateSoftwareRenderer(offscreenSurface_);
        if (!offscreenRenderer_)
            throw std::runtime_error(std::string("cannot draw in software: ") + SDL_GetError());
        offscreenPainter_ = std::make_unique<Painter>(offscreenRenderer_, engine_.log());
        offscreenPainter_->setTarget(offscreenSurface_);
    }
    drawFrame(*offscreenPainter_);
    // What SDL still has queued lands in the pixels.
    SDL_RenderFlush(offscreenRenderer_);
    return offscreenPixels_;
}

void RenderSystem::screenshot(const std::filesystem::path& file) {
    // A reference to the shared buffer, so it has to be written out before another offscreen frame
    // is drawn.
    const std::vector<uint8_t>& pixels = drawOffscreen();
    writePng(file, kCanvasWidth, kCanvasHeight, pixels);
}

int RenderSystem::releaseUnused() {
    // The library decides what goes and returns the keys of the dropped sprites; the painters are
    // then told to forget the same ones.
    std::vector<uint64_t> dropped = sprites_.releaseUnused();
    // Either painter may be null: the window's before the first scene or headless, the offscreen
    // one until a picture is asked for.
    for (Painter* painter : {windowPainter_.get(), offscreenPainter_.get()}) {
        if (!painter) continue;
        painter->forgetSprites(dropped);
        painter->text().clear();
    }
    // Counts sprites only; the cleared text is not included.
    return static_cast<int>(dropped.size());
}

}  // namespace hr
