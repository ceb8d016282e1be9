/*
 * Turns Box2D's contact callbacks into ContactEvents that PhysicsWorld delivers later. Each
 * callback finds the two components through the user data pointers, adjusts the pair's count in
 * touching_ and appends an event only when that count leaves or returns to zero. The impact data
 * is copied at once, because the b2Contact belongs to Box2D and its velocities change as the step
 * goes on.
 */
#include "platform/physics/contact_recorder.h"

#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/rigidbody_2d.h"

namespace hr {

Collider2D& ContactRecorder::colliderOf(b2Fixture* fixture) {
    return *reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// Gives nullptr for the shared static bodies, which PhysicsWorld creates without user data.
Rigidbody2D* ContactRecorder::rigidbodyOf(b2Body* body) {
    return reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer);
}

// The smaller id fills the low half, so the key is the same whichever fixture Box2D calls A: ids 3
// and 7 give (7 << 32) | 3 both ways.
uint64_t ContactRecorder::pairKey(const Collider2D& a, const Collider2D& b) {
    uint64_t low = std::min(a.id_, b.id_), high = std::max(a.id_, b.id_);
    return (high << 32) | low;
}

// Box2D asks this for sensors too, so triggers on two layers that ignore each other never meet.
bool ContactRecorder::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    return layers_.collide(colliderOf(fixtureA).layer_, colliderOf(fixtureB).layer_);
}

ContactEvent ContactRecorder::makeEvent(ContactEvent::Kind kind, b2Contact* contact) {
    ContactEvent event;
    event.kind = kind;
    Collider2D& a = colliderOf(contact->GetFixtureA());
    Collider2D& b = colliderOf(contact->GetFixtureB());
    event.pair = pairKey(a, b);
    event.colliderA = Ref<Collider2D>(&a);
    event.colliderB = Ref<Collider2D>(&b);
    event.bodyA = Ref<Rigidbody2D>(rigidbodyOf(contact->GetFixtureA()->GetBody()));
    event.bodyB = Ref<Rigidbody2D>(rigidbodyOf(contact->GetFixtureB()->GetBody()));
    return event;
}

void ContactRecorder::BeginContact(b2Contact* contact) {
    const Collider2D& a = colliderOf(contact->GetFixtureA());
    const Collider2D& b = colliderOf(contact->GetFixtureB());
    // The count goes up even when no event follows, so that EndContact can match it: a second
    // contact takes it from 1 to 2 and returns here.
    if (touching_[pairKey(a, b)]++ > 0) return;
    bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    if (trigger) {
        events_.push_back(makeEvent(ContactEvent::Kind::TriggerEnter, contact));
        return;
    }
    ContactEvent event = makeEvent(ContactEvent::Kind::CollisionEnter, contact);
    // Contacts begin in the collide phase of a step (or at a time of impact), before the solver has
    // touched the velocities, so these are the speeds of the impact itself.
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    event.pointCount = contact->GetManifold()->pointCount;
    b2Vec2 middle(0, 0);
    for (int i = 0; i < event.pointCount; ++i) {
        event.points[static_cast<size_t>(i)] = {manifold.points[i].x, manifold.points[i].y};
        event.separations[static_cast<size_t>(i)] = manifold.separations[i];
        middle += manifold.points[i];
    }
    // The mean of the contact points; without points the division is skipped.
    if (event.pointCount > 0) middle *= 1.0f / static_cast<float>(event.pointCount);
    // The velocity at the contact includes the body's spin, not only the motion of its centre.
    b2Vec2 velocityA = contact->GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(middle);
    b2Vec2 velocityB = contact->GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(middle);
    event.velocityA = {velocityA.x, velocityA.y};
    event.velocityB = {velocityB.x, velocityB.y};
    event.normal = {manifold.normal.x, manifold.normal.y};
    events_.push_back(event);
}

void ContactRecorder::EndContact(b2Contact* contact) {
    const Collider2D& a = colliderOf(contact->GetFixtureA());
    const Collider2D& b = colliderOf(contact->GetFixtureB());
    auto it = touching_.find(pairKey(a, b));
    // From a count of 2 the first end leaves 1 and returns; the second reaches 0, and erasing the
    // entry lets the next touch count as an enter again.
    if (it == touching_.end() || --it->second > 0) return;
    touching_.erase(it);
    if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) {
        events_.push_back(makeEvent(ContactEvent::Kind::TriggerExit, contact));
    }
}

}  // namespace hr
