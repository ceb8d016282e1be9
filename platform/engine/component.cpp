/*
 * Ties a behaviour to its object and, through it, to the engine that runs its routines, delayed
 * calls and enable hooks. Most calls go straight through the owner pointer and so need an attached
 * component; setEnabled, isActiveAndEnabled and isInvoking test for an owner first.
 */
#include "platform/engine/component.h"

#include "platform/engine/engine.h"

namespace hr {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}

Engine& Component::engine() const {
    return owner_->engine();
}

Time& Component::time() const {
    return engine().time();
}

// The flag changes even when the object is inactive or in no scene, but the engine is told only
// when the object is live in a scene.
void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!owner_ || !owner_->scene() || !owner_->activeInHierarchy()) return;
    if (enabled) {
        owner_->engine().componentEnabled(*this);
    } else {
        owner_->engine().componentDisabled(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy() && !lifetime()->destroying;
}

RoutineHandle Component::startRoutine(Routine routine, std::string_view name) {
    std::string label = typeInfo().name;
    if (!name.empty()) label.append(".").append(name);
    return engine().routines().start(std::move(routine), lifetime(), std::move(label));
}

void Component::stopRoutine(const RoutineHandle& handle) {
    RoutineHandle copy = handle;
    copy.stop();
}

void Component::stopAllRoutines() {
    // The lifetime is the key here, the same one startRoutine hands over, so other components'
    // routines are left alone.
    engine().routines().stopAll(lifetime().get());
}

bool Component::invoke(std::string_view operation, float delay) {
    // Checked now, while the caller is still on the stack, rather than seconds later when it falls due.
    if (!typeInfo().findOperation(operation)) {
        engine().log().error("{} on {} has no operation {}; the delayed call is refused", typeInfo().name,
                             gameObject().path(), operation);
        return false;
    }
    engine().routines().schedule(*this, std::string(operation), delay);
    return true;
}

void Component::cancelInvoke(std::string_view operation) {
    engine().routines().cancel(*this, operation);
}

bool Component::isInvoking(std::string_view operation) const {
    return owner_ && owner_->scene() && owner_->engine().routines().pending(*this, operation);
}

}  // namespace hr
