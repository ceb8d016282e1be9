/*
 * Emits, moves and draws short-lived sprite quads. A frame's step ages and moves the living
 * particles, drops the expired ones and then adds new ones at the set rate, while starting
 * playback can add a burst at once. Drawing turns the whole pool into one batch of triangles for
 * the painter. Positions are world coordinates when worldSpace is set and offsets from the object
 * otherwise, so emission, the view test and drawing must all read that flag the same way.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"

namespace hr {

namespace {
constexpr float kGravity = 9.81f;
}

void ParticleSystem::describe(TypeBuilder<ParticleSystem>& type) {
    type.HR_FIELD(playOnAwake);
    type.HR_FIELD(looping);
    type.HR_FIELD(duration);
    type.HR_FIELD(emissionEnabled);
    type.HR_FIELD(rateOverTime);
    type.HR_FIELD(burstCount);
    type.HR_FIELD(lifetime);
    type.HR_FIELD(startSpeed);
    type.HR_FIELD(startSpeedRandom);
    type.HR_FIELD(startSize);
    type.HR_FIELD(endSizeScale);
    type.HR_FIELD(startColor);
    type.HR_FIELD(endColor);
    type.HR_FIELD(gravityModifier);
    type.HR_FIELD(direction);
    type.HR_FIELD(spreadAngle);
    type.HR_FIELD(worldSpace);
    type.HR_FIELD(maxParticles);
    type.HR_FIELD(sprite);
    type.readOnly("isPlaying", [](const ParticleSystem& p) { return p.isPlaying(); });
    type.readOnly("particleCount", [](const ParticleSystem& p) { return p.particleCount(); });
    type.operation("Play", &ParticleSystem::play);
    type.operation("Stop", &ParticleSystem::stop);
    type.operation("Clear", &ParticleSystem::clear);
}

void ParticleSystem::onCreate() {
    // Its own generator, seeded from the run's seed and its place in the scene, so particles never
    // shift the random choices the game itself makes.
    uint64_t seed = engine().random().seed() ^ std::hash<std::string>{}(gameObject().path());
    // Two emitters with the same path get the same seed, and so the same random sequence.
    random_.reseed(seed);
}

void ParticleSystem::onEnable() {
    WorldRenderer::onEnable();
    if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
    WorldRenderer::onDisable();
    // An emitter switched off and on again starts clean, not with the particles it left behind.
    stop();
    clear();
}

// Calling this while already playing keeps the cycle time and the emission debt but still fires
// another burst. The burst is not scaled by density(), only capped by the room left in the pool.
void ParticleSystem::play() {
    if (!playing_) {
        playing_ = true;
        cycleTime_ = 0.0f;
        emissionDebt_ = 0.0f;
    }
    if (emissionEnabled && burstCount > 0) emit(burstCount);
}

// Ends emission only: simulate() goes on moving and ageing the living particles until they expire.
void ParticleSystem::stop() {
    playing_ = false;
    emissionDebt_ = 0.0f;
}

void ParticleSystem::clear() {
    particles_.clear();
}

// Multiplier for the emission rate; level 2, for example, gives 1/3 + 2/3 × 2/5 = 0.6.
float ParticleSystem::density() const {
    auto* render = engine().subsystem<RenderSystem>();
    int quality = render ? render->qualityLevel() : RenderSystem::kDefaultQuality;
    // Level 0 keeps a third of the particles, level 5 all of them.
    return 1.0f / 3.0f + (2.0f / 3.0f) * static_cast<float>(quality) / 5.0f;
}

void ParticleSystem::emit(int count) {
    // Lowering maxParticles below the current count would make the room negative, hence the clamp
    // to 0. Particles that don't fit are dropped, not queued.
    int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
    count = std::min(count, room);
    Transform& t = transform();
    Vec2 origin = worldSpace ? t.position().xy() : Vec2{};
    float baseAngle = direction + (worldSpace ? t.rotation() : 0.0f);
    float scale = std::fabs(t.lossyScale().x);
    for (int i = 0; i < count; ++i) {
        Particle p;
        // spreadAngle is the full width of the cone: 30 turns a particle by at most 15 to either
        // side.
        float angle = baseAngle + random_.range(-0.5f, 0.5f) * spreadAngle;
        float speed = startSpeed + random_.range(-1.0f, 1.0f) * startSpeedRandom;
        p.position = origin;
        p.velocity = Vec2{1, 0}.rotated(angle) * speed;
        // The floor keeps the division by life in draw() defined when lifetime is zero or
        // negative.
        p.life = std::max(lifetime, 0.01f);
        p.size = startSize * (worldSpace ? scale : 1.0f);
        particles_.push_back(p);
    }
}

void ParticleSystem::onFrame() {
    simulate(time().delta());
}

void ParticleSystem::simulate(float seconds) {
    if (seconds <= 0.0f) return;
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity.y -= kGravity * gravityModifier * seconds;
        p.position += p.velocity * seconds;
    }
    // Expired particles go before emission so that their places count as room under maxParticles.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (!playing_) return;
    if (emissionEnabled && rateOverTime > 0.0f) {
        // The debt carries fractions between frames: a rate of 10 at full density over 0.25 s
        // gives 2.5, so 2 are emitted and 0.5 waits for the next step.
        emissionDebt_ += rateOverTime * density() * seconds;
        int due = static_cast<int>(emissionDebt_);
        emissionDebt_ -= static_cast<float>(due);
        emit(due);
    }
    cycleTime_ += seconds;
    // A duration of zero or less never ends the cycle. When looping, the overshoot is kept: 2.1
    // with a duration of 2 goes on from 0.1.
    if (cycleTime_ >= duration && duration > 0.0f) {
        if (looping) {
            cycleTime_ = std::fmod(cycleTime_, duration);
        } else {
            playing_ = false;
        }
    }
}

bool ParticleSystem::inView(const CameraView& view) const {
    if (particles_.empty()) return false;
    Vec2 offset = worldSpace ? Vec2{} : transform().position().xy();
    Vec2 min = particles_.front().position + offset, max = min;
    float largest = 0.0f;
    for (const Particle& p : particles_) {
        Vec2 at = p.position + offset;
        min = {std::min(min.x, at.x), std::min(min.y, at.y)};
        max = {std::max(max.x, at.x), std::max(max.y, at.y)};
        // The larger of the start and end sizes, so the bounds hold at any age.
        largest = std::max(largest, p.size * std::max(1.0f, endSizeScale));
    }
    // Pads by the whole size although a quad reaches only half of it from its centre, so the test
    // errs towards drawing.
    Vec2 pad{largest, largest};
    return view.sees(min - pad, max + pad, depth());
}

void ParticleSystem::draw(Painter& painter, const CameraView& view) {
    SDL_Texture* texture = painter.texture(sprite);
    Vec2 offset = worldSpace ? Vec2{} : transform().position().xy();
    float z = depth();
    float ppu = view.pixelsPerUnit(z);
    vertices_.clear();
    indices_.clear();
    for (const Particle& p : particles_) {
        float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        // Size 2 with endSizeScale 0.5, halfway through its life, is 1.5 units wide, so half is
        // 0.75 × ppu.
        float half = 0.5f * p.size * (1.0f + (endSizeScale - 1.0f) * t) * ppu;
        Color c = Color::lerp(startColor, endColor, t);
        Vec2 centre = view.toCanvas({p.position.x + offset.x, p.position.y + offset.y, z});
        int base = static_cast<int>(vertices_.size());
        // Canvas y points down, so the smaller y is the top edge and takes v = 0.
        vertices_.push_back({{centre.x - half, centre.y - half}, c, {0, 0}});
        vertices_.push_back({{centre.x + half, centre.y - half}, c, {1, 0}});
        vertices_.push_back({{centre.x + half, centre.y + half}, c, {1, 1}});
        vertices_.push_back({{centre.x - half, centre.y + half}, c, {0, 1}});
        for (int k : {0, 1, 2, 0, 2, 3})
            indices_.push_back(base + k);
    }
    painter.drawTriangles(texture, vertices_, indices_);
}

}  // namespace hr
