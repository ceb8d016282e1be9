#include "platform/audio/openal_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>

namespace hr {

namespace {

ALCdevice* asDevice(void* device) {
    return static_cast<ALCdevice*>(device);
}
ALCcontext* asContext(void* context) {
    return static_cast<ALCcontext*>(context);
}

}  // namespace

OpenAlDevice::OpenAlDevice(const std::string& deviceName, int maxSources)
    : maxSources_(std::max(maxSources, 0)) {
    ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!device) {
        throw std::runtime_error(deviceName.empty()
                                     ? "no sound device could be opened"
                                     : "the sound device '" + deviceName + "' could not be opened");
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        throw std::runtime_error("the sound device opened but refused a playback context");
    }
    device_ = device;
    context_ = context;
    const ALCchar* specifier = alcGetString(device, ALC_DEVICE_SPECIFIER);
    name_ = specifier ? specifier : "";
    canReportDisconnect_ = alcIsExtensionPresent(device, "ALC_EXT_disconnect") == ALC_TRUE;
    // Every sound is heard at its own gain wherever its object is.
    alDistanceModel(AL_NONE);
}

OpenAlDevice::~OpenAlDevice() {
    for (uint32_t source : sources_) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
    }
    if (!sources_.empty()) alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(asContext(context_));
    alcCloseDevice(asDevice(device_));
}

bool OpenAlDevice::connected() const {
    if (!canReportDisconnect_) return true;
    ALCint connected = ALC_TRUE;
    alcGetIntegerv(asDevice(device_), ALC_CONNECTED, 1, &connected);
    return connected == ALC_TRUE;
}

uint32_t OpenAlDevice::createBuffer(const synth::Clip& clip) {
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    alBufferData(buffer, AL_FORMAT_MONO16, clip.samples.data(),
                 static_cast<ALsizei>(clip.samples.size() * sizeof(int16_t)), clip.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    return buffer;
}

void OpenAlDevice::deleteBuffer(uint32_t buffer) {
    if (buffer != 0) alDeleteBuffers(1, &buffer);
}

uint32_t OpenAlDevice::acquireSource() {
    if (!freeSources_.empty()) {
        uint32_t source = freeSources_.back();
        freeSources_.pop_back();
        return source;
    }
    if (static_cast<int>(sources_.size()) >= maxSources_) return 0;
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        // The device has fewer voices than we allow for; it sets the limit from now on.
        maxSources_ = static_cast<int>(sources_.size());
        return 0;
    }
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    sources_.push_back(source);
    return source;
}

void OpenAlDevice::releaseSource(uint32_t source) {
    if (source == 0) return;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    freeSources_.push_back(source);
}

void OpenAlDevice::play(uint32_t source, uint32_t buffer, double offset, float gain, float pitch, bool loop) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    setParameters(source, gain, pitch, loop);
    alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(offset));
    alSourcePlay(source);
}

void OpenAlDevice::setPaused(uint32_t source, bool paused) {
    if (paused) {
        alSourcePause(source);
    } else {
        alSourcePlay(source);
    }
}

void OpenAlDevice::setParameters(uint32_t source, float gain, float pitch, bool loop) {
    alSourcef(source, AL_GAIN, gain);
    alSourcef(source, AL_PITCH, pitch);
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlDevice::seek(uint32_t source, double offset) {
    alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(offset));
}

void OpenAlDevice::setMasterGain(float gain) {
    alListenerf(AL_GAIN, gain);
}

}  // namespace hr
