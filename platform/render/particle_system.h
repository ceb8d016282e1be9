#pragma once
// Particles: dust behind a wheel, smoke, flames, sparks. Emits at a rate while playing and emission is
// enabled, plus a burst when played; each particle flies from the emitter in a cone, falls under a share
// of gravity, grows or shrinks and fades from its start colour to its end colour over its lifetime.
// Simulated in game time (frozen while the game is paused) and, in world space, left behind by a
// moving emitter. The rendering quality level thins the emission.

#include <vector>

#include "platform/engine/random.h"
#include "platform/render/painter.h"
#include "platform/render/sprite.h"
#include "platform/render/world_renderer.h"

namespace hr {

class ParticleSystem final : public WorldRenderer {
    HR_COMPONENT_WITH_BASE(ParticleSystem, WorldRenderer)
  public:
    bool playOnAwake = true;
    bool looping = true;
    // Seconds of one emission cycle; a system that does not loop stops emitting after it.
    float duration = 5.0f;
    bool emissionEnabled = true;
    float rateOverTime = 10.0f;
    int burstCount = 0;
    float lifetime = 1.0f;
    float startSpeed = 2.0f;
    // Each particle's speed is startSpeed plus or minus up to this much.
    float startSpeedRandom = 0.0f;
    float startSize = 0.3f;
    // Size at the end of life as a multiple of the start size.
    float endSizeScale = 1.0f;
    Color startColor;
    Color endColor = Color{1, 1, 1, 0};
    // 1 falls like everything else (9.81 m/s²), 0 floats, negative rises.
    float gravityModifier = 0.0f;
    // Direction of emission in the object's frame, degrees from +x counter-clockwise, and the full
    // width of the cone around it.
    float direction = 90.0f;
    float spreadAngle = 30.0f;
    bool worldSpace = true;
    int maxParticles = 200;
    Sprite sprite;

    void play();
    void stop();
    void clear();
    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Runs the simulation forward (the frame hook calls it with the frame's game time).
    void simulate(float seconds);

    bool inView(const CameraView& view) const override;
    void draw(Painter& painter, const CameraView& view) override;

    static void describe(TypeBuilder<ParticleSystem>& type);

  protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

  private:
    struct Particle {
        Vec2 position;  // world, or local to the emitter when not in world space
        Vec2 velocity;
        float age = 0;
        float life = 1;
        float size = 0.3f;
    };

    void emit(int count);
    float density() const;

    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0.0f;
    float emissionDebt_ = 0.0f;
    Random random_;
    std::vector<CanvasVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace hr
