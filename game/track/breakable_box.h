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
    static constexpr bool kAbstract = true;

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
    BreakableBox(float scratchAbove, float burstAbove, bool vibrates)
        : scratchAbove_(scratchAbove), burstAbove_(burstAbove), vibrates_(vibrates) {}
    void onStart() override;

private:
    hr::Routine burst();

    float scratchAbove_;
    float burstAbove_;
    bool vibrates_;
};

// The harder box: scratches above 10, bursts above 15, and vibrates the phone when it bursts.
class BoxCollission final : public BreakableBox {
    HR_COMPONENT_WITH_BASE(BoxCollission, BreakableBox)
public:
    BoxCollission() : BreakableBox(10.0f, 15.0f, true) {}
    static void describe(hr::TypeBuilder<BoxCollission>&) {}
};

// The lighter box: scratches above 3, bursts above 5, never vibrates.
class BoxCollissio final : public BreakableBox {
    HR_COMPONENT_WITH_BASE(BoxCollissio, BreakableBox)
public:
    BoxCollissio() : BreakableBox(3.0f, 5.0f, false) {}
    static void describe(hr::TypeBuilder<BoxCollissio>&) {}
};

}  // namespace hillrace
