/*
 * Connects audio to the engine: it registers the AudioSource component, adds the audio system with
 * the module's options, and adds the console command. The command looks the system up on each run,
 * then either prints its state or changes one setting.
 */
#include "platform/audio/audio_module.h"

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/console.h"

namespace hr {

void AudioModule::registerTypes(TypeRegistry& types) {
    types.add<AudioSource>();
}

void AudioModule::start(Engine& engine) {
    engine.addSubsystem(std::make_unique<AudioSystem>(engine, options_));
}

namespace {

Value describeAudio(const AudioSystem& audio) {
    Value state = Value::object();
    state["silent"] = audio.silent();
    state["device"] = audio.deviceName();
    state["effects"] = floatValue(audio.busVolume(AudioBus::Effects));
    state["music"] = floatValue(audio.busVolume(AudioBus::Music));
    state["muted"] = audio.muted();
    state["voices"] = audio.voices().voiceCount();
    state["audible"] = audio.voices().audibleCount();
    state["clips"] = audio.cachedClipCount();
    return state;
}

void runAudioCommand(ConsoleContext& context, std::string_view arguments) {
    AudioSystem* audio = context.engine().subsystem<AudioSystem>();
    // The code below uses the pointer unchecked, so it relies on fail() not returning.
    if (!audio) context.fail("the game has no audio system");
    std::string text(arguments);
    size_t space = text.find_first_of(" \t");
    // For "music 0.5" the blank is at 5, giving the setting "music" and the value text " 0.5".
    // Without a blank the whole text is the setting.
    std::string setting = text.substr(0, space);
    if (setting.empty()) {
        Value line = Value::object();
        line["audio"] = describeAudio(*audio);
        context.print(line);
        return;
    }
    // A missing value stays empty rather than being an error yet, so each setting below can answer
    // with its own message.
    std::optional<Value> value =
        space == std::string::npos ? std::nullopt : parseConsoleValue(std::string_view(text).substr(space));
    if (setting == "effects" || setting == "music") {
        // Both ends are allowed, and the type is tested before the number is read. The check is
        // made in double, before the value is narrowed to float.
        if (!value || !value->is_number() || value->get<double>() < 0.0 || value->get<double>() > 1.0) {
            context.fail("audio " + setting + " takes a volume from 0 to 1");
        }
        audio->setBusVolume(setting == "music" ? AudioBus::Music : AudioBus::Effects, value->get<float>());
    } else if (setting == "muted") {
        if (!value || !value->is_boolean()) context.fail("audio muted takes true or false");
        audio->setMuted(value->get<bool>());
    } else {
        context.fail("unknown audio setting '" + setting + "' (effects, music or muted)");
    }
}

}  // namespace

void AudioModule::addCommands(Console& console) {
    console.addCommand("audio", runAudioCommand);
}

}  // namespace hr
