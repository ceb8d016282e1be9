/*
 * Projects between world, viewport and screen for a camera looking along +z, and picks the scene's
 * main camera. Cameras join the render system when enabled and leave it when disabled. CameraView
 * copies a camera's values once and then answers canvas and visibility questions from that copy.
 * Both sides size the view as depth times the tangent of half the field of view.
 */
#include "platform/render/camera.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/engine/engine.h"
#include "platform/render/canvas_size.h"
#include "platform/render/render_system.h"

namespace hr {

namespace {
// Clamping keeps the tangent positive and finite, so 0 degrees projects as 1 and 180 as 179.
float tanHalf(float fieldOfView) {
    float degrees = std::clamp(fieldOfView, 1.0f, 179.0f);
    return std::tan(degrees * 0.5f * kDegreesToRadians);
}
}  // namespace

void Camera::describe(TypeBuilder<Camera>& type) {
    type.HR_FIELD(fieldOfView);
    type.HR_FIELD(backgroundColor);
    type.HR_FIELD(nearClip);
    type.HR_FIELD(farClip);
}

// Reports only the first problem found and leaves the string alone on success. The range tests are
// negated so that a NaN fails them too.
bool Camera::usable(std::string& problem) const {
    Vec3 eye = transform().position();
    if (!std::isfinite(eye.x) || !std::isfinite(eye.y) || !std::isfinite(eye.z)) {
        problem = "it stands at no number";
    } else if (!(fieldOfView > 0.0f && fieldOfView < 180.0f)) {
        problem = fmt::format("a field of view of {} degrees (it takes more than 0 and less than 180)",
                              fieldOfView);
    } else if (!(nearClip > 0.0f && farClip > nearClip)) {
        problem = fmt::format(
            "clip planes at {} and {} (the near one must be ahead of the eye, the far one beyond it)",
            nearClip, farClip);
    } else {
        return true;
    }
    return false;
}

void Camera::onEnable() {
    if (auto* render = engine().subsystem<RenderSystem>()) render->addCamera(*this);
}

void Camera::onDisable() {
    if (auto* render = engine().subsystem<RenderSystem>()) render->removeCamera(*this);
}

Camera* Camera::main(Engine& engine) {
    for (GameObject* tagged : engine.findAllWithTag("MainCamera")) {
        // A tagged object whose camera is missing or inactive is passed over, and the next tagged
        // one is tried.
        if (auto* camera = tagged->getComponent<Camera>(); camera && camera->isActiveAndEnabled())
            return camera;
    }
    Camera* first = nullptr;
    engine.findObject([&](GameObject& o) {
        if (!o.activeInHierarchy()) return false;
        if (auto* camera = o.getComponent<Camera>(); camera && camera->enabled()) first = camera;
        return first != nullptr;
    });
    return first;
}

// With the eye at z = -10 and 60 degrees, a point at z = 0 has depth 10 and half height 5.77, so
// 5.77 above the eye gives y = 1. Behind the eye the depth is negative and x and y come out
// mirrored.
Vec3 Camera::worldToViewport(Vec3 world) const {
    Vec3 eye = transform().position();
    float depth = world.z - eye.z;
    float halfHeight = depth * tanHalf(fieldOfView);
    float halfWidth = halfHeight * kCanvasAspect;
    // At the eye's own depth the division would blow up, so the centre is returned.
    if (std::fabs(halfHeight) < 1e-6f) return {0.5f, 0.5f, depth};
    return {0.5f + (world.x - eye.x) / (2.0f * halfWidth), 0.5f + (world.y - eye.y) / (2.0f * halfHeight),
            depth};
}

// Undoes worldToViewport; z is the distance from the eye, not a world z.
Vec3 Camera::viewportToWorld(Vec3 viewport) const {
    Vec3 eye = transform().position();
    float halfHeight = viewport.z * tanHalf(fieldOfView);
    float halfWidth = halfHeight * kCanvasAspect;
    return {eye.x + (viewport.x - 0.5f) * 2.0f * halfWidth, eye.y + (viewport.y - 0.5f) * 2.0f * halfHeight,
            eye.z + viewport.z};
}

Vec3 Camera::worldToScreen(Vec3 world) const {
    Vec3 v = worldToViewport(world);
    return {v.x * kCanvasWidth, v.y * kCanvasHeight, v.z};
}

Vec3 Camera::screenToWorld(Vec3 screen) const {
    return viewportToWorld({screen.x / kCanvasWidth, screen.y / kCanvasHeight, screen.z});
}

CameraView CameraView::of(const Camera& camera) {
    CameraView view;
    view.eye = camera.transform().position();
    view.tanHalfFov = tanHalf(camera.fieldOfView);
    view.nearClip = camera.nearClip;
    view.farClip = camera.farClip;
    view.aspect = kCanvasAspect;
    return view;
}

// The depth floor avoids dividing by zero or flipping sign. Depth 10 at 60 degrees gives 1080 /
// 11.55, about 93.5.
float CameraView::pixelsPerUnit(float z) const {
    float depth = std::max(z - eye.z, 1e-4f);
    return kCanvasHeight / (2.0f * depth * tanHalfFov);
}

// World y is subtracted because canvas y grows downwards, unlike worldToScreen.
Vec2 CameraView::toCanvas(Vec3 world) const {
    float ppu = pixelsPerUnit(world.z);
    return {kCanvasWidth * 0.5f + (world.x - eye.x) * ppu, kCanvasHeight * 0.5f - (world.y - eye.y) * ppu};
}

void CameraView::visibleRect(float z, Vec2& min, Vec2& max) const {
    float halfHeight = std::max(z - eye.z, 0.0f) * tanHalfFov;
    float halfWidth = halfHeight * aspect;
    min = {eye.x - halfWidth, eye.y - halfHeight};
    max = {eye.x + halfWidth, eye.y + halfHeight};
}

bool CameraView::sees(Vec2 min, Vec2 max, float z) const {
    // Needed first, since behind the eye visibleRect shrinks to a point that a rectangle could
    // still cover.
    if (!inFront(z)) return false;
    Vec2 viewMin, viewMax;
    visibleRect(z, viewMin, viewMax);
    return max.x >= viewMin.x && min.x <= viewMax.x && max.y >= viewMin.y && min.y <= viewMax.y;
}

}  // namespace hr
