/*
 * Places a collider's shapes in the Box2D world and keeps them in step with the fields and
 * transforms they came from. build() notes the values it used, turns the result of buildShapes()
 * into fixtures on the host body and watches the objects the placement depends on; takeOut()
 * removes the fixtures and stops the watch. Field writes and object changes only notify the
 * physics world. followChanges() later compares the noted values with the current ones, updates
 * live fixtures where that is enough and returns false when the shapes must be built again.
 */
#include "platform/physics/collider_2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/physics/contact_recorder.h"
#include "platform/physics/physics_limits.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"

namespace hr {

namespace {

b2Vec2 toBox2d(Vec2 v) {
    return {v.x, v.y};
}

// Box2D bodies have a position and an angle but no scale, so this pose has none either. At 90
// degrees the x axis maps to (0, 1) and the y axis to (-1, 0).
Transform::Affine rigidPose(Vec2 position, float degrees) {
    float radians = degrees * kDegreesToRadians;
    float c = std::cos(radians), s = std::sin(radians);
    return {c, s, -s, c, position.x, position.y};
}

// Shoelace sum: the cross products of neighbouring corners, the last joined to the first, add up
// to twice the area. A unit square with a corner at the origin gives 0 + 1 + 1 + 0 = 2, so an area
// of 1. The winding only decides the sign, which is dropped.
float area(const std::vector<b2Vec2>& points) {
    float twice = 0;
    for (size_t i = 0; i < points.size(); ++i)
        twice += b2Cross(points[i], points[(i + 1) % points.size()]);
    return std::fabs(twice) * 0.5f;
}

// Box2D asserts on polygons it cannot use; say why instead.
bool usablePolygon(const std::vector<b2Vec2>& points, std::string& problem) {
    if (points.size() < 3 || points.size() > static_cast<size_t>(b2_maxPolygonVertices)) {
        problem = "a polygon piece needs 3 to 8 corners";
        return false;
    }
    for (size_t i = 0; i < points.size(); ++i) {
        for (size_t j = i + 1; j < points.size(); ++j) {
            if (b2Distance(points[i], points[j]) <= b2_linearSlop) {
                problem = "corners closer than the physics can tell apart";
                return false;
            }
        }
    }
    if (area(points) <= b2_linearSlop * b2_linearSlop) {
        problem = "a polygon piece has almost no area";
        return false;
    }
    return true;
}

}  // namespace

// `changed` keeps a value that was already reported from being logged again when another material
// field is written.
float Collider2D::usableMaterial(float value, float most, const char* field, bool changed) const {
    float usable = PhysicsLimits::material(value, most);
    // Negative values have always meant none, quietly; only what is absurd is worth a line.
    if (changed && !(value <= most)) {
        // The negated test above lets NaN reach this line as well.
        engine().log().warning("{} on {}: {} {} is beyond what the physics takes; it uses {}",
                               typeInfo().name, gameObject().path(), field, value, usable);
    }
    return usable;
}

void Collider2D::describe(TypeBuilder<Collider2D>& type) {
    type.HR_FIELD(isTrigger)
        .HR_FIELD(offset)
        .HR_FIELD(friction)
        .HR_FIELD(bounciness)
        .HR_FIELD(density)
        .readOnly("attachedRigidbody",
                  [](const Collider2D& c) { return Ref<Rigidbody2D>(c.attachedRigidbody()); })
        .readOnly("inWorld", [](const Collider2D& c) { return c.inWorld(); });
}

void Collider2D::fieldWritten() {
    if (world_) world_->colliderChanged(*this);
}

void Collider2D::objectChanged(GameObject&) {
    if (world_) world_->colliderChanged(*this);
}

void Collider2D::watchChain() {
    // The watch starts at the shape object, which for a borrowed line is not the collider's own
    // object.
    watched_.watch(*this, const_cast<GameObject&>(shapeObject()));
}

void Collider2D::unwatchChain() {
    watched_.stop(*this);
}

void Collider2D::onEnable() {
    if (auto* world = engine().subsystem<PhysicsWorld>()) world->addCollider(*this);
}

void Collider2D::onDisable() {
    if (auto* world = engine().subsystem<PhysicsWorld>()) world->removeCollider(*this);
}

const GameObject* Collider2D::rigidbodyObject() const {
    Rigidbody2D* rigidbody = rigidbody_.get();
    return rigidbody ? &rigidbody->gameObject() : nullptr;
}

Transform::Affine Collider2D::currentPlacement() const {
    const Transform::Affine& toWorld = shapeObject().transform().localToWorld();
    const GameObject* host = rigidbodyObject();
    if (!host) return toWorld;
    // The host's scale is not in its pose, so it stays in the result: a collider on the host
    // object itself, scaled by 2, gets a placement with scale 2 and no shift.
    return rigidPose(host->transform().position().xy(), host->transform().rotation()).inverse() * toWorld;
}

bool Collider2D::placementMatches(const Transform::Affine& p) const {
    const Transform::Affine& q = placement_;
    // On a static body the world shares, the placement is where the shapes stand in the world, far from
    // its origin, and any move must place them again.
    if (!rigidbody_)
        return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d && p.tx == q.tx && p.ty == q.ty;
    // On a rigidbody the placement is worked out from world transforms, so rounding alone alters
    // it as the body moves. The tolerance grows with the values: about 0.00003 near 1 and 0.002
    // near 100.
    auto near = [](float a, float b) {
        return std::fabs(a - b) <= 1e-5f * (1.0f + std::fabs(a) + std::fabs(b));
    };
    return near(p.a, q.a) && near(p.b, q.b) && near(p.c, q.c) && near(p.d, q.d) && near(p.tx, q.tx) &&
           near(p.ty, q.ty);
}

// Call it only on a collider that is not placed, or after takeOut(): it appends to the fixtures
// and to the body's attached list without clearing them. A collider whose shapes are refused still
// counts as placed.
void Collider2D::build(Rigidbody2D* rigidbody, b2Body* host, Log& log) {
    placed_ = true;
    // Set before the stamp and the placement, which both read it through rigidbodyObject().
    rigidbody_ = Ref<Rigidbody2D>(rigidbody);
    layer_ = gameObject().layer();
    // Noted before anything can be refused, so that a collider left out also has values to compare
    // with.
    builtOffset_ = offset;
    builtTrigger_ = isTrigger;
    builtFriction_ = friction;
    builtBounciness_ = bounciness;
    builtDensity_ = density;
    noteShapeFields();
    stamp_.capture(shapeObject(), rigidbodyObject());
    watchChain();
    if (rigidbody) rigidbody->attached_.push_back(this);
    placement_ = currentPlacement();

    std::vector<ColliderShape> shapes;
    std::string problem;
    // A collider whose placement stays unusable is built again on every change of its object: say it
    // once.
    bool reported = false;
    // Logs at most once a build, and not at all when the first reason equals the one kept from the
    // last build.
    auto report = [&] {
        if (!reported && problem != refusal_) {
            log.error("{} on {}: {}; it takes no part in the physics", typeInfo().name, gameObject().path(),
                      problem);
        }
        reported = true;
        refusal_ = problem;
    };
    if (!buildShapes(shapes, problem)) {
        report();
        return;
    }
    // This early test is for static colliders; the points of every collider are checked one by one
    // below.
    if (!rigidbody && !PhysicsLimits::withinReach(shapeObject().transform().position().xy())) {
        problem = fmt::format("it stands outside the physics world (beyond {} m)", PhysicsLimits::kReach);
        report();
        return;
    }

    // Set only after the early refusals. A null host makes followChanges() ask for a new build
    // once the object has moved.
    host_ = host;

    b2FixtureDef fixture;
    fixture.friction = usableMaterial(friction, PhysicsLimits::kMaxFriction, "friction", true);
    fixture.restitution = usableMaterial(bounciness, PhysicsLimits::kMaxBounciness, "bounciness", true);
    fixture.density = usableMaterial(density, PhysicsLimits::kMaxDensity, "density", true);
    fixture.isSensor = isTrigger;
    // Leads from a fixture back to its collider, so the fixtures must be destroyed before the
    // collider goes away.
    fixture.userData.pointer = reinterpret_cast<uintptr_t>(this);
    Transform::Affine toWorld = shapeObject().transform().localToWorld();
    // A circle cannot be stretched, so its radius follows the longer of the two placed axes: a
    // scale of 2 by 3 turns a radius of 0.5 into 1.5.
    float scale = std::max(std::hypot(placement_.a, placement_.b), std::hypot(placement_.c, placement_.d));
    for (const ColliderShape& shape : shapes) {
        std::vector<b2Vec2> points;
        bool placeable = true;
        for (Vec2 p : shape.points) {
            Vec2 onHost = placement_.apply(p);
            // Fixtures need host coordinates, while the reach is measured in the world, so each
            // point goes through both transforms.
            placeable =
                placeable && PhysicsLimits::finite(onHost) && PhysicsLimits::withinReach(toWorld.apply(p));
            points.push_back(toBox2d(onHost));
        }
        if (!placeable) {
            problem =
                fmt::format("a shape reaches outside the physics world (beyond {} m) or is not a number",
                            PhysicsLimits::kReach);
            report();
            // Only this shape is left out; the remaining ones are still placed.
            continue;
        }
        switch (shape.kind) {
            case ColliderShape::Kind::Circle: {
                b2CircleShape circle;
                circle.m_p = points.front();
                circle.m_radius = shape.radius * scale;
                if (!(circle.m_radius > b2_linearSlop)) {
                    problem = "the radius is too small for the physics";
                    report();
                    continue;
                }
                if (!(circle.m_radius <= PhysicsLimits::kReach)) {
                    problem = fmt::format("the radius reaches beyond the physics world ({} m)",
                                          PhysicsLimits::kReach);
                    report();
                    continue;
                }
                // CreateFixture copies the shape, so a local one is enough.
                fixture.shape = &circle;
                fixtures_.push_back(host_->CreateFixture(&fixture));
                break;
            }
            case ColliderShape::Kind::Polygon: {
                if (!usablePolygon(points, problem)) {
                    report();
                    continue;
                }
                b2PolygonShape polygon;
                polygon.Set(points.data(), static_cast<int32>(points.size()));
                fixture.shape = &polygon;
                fixtures_.push_back(host_->CreateFixture(&fixture));
                break;
            }
            case ColliderShape::Kind::Chain: {
                // Box2D chains are one-sided: solid to the right of each edge's direction. Running
                // right to left in the world puts the solid side below, so a ground line holds what
                // lands on it whichever way its points were listed.
                if (toWorld.apply(shape.points.back()).x > toWorld.apply(shape.points.front()).x) {
                    std::reverse(points.begin(), points.end());
                }
                std::vector<b2Vec2> line;
                // Box2D asserts on chain neighbours that nearly coincide. The distance is taken
                // from the last point kept, so a run of tiny steps still yields a point once it
                // has gone far enough.
                for (const b2Vec2& p : points) {
                    if (line.empty() || b2Distance(line.back(), p) > 2.0f * b2_linearSlop) line.push_back(p);
                }
                if (line.size() < 2) {
                    problem = "a chain needs two points that are apart";
                    report();
                    continue;
                }
                // These ghost points continue the end edges straight outwards, for smooth
                // collision at the ends. A line that starts (0, 0), (1, 0) gets (-1, 0) before it.
                b2Vec2 before = line.front() + (line.front() - line[1]);
                b2Vec2 after = line.back() + (line.back() - line[line.size() - 2]);
                b2ChainShape chain;
                chain.CreateChain(line.data(), static_cast<int32>(line.size()), before, after);
                fixture.shape = &chain;
                fixtures_.push_back(host_->CreateFixture(&fixture));
                break;
            }
        }
    }
    // Forgetting the reason after a build without refusals lets the same problem be logged if it
    // returns.
    if (!reported) refusal_.clear();
}

// Leaves refusal_ alone, so a rebuild that fails for the same reason stays quiet.
void Collider2D::takeOut() {
    unwatchChain();
    if (Rigidbody2D* rigidbody = rigidbody_.get()) std::erase(rigidbody->attached_, this);
    // The host is null when the build was refused early, and then there are no fixtures either.
    if (host_) {
        for (b2Fixture* fixture : fixtures_)
            host_->DestroyFixture(fixture);
    }
    host_ = nullptr;
    fixtures_.clear();
    placed_ = false;
    rigidbody_.reset();
    stamp_.clear();
}

bool Collider2D::followChanges(bool& densityChanged) {
    // Tested first, so that no fixture is updated just before it is thrown away.
    if (builtOffset_ != offset || builtTrigger_ != isTrigger || shapeFieldsChanged()) return false;
    if (builtFriction_ != friction || builtBounciness_ != bounciness || builtDensity_ != density) {
        // SetDensity does not recompute the body's mass, so the caller is told. The flag is left
        // untouched when no material value changed.
        densityChanged = builtDensity_ != density;
        float usableFriction =
            usableMaterial(friction, PhysicsLimits::kMaxFriction, "friction", builtFriction_ != friction);
        float usableBounciness = usableMaterial(bounciness, PhysicsLimits::kMaxBounciness, "bounciness",
                                                builtBounciness_ != bounciness);
        float usableDensity = usableMaterial(density, PhysicsLimits::kMaxDensity, "density", densityChanged);
        builtFriction_ = friction;
        builtBounciness_ = bounciness;
        builtDensity_ = density;
        for (b2Fixture* fixture : fixtures_) {
            fixture->SetFriction(usableFriction);
            fixture->SetRestitution(usableBounciness);
            fixture->SetDensity(usableDensity);
        }
        // Contacts mix the two materials when they start; running ones take the new values too.
        if (host_) {
            for (b2ContactEdge* edge = host_->GetContactList(); edge; edge = edge->next) {
                b2Contact* contact = edge->contact;
                Collider2D* a = &ContactRecorder::colliderOf(contact->GetFixtureA());
                Collider2D* b = &ContactRecorder::colliderOf(contact->GetFixtureB());
                // The body may carry other colliders too, and its list holds their contacts as
                // well.
                if (a != this && b != this) continue;
                contact->ResetFriction();
                contact->ResetRestitution();
            }
        }
    }
    if (layer_ != gameObject().layer()) {
        // Stored before Refilter(), which makes Box2D consult the contact filter again.
        layer_ = gameObject().layer();
        for (b2Fixture* fixture : fixtures_)
            fixture->Refilter();
    }
    if (!stamp_.matches(shapeObject(), rigidbodyObject())) {
        // Left out for where it stood: where it stands now may do. Moved against its host, it is built
        // again where it stands now.
        if (!host_ || !placementMatches(currentPlacement())) return false;
        // It moved along with its host, so the fixtures still fit. The new stamp spares comparing
        // the placement again until the next move.
        stamp_.capture(shapeObject(), rigidbodyObject());
        // It may hang under other objects now.
        unwatchChain();
        watchChain();
    }
    return true;
}

}  // namespace hr
