/*
 * Flattens the local transforms of an object and its ancestors into one float list, then compares
 * a live chain with that list. Capture records the values and each object's change count. A later
 * match trusts equal counts at once and rereads the values only when a count, the chain's length
 * or the exempted object differs. A cleared stamp matches no object.
 */
#include "platform/physics/transform_stamp.h"

#include "platform/engine/object.h"

namespace hr {

namespace {

constexpr size_t kValuesPerObject = 9;

// The values of one object of the chain, in a fixed order; `count` says how many are used.
size_t valuesOf(const GameObject& o, const GameObject* placedByPhysics, float (&out)[kValuesPerObject]) {
    const Transform& t = o.transform();
    Vec3 position = t.localPosition();
    Vec3 euler = t.localEulerAngles();
    Vec3 scale = t.localScale();
    size_t n = 0;
    // The exempted object contributes five floats instead of nine, so its tilt and scale still
    // count as changes.
    if (&o != placedByPhysics) {
        out[n++] = position.x;
        out[n++] = position.y;
        out[n++] = position.z;
        out[n++] = euler.z;
    }
    out[n++] = euler.x;
    out[n++] = euler.y;
    out[n++] = scale.x;
    out[n++] = scale.y;
    out[n++] = scale.z;
    return n;
}

}  // namespace

void TransformStamp::capture(const GameObject& object, const GameObject* placedByPhysics) {
    values_.clear();
    changes_.clear();
    placedByPhysics_ = placedByPhysics;
    for (const GameObject* o = &object; o; o = o->parent()) {
        float values[kValuesPerObject];
        size_t n = valuesOf(*o, placedByPhysics, values);
        values_.insert(values_.end(), values, values + n);
        changes_.push_back(o->transform().changes());
    }
}

bool TransformStamp::unchanged(const GameObject& object, const GameObject* placedByPhysics) const {
    if (placedByPhysics != placedByPhysics_) return false;
    size_t i = 0;
    for (const GameObject* o = &object; o; o = o->parent(), ++i) {
        if (i >= changes_.size() || changes_[i] != o->transform().changes()) return false;
    }
    // Catches a chain that has become shorter: three counts stored but two objects walked gives 2
    // against 3.
    return i == changes_.size();
}

bool TransformStamp::matches(const GameObject& object, const GameObject* placedByPhysics) const {
    if (unchanged(object, placedByPhysics)) return true;
    size_t i = 0;
    for (const GameObject* o = &object; o; o = o->parent()) {
        float values[kValuesPerObject];
        size_t n = valuesOf(*o, placedByPhysics, values);
        // Guards the read below when the chain has grown: two full objects store 18 floats, and a
        // third would need 27.
        if (i + n > values_.size()) return false;
        for (size_t k = 0; k < n; ++k) {
            // Exact comparison, so a NaN value fails here even against itself.
            if (values_[i + k] != values[k]) return false;
        }
        i += n;
    }
    if (i != values_.size()) return false;
    // Written but to the same values (or only where the physics writes): the next look is quick again.
    changes_.clear();
    for (const GameObject* o = &object; o; o = o->parent())
        changes_.push_back(o->transform().changes());
    return true;
}

}  // namespace hr
