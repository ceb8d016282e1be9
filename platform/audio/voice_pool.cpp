/*
 * Voices live in reusable slots, and each carries a clock that advance moves on whether or not the
 * voice holds a device source. Starting, stopping, pausing and seeking reach the device at once,
 * while pitch, settings and bus volume changes are only marked and go out together at the next
 * flush. That flush also looks for sources for loops that are waiting. A voice's source is nonzero
 * only while device_ is set, which is why code that has checked the source calls the device
 * without a further check.
 */
#include "platform/audio/voice_pool.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/openal_device.h"
#include "platform/engine/log.h"

namespace hr {

VoicePool::~VoicePool() {
    forgetDevice();
}

// An id fits only the use of the slot it was given for: end() raises the generation, so an old id
// finds nothing even once the slot plays another sound. A default id has an index past the last
// slot and finds nothing either.
VoicePool::Voice* VoicePool::find(VoiceId id) {
    if (id.index >= voices_.size()) return nullptr;
    Voice& voice = voices_[id.index];
    return voice.inUse && voice.generation == id.generation ? &voice : nullptr;
}

const VoicePool::Voice* VoicePool::find(VoiceId id) const {
    return const_cast<VoicePool*>(this)->find(id);
}

float VoicePool::gain(const VoiceSettings& settings) const {
    return settings.mute ? 0.0f : settings.volume * busVolume(settings.bus);
}

// A loop of 3 seconds whose clock reads 7.5 is at 1.5. A loop of zero length reads 0, as fmod by
// zero would give NaN.
double VoicePool::wrappedTime(const Voice& voice) {
    if (!voice.settings.loop) return voice.time;
    double length = voice.clip.seconds();
    return length > 0.0 ? std::fmod(voice.time, length) : 0.0;
}

// The flag keeps a slot from being queued twice, however many of its values change before the
// flush.
void VoicePool::markDirty(uint32_t index) {
    Voice& voice = voices_[index];
    if (voice.dirty) return;
    voice.dirty = true;
    dirty_.push_back(index);
}

VoiceId VoicePool::start(const AudioClip& clip, const VoiceSettings& settings, double offset, bool oneShot) {
    if (!clip) return {};
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(voices_.size());
        voices_.emplace_back();
    }
    // Taken only after the vector may have grown, since growth moves the voices and would leave an
    // earlier reference dangling.
    Voice& voice = voices_[index];
    voice.clip = clip;
    voice.settings = settings;
    voice.time = std::max(offset, 0.0);
    voice.startOrder = nextStartOrder_++;
    voice.inUse = true;
    voice.paused = false;
    voice.oneShot = oneShot;
    // dirty_ may still list this slot from its previous use. With the flag cleared, flush passes
    // over that entry; attach hands over the current settings anyway.
    voice.dirty = false;
    attach(voice, true);
    return {index, voice.generation};
}

// Returns 0 when the device has no source to give and no one-shot holds one. A one-shot that loses
// its source stays in use, and its clock runs on to the end of its clip.
uint32_t VoicePool::takeSource() {
    if (uint32_t source = device_->acquireSource()) return source;
    Voice* oldest = nullptr;
    for (Voice& voice : voices_) {
        if (voice.inUse && voice.oneShot && voice.source != 0 &&
            (!oldest || voice.startOrder < oldest->startOrder)) {
            oldest = &voice;
        }
    }
    if (oldest) {
        device_->releaseSource(oldest->source);
        oldest->source = 0;
        return device_->acquireSource();
    }
    // Logged once in the pool's lifetime, so a long shortage doesn't flood the log.
    if (!reportedShortage_) {
        reportedShortage_ = true;
        log_.warning(
            "audio: all {} sound device sources are in use; further sounds play silently until one is free",
            device_->sourceCount());
    }
    return 0;
}

void VoicePool::attach(Voice& voice, bool mayTakeFromOneShots) {
    if (!device_ || voice.clip.deviceBuffer() == 0) return;
    // A sound started at or past its end is over before it is heard.
    if (!voice.settings.loop && voice.time >= voice.clip.seconds()) return;
    uint32_t source = mayTakeFromOneShots ? takeSource() : device_->acquireSource();
    if (source == 0) {
        // Only loops are noted for a retry at flush; a one-shot left without a source here stays
        // silent.
        if (voice.settings.loop) loopsWaiting_ = true;
        return;
    }
    voice.source = source;
    device_->play(source, voice.clip.deviceBuffer(), wrappedTime(voice), gain(voice.settings),
                  voice.settings.pitch, voice.settings.loop);
    // A loop can be paused while it waits for a source, so the pause has to be applied once it
    // gets one.
    if (voice.paused) device_->setPaused(source, true);
}

void VoicePool::end(uint32_t index) {
    Voice& voice = voices_[index];
    if (voice.source != 0) device_->releaseSource(voice.source);
    voice.source = 0;
    voice.clip = {};
    voice.inUse = false;
    // Makes every id handed out for this use stale before the slot is offered again.
    ++voice.generation;
    freeSlots_.push_back(index);
}

void VoicePool::stop(VoiceId id) {
    if (find(id)) end(id.index);
}

void VoicePool::setPaused(VoiceId id, bool paused) {
    Voice* voice = find(id);
    if (!voice || voice->paused == paused) return;
    voice->paused = paused;
    if (voice->source != 0) device_->setPaused(voice->source, paused);
}

bool VoicePool::playing(VoiceId id) const {
    const Voice* voice = find(id);
    return voice && !voice->paused;
}

bool VoicePool::exists(VoiceId id) const {
    return find(id) != nullptr;
}

double VoicePool::time(VoiceId id) const {
    const Voice* voice = find(id);
    return voice ? wrappedTime(*voice) : 0.0;
}

double VoicePool::resumeOffset(VoiceId id) const {
    const Voice* voice = find(id);
    return voice ? voice->time : 0.0;
}

void VoicePool::seek(VoiceId id, double seconds) {
    Voice* voice = find(id);
    if (!voice) return;
    double length = voice->clip.seconds();
    // A seek to the very end finishes a voice that doesn't loop, while a loop lands on 0 through
    // wrappedTime.
    voice->time = std::clamp(seconds, 0.0, length);
    if (!voice->settings.loop && voice->time >= length) {
        end(id.index);
        return;
    }
    if (voice->source != 0) device_->seek(voice->source, wrappedTime(*voice));
}

void VoicePool::setPitch(VoiceId id, float pitch) {
    Voice* voice = find(id);
    if (!voice || voice->settings.pitch == pitch) return;
    voice->settings.pitch = pitch;
    markDirty(id.index);
}

void VoicePool::setSettings(VoiceId id, const VoiceSettings& settings) {
    Voice* voice = find(id);
    if (!voice) return;
    // From here on the time must not run past the end of the clip.
    if (voice->settings.loop && !settings.loop) voice->time = wrappedTime(*voice);
    voice->settings = settings;
    markDirty(id.index);
}

void VoicePool::setBusVolume(AudioBus bus, float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (busVolumes_[static_cast<int>(bus)] == volume) return;
    busVolumes_[static_cast<int>(bus)] = volume;
    // Gains are worked out from the bus volume at flush, so marking the voices on this bus is
    // enough.
    for (uint32_t i = 0; i < voices_.size(); ++i) {
        if (voices_[i].inUse && voices_[i].settings.bus == bus) markDirty(i);
    }
}

void VoicePool::advance(double seconds) {
    for (uint32_t i = 0; i < voices_.size(); ++i) {
        Voice& voice = voices_[i];
        if (!voice.inUse || voice.paused) continue;
        // At pitch 2, half a second of real time moves the clock on by one second of the clip.
        voice.time += seconds * voice.settings.pitch;
        if (voice.settings.loop) {
            // lengthKnown() is asked first, so a loop of unknown length keeps counting and its
            // length isn't requested here.
            if (voice.clip.lengthKnown() && voice.clip.seconds() > 0.0) {
                voice.time = std::fmod(voice.time, voice.clip.seconds());
            }
        } else if (voice.time >= voice.clip.seconds()) {
            // Ending a voice only frees its slot; voices_ keeps its size, so the loop can carry
            // on.
            end(i);
        }
    }
}

void VoicePool::flush() {
    for (uint32_t index : dirty_) {
        Voice& voice = voices_[index];
        // The voice may have ended since it was marked, or its slot may be listed twice after
        // reuse; the first visit clears the flag and the second does nothing.
        if (!voice.inUse || !voice.dirty) continue;
        voice.dirty = false;
        if (voice.source != 0)
            device_->setParameters(voice.source, gain(voice.settings), voice.settings.pitch,
                                   voice.settings.loop);
    }
    dirty_.clear();
    if (!loopsWaiting_ || !device_) return;
    // Cleared before the loop because attach sets it again if sources run out, which leaves the
    // remaining loops for the next flush.
    loopsWaiting_ = false;
    for (Voice& voice : voices_) {
        if (!voice.inUse || !voice.settings.loop || voice.source != 0 || voice.clip.deviceBuffer() == 0)
            continue;
        // Passing false means a waiting loop takes only a free source and doesn't cut off a
        // one-shot.
        attach(voice, false);
        if (voice.source == 0) break;
    }
}

// The device must still exist when this first runs, as the sources are handed back to it. Later
// calls, including the destructor's, then return at once.
void VoicePool::forgetDevice() {
    if (!device_) return;
    for (Voice& voice : voices_) {
        if (voice.source != 0) device_->releaseSource(voice.source);
        voice.source = 0;
    }
    // Set only after every source is zeroed, since setPaused, seek, flush and end use device_
    // wherever a source is nonzero.
    device_ = nullptr;
    loopsWaiting_ = false;
}

int VoicePool::audibleCount() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.source != 0; }));
}

}  // namespace hr
