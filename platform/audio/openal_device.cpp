/*
 * Loads OpenAL at run time and wraps one device, its context, the clip buffers and a capped set of
 * sources behind integer ids, with 0 meaning no buffer or no source. OpenAL is reached through the
 * function table that al() fills on first use, which happens in the constructor. A caller acquires
 * a source, plays a buffer on it and releases it to a free list for reuse; sources are deleted
 * only in the destructor.
 */
#include "platform/audio/openal_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <dlfcn.h>

#include <algorithm>

namespace hr {

namespace {

// OpenAL Soft is opened with the first sound device rather than when the game starts, so a run that never
// opens one (headless) never loads it, nor the sound-server libraries it brings along.
#define HR_OPENAL_FUNCTIONS(X) \
    X(alBufferData)            \
    X(alDeleteBuffers)         \
    X(alDeleteSources)         \
    X(alDistanceModel)         \
    X(alGenBuffers)            \
    X(alGenSources)            \
    X(alGetError)              \
    X(alListenerf)             \
    X(alSource3f)              \
    X(alSourcePause)           \
    X(alSourcePlay)            \
    X(alSourceStop)            \
    X(alSourcef)               \
    X(alSourcei)               \
    X(alcCloseDevice)          \
    X(alcCreateContext)        \
    X(alcDestroyContext)       \
    X(alcGetIntegerv)          \
    X(alcGetString)            \
    X(alcIsExtensionPresent)   \
    X(alcMakeContextCurrent)   \
    X(alcOpenDevice)

// One pointer per listed function, typed from the OpenAL headers: the entry alGetError becomes
// `decltype(&::alGetError) alGetError;`. decltype does not evaluate its operand, so this needs no
// link to the library.
struct OpenAl {
#define HR_OPENAL_MEMBER(function) decltype(&::function) function;
    HR_OPENAL_FUNCTIONS(HR_OPENAL_MEMBER)
#undef HR_OPENAL_MEMBER
};

// Throws std::runtime_error when the library is not installed, which leaves the game silent as a missing
// device does.
const OpenAl& al() {
    // The lambda runs once, on the first call. If it throws, the static stays uninitialised and
    // the next call tries again. The library is left open on success because the table points into
    // it.
    static const OpenAl table = [] {
        void* library = dlopen("libopenal.so.1", RTLD_LAZY | RTLD_LOCAL);
        if (!library) {
            const char* why = dlerror();
            throw std::runtime_error(std::string("the sound library libopenal.so.1 could not be loaded (") +
                                     (why ? why : "not found") + "); install the package libopenal1");
        }
        OpenAl functions;
// Looks up each symbol by its member's own name, and fails here if one is missing rather than at a
// later call through a null pointer.
#define HR_OPENAL_FIND(function)                                                             \
    functions.function = reinterpret_cast<decltype(&::function)>(dlsym(library, #function)); \
    if (!functions.function) throw std::runtime_error("the installed OpenAL has no " #function);
        HR_OPENAL_FUNCTIONS(HR_OPENAL_FIND)
#undef HR_OPENAL_FIND
        return functions;
    }();
    return table;
}

// The class keeps its handles as void*, so its header needs no OpenAL includes; these casts
// restore the types.
ALCdevice* asDevice(void* device) {
    return static_cast<ALCdevice*>(device);
}
ALCcontext* asContext(void* context) {
    return static_cast<ALCcontext*>(context);
}

}  // namespace

// A negative limit becomes 0, with which acquireSource() returns 0 each time.
OpenAlDevice::OpenAlDevice(const std::string& deviceName, int maxSources)
    : maxSources_(std::max(maxSources, 0)) {
    ALCdevice* device = al().alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!device) {
        throw std::runtime_error(deviceName.empty()
                                     ? "no sound device could be opened"
                                     : "the sound device '" + deviceName + "' could not be opened");
    }
    ALCcontext* context = al().alcCreateContext(device, nullptr);
    // A constructor that throws does not run its destructor, so the context and device are
    // released by hand on this path.
    if (!context || al().alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context) al().alcDestroyContext(context);
        al().alcCloseDevice(device);
        throw std::runtime_error("the sound device opened but refused a playback context");
    }
    device_ = device;
    context_ = context;
    const ALCchar* specifier = al().alcGetString(device, ALC_DEVICE_SPECIFIER);
    name_ = specifier ? specifier : "";
    canReportDisconnect_ = al().alcIsExtensionPresent(device, "ALC_EXT_disconnect") == ALC_TRUE;
    // Every sound is heard at its own gain wherever its object is.
    al().alDistanceModel(AL_NONE);
}

// Takes things down in reverse: sources, in use or free, then the context, which must not be
// current when destroyed, and the device last, because OpenAL will not close one that still has a
// context.
OpenAlDevice::~OpenAlDevice() {
    for (uint32_t source : sources_) {
        al().alSourceStop(source);
        al().alSourcei(source, AL_BUFFER, 0);
    }
    if (!sources_.empty()) al().alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    al().alcMakeContextCurrent(nullptr);
    al().alcDestroyContext(asContext(context_));
    al().alcCloseDevice(asDevice(device_));
}

bool OpenAlDevice::connected() const {
    // ALC_CONNECTED is only a valid query with the extension; without it the device counts as
    // connected for good.
    if (!canReportDisconnect_) return true;
    ALCint connected = ALC_TRUE;
    al().alcGetIntegerv(asDevice(device_), ALC_CONNECTED, 1, &connected);
    return connected == ALC_TRUE;
}

uint32_t OpenAlDevice::createBuffer(const synth::Clip& clip) {
    // Reading the error also clears it, so a leftover from an earlier unchecked call, such as one
    // in setParameters(), is not blamed on this buffer.
    al().alGetError();
    ALuint buffer = 0;
    al().alGenBuffers(1, &buffer);
    if (al().alGetError() != AL_NO_ERROR) return 0;
    // The size is in bytes: one second at 44100 Hz is 88200. OpenAL copies the samples, so the
    // clip may be freed afterwards.
    al().alBufferData(buffer, AL_FORMAT_MONO16, clip.samples.data(),
                      static_cast<ALsizei>(clip.samples.size() * sizeof(int16_t)), clip.sampleRate);
    if (al().alGetError() != AL_NO_ERROR) {
        al().alDeleteBuffers(1, &buffer);
        return 0;
    }
    return buffer;
}

void OpenAlDevice::deleteBuffer(uint32_t buffer) {
    if (buffer != 0) al().alDeleteBuffers(1, &buffer);
}

uint32_t OpenAlDevice::acquireSource() {
    if (!freeSources_.empty()) {
        uint32_t source = freeSources_.back();
        freeSources_.pop_back();
        return source;
    }
    // The limit counts sources made, not those in use. If it is 32 and making the 20th fails, it
    // drops to 19, and later calls return 0 without asking OpenAL again until one is released.
    if (static_cast<int>(sources_.size()) >= maxSources_) return 0;
    al().alGetError();
    ALuint source = 0;
    al().alGenSources(1, &source);
    if (al().alGetError() != AL_NO_ERROR) {
        // The device has fewer voices than we allow for; it sets the limit from now on.
        maxSources_ = static_cast<int>(sources_.size());
        return 0;
    }
    // Position zero relative to the listener keeps the source at the listener.
    al().alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    al().alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    sources_.push_back(source);
    return source;
}

// Detaching the buffer lets the clip cache delete it later. Release a source once per acquire: a
// second release would put the id in the list twice and hand it to two callers.
void OpenAlDevice::releaseSource(uint32_t source) {
    if (source == 0) return;
    al().alSourceStop(source);
    al().alSourcei(source, AL_BUFFER, 0);
    freeSources_.push_back(source);
}

void OpenAlDevice::play(uint32_t source, uint32_t buffer, double offset, float gain, float pitch, bool loop) {
    // OpenAL refuses a new buffer on a playing or paused source, so the stop comes first. The
    // offset refers to the attached buffer, so it is set after the buffer and before the start.
    al().alSourceStop(source);
    al().alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    setParameters(source, gain, pitch, loop);
    al().alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(offset));
    al().alSourcePlay(source);
}

void OpenAlDevice::setPaused(uint32_t source, bool paused) {
    if (paused) {
        al().alSourcePause(source);
    } else {
        // On a paused source this resumes where it stopped; on one already playing it would
        // restart from the beginning.
        al().alSourcePlay(source);
    }
}

void OpenAlDevice::setParameters(uint32_t source, float gain, float pitch, bool loop) {
    al().alSourcef(source, AL_GAIN, gain);
    al().alSourcef(source, AL_PITCH, pitch);
    al().alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlDevice::seek(uint32_t source, double offset) {
    al().alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(offset));
}

void OpenAlDevice::setMasterGain(float gain) {
    // The listener's gain multiplies that of the sources, so their own gains survive a mute.
    al().alListenerf(AL_GAIN, gain);
}

}  // namespace hr
