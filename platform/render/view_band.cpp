/*
 * Sorts motions into cells by the x of their objects, so that a run with a view advances only
 * those in cells near it. A motion left out keeps the time it last ran and makes up the whole gap
 * in one step when its cell is next reached. The member records and the cell lists must agree: a
 * member's stored cell is the one that lists its motion.
 */
#include "platform/render/view_band.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"

namespace hr {

ViewBand* ViewBand::of(Engine& engine) {
    auto* render = engine.subsystem<RenderSystem>();
    return render ? &render->viewBand() : nullptr;
}

int ViewBand::cellOf(float x) {
    // Whatever stands beyond reach, or at no number, shares the outermost cells.
    constexpr float kFarthest = 1e9f;
    // NaN and both infinities land at the positive end.
    const float clamped = std::isfinite(x) ? std::clamp(x, -kFarthest, kFarthest) : kFarthest;
    // Floor, not truncation, keeps cells equally wide around zero: half a cell left of the origin
    // is cell -1, not 0.
    return static_cast<int>(std::floor(clamped / kCellWidth));
}

void ViewBand::join(ViewMotion& motion, const GameObject& object, double gameTime) {
    auto [at, added] = members_.try_emplace(&motion);
    Member& member = at->second;
    // A motion that joins again is first taken out of its old cell, or it would be listed twice.
    if (!added) unfile(member);
    member.motion = &motion;
    member.object = Ref<GameObject>(const_cast<GameObject*>(&object));
    member.ranAt = gameTime;
    file(member);
}

void ViewBand::leave(ViewMotion& motion) {
    auto at = members_.find(&motion);
    if (at == members_.end()) return;
    unfile(at->second);
    members_.erase(at);
}

void ViewBand::file(Member& member) {
    const Vec3 where = member.object ? member.object->transform().position() : Vec3{};
    member.cell = cellOf(where.x);
    member.depth = std::isfinite(where.z) ? where.z : 0.0f;
    // Leaving does not lower this depth, which run uses to ask for the visible rectangle.
    deepest_ = std::max(deepest_, member.depth);
    cells_[member.cell].push_back(member.motion);
}

void ViewBand::unfile(const Member& member) {
    auto cell = cells_.find(member.cell);
    if (cell == cells_.end()) return;
    std::erase(cell->second, member.motion);
    if (cell->second.empty()) cells_.erase(cell);
}

void ViewBand::runMember(Member& member, double gameTime) {
    // A member last run at 10.0 and reached at 12.5 advances by 2.5; a second run at the same time
    // does nothing.
    const double missed = gameTime - member.ranAt;
    member.ranAt = gameTime;
    if (missed > 0) member.motion->advanceMotion(static_cast<float>(missed));
    if (!member.object) return;
    const Vec3 where = member.object->transform().position();
    if (cellOf(where.x) != member.cell) {
        unfile(member);
        file(member);
    }
}

void ViewBand::run(const CameraView* view, double gameTime) {
    due_.clear();
    if (view) {
        Vec2 min, max;
        view->visibleRect(deepest_, min, max);
        const float margin = (max.x - min.x) * kMarginOfViewWidth;
        const auto from = cells_.lower_bound(cellOf(min.x - margin));
        const auto to = cells_.upper_bound(cellOf(max.x + margin));
        for (auto cell = from; cell != to; ++cell)
            due_.insert(due_.end(), cell->second.begin(), cell->second.end());
    } else {
        for (const auto& [cell, motions] : cells_)
            due_.insert(due_.end(), motions.begin(), motions.end());
    }
    // Over a copy: a member that runs may be filed into another cell.
    for (ViewMotion* motion : due_) {
        // Looked up again because a motion run earlier in this loop may have made this one leave.
        auto at = members_.find(motion);
        if (at != members_.end()) runMember(at->second, gameTime);
    }
}

}  // namespace hr
