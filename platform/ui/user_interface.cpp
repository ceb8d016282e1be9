#include "platform/ui/user_interface.h"

#include <algorithm>
#include <cmath>

#include "platform/render/canvas_size.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_snap.h"

namespace hr {

namespace {

bool invertible(const Transform::Affine& m) {
    return std::fabs(m.a * m.d - m.b * m.c) > 1e-8f;
}

ScrollSnap* scrollViewAbove(GameObject& object) {
    for (GameObject* o = &object; o; o = o->parent()) {
        if (auto* view = o->getComponent<ScrollSnap>()) return view;
    }
    return nullptr;
}

}  // namespace

UserInterface::UserInterface(Engine& engine) : engine_(engine) {
    render_ = Ref<RenderSystem>(engine_.subsystem<RenderSystem>());
    if (render_) render_->addOverlay(*this);
}

UserInterface::~UserInterface() {
    // The engine may already have taken the render module down.
    if (render_) render_->removeOverlay(*this);
}

void UserInterface::addCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
}

void UserInterface::removeCanvas(Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

void UserInterface::sceneChanged() {
    fingers_.clear();
    focus(nullptr);
}

// ---- layout ----

void UserInterface::collect(GameObject& object, const Transform::Affine& parentToCanvas,
                            const LocalRect& parentRect, std::vector<ElementFrame>& out, bool isRoot) {
    ElementFrame frame{&object, parentToCanvas, parentRect};
    if (!isRoot) {
        if (auto* placed = object.getComponent<RectTransform>()) {
            Transform::Affine placement;
            frame.rect = placed->layout(parentRect, placement);
            frame.toCanvas = parentToCanvas * placement;
        }
    }
    for (const auto& c : object.components()) {
        if (auto* control = dynamic_cast<PointerHandler*>(c.get()); control && c->enabled()) {
            control->refreshVisuals(frame.rect);
        }
    }
    out.push_back(frame);
    for (const auto& child : object.children()) {
        // A canvas inside a canvas is a root of its own.
        if (!child->activeInHierarchy() || child->getComponent<Canvas>()) continue;
        collect(*child, frame.toCanvas, frame.rect, out, false);
    }
}

std::vector<ElementFrame> UserInterface::layout() {
    std::vector<Canvas*> order = canvases_;
    std::stable_sort(order.begin(), order.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<ElementFrame> frames;
    // The canvas space has y up from the bottom-left corner; the painter's has y down.
    Transform::Affine flip{1, 0, 0, -1, 0, static_cast<float>(kCanvasHeight)};
    LocalRect full{{0, 0}, {static_cast<float>(kCanvasWidth), static_cast<float>(kCanvasHeight)}};
    for (Canvas* canvas : order) {
        if (!canvas->isActiveAndEnabled()) continue;
        collect(canvas->gameObject(), flip, full, frames, true);
    }
    return frames;
}

std::optional<ElementFrame> UserInterface::frameOf(const GameObject& object) {
    for (const ElementFrame& frame : layout()) {
        if (frame.object == &object) return frame;
    }
    return std::nullopt;
}

void UserInterface::drawOverlay(Painter& painter) {
    for (const ElementFrame& frame : layout()) {
        for (const auto& c : frame.object->components()) {
            if (auto* graphic = dynamic_cast<Graphic*>(c.get()); graphic && graphic->enabled()) {
                graphic->drawGraphic(painter, frame.toCanvas, frame.rect);
            }
        }
    }
}

// ---- hit testing ----

Graphic* UserInterface::raycast(Vec2 canvas) {
    std::vector<ElementFrame> frames = layout();
    for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame) {
        if (!invertible(frame->toCanvas)) continue;
        Vec2 local = frame->toCanvas.inverse().apply(canvas);
        if (!frame->rect.contains(local)) continue;
        const auto& components = frame->object->components();
        for (auto c = components.rbegin(); c != components.rend(); ++c) {
            auto* graphic = dynamic_cast<Graphic*>(c->get());
            if (graphic && graphic->enabled() && graphic->raycastTarget) return graphic;
        }
    }
    return nullptr;
}

PointerHandler* UserInterface::controlOn(GameObject& object, Component** component) {
    for (const auto& c : object.components()) {
        if (auto* control = dynamic_cast<PointerHandler*>(c.get()); control && c->enabled()) {
            if (component) *component = c.get();
            return control;
        }
    }
    return nullptr;
}

PointerHandler* UserInterface::controlAbove(GameObject& object, Component** component) {
    for (GameObject* o = &object; o; o = o->parent()) {
        if (PointerHandler* control = controlOn(*o, component)) return control;
    }
    return nullptr;
}

// ---- routing ----

void UserInterface::beginFrame() {
    for (const TextInput& input : engine_.input().text())
        type(input);
    for (const PointerInput& pointer : engine_.input().pointers())
        route(pointer);
}

void UserInterface::render() {
    // A field switched off or gone lets go of the keyboard.
    engine_.input().setTextWanted(focusedField() != nullptr);
    if (!render_ || !render_->windowed()) layout();
}

PointerEvent UserInterface::eventFor(Component& control, int finger, Vec2 canvas) {
    PointerEvent event;
    event.finger = finger;
    event.canvas = canvas;
    if (auto frame = frameOf(control.gameObject()); frame && invertible(frame->toCanvas)) {
        event.local = frame->toCanvas.inverse().apply(canvas);
        event.rect = frame->rect;
    }
    return event;
}

void UserInterface::route(const PointerInput& pointer) {
    switch (pointer.phase) {
        case PointerPhase::Down: {
            if (auto held = fingers_.find(pointer.finger); held != fingers_.end()) {
                // A down for a finger we think is held: its lift was lost. End it without a click.
                if (Component* c = held->second.control.get())
                    dynamic_cast<PointerHandler*>(c)->pointerCancel(pointer.finger);
                fingers_.erase(held);
            }
            Graphic* hit = raycast(pointer.canvas);
            Component* component = nullptr;
            PointerHandler* control = hit ? controlAbove(hit->gameObject(), &component) : nullptr;
            if (focused_.get() && component != focused_.get()) focus(nullptr);
            ScrollSnap* view = hit ? scrollViewAbove(hit->gameObject()) : nullptr;
            if (view && (!view->acceptsPointer() || view == component)) view = nullptr;
            Finger finger{nullptr, view ? Ref<Component>(view) : Ref<Component>(), pointer.canvas};
            if (control && control->acceptsPointer()) {
                finger.control = Ref<Component>(component);
                fingers_[pointer.finger] = finger;
                control->pointerDown(eventFor(*component, pointer.finger, pointer.canvas));
            } else if (view) {
                fingers_[pointer.finger] = finger;
            }
            break;
        }
        case PointerPhase::Move: {
            auto it = fingers_.find(pointer.finger);
            if (it == fingers_.end()) return;
            Finger& finger = it->second;
            ScrollSnap* view = dynamic_cast<ScrollSnap*>(finger.scrollView.get());
            if (view && std::fabs(pointer.canvas.x - finger.downAt.x) > ScrollSnap::kDragThreshold) {
                // A sideways drag that began on a control inside a scroll view moves the view instead.
                if (Component* c = finger.control.get())
                    dynamic_cast<PointerHandler*>(c)->pointerCancel(pointer.finger);
                finger.control = Ref<Component>(view);
                finger.scrollView.reset();
                view->pointerDown(eventFor(*view, pointer.finger, finger.downAt));
            }
            if (Component* c = finger.control.get()) {
                dynamic_cast<PointerHandler*>(c)->pointerDrag(eventFor(*c, pointer.finger, pointer.canvas));
            }
            break;
        }
        case PointerPhase::Up: {
            auto it = fingers_.find(pointer.finger);
            if (it == fingers_.end()) return;
            Ref<Component> held = it->second.control;
            fingers_.erase(it);
            Component* c = held.get();
            if (!c) return;
            Graphic* hit = raycast(pointer.canvas);
            Component* under = nullptr;
            if (hit) controlAbove(hit->gameObject(), &under);
            dynamic_cast<PointerHandler*>(c)->pointerUp(eventFor(*c, pointer.finger, pointer.canvas),
                                                        under == c);
            break;
        }
    }
}

// ---- text ----

InputField* UserInterface::focusedField() const {
    auto* field = dynamic_cast<InputField*>(focused_.get());
    return field && field->isActiveAndEnabled() ? field : nullptr;
}

void UserInterface::focus(InputField* field) {
    if (focused_.get() == field) return;
    focused_ = field ? Ref<Component>(field) : Ref<Component>();
    engine_.input().setTextWanted(field != nullptr);
}

void UserInterface::type(const TextInput& input) {
    InputField* field = focusedField();
    if (!field) return;
    switch (input.edit) {
        case TextEdit::Type:
            field->typeText(input.text);
            break;
        case TextEdit::Erase:
            field->erasePrevious();
            break;
        case TextEdit::Submit:
            field->submit();
            break;
        case TextEdit::Leave:
            focus(nullptr);
            break;
    }
}

}  // namespace hr
