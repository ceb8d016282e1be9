#pragma once
// The scene camera: a perspective camera at negative z looking towards +z at the world plane z = 0.
// Objects at larger z appear smaller and move slower as the camera moves, which gives parallax for free.
// The camera does not roll; its rotation is ignored.

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace hr {

class Engine;

class Camera final : public Component {
    HR_COMPONENT(Camera)
  public:
    // Vertical field of view, degrees.
    float fieldOfView = 60.0f;
    Color backgroundColor = Color::rgb(120, 190, 240);
    // Nothing nearer than this (in depth along the view) is drawn.
    float nearClip = 0.3f;
    float farClip = 1000.0f;

    // The first camera on an active object tagged "MainCamera", else the first active camera; nullptr
    // when there is none.
    static Camera* main(Engine& engine);

    // x and y from 0 to 1 across the view from the left and from the bottom; z the depth along the view.
    Vec3 worldToViewport(Vec3 world) const;
    Vec3 viewportToWorld(Vec3 viewport) const;
    // Screen: pixels of the 1920×1080 canvas, x from the left, y from the bottom; z the depth.
    Vec3 worldToScreen(Vec3 world) const;
    Vec3 screenToWorld(Vec3 screen) const;

    // False with the reason when the camera's values give no picture (a field of view outside
    // (0, 180) degrees, clip planes out of order, a place that is no number).
    bool usable(std::string& problem) const;

    static void describe(TypeBuilder<Camera>& type);

  protected:
    void onEnable() override;
    void onDisable() override;
};

// One frame's projection of a camera onto the canvas (canvas units, y down), with what it sees.
struct CameraView {
    Vec3 eye;
    float tanHalfFov = 0.57735f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float aspect = 16.0f / 9.0f;

    static CameraView of(const Camera& camera);

    bool inFront(float z) const { return z - eye.z >= nearClip && z - eye.z <= farClip; }
    // Canvas units per world unit for a point at world depth z.
    float pixelsPerUnit(float z) const;
    Vec2 toCanvas(Vec3 world) const;
    // The world rectangle seen in the plane at world z: min and max corners.
    void visibleRect(float z, Vec2& min, Vec2& max) const;
    // Whether a world rectangle in the plane z can be seen.
    bool sees(Vec2 min, Vec2 max, float z) const;
};

}  // namespace hr
