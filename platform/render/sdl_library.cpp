// SDL2 and SDL2_ttf are opened at their first call rather than when the game starts. Linked in the usual
// way they bring some sixty more libraries with them (display and sound servers, font shaping), whose
// loading was the largest part of a headless run's start-up, and a headless race that draws nothing needs
// none of them. Code calls SDL as usual: this file defines each SDL function the game and its tests use,
// and hands the call to the library's own, found once.

#include "platform/render/sdl_library.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <SDL_ttf.h>
#include <dlfcn.h>

#include <atomic>
#include <stdexcept>
#include <string>

namespace hr {

namespace {

// Raised by sdlHandle once the library is in memory and read by SDL_WasInit. It is atomic because
// openSdlAhead may raise it on its own thread while another thread asks.
std::atomic<bool> sdlWasOpened{false};

// A library missing at run time is an incomplete installation: said as an error, as the system's loader
// would have said it at launch.
void* openLibrary(const char* soname, const char* package) {
    // RTLD_LOCAL keeps the library's names out of the lookups of libraries loaded later, so what
    // is wanted from it is fetched with dlsym through this handle. Nothing closes the handle, so
    // function addresses found through it stay valid until the process ends.
    void* handle = dlopen(soname, RTLD_LAZY | RTLD_LOCAL);
    if (!handle) {
        // dlerror hands over the last message and clears it, so it is read once and kept. It may
        // return null, and adding a null pointer to a std::string is undefined, hence the fallback
        // words.
        const char* why = dlerror();
        throw std::runtime_error(std::string("cannot load ") + soname + " (" + (why ? why : "not found") +
                                 "); install the package " + package);
    }
    return handle;
}

// A function-local static is set up once, and the language makes threads that arrive meanwhile
// wait for it: that is how an early SDL call and openSdlAhead share one opening. If openLibrary
// throws, the static counts as not set up, so the next call runs the lambda again and reports
// afresh.
void* sdlHandle() {
    static void* const handle = [] {
        void* opened = openLibrary("libSDL2-2.0.so.0", "libsdl2-2.0-0");
        // Raised after openLibrary has returned, so a failed opening leaves it false. It goes up
        // just before the static is complete; an SDL_WasInit that sees it in that moment goes on
        // to sdlHandle and waits there for the handle.
        sdlWasOpened = true;
        return opened;
    }();
    return handle;
}

// Waits and retries as sdlHandle does, but leaves sdlWasOpened alone: that flag follows sdlHandle,
// not SDL2_ttf.
void* textHandle() {
    static void* const handle = openLibrary("libSDL2_ttf-2.0.so.0", "libsdl2-ttf-2.0-0");
    return handle;
}

// The library's own function behind one of ours, looked up at its first call.
template <auto Ours>
decltype(Ours) real(void* library, const char* name) {
    // Ours is a template argument, so each SDL function gets an instantiation with its own static
    // pointer. The library and name count until the search succeeds; later calls return the stored
    // pointer. A throw leaves the static unset and the search is repeated next time.
    static const decltype(Ours) function = [&] {
        // The search goes through the library's handle, since the plain name in this program means
        // our own definition below, which would call itself without end.
        void* found = dlsym(library, name);
        if (!found) throw std::runtime_error(std::string("the installed SDL has no ") + name);
        // dlsym knows no types. The pointer takes the type of our definition, which the compiler
        // has checked against the SDL header, so that header must describe the library that is
        // installed.
        return reinterpret_cast<decltype(Ours)>(found);
    }();
    return function;
}

}  // namespace

// The lambda takes no stop token, so a stop request does not cut the loading short: destroying the
// returned jthread blocks until the thread is done. A caller that drops the return value waits on
// the spot and gains no overlap.
std::jthread openSdlAhead() {
    return std::jthread([] {
        // An exception that leaves a thread's function ends the program through std::terminate, so
        // it is held here. If SDL2 fails, SDL2_ttf is not tried on this thread and is left to its
        // first call.
        try {
            sdlHandle();
            textHandle();
        } catch (const std::exception&) {
            // Said by the first call, which tries again.
        }
    });
}

}  // namespace hr

// FROM_SDL(SDL_Delay) becomes hr::real<&SDL_Delay>(hr::sdlHandle(), "SDL_Delay"): one spelling
// gives the pointer's type, picks the static that stores it and names the symbol to find.
// sdlHandle() is evaluated at each call, which after the first costs a check of its static.
#define FROM_SDL(function) hr::real<&function>(hr::sdlHandle(), #function)
#define FROM_TTF(function) hr::real<&function>(hr::textHandle(), #function)

// Same names and signatures as the headers declare (the compiler holds us to them), so every call site
// stays plain SDL.
extern "C" {

// In this and the forwards below, a library or function that cannot be found leaves as a
// std::runtime_error, while a failure inside SDL comes back as SDL's own return value. A caller
// that tests for null or a negative number sees the second kind alone.
SDL_Surface* SDL_CreateRGBSurfaceWithFormat(Uint32 flags, int width, int height, int depth, Uint32 format) {
    return FROM_SDL(SDL_CreateRGBSurfaceWithFormat)(flags, width, height, depth, format);
}

// The surface borrows the pixels instead of copying them: the caller keeps the buffer alive until
// the surface is freed.
SDL_Surface* SDL_CreateRGBSurfaceWithFormatFrom(void* pixels, int width, int height, int depth, int pitch,
                                                Uint32 format) {
    return FROM_SDL(SDL_CreateRGBSurfaceWithFormatFrom)(pixels, width, height, depth, pitch, format);
}

SDL_Renderer* SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags) {
    return FROM_SDL(SDL_CreateRenderer)(window, index, flags);
}

SDL_Renderer* SDL_CreateSoftwareRenderer(SDL_Surface* surface) {
    return FROM_SDL(SDL_CreateSoftwareRenderer)(surface);
}

SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) {
    return FROM_SDL(SDL_CreateTexture)(renderer, format, access, w, h);
}

SDL_Texture* SDL_CreateTextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    return FROM_SDL(SDL_CreateTextureFromSurface)(renderer, surface);
}

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    return FROM_SDL(SDL_CreateWindow)(title, x, y, w, h, flags);
}

void SDL_Delay(Uint32 ms) {
    FROM_SDL(SDL_Delay)(ms);
}

void SDL_DestroyRenderer(SDL_Renderer* renderer) {
    FROM_SDL(SDL_DestroyRenderer)(renderer);
}

void SDL_DestroyTexture(SDL_Texture* texture) {
    FROM_SDL(SDL_DestroyTexture)(texture);
}

void SDL_DestroyWindow(SDL_Window* window) {
    FROM_SDL(SDL_DestroyWindow)(window);
}

void SDL_DisableScreenSaver() {
    FROM_SDL(SDL_DisableScreenSaver)();
}

void SDL_EnableScreenSaver() {
    FROM_SDL(SDL_EnableScreenSaver)();
}

// Clean-up calls go through FROM_SDL too and would open the library if nothing had, so code meant
// to run without SDL has to skip them when it holds nothing to free.
void SDL_FreeSurface(SDL_Surface* surface) {
    FROM_SDL(SDL_FreeSurface)(surface);
}

void* SDL_GL_GetProcAddress(const char* proc) {
    return FROM_SDL(SDL_GL_GetProcAddress)(proc);
}

void SDL_GameControllerClose(SDL_GameController* gamecontroller) {
    FROM_SDL(SDL_GameControllerClose)(gamecontroller);
}

SDL_GameController* SDL_GameControllerFromInstanceID(SDL_JoystickID joyid) {
    return FROM_SDL(SDL_GameControllerFromInstanceID)(joyid);
}

Sint16 SDL_GameControllerGetAxis(SDL_GameController* gamecontroller, SDL_GameControllerAxis axis) {
    return FROM_SDL(SDL_GameControllerGetAxis)(gamecontroller, axis);
}

SDL_Joystick* SDL_GameControllerGetJoystick(SDL_GameController* gamecontroller) {
    return FROM_SDL(SDL_GameControllerGetJoystick)(gamecontroller);
}

const char* SDL_GameControllerName(SDL_GameController* gamecontroller) {
    return FROM_SDL(SDL_GameControllerName)(gamecontroller);
}

SDL_GameController* SDL_GameControllerOpen(int joystick_index) {
    return FROM_SDL(SDL_GameControllerOpen)(joystick_index);
}

int SDL_GameControllerRumble(SDL_GameController* gamecontroller, Uint16 low_frequency_rumble,
                             Uint16 high_frequency_rumble, Uint32 duration_ms) {
    return FROM_SDL(SDL_GameControllerRumble)(gamecontroller, low_frequency_rumble, high_frequency_rumble,
                                              duration_ms);
}

const char* SDL_GetCurrentVideoDriver() {
    return FROM_SDL(SDL_GetCurrentVideoDriver)();
}

int SDL_GetDesktopDisplayMode(int displayIndex, SDL_DisplayMode* mode) {
    return FROM_SDL(SDL_GetDesktopDisplayMode)(displayIndex, mode);
}

int SDL_GetDisplayUsableBounds(int displayIndex, SDL_Rect* rect) {
    return FROM_SDL(SDL_GetDisplayUsableBounds)(displayIndex, rect);
}

// Knows the failures of SDL itself. A library that did not load is not among them: asking here
// would try the opening again and throw.
const char* SDL_GetError() {
    return FROM_SDL(SDL_GetError)();
}

const char* SDL_GetHint(const char* name) {
    return FROM_SDL(SDL_GetHint)(name);
}

int SDL_GetNumVideoDisplays() {
    return FROM_SDL(SDL_GetNumVideoDisplays)();
}

Uint64 SDL_GetPerformanceCounter() {
    return FROM_SDL(SDL_GetPerformanceCounter)();
}

Uint64 SDL_GetPerformanceFrequency() {
    return FROM_SDL(SDL_GetPerformanceFrequency)();
}

int SDL_GetRendererInfo(SDL_Renderer* renderer, SDL_RendererInfo* info) {
    return FROM_SDL(SDL_GetRendererInfo)(renderer, info);
}

int SDL_GetRendererOutputSize(SDL_Renderer* renderer, int* w, int* h) {
    return FROM_SDL(SDL_GetRendererOutputSize)(renderer, w, h);
}

int SDL_GetWindowDisplayMode(SDL_Window* window, SDL_DisplayMode* mode) {
    return FROM_SDL(SDL_GetWindowDisplayMode)(window, mode);
}

Uint32 SDL_GetWindowFlags(SDL_Window* window) {
    return FROM_SDL(SDL_GetWindowFlags)(window);
}

void SDL_GetWindowPosition(SDL_Window* window, int* x, int* y) {
    FROM_SDL(SDL_GetWindowPosition)(window, x, y);
}

void SDL_GetWindowSize(SDL_Window* window, int* w, int* h) {
    FROM_SDL(SDL_GetWindowSize)(window, w, h);
}

SDL_Surface* SDL_GetWindowSurface(SDL_Window* window) {
    return FROM_SDL(SDL_GetWindowSurface)(window);
}

SDL_bool SDL_GetWindowWMInfo(SDL_Window* window, SDL_SysWMinfo* info) {
    return FROM_SDL(SDL_GetWindowWMInfo)(window, info);
}

int SDL_InitSubSystem(Uint32 flags) {
    return FROM_SDL(SDL_InitSubSystem)(flags);
}

SDL_bool SDL_IsGameController(int joystick_index) {
    return FROM_SDL(SDL_IsGameController)(joystick_index);
}

SDL_bool SDL_IsScreenSaverEnabled() {
    return FROM_SDL(SDL_IsScreenSaverEnabled)();
}

int SDL_JoystickAttachVirtualEx(const SDL_VirtualJoystickDesc* desc) {
    return FROM_SDL(SDL_JoystickAttachVirtualEx)(desc);
}

SDL_JoystickID SDL_JoystickGetDeviceInstanceID(int device_index) {
    return FROM_SDL(SDL_JoystickGetDeviceInstanceID)(device_index);
}

SDL_JoystickID SDL_JoystickInstanceID(SDL_Joystick* joystick) {
    return FROM_SDL(SDL_JoystickInstanceID)(joystick);
}

int SDL_LockTexture(SDL_Texture* texture, const SDL_Rect* rect, void** pixels, int* pitch) {
    return FROM_SDL(SDL_LockTexture)(texture, rect, pixels, pitch);
}

int SDL_NumJoysticks() {
    return FROM_SDL(SDL_NumJoysticks)();
}

int SDL_OpenURL(const char* url) {
    return FROM_SDL(SDL_OpenURL)(url);
}

int SDL_PeepEvents(SDL_Event* events, int numevents, SDL_eventaction action, Uint32 minType, Uint32 maxType) {
    return FROM_SDL(SDL_PeepEvents)(events, numevents, action, minType, maxType);
}

int SDL_PollEvent(SDL_Event* event) {
    return FROM_SDL(SDL_PollEvent)(event);
}

void SDL_PumpEvents() {
    FROM_SDL(SDL_PumpEvents)();
}

int SDL_QueryTexture(SDL_Texture* texture, Uint32* format, int* access, int* w, int* h) {
    return FROM_SDL(SDL_QueryTexture)(texture, format, access, w, h);
}

// The library stays loaded after its subsystems are shut down: sdlWasOpened stays true and the
// functions already found serve a later SDL_InitSubSystem.
void SDL_QuitSubSystem(Uint32 flags) {
    FROM_SDL(SDL_QuitSubSystem)(flags);
}

int SDL_RenderClear(SDL_Renderer* renderer) {
    return FROM_SDL(SDL_RenderClear)(renderer);
}

int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect,
                   const SDL_Rect* dstrect) {
    return FROM_SDL(SDL_RenderCopy)(renderer, texture, srcrect, dstrect);
}

int SDL_RenderFillRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    return FROM_SDL(SDL_RenderFillRect)(renderer, rect);
}

int SDL_RenderFillRectF(SDL_Renderer* renderer, const SDL_FRect* rect) {
    return FROM_SDL(SDL_RenderFillRectF)(renderer, rect);
}

int SDL_RenderFlush(SDL_Renderer* renderer) {
    return FROM_SDL(SDL_RenderFlush)(renderer);
}

// A function that the installed SDL is too old to have shows at its first call, not at launch:
// here the message would read "the installed SDL has no SDL_RenderGeometry", and the other
// forwards would go on working.
int SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                       int num_vertices, const int* indices, int num_indices) {
    return FROM_SDL(SDL_RenderGeometry)(renderer, texture, vertices, num_vertices, indices, num_indices);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    FROM_SDL(SDL_RenderPresent)(renderer);
}

int SDL_RenderReadPixels(SDL_Renderer* renderer, const SDL_Rect* rect, Uint32 format, void* pixels,
                         int pitch) {
    return FROM_SDL(SDL_RenderReadPixels)(renderer, rect, format, pixels, pitch);
}

int SDL_RenderSetClipRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    return FROM_SDL(SDL_RenderSetClipRect)(renderer, rect);
}

int SDL_RenderSetViewport(SDL_Renderer* renderer, const SDL_Rect* rect) {
    return FROM_SDL(SDL_RenderSetViewport)(renderer, rect);
}

SDL_bool SDL_SetHint(const char* name, const char* value) {
    return FROM_SDL(SDL_SetHint)(name, value);
}

int SDL_SetRenderDrawBlendMode(SDL_Renderer* renderer, SDL_BlendMode blendMode) {
    return FROM_SDL(SDL_SetRenderDrawBlendMode)(renderer, blendMode);
}

int SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    return FROM_SDL(SDL_SetRenderDrawColor)(renderer, r, g, b, a);
}

int SDL_SetTextureBlendMode(SDL_Texture* texture, SDL_BlendMode blendMode) {
    return FROM_SDL(SDL_SetTextureBlendMode)(texture, blendMode);
}

int SDL_SetTextureScaleMode(SDL_Texture* texture, SDL_ScaleMode scaleMode) {
    return FROM_SDL(SDL_SetTextureScaleMode)(texture, scaleMode);
}

int SDL_SetWindowFullscreen(SDL_Window* window, Uint32 flags) {
    return FROM_SDL(SDL_SetWindowFullscreen)(window, flags);
}

void SDL_SetWindowIcon(SDL_Window* window, SDL_Surface* icon) {
    FROM_SDL(SDL_SetWindowIcon)(window, icon);
}

void SDL_SetWindowMinimumSize(SDL_Window* window, int min_w, int min_h) {
    FROM_SDL(SDL_SetWindowMinimumSize)(window, min_w, min_h);
}

void SDL_SetWindowPosition(SDL_Window* window, int x, int y) {
    FROM_SDL(SDL_SetWindowPosition)(window, x, y);
}

void SDL_SetWindowSize(SDL_Window* window, int w, int h) {
    FROM_SDL(SDL_SetWindowSize)(window, w, h);
}

void SDL_ShowWindow(SDL_Window* window) {
    FROM_SDL(SDL_ShowWindow)(window);
}

void SDL_StartTextInput() {
    FROM_SDL(SDL_StartTextInput)();
}

void SDL_StopTextInput() {
    FROM_SDL(SDL_StopTextInput)();
}

void SDL_UnlockTexture(SDL_Texture* texture) {
    FROM_SDL(SDL_UnlockTexture)(texture);
}

int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
    return FROM_SDL(SDL_UpdateTexture)(texture, rect, pixels, pitch);
}

// Nothing of SDL runs before the library is opened, so asking what runs need not open it.
Uint32 SDL_WasInit(Uint32 flags) {
    return hr::sdlWasOpened ? FROM_SDL(SDL_WasInit)(flags) : 0;
}

// Reads the environment through SDL, so unlike std::getenv it opens the library.
char* SDL_getenv(const char* name) {
    return FROM_SDL(SDL_getenv)(name);
}

void TTF_CloseFont(TTF_Font* font) {
    FROM_TTF(TTF_CloseFont)(font);
}

int TTF_Init() {
    return FROM_TTF(TTF_Init)();
}

TTF_Font* TTF_OpenFont(const char* file, int ptsize) {
    return FROM_TTF(TTF_OpenFont)(file, ptsize);
}

void TTF_Quit() {
    FROM_TTF(TTF_Quit)();
}

// The surface is made by SDL2_ttf yet freed with SDL_FreeSurface, which goes through the other
// handle. The two agree because the loader keeps one copy of libSDL2 in the process, whichever of
// the two libraries is opened first.
SDL_Surface* TTF_RenderUTF8_Blended_Wrapped(TTF_Font* font, const char* text, SDL_Color fg,
                                            Uint32 wrapLength) {
    return FROM_TTF(TTF_RenderUTF8_Blended_Wrapped)(font, text, fg, wrapLength);
}

void TTF_SetFontOutline(TTF_Font* font, int outline) {
    FROM_TTF(TTF_SetFontOutline)(font, outline);
}

void TTF_SetFontWrappedAlign(TTF_Font* font, int align) {
    FROM_TTF(TTF_SetFontWrappedAlign)(font, align);
}

}  // extern "C"
