#pragma once
// The one place that talks to OpenAL: a device and its context, clip buffers, and a bounded pool of
// sources. Sources are plain, non-positional voices (a side-view game has no 3D sound), so gain and
// pitch are all they carry. Every call is made from the game thread.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio/synth/clip.h"

namespace hr {

class OpenAlDevice {
  public:
    // Opens the named device (empty: the system's default) and makes a context current. Throws
    // std::runtime_error saying why when there is no usable device.
    OpenAlDevice(const std::string& deviceName, int maxSources);
    ~OpenAlDevice();
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

    const std::string& name() const { return name_; }
    // False once the device has gone away (a headset unplugged); what is left is silence.
    bool connected() const;

    // A buffer with the clip's samples; 0 when OpenAL refuses it.
    uint32_t createBuffer(const synth::Clip& clip);
    void deleteBuffer(uint32_t buffer);

    // A free source, made on demand up to the pool's limit; 0 when every source is in use.
    uint32_t acquireSource();
    // Stops the source, detaches its buffer and puts it back in the pool.
    void releaseSource(uint32_t source);
    // Sources made so far (free or in use).
    int sourceCount() const { return static_cast<int>(sources_.size()); }

    // Plays the buffer from `offset` seconds.
    void play(uint32_t source, uint32_t buffer, double offset, float gain, float pitch, bool loop);
    void setPaused(uint32_t source, bool paused);
    void setParameters(uint32_t source, float gain, float pitch, bool loop);
    void seek(uint32_t source, double offset);
    // Scales everything the device plays: the master mute.
    void setMasterGain(float gain);

  private:
    void* device_ = nullptr;   // ALCdevice*
    void* context_ = nullptr;  // ALCcontext*
    std::string name_;
    bool canReportDisconnect_ = false;
    int maxSources_;
    std::vector<uint32_t> sources_;
    std::vector<uint32_t> freeSources_;
};

}  // namespace hr
