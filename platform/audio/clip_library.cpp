/*
 * Hands out shared ClipData by name, making an entry on the first request and returning the same
 * one afterwards. A long loop may get its length at once and its buffer later: find() queues the
 * job, and collectRendered(), called from the frame, uploads the result on the calling thread. The
 * device pointer doubles as the switch to silence, and forgetDevice() clears it.
 */
#include "platform/audio/clip_library.h"

#include "platform/audio/openal_device.h"
#include "platform/engine/log.h"

namespace hr {

// A handle that outlives the audio system keeps the name and length, never a dead buffer.
ClipLibrary::~ClipLibrary() {
    forgetDevice();
}

AudioClip ClipLibrary::find(std::string_view name) {
    if (auto it = clips_.find(name); it != clips_.end()) return AudioClip(it->second);
    if (!sounds_.has(name)) {
        std::string known;
        for (const std::string& each : sounds_.names()) {
            if (!known.empty()) known += ", ";
            known += each;
        }
        throw ValueError("unknown sound clip '" + std::string(name) + "'; the clips are: " + known);
    }
    auto data = std::make_shared<ClipData>();
    data->name = std::string(name);
    data->recipe = sounds_.recipe(name);
    // The threshold is four seconds of samples: a loop of 3 s is rendered here and now, one of 4 s
    // goes to the workers. The length is filled in straight away, so it can be read before any
    // samples exist.
    if (device_ && workers_ && data->recipe.loop && data->recipe.knownSamples >= kBackgroundSamples) {
        data->seconds = static_cast<double>(data->recipe.knownSamples) / synth::SoundRecipe::kSampleRate;
        // The job owns a copy of the recipe, so it can finish even if the ClipData is released
        // first.
        auto job = std::make_shared<Deferred<synth::Clip>>([recipe = data->recipe] { return recipe.make(); });
        workers_->submit(job);
        rendering_.push_back({data, std::move(job)});
    } else if (device_) {
        synth::Clip rendered = data->recipe.make();
        data->seconds = rendered.seconds();
        data->deviceBuffer = device_->createBuffer(rendered);
        if (data->deviceBuffer == 0)
            log_.warning("audio: the sound device refused the clip '{}'; it plays silently", name);
    } else if (data->recipe.knownSamples > 0) {
        data->seconds = static_cast<double>(data->recipe.knownSamples) / synth::SoundRecipe::kSampleRate;
    }
    clips_.emplace(data->name, data);
    return AudioClip(std::move(data));
}

int ClipLibrary::collectRendered() {
    int arrived = 0;
    // Returning false keeps a job for a later frame; returning true removes it, whether it was
    // uploaded, failed or is no longer wanted.
    std::erase_if(rendering_, [&](Rendering& each) {
        if (!each.job->finished()) return false;
        std::shared_ptr<ClipData> data = each.clip.lock();
        if (!data || !device_) return true;
        try {
            synth::Clip rendered = each.job->take();
            data->deviceBuffer = device_->createBuffer(rendered);
        } catch (const std::exception& e) {
            log_.warning("audio: the clip '{}' could not be made ({}); it plays silently", data->name,
                         e.what());
            return true;
        }
        if (data->deviceBuffer == 0)
            log_.warning("audio: the sound device refused the clip '{}'; it plays silently", data->name);
        ++arrived;
        return true;
    });
    return arrived;
}

int ClipLibrary::releaseUnused() {
    int released = 0;
    for (auto it = clips_.begin(); it != clips_.end();) {
        // A count of 1 means only the map holds the clip. Entries in rendering_ hold weak pointers
        // and do not count, so a clip may go while its job still runs.
        if (it->second.use_count() == 1) {
            if (device_) device_->deleteBuffer(it->second->deviceBuffer);
            it = clips_.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}

void ClipLibrary::forgetDevice() {
    for (auto& [name, data] : clips_) {
        if (device_) device_->deleteBuffer(data->deviceBuffer);
        // Handles outside share this ClipData, so the id is zeroed for them too.
        data->deviceBuffer = 0;
    }
    rendering_.clear();
    device_ = nullptr;
}

}  // namespace hr
