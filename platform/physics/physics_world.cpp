#include "platform/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/physics/collision_2d.h"
#include "platform/physics/contact_recorder.h"
#include "platform/physics/wheel_joint_2d.h"

namespace hr {

namespace {

template <class T>
void eraseRef(std::vector<Ref<T>>& list, const T& item) {
    std::erase_if(list, [&](const Ref<T>& r) { return r.get() == &item || !r; });
}

bool destroying(const Component& component) {
    return component.lifetime()->destroying;
}

int depthOf(const GameObject& object) {
    int depth = 0;
    for (const GameObject* o = object.parent(); o; o = o->parent())
        ++depth;
    return depth;
}

// The nearest solid fixture along the ray that passes the mask and is not on the ignored body.
class NearestHit final : public b2RayCastCallback {
  public:
    NearestHit(uint32_t mask, const b2Body* ignore) : mask_(mask), ignore_(ignore) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        // -1 skips the fixture; returning the fraction keeps only what is nearer from now on.
        if (fixture->IsSensor() || fixture->GetBody() == ignore_) return -1.0f;
        if (!(mask_ & PhysicsLayers::bit(ContactRecorder::colliderOf(fixture).gameObject().layer())))
            return -1.0f;
        hit = fixture;
        this->point = point;
        this->normal = normal;
        this->fraction = fraction;
        return fraction;
    }

    b2Fixture* hit = nullptr;
    b2Vec2 point, normal;
    float fraction = 1.0f;

  private:
    uint32_t mask_;
    const b2Body* ignore_;
};

}  // namespace

GameObject& Collision2D::gameObject() const {
    return collider->gameObject();
}

struct PhysicsWorld::Impl {
    explicit Impl(Engine& engine) : layers(engine), recorder(layers) {
        world.SetContactListener(&recorder);
        world.SetContactFilter(&recorder);
    }

    PhysicsLayers layers;
    ContactRecorder recorder;
    b2World world{b2Vec2(0.0f, kGravity)};
    // The colliders without a rigidbody have their shapes on a few static bodies at the world's origin,
    // placed where they stand in the world: Box2D walks its bodies several times a step, and a body per
    // coin and prop made that grow with the level. Each holds a bounded number of shapes, since Box2D
    // searches a body's list of shapes, and of contacts, for each shape taken off it (a coin picked up).
    struct StaticHost {
        b2Body* body = nullptr;
        size_t shapes = 0;
    };
    static constexpr size_t kShapesPerStaticHost = 32;
    std::vector<StaticHost> statics;
    // A body asleep farther along the level than this from every awake body leaves Box2D's world, which
    // otherwise walks its contacts with the ground and the coins at every step however far it lies; it
    // comes back, woken so its resting contacts are found again at rest, once an awake body is nearer
    // than the second reach, or as soon as anything moves it. Metres along x, the level's direction.
    static constexpr float kShelveBeyond = 60.0f;
    static constexpr float kReturnWithin = 50.0f;
    // Where the awake bodies were at the last step that had any, along x.
    bool haveAwakeSpan = false;
    float awakeFrom = 0, awakeTo = 0;
    // In the order they came in; a removal leaves a gap until the next compaction.
    std::vector<Ref<Rigidbody2D>> bodies;
    std::vector<Ref<Collider2D>> colliders;
    size_t bodyGaps = 0, colliderGaps = 0;
    std::vector<Ref<WheelJoint2D>> joints;
    // Colliders whose fields or objects changed since the last step, and those whose shapes come from
    // elsewhere, which are looked at every step.
    std::vector<Ref<Collider2D>> changed;
    std::vector<Ref<Collider2D>> followedEveryStep;
    // Enabled since the last flush; put into the world at the next one.
    std::vector<Ref<Rigidbody2D>> newBodies;
    std::vector<Ref<Collider2D>> newColliders;
    // The step's working lists, kept for their memory.
    std::vector<std::pair<int, Rigidbody2D*>> moving;
    std::vector<Rigidbody2D*> thrown;
    std::vector<Collider2D*> looked;
    std::vector<Rigidbody2D*> leavingBodies;
    std::vector<b2Body*> sleepers;
    std::vector<Collider2D*> leavingColliders;
    // Trigger pairs whose enter was delivered, so that each exit matches one.
    std::unordered_set<uint64_t> entered;
    uint32_t nextColliderId = 1;
    // Inside a step or a rebuild: events wait until it is over.
    int busy = 0;
    bool delivering = false;
};

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>(engine)) {}

PhysicsWorld::~PhysicsWorld() {
    // The engine ends every object before its modules; anything still here only loses its handles,
    // which die with the world.
    for (auto& body : impl_->bodies) {
        if (Rigidbody2D* b = body.get()) {
            b->unwatchChain();
            b->body_ = nullptr;
            b->registered_ = false;
        }
    }
    for (auto& collider : impl_->colliders) {
        if (Collider2D* c = collider.get()) {
            c->unwatchChain();
            c->world_ = nullptr;
            c->host_ = nullptr;
            c->fixtures_.clear();
            c->placed_ = false;
            c->staticHost_ = Collider2D::kNoStaticHost;
            c->registered_ = false;
        }
    }
    for (auto& joint : impl_->joints) {
        if (WheelJoint2D* j = joint.get()) {
            j->joint_ = nullptr;
            j->registered_ = false;
        }
    }
}

const PhysicsLayers& PhysicsWorld::layers() const {
    return impl_->layers;
}

// ---- registration ----

void PhysicsWorld::addBody(Rigidbody2D& body) {
    if (body.registered_) return;
    body.registered_ = true;
    body.slot_ = impl_->bodies.size();
    impl_->bodies.emplace_back(&body);
    impl_->newBodies.emplace_back(&body);
}

void PhysicsWorld::removeBody(Rigidbody2D& body) {
    if (!body.registered_) return;
    body.registered_ = false;
    if (body.body_) takeOutBody(body);
    // A gap where it stood, so a level taken down does not search the list for each of its bodies.
    if (body.slot_ < impl_->bodies.size() && impl_->bodies[body.slot_].get() == &body) {
        impl_->bodies[body.slot_].reset();
        ++impl_->bodyGaps;
    }
    if (!impl_->newBodies.empty()) eraseRef(impl_->newBodies, body);
    deliverEvents();
}

void PhysicsWorld::addCollider(Collider2D& collider) {
    if (collider.registered_) return;
    collider.registered_ = true;
    collider.world_ = this;
    if (collider.id_ == 0) collider.id_ = impl_->nextColliderId++;
    collider.slot_ = impl_->colliders.size();
    impl_->colliders.emplace_back(&collider);
    impl_->newColliders.emplace_back(&collider);
}

void PhysicsWorld::removeCollider(Collider2D& collider) {
    if (!collider.registered_) return;
    collider.registered_ = false;
    takeOut(collider);
    if (collider.slot_ < impl_->colliders.size() && impl_->colliders[collider.slot_].get() == &collider) {
        impl_->colliders[collider.slot_].reset();
        ++impl_->colliderGaps;
    }
    if (!impl_->newColliders.empty()) eraseRef(impl_->newColliders, collider);
    collider.world_ = nullptr;
    deliverEvents();
}

void PhysicsWorld::colliderChanged(Collider2D& collider) {
    if (collider.changeNoted_ || !collider.registered_) return;
    collider.changeNoted_ = true;
    impl_->changed.emplace_back(&collider);
}

void PhysicsWorld::compactLists() {
    Impl& m = *impl_;
    if (m.colliderGaps * 2 > m.colliders.size()) {
        std::erase_if(m.colliders, [](const Ref<Collider2D>& r) { return !r; });
        for (size_t i = 0; i < m.colliders.size(); ++i)
            m.colliders[i]->slot_ = i;
        m.colliderGaps = 0;
    }
    if (m.bodyGaps * 2 > m.bodies.size()) {
        std::erase_if(m.bodies, [](const Ref<Rigidbody2D>& r) { return !r; });
        for (size_t i = 0; i < m.bodies.size(); ++i)
            m.bodies[i]->slot_ = i;
        m.bodyGaps = 0;
    }
}

void PhysicsWorld::addJoint(WheelJoint2D& joint) {
    if (joint.registered_) return;
    joint.registered_ = true;
    impl_->joints.emplace_back(&joint);
}

void PhysicsWorld::removeJoint(WheelJoint2D& joint) {
    if (!joint.registered_) return;
    joint.registered_ = false;
    joint.takeOut(impl_->world);
    eraseRef(impl_->joints, joint);
}

// ---- building ----

Rigidbody2D* PhysicsWorld::hostOf(const Collider2D& collider) {
    for (const GameObject* o = &collider.gameObject(); o; o = o->parent()) {
        Rigidbody2D* body = o->getComponent<Rigidbody2D>();
        if (body && !destroying(*body)) return body;
    }
    return nullptr;
}

void PhysicsWorld::place(Collider2D& collider) {
    Rigidbody2D* host = hostOf(collider);
    if (host && !host->body_) return;  // placed when that body enters the world
    if (collider.placed_) {
        if (collider.rigidbody_.get() == host) return;
        takeOut(collider);
    }
    ++impl_->busy;
    if (host) {
        collider.build(host, host->body_, engine_.log());
        host->applyMass();
    } else {
        size_t slot = staticHostWithRoom();
        collider.build(nullptr, impl_->statics[slot].body, engine_.log());
        collider.staticHost_ = slot;
        impl_->statics[slot].shapes += collider.fixtures_.size();
    }
    --impl_->busy;
    auto& followed = impl_->followedEveryStep;
    if (collider.followsElsewhere() &&
        std::none_of(followed.begin(), followed.end(), [&](const auto& r) { return r.get() == &collider; }))
        followed.emplace_back(&collider);
}

size_t PhysicsWorld::staticHostWithRoom() {
    auto& statics = impl_->statics;
    for (size_t i = statics.size(); i-- > 0;) {
        if (statics[i].shapes < Impl::kShapesPerStaticHost) return i;
    }
    b2BodyDef definition;
    definition.type = b2_staticBody;
    statics.push_back({impl_->world.CreateBody(&definition), 0});
    return statics.size() - 1;
}

void PhysicsWorld::takeOut(Collider2D& collider) {
    if (!collider.placed_) return;
    Rigidbody2D* host = collider.rigidbody_.get();
    if (collider.staticHost_ != Collider2D::kNoStaticHost) {
        impl_->statics[collider.staticHost_].shapes -= collider.fixtures_.size();
        collider.staticHost_ = Collider2D::kNoStaticHost;
    }
    ++impl_->busy;
    collider.takeOut();
    if (host) host->applyMass();
    --impl_->busy;
}

void PhysicsWorld::takeOutBody(Rigidbody2D& body) {
    ++impl_->busy;
    // Joints first: Box2D would destroy them with the body and leave the components holding them.
    for (auto& ref : impl_->joints) {
        WheelJoint2D* joint = ref.get();
        if (joint && joint->joint_ &&
            (joint->joint_->GetBodyA() == body.body_ || joint->joint_->GetBodyB() == body.body_)) {
            joint->takeOut(impl_->world);
        }
    }
    // Its colliders wait to be placed again: on a body further up, as static, or back on this one. In the
    // order they came in, as the world builds them again in that order.
    std::vector<Collider2D*> attached = body.attached_;
    std::sort(attached.begin(), attached.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->slot_ < b->slot_; });
    for (Collider2D* collider : attached) {
        if (!collider->placed_ || collider->rigidbody_.get() != &body) continue;
        collider->takeOut();
        impl_->newColliders.emplace_back(collider);
    }
    body.destroyBody(impl_->world);
    --impl_->busy;
}

void PhysicsWorld::buildJoints() {
    for (auto& ref : impl_->joints) {
        WheelJoint2D* joint = ref.get();
        if (!joint || joint->joint_ || destroying(*joint)) continue;
        Rigidbody2D* own = joint->ownBody();
        Rigidbody2D* connected = joint->connectedBody.get();
        if (!own || !connected || own == connected || !own->body_ || !connected->body_) continue;
        joint->build(impl_->world, *own, own->body_, *connected, connected->body_);
    }
}

void PhysicsWorld::flush() {
    Impl& m = *impl_;
    if (m.newBodies.empty() && m.newColliders.empty()) {
        buildJoints();
        return;
    }
    ++m.busy;
    for (auto& ref : std::exchange(m.newBodies, {})) {
        Rigidbody2D* body = ref.get();
        if (!body || !body->registered_ || body->body_ || destroying(*body)) continue;
        body->createBody(m.world);
        // Colliders below it that are already enabled move onto it (from static or a farther body).
        for (Collider2D* collider : body->gameObject().getComponentsInChildren<Collider2D>(true)) {
            if (collider->registered_) m.newColliders.emplace_back(collider);
        }
    }
    for (auto& ref : std::exchange(m.newColliders, {})) {
        Collider2D* collider = ref.get();
        if (collider && collider->registered_ && !destroying(*collider)) place(*collider);
    }
    buildJoints();
    --m.busy;
    deliverEvents();
}

// ---- the step ----

void PhysicsWorld::physicsStep(float step) {
    prepareStep(step);
    ++impl_->busy;
    impl_->world.Step(step, kVelocityIterations, kPositionIterations);
    --impl_->busy;
    finishStep();
}

void PhysicsWorld::takeOutDestroyed() {
    Impl& m = *impl_;
    std::vector<Rigidbody2D*>& bodies = m.leavingBodies;
    std::vector<Collider2D*>& colliders = m.leavingColliders;
    bodies.clear();
    colliders.clear();
    auto take = [&](Component& component) {
        if (auto* body = componentCast<Rigidbody2D>(&component)) {
            if (body->body_) bodies.push_back(body);
        } else if (auto* collider = componentCast<Collider2D>(&component)) {
            if (collider->placed_) colliders.push_back(collider);
        }
    };
    for (const auto& ref : engine_.objectsBeingDestroyed()) {
        GameObject* object = ref.get();
        if (!object) continue;
        for (Rigidbody2D* body : object->getComponentsInChildren<Rigidbody2D>(true))
            take(*body);
        for (Collider2D* collider : object->getComponentsInChildren<Collider2D>(true))
            take(*collider);
    }
    for (const auto& ref : engine_.componentsBeingDestroyed()) {
        if (Component* component = ref.get()) take(*component);
    }
    if (bodies.empty() && colliders.empty()) return;
    // In the order they came in, bodies first, as the world took them out when it looked at them all.
    std::sort(bodies.begin(), bodies.end(), [](auto* a, auto* b) { return a->slot_ < b->slot_; });
    bodies.erase(std::unique(bodies.begin(), bodies.end()), bodies.end());
    std::sort(colliders.begin(), colliders.end(), [](auto* a, auto* b) { return a->slot_ < b->slot_; });
    colliders.erase(std::unique(colliders.begin(), colliders.end()), colliders.end());
    ++m.busy;
    for (Rigidbody2D* body : bodies) {
        if (body->body_) takeOutBody(*body);
    }
    for (Collider2D* collider : colliders)
        takeOut(*collider);
    --m.busy;
}

void PhysicsWorld::prepareStep(float step) {
    Impl& m = *impl_;
    compactLists();
    // No hook runs while busy, so the lists stay as they are during these loops.
    // What is being destroyed leaves now, so nothing meets it in the steps left in this frame.
    takeOutDestroyed();
    deliverEvents();
    flush();

    ++m.busy;
    // Only the colliders told of a change since the last step: the rest stand as they were built.
    std::erase_if(m.followedEveryStep, [](const Ref<Collider2D>& r) { return !r || !r->placed_; });
    for (const auto& ref : m.followedEveryStep)
        colliderChanged(*ref);
    std::vector<Collider2D*>& looked = m.looked;
    looked.clear();
    for (const auto& ref : m.changed) {
        if (Collider2D* collider = ref.get()) {
            collider->changeNoted_ = false;
            looked.push_back(collider);
        }
    }
    m.changed.clear();
    // In the order they came in, as a look at every collider went.
    std::sort(looked.begin(), looked.end(), [](auto* a, auto* b) { return a->slot_ < b->slot_; });
    for (Collider2D* collider : looked) {
        if (!collider->placed_ || destroying(*collider)) continue;
        bool densityChanged = false;
        if (!collider->followChanges(densityChanged)) {
            takeOut(*collider);
            place(*collider);
        } else if (densityChanged && collider->attachedRigidbody()) {
            collider->attachedRigidbody()->applyMass();
        }
    }
    for (auto& ref : m.bodies) {
        Rigidbody2D* body = ref.get();
        if (!body || !body->body_) continue;
        if (body->shelved_ && returnsToTheWorld(*body)) {
            body->shelved_ = false;
            body->body_->SetEnabled(true);
            body->body_->SetAwake(true);
        }
        body->prepareStep(step);
    }
    for (auto& ref : m.joints) {
        WheelJoint2D* joint = ref.get();
        if (!joint || !joint->joint_) continue;
        if (joint->layoutChanged()) {
            joint->takeOut(m.world);
        } else {
            joint->applySettings();
        }
    }
    buildJoints();
    --m.busy;
    deliverEvents();
}

bool PhysicsWorld::shelvable(const Rigidbody2D& body) const {
    const Impl& m = *impl_;
    const b2Body* b = body.body_;
    // A car's bodies hang on their joints, which a body out of the world would leave unsolved.
    if (!m.haveAwakeSpan || b->GetType() != b2_dynamicBody || b->GetJointList()) return false;
    const float x = b->GetPosition().x;
    return x < m.awakeFrom - Impl::kShelveBeyond || x > m.awakeTo + Impl::kShelveBeyond;
}

void PhysicsWorld::shelve(Rigidbody2D& body) {
    b2Body* b = body.body_;
    // Box2D wakes both bodies of each touching contact it takes down: the body and the sleepers it
    // touched go back to sleep, as they were.
    std::vector<b2Body*>& sleepers = impl_->sleepers;
    sleepers.clear();
    for (b2ContactEdge* edge = b->GetContactList(); edge; edge = edge->next) {
        if (!edge->other->IsAwake()) sleepers.push_back(edge->other);
    }
    body.shelved_ = true;
    b->SetEnabled(false);
    b->SetAwake(false);
    for (b2Body* other : sleepers)
        other->SetAwake(false);
}

bool PhysicsWorld::returnsToTheWorld(const Rigidbody2D& body) const {
    const Impl& m = *impl_;
    const b2Body* b = body.body_;
    if (body.movesNextStep() || b->GetType() != b2_dynamicBody || b->GetJointList()) return true;
    const float x = b->GetPosition().x;
    return x >= m.awakeFrom - Impl::kReturnWithin && x <= m.awakeTo + Impl::kReturnWithin;
}

void PhysicsWorld::finishStep() {
    Impl& m = *impl_;
    // Parents first, so a body below another body is written after the one that carries it.
    std::vector<std::pair<int, Rigidbody2D*>>& moving = m.moving;
    std::vector<Rigidbody2D*>& thrown = m.thrown;
    moving.clear();
    thrown.clear();
    bool anyAwake = false;
    float awakeFrom = 0, awakeTo = 0;
    for (auto& ref : m.bodies) {
        Rigidbody2D* body = ref.get();
        if (!body || !body->body_) continue;
        // Box2D moves no sleeping body, and whatever moves one from outside wakes it: one written since
        // it fell asleep already stands where the physics has it, however long the level's row of them.
        const bool asleep = !body->body_->IsAwake();
        if (asleep && body->writtenAsleep_ && body->body_->GetType() != b2_staticBody) {
            if (!body->shelved_ && shelvable(*body)) shelve(*body);
            continue;
        }
        if (!asleep && body->body_->GetType() == b2_dynamicBody) {
            const float x = body->body_->GetPosition().x;
            awakeFrom = anyAwake ? std::min(awakeFrom, x) : x;
            awakeTo = anyAwake ? std::max(awakeTo, x) : x;
            anyAwake = true;
        }
        if (!body->finishStep()) thrown.push_back(body);
        if (body->body_->GetType() == b2_staticBody) continue;
        body->writtenAsleep_ = asleep;
        moving.emplace_back(depthOf(body->gameObject()), body);
    }
    if (anyAwake) {
        m.haveAwakeSpan = true;
        m.awakeFrom = awakeFrom;
        m.awakeTo = awakeTo;
    }
    std::stable_sort(moving.begin(), moving.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [depth, body] : moving)
        body->writeTransform();
    for (auto& [depth, body] : moving)
        body->stamp_.capture(body->gameObject());
    // Their joints and contacts hold impulses that are no numbers: they go with the body, which comes
    // back whole at the next step.
    for (Rigidbody2D* body : thrown) {
        takeOutBody(*body);
        m.newBodies.emplace_back(body);
    }
    deliverEvents();
}

// ---- contact events ----

void PhysicsWorld::deliverEvents() {
    Impl& m = *impl_;
    if (m.busy > 0 || m.delivering || m.recorder.empty()) return;
    m.delivering = true;
    // Hooks may end more contacts (disabling a collider gives its exits), which join the end of the
    // list and are delivered in this same pass.
    std::vector<ContactEvent>& events = m.recorder.events();
    for (size_t i = 0; i < events.size(); ++i) {
        ContactEvent event = events[i];
        deliver(event);
    }
    events.clear();
    m.delivering = false;
}

namespace {

template <class Call>
void sendToObject(Engine& engine, GameObject& object, const char* hook, const Call& call) {
    std::vector<Ref<Component>> receivers;
    receivers.reserve(object.components().size());
    for (const auto& component : object.components())
        receivers.emplace_back(component.get());
    for (const auto& ref : receivers) {
        Component* component = ref.get();
        if (!component || !component->isActiveAndEnabled()) continue;
        try {
            call(*component);
        } catch (const std::exception& e) {
            engine.log().exception(std::string_view(fmt::format(
                "{}.{} on {} threw: {}", component->typeInfo().name, hook, object.path(), e.what())));
        }
    }
}

// To the collider's object and, when the collider sits below its body's object, to that object too.
template <class Call>
void sendToSide(Engine& engine, Collider2D& collider, Rigidbody2D* body, const char* hook, const Call& call) {
    sendToObject(engine, collider.gameObject(), hook, call);
    if (body && &body->gameObject() != &collider.gameObject())
        sendToObject(engine, body->gameObject(), hook, call);
}

Collision2D sideOf(const ContactEvent& e, Collider2D& self, Collider2D& other, bool selfIsA) {
    Collision2D collision;
    collision.collider = &other;
    collision.otherCollider = &self;
    collision.rigidbody = (selfIsA ? e.bodyB : e.bodyA).get();
    collision.otherRigidbody = (selfIsA ? e.bodyA : e.bodyB).get();
    collision.relativeVelocity = selfIsA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
    // Box2D's normal points from A to B; each side gets the one out of the other collider.
    collision.normal = selfIsA ? -e.normal : e.normal;
    collision.contactCount = e.pointCount;
    for (int i = 0; i < e.pointCount; ++i) {
        auto k = static_cast<size_t>(i);
        collision.contacts[k] = {e.points[k], collision.normal, e.separations[k]};
    }
    return collision;
}

}  // namespace

void PhysicsWorld::deliver(const ContactEvent& event) {
    Collider2D* a = event.colliderA.get();
    Collider2D* b = event.colliderB.get();
    Rigidbody2D* bodyA = event.bodyA.get();
    Rigidbody2D* bodyB = event.bodyB.get();
    switch (event.kind) {
        case ContactEvent::Kind::TriggerEnter:
            if (!a || !b || destroying(*a) || destroying(*b)) return;
            impl_->entered.insert(event.pair);
            sendToSide(engine_, *a, bodyA, "onTriggerEnter", [b](Component& c) { c.onTriggerEnter(*b); });
            sendToSide(engine_, *b, bodyB, "onTriggerEnter", [a](Component& c) { c.onTriggerEnter(*a); });
            break;
        case ContactEvent::Kind::TriggerExit:
            if (!impl_->entered.erase(event.pair) || !a || !b) return;
            sendToSide(engine_, *a, bodyA, "onTriggerExit", [b](Component& c) { c.onTriggerExit(*b); });
            sendToSide(engine_, *b, bodyB, "onTriggerExit", [a](Component& c) { c.onTriggerExit(*a); });
            break;
        case ContactEvent::Kind::CollisionEnter: {
            if (!a || !b || destroying(*a) || destroying(*b)) return;
            Collision2D forA = sideOf(event, *a, *b, true);
            Collision2D forB = sideOf(event, *b, *a, false);
            sendToSide(engine_, *a, bodyA, "onCollisionEnter",
                       [&](Component& c) { c.onCollisionEnter(forA); });
            sendToSide(engine_, *b, bodyB, "onCollisionEnter",
                       [&](Component& c) { c.onCollisionEnter(forB); });
            break;
        }
    }
}

// ---- queries ----

std::optional<RaycastHit2D> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance,
                                                  uint32_t layerMask, const Rigidbody2D* ignoreBody) {
    flush();
    float length = direction.length();
    if (!(length > 0.0f) || !(distance > 0.0f) || !std::isfinite(length) || !std::isfinite(origin.x) ||
        !std::isfinite(origin.y)) {
        return std::nullopt;
    }
    distance = std::min(distance, 1e7f);
    b2Vec2 from(origin.x, origin.y);
    b2Vec2 to = from + (distance / length) * b2Vec2(direction.x, direction.y);
    if ((to - from).LengthSquared() <= 0.0f) return std::nullopt;
    NearestHit nearest(layerMask, ignoreBody ? ignoreBody->body_ : nullptr);
    impl_->world.RayCast(&nearest, from, to);
    if (!nearest.hit) return std::nullopt;
    RaycastHit2D hit;
    hit.point = {nearest.point.x, nearest.point.y};
    hit.normal = {nearest.normal.x, nearest.normal.y};
    hit.distance = nearest.fraction * distance;
    hit.collider = Ref<Collider2D>(&ContactRecorder::colliderOf(nearest.hit));
    hit.rigidbody = Ref<Rigidbody2D>(ContactRecorder::rigidbodyOf(nearest.hit->GetBody()));
    return hit;
}

std::optional<RaycastHit2D> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance,
                                                  const Rigidbody2D* ignoreBody) {
    return raycast(origin, direction, distance, impl_->layers.defaultRaycastMask(), ignoreBody);
}

}  // namespace hr
