#pragma once
// A box that scratches under a moderate knock and bursts under a hard one, judged by the impact speed of
// any collision. The two kinds differ only in their thresholds and in vibrating the phone.

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/resources.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/render/sprite_renderer.h"

namespace hillrace {

class BreakableBox : public hr::Component {
    HR_COMPONENT(BreakableBox)
  public:
    hr::TemplateRef explossionParticles;
    hr::Sprite ScratchSprite;
    hr::Ref<hr::AudioSource> Crack;
    hr::Ref<hr::AudioSource> BoxBlast;
    bool IsCrackSound = true;
    bool IsBlastSound = true;
    hr::Ref<hr::SpriteRenderer> spriteRenderer;
    hr::Ref<hr::BoxCollider2D> boxCollider;
    hr::Ref<hr::GameObject> temp;

    // What an impact of this speed does to this kind of box.
    enum class Impact { None, Scratch, Burst };
    Impact judge(float impactSpeed) const;

    static void describe(hr::TypeBuilder<BreakableBox>& type);

    void onCollisionEnter(const hr::Collision2D& collision) override;

  protected:
    // This kind's thresholds, in m/s of impact speed, and whether its burst shakes the phone. Pure, so
    // the shared base is never created from data by itself.
    virtual float scratchAbove() const = 0;
    virtual float burstAbove() const = 0;
    virtual bool vibrates() const = 0;
    void onStart() override;

  private:
    hr::Routine burst();
};

// The harder box: scratches above 10, bursts above 15, and vibrates the phone when it bursts.
class BoxCollission final : public BreakableBox {
    HR_COMPONENT_WITH_BASE(BoxCollission, BreakableBox)
  public:
    static void describe(hr::TypeBuilder<BoxCollission>&) {}

  protected:
    float scratchAbove() const override { return 10.0f; }
    float burstAbove() const override { return 15.0f; }
    bool vibrates() const override { return true; }
};

// The lighter box: scratches above 3, bursts above 5, never vibrates.
class BoxCollissio final : public BreakableBox {
    HR_COMPONENT_WITH_BASE(BoxCollissio, BreakableBox)
  public:
    static void describe(hr::TypeBuilder<BoxCollissio>&) {}

  protected:
    float scratchAbove() const override { return 3.0f; }
    float burstAbove() const override { return 5.0f; }
    bool vibrates() const override { return false; }
};

}  // namespace hillrace
