/*
 * Connects rendering to the engine: it registers the component types, adds the render system as a
 * subsystem and offers console commands that act on it. The commands look the system up in the
 * engine each time they run, so they hold no pointer to it. Bad input is reported through the
 * context's fail, and the code after such a call counts on it not returning.
 */
#include "platform/render/render_module.h"

#include "platform/engine/console.h"
#include "platform/engine/console_values.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/quad_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/terrain_renderer.h"

namespace hr {

RenderModule::RenderModule(RenderOptions options) : options_(std::move(options)) {
    // Reads options_ because the parameter has just been moved from. The thread is kept in a
    // std::jthread member, so destroying the module waits for it to end.
    if (!options_.headless) sdlAhead_ = openSdlAhead();
}

void RenderModule::registerTypes(TypeRegistry& types) {
    types.add<Camera>();
    types.add<WorldRenderer>();
    types.add<SpriteRenderer>();
    types.add<QuadRenderer>();
    types.add<TerrainRenderer>();
    types.add<ParticleSystem>();
    types.add<Animator>();
    types.add<RenderSettings>();
}

// The engine receives ownership of the system, while the module keeps its own options_.
void RenderModule::start(Engine& engine) {
    engine.addSubsystem(std::make_unique<RenderSystem>(engine, options_));
}

namespace {

// Position, size and fullscreen are added only when there is a window. Focus comes from the input
// system instead, so it is printed either way.
void printWindow(ConsoleContext& context, RenderSystem& render) {
    Value state = Value::object();
    std::optional<WindowState> window = render.windowState();
    state["open"] = window.has_value();
    if (window) {
        state["x"] = window->rect.x;
        state["y"] = window->rect.y;
        state["width"] = window->rect.width;
        state["height"] = window->rect.height;
        state["fullscreen"] = window->fullscreen;
    }
    state["focused"] = context.engine().input().focused();
    Value line = Value::object();
    line["window"] = state;
    context.print(line);
}

// The limits keep the number well inside int, so the cast loses nothing. Negative numbers pass.
int wholeNumber(ConsoleContext& context, std::string_view text) {
    long long number = 0;
    if (!parseWholeNumber(text, number) || number < -1000000 || number > 1000000)
        context.fail("window place needs X Y WIDTH HEIGHT in whole pixels, not '" + std::string(text) + "'");
    return static_cast<int>(number);
}

// window: prints the window's state. window focus lost|gained: the window loses or regains the
// player's attention, as when they click elsewhere. window place X Y WIDTH HEIGHT [fullscreen]: puts
// the window there as a remembered state would.
void windowCommand(ConsoleContext& context, std::string_view arguments) {
    RenderSystem* render = context.engine().subsystem<RenderSystem>();
    if (!render) context.fail("the game has no render system");
    auto [what, rest] = splitWord(arguments);
    if (what.empty()) {
        printWindow(context, *render);
    } else if (what == "focus") {
        if (rest != "lost" && rest != "gained") context.fail("window focus needs lost or gained");
        context.engine().input().setFocused(rest == "gained");
    } else if (what == "place") {
        WindowState state;
        std::string_view words = rest;
        int* fields[] = {&state.rect.x, &state.rect.y, &state.rect.width, &state.rect.height};
        // Each turn takes one word and leaves the rest: "10 20 800 600 fullscreen" fills x, y,
        // width and height in that order, and "fullscreen" remains for the check below.
        for (int* field : fields) {
            auto [word, after] = splitWord(words);
            *field = wholeNumber(context, word);
            words = after;
        }
        if (words == "fullscreen")
            state.fullscreen = true;
        else if (!words.empty())
            context.fail("window place ends with fullscreen or nothing, not '" + std::string(words) + "'");
        // Runs only after every word has been accepted, so a mistyped command leaves the window
        // where it was.
        if (!render->restoreWindow(state)) context.fail("window place: a headless run has no window");
    } else {
        context.fail("window needs nothing, focus or place");
    }
}

}  // namespace

void RenderModule::addCommands(Console& console) {
    console.addCommand("window", windowCommand);
    console.addCommand("screenshot", [](ConsoleContext& context, std::string_view arguments) {
        RenderSystem* render = context.engine().subsystem<RenderSystem>();
        if (!render) context.fail("the game has no render system");
        std::string file(arguments);
        if (file.empty()) context.fail("screenshot needs a file name");
        // Strips one pair of surrounding quotes. The size test stops a lone quote from counting as
        // both the first and the last.
        if (file.size() >= 2 && file.front() == '"' && file.back() == '"')
            file = file.substr(1, file.size() - 2);
        // Turns an exception from the screenshot into a failure of the command, with its message
        // kept.
        try {
            render->screenshot(file);
        } catch (const std::exception& e) {
            context.fail(std::string("screenshot failed: ") + e.what());
        }
    });
}

}  // namespace hr
