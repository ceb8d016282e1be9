/*
 * Lays out the canvases into one list of element frames, and builds drawing, hit testing, pointer
 * routing and keyboard focus on that list. The list is in paint order, so drawing walks it
 * forwards and a raycast walks it backwards. It is built anew on each request, never cached, so a
 * handler that changes the screen is seen by the next lookup. beginFrame takes typed text first,
 * then pointers, then hover, then the navigation keys. Two kinds of focus live side by side:
 * focused_ is the text field being typed into, keyFocus_ the control the keys act on.
 */
#include "platform/ui/user_interface.h"

#include <algorithm>
#include <cmath>

#include "platform/render/canvas_size.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/keyboard_navigation.h"
#include "platform/ui/scroll_snap.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace hr {

namespace {

// The determinant is the factor by which the matrix scales area. An element scaled to 0.00005 both
// ways has 2.5e-9 and is refused, while a plain flip has -1 and passes, hence the absolute value.
bool invertible(const Transform::Affine& m) {
    return std::fabs(m.a * m.d - m.b * m.c) > 1e-8f;
}

// The walk starts at the object itself and does not look at whether the view is enabled; route
// asks acceptsPointer for that.
ScrollSnap* scrollViewAbove(GameObject& object) {
    for (GameObject* o = &object; o; o = o->parent()) {
        if (auto* view = o->getComponent<ScrollSnap>()) return view;
    }
    return nullptr;
}

// A disabled navigation is passed over and the walk goes on upwards. Whether the objects are
// active is not asked, so this also works from a control that has just been hidden.
KeyboardNavigation* navigationAbove(GameObject& object) {
    for (GameObject* o = &object; o; o = o->parent()) {
        if (auto* navigation = o->getComponent<KeyboardNavigation>(); navigation && navigation->enabled())
            return navigation;
    }
    return nullptr;
}

// The control a key can focus on the object: a button, switch, slider or text field, never a scroll
// view (its pages are turned from the controls on them).
Component* focusableControl(GameObject& object) {
    // controlOn leaves this untouched when it finds nothing. It reports the first enabled handler
    // on the object, so that one alone decides whether the object can be focused.
    Component* component = nullptr;
    PointerHandler* control = UserInterface::controlOn(object, &component);
    if (!control || !control->acceptsPointer() || dynamic_cast<ScrollSnap*>(component)) return nullptr;
    return component;
}

// An object counts as inside itself.
bool isInside(const GameObject& object, const GameObject& around) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o == &around) return true;
    return false;
}

bool onCanvas(Vec2 p) {
    return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(kCanvasWidth) &&
           p.y <= static_cast<float>(kCanvasHeight);
}

}  // namespace

UserInterface::UserInterface(Engine& engine) : engine_(engine) {
    // Held as a Ref so that the destructor can tell whether the render module is still there.
    // Without one, layout, routing and focus work as usual and nothing is drawn.
    render_ = Ref<RenderSystem>(engine_.subsystem<RenderSystem>());
    if (render_) render_->addOverlay(*this);
}

UserInterface::~UserInterface() {
    // The engine may already have taken the render module down.
    if (render_) render_->removeOverlay(*this);
}

// Adding a canvas twice keeps one entry. The list holds plain pointers, so a canvas has to be
// removed before it is destroyed.
void UserInterface::addCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
}

void UserInterface::removeCanvas(Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

void UserInterface::controlEnabled(Component& control) {
    if (auto* ui = control.engine().subsystem<UserInterface>()) ui->controls_.emplace_back(&control);
}

void UserInterface::controlDisabled(Component& control) {
    // Entries whose control is gone are swept out along the way, so the list does not fill with
    // dead references.
    if (auto* ui = control.engine().subsystem<UserInterface>())
        std::erase_if(ui->controls_, [&](const Ref<Component>& c) { return !c || c.get() == &control; });
}

void UserInterface::sceneChanged() {
    fingers_.clear();
    // hovered_ is only ever set from controlAbove, which returns pointer handlers, so this cast
    // cannot give null for a live component.
    if (Component* before = hovered_.get()) dynamic_cast<PointerHandler*>(before)->pointerHover(false);
    hovered_.reset();
    hoveredAt_.reset();
    // Goes through focus instead of resetting the reference, because that also tells the input
    // state that no text is wanted.
    focus(nullptr);
    keyFocus_.reset();
    focusShown_ = false;
    openers_.clear();
    openedPanel_.reset();
}

// ---- layout ----

void UserInterface::collect(GameObject& object, const Transform::Affine& parentToCanvas,
                            const LocalRect& parentRect, std::vector<ElementFrame>& out, bool isRoot) {
    // An object without a RectTransform keeps these values, so its children are laid out as if
    // they sat directly in its parent's rectangle.
    ElementFrame frame{&object, parentToCanvas, parentRect};
    // The root's rectangle is handed in by the caller, so a RectTransform on the canvas object
    // itself has no say in it.
    if (!isRoot) {
        if (auto* placed = object.getComponent<RectTransform>()) {
            Transform::Affine placement;
            frame.rect = placed->layout(parentRect, placement);
            frame.toCanvas = parentToCanvas * placement;
        }
    }
    for (const auto& c : object.components()) {
        // Runs before the children are visited, so whatever a control changes in them already
        // counts in this layout. It also means that a layout is not read-only: each one refreshes
        // the controls it passes.
        if (auto* control = asControl(*c); control && c->enabled()) control->refreshVisuals(frame.rect);
    }
    // A parent goes in before its children and earlier siblings before later ones, so what comes
    // later is painted on top.
    out.push_back(frame);
    for (const auto& child : object.children()) {
        // A canvas inside a canvas is a root of its own.
        if (!child->activeInHierarchy() || child->getComponent<Canvas>()) continue;
        collect(*child, frame.toCanvas, frame.rect, out, false);
    }
}

PointerHandler* UserInterface::asControl(Component& component) {
    // Laying out asks this of every component of every element each frame, and almost none is a
    // control: the answer is the same for every component of a class, so each class pays once.
    auto [known, added] = controlClasses_.try_emplace(&typeid(component), false);
    // The cast runs for the first component of a class and its answer is kept under the class's
    // type.
    if (added) known->second = dynamic_cast<PointerHandler*>(&component) != nullptr;
    // A known control still needs the cast, since its PointerHandler part may sit at another
    // address than the Component.
    return known->second ? dynamic_cast<PointerHandler*>(&component) : nullptr;
}

LocalRect UserInterface::canvasRect(const Canvas& canvas) const {
    // The origin stays at the bottom-left corner, so the inset comes off the top: with an inset of
    // 100 the rectangle ends 100 units below the upper edge.
    const float height = static_cast<float>(kCanvasHeight) - (canvas.ignoresTopInset ? 0.0f : topInset_);
    return {{0, 0}, {static_cast<float>(kCanvasWidth), height}};
}

std::vector<ElementFrame> UserInterface::layout() {
    std::vector<Canvas*> order = canvases_;
    // Equal sorting orders keep the order in which the canvases were added, so the one added later
    // lies on top. The sort works on a copy to leave that order intact.
    std::stable_sort(order.begin(), order.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<ElementFrame> frames;
    // The canvas space has y up from the bottom-left corner; the painter's has y down.
    Transform::Affine flip{1, 0, 0, -1, 0, static_cast<float>(kCanvasHeight)};
    for (Canvas* canvas : order) {
        if (!canvas->isActiveAndEnabled()) continue;
        collect(canvas->gameObject(), flip, canvasRect(*canvas), frames, true);
    }
    return frames;
}

// Climbs to the canvas and applies each rectangle on the way back down. It gives the size a
// control needs for its visuals without laying out the other elements.
std::optional<LocalRect> UserInterface::rectOnCanvas(GameObject& object) const {
    // The nearest canvas above gives the first rectangle (a canvas inside a canvas is a root of its own).
    if (const auto* canvas = object.getComponent<Canvas>())
        return canvas->isActiveAndEnabled() ? std::optional(canvasRect(*canvas)) : std::nullopt;
    // With no canvas anywhere above, or a disabled one, the empty result travels all the way back
    // down.
    GameObject* parent = object.parent();
    std::optional<LocalRect> rect = parent ? rectOnCanvas(*parent) : std::nullopt;
    if (const auto* placed = object.getComponent<RectTransform>(); placed && rect) {
        Transform::Affine placement;
        rect = placed->layout(*rect, placement);
    }
    return rect;
}

void UserInterface::refreshControls() {
    // What a layout of every element would bring in step: the controls in play on a canvas in play.
    // Over a copy: a control's refresh may switch others on or off.
    controlsRefreshed_.assign(controls_.begin(), controls_.end());
    for (const Ref<Component>& ref : controlsRefreshed_) {
        Component* c = ref.get();
        // Asked for each control at its turn, since an earlier refresh in this loop may have
        // switched it off or removed it.
        if (!c || !c->enabled() || !c->gameObject().activeInHierarchy()) continue;
        PointerHandler* control = asControl(*c);
        if (auto rect = control ? rectOnCanvas(c->gameObject()) : std::nullopt)
            control->refreshVisuals(*rect);
    }
}

// Costs a full layout per call. The result is empty when the object is inactive or not under an
// active canvas, and it is a copy, so it outlives the list it came from.
std::optional<ElementFrame> UserInterface::frameOf(const GameObject& object) {
    for (const ElementFrame& frame : layout()) {
        if (frame.object == &object) return frame;
    }
    return std::nullopt;
}

void UserInterface::drawOverlay(Painter& painter) {
    for (const ElementFrame& frame : layout()) {
        // Several graphics on one object are painted in component order, the last on top, which is
        // why raycast reads the components backwards.
        for (const auto& c : frame.object->components()) {
            if (auto* graphic = dynamic_cast<Graphic*>(c.get()); graphic && graphic->enabled()) {
                graphic->drawGraphic(painter, frame.toCanvas, frame.rect);
            }
        }
    }
    // Drawn after every element, so no canvas can cover the outline.
    if (focusShown_) drawFocus(painter);
}

void UserInterface::drawFocus(Painter& painter) {
    GameObject* focused = keyFocus_.get();
    if (!focused || !focusUsable()) return;
    auto frame = frameOf(*focused);
    if (!frame) return;
    // All four corners are mapped because the element may be rotated or flipped; the opposite two
    // alone would then not bound it.
    Vec2 corners[4] = {frame->toCanvas.apply(frame->rect.min),
                       frame->toCanvas.apply({frame->rect.max.x, frame->rect.min.y}),
                       frame->toCanvas.apply(frame->rect.max),
                       frame->toCanvas.apply({frame->rect.min.x, frame->rect.max.y})};
    Vec2 low = corners[0], high = corners[0];
    for (Vec2 corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    // A bright ring with a dark edge reads on light and dark screens alike.
    const float gap = 8.0f, ring = 7.0f, edge = 3.0f;
    // grow is how far the outer side lies from the control, and width runs inwards from there. The
    // dark edge has grow 18 and width 3, covering 18 to 15; the bright ring has 15 and 7, covering
    // 15 to 8, which leaves the gap of 8.
    auto outline = [&](float grow, float width, Color color) {
        float x = low.x - grow, y = low.y - grow, w = high.x - low.x + 2 * grow,
              h = high.y - low.y + 2 * grow;
        painter.fillRect(x, y, w, width, color);
        painter.fillRect(x, y + h - width, w, width, color);
        // The side bars leave out the corners already painted by the top and bottom bars.
        // Overlapping would show as darker squares in the translucent edge colour.
        painter.fillRect(x, y + width, width, h - 2 * width, color);
        painter.fillRect(x + w - width, y + width, width, h - 2 * width, color);
    };
    outline(gap + ring + edge, edge, {0.1f, 0.12f, 0.18f, 0.9f});
    outline(gap + ring, ring, {1.0f, 0.82f, 0.25f, 1.0f});
}

// ---- keyboard and gamepad focus ----

bool UserInterface::reachable(const ElementFrame& frame) {
    // Only the centre is tested, as a press there would be. A control whose centre is covered is
    // out of reach even if its rim shows.
    Vec2 centre = frame.centre();
    if (!onCanvas(centre)) return false;
    Graphic* hit = raycast(centre);
    if (!hit) return false;
    Component* under = nullptr;
    // The hit may be a label or icon below the control, so the comparison is made with the control
    // above it.
    controlAbove(hit->gameObject(), &under);
    return under && &under->gameObject() == frame.object;
}

std::vector<ElementFrame> UserInterface::focusableFrames() {
    std::vector<ElementFrame> found;
    for (const ElementFrame& frame : layout()) {
        // These tests are cheap, while reachable runs a whole layout for its raycast, so they come
        // first.
        if (!focusableControl(*frame.object) || !navigationAbove(*frame.object)) continue;
        if (reachable(frame)) found.push_back(frame);
    }
    // Reading order: rows from the top, each from the left; centres within a few units share a row.
    std::stable_sort(found.begin(), found.end(), [](const ElementFrame& a, const ElementFrame& b) {
        Vec2 ca = a.centre(), cb = b.centre();
        if (std::fabs(ca.y - cb.y) > 24.0f) return ca.y < cb.y;
        return ca.x < cb.x;
    });
    return found;
}

// Tells whether the keys can still act from the focused control. It must be active, focusable and
// under an enabled navigation, and then either reachable or on its way in with a scroll page.
bool UserInterface::focusUsable() {
    GameObject* focused = keyFocus_.get();
    if (!focused || !focused->activeInHierarchy() || !focusableControl(*focused) ||
        !navigationAbove(*focused))
        return false;
    auto frame = frameOf(*focused);
    if (!frame) return false;
    if (reachable(*frame)) return true;
    // Still sliding in with its page: fine as long as nothing covers the scroll view.
    if (onCanvas(frame->centre())) return false;
    ScrollSnap* view = scrollViewAbove(*focused);
    if (!view) return false;
    auto viewFrame = frameOf(view->gameObject());
    if (!viewFrame) return false;
    Graphic* hit = raycast(viewFrame->centre());
    // Any graphic inside the view will do as the hit, since it shows that the view itself is not
    // covered.
    return hit && scrollViewAbove(hit->gameObject()) == view;
}

void UserInterface::setKeyFocus(GameObject* object) {
    keyFocus_ = object ? Ref<GameObject>(object) : Ref<GameObject>();
}

void UserInterface::keepFocusOnItsScreen() {
    GameObject* focused = keyFocus_.get();
    // Acts only on a control that still exists but was hidden while the outline shows. A destroyed
    // one has left keyFocus_ empty, and navigate picks a new control at the next key.
    if (!focusShown_ || !focused || focused->activeInHierarchy()) return;
    KeyboardNavigation* navigation = navigationAbove(*focused);
    if (!navigation || !navigation->gameObject().activeInHierarchy()) return;
    std::vector<ElementFrame> frames = focusableFrames();
    // Outward from the control that went: the first part of the screen still shown that holds a control
    // the keys reach, and in it the first control in reading order.
    for (GameObject* around = focused->parent(); around; around = around->parent()) {
        if (!around->activeInHierarchy()) continue;
        for (const ElementFrame& frame : frames) {
            // Suppose the focus was on a tab's page that was swapped for another. The old page is
            // skipped as inactive, and the parent of both then yields the new page's first
            // control. Controls under a different navigation are not taken.
            if (navigationAbove(*frame.object) == navigation && isInside(*frame.object, *around)) {
                setKeyFocus(frame.object);
                return;
            }
        }
        if (around == &navigation->gameObject()) break;
    }
    // Nothing within this navigation can take the focus, so it is dropped and the next key starts
    // afresh.
    setKeyFocus(nullptr);
}

void UserInterface::panelShown(KeyboardNavigation& panel) {
    // Takes out any former entry for this panel, so a panel shown again has one opener at most.
    std::erase_if(openers_, [&](const Opener& o) { return !o.panel || o.panel.get() == &panel; });
    // The focus is on what a key or a click pressed last: the control that opened the panel.
    if (GameObject* opener = keyFocus_.get(); opener && !isInside(*opener, panel.gameObject()))
        openers_.push_back({Ref<Component>(&panel), Ref<GameObject>(opener)});
    // The panel is only noted here; the next navigate picks a control on it. Without the outline,
    // as after a click or touch, no control is picked.
    if (focusShown_) openedPanel_ = Ref<Component>(&panel);
}

void UserInterface::panelHidden(KeyboardNavigation& panel) {
    auto at = std::find_if(openers_.begin(), openers_.end(),
                           [&](const Opener& o) { return o.panel.get() == &panel; });
    if (at == openers_.end()) return;
    GameObject* opener = at->control.get();
    // Erased before the search below, so a panel cannot be found as the way back to itself.
    openers_.erase(at);
    // A panel closed while the focus is elsewhere (on a panel still open, say) leaves the focus there.
    GameObject* focused = keyFocus_.get();
    if (focused && focused->activeInHierarchy() && !isInside(*focused, panel.gameObject())) return;
    // An opener that went with a panel closed meanwhile hands on to the control that opened that one.
    for (size_t steps = 0; opener && !opener->activeInHierarchy() && steps <= openers_.size(); ++steps) {
        // Each step goes from a hidden opener to the control that opened the panel around it. The
        // limit on steps ends the walk if two panels are each recorded as opened from inside the
        // other.
        auto outer = std::find_if(openers_.begin(), openers_.end(), [&](const Opener& o) {
            return o.panel && isInside(*opener, o.panel->gameObject());
        });
        opener = outer == openers_.end() ? nullptr : outer->control.get();
    }
    if (opener && opener->activeInHierarchy()) setKeyFocus(opener);
}

void UserInterface::focusOpenedPanel() {
    auto* panel = dynamic_cast<KeyboardNavigation*>(openedPanel_.get());
    // Cleared before any of the checks, so an opened panel gets one attempt at taking the focus,
    // whether or not it succeeds.
    openedPanel_.reset();
    if (!panel || !focusShown_ || !panel->gameObject().activeInHierarchy()) return;
    // Already there (given back to the control that opened a panel closed meanwhile).
    if (GameObject* focused = keyFocus_.get();
        focused && isInside(*focused, panel->gameObject()) && focusUsable())
        return;
    GameObject* first = nullptr;
    for (const ElementFrame& frame : focusableFrames()) {
        // Controls on a further navigation nested in the panel belong to that one and are skipped.
        if (navigationAbove(*frame.object) != panel) continue;
        // The panel's chosen control wins if the keys can reach it; otherwise the first in reading
        // order stays.
        if (frame.object == panel->firstSelected.get()) {
            first = frame.object;
            break;
        }
        if (!first) first = frame.object;
    }
    if (first) setKeyFocus(first);
}

void UserInterface::navigate() {
    // The focus is put right before any key is looked at, so a key in this frame acts from a
    // control that is still shown.
    keepFocusOnItsScreen();
    if (openedPanel_) focusOpenedPanel();
    InputState& keys = engine_.input();
    bool up = keys.keyDown("Up"), down = keys.keyDown("Down"), left = keys.keyDown("Left"),
         right = keys.keyDown("Right"), tab = keys.keyDown("Tab"), backtab = keys.keyDown("Backtab");
    bool press = keys.keyDown("Return") || keys.keyDown("Space");
    bool back = keys.keyDown("Escape");
    // Frames without a navigation key end here, before a layout of every control is made.
    if (!(up || down || left || right || tab || backtab || press || back)) return;
    if (focusedField()) return;  // the field has the keyboard
    if (back) {
        goBack();
        return;
    }
    std::vector<ElementFrame> frames = focusableFrames();
    if (frames.empty()) return;
    focusShown_ = true;
    if (left || right) {
        // A carousel turns with the sideways keys wherever its focus is.
        GameObject* from = focusUsable() ? keyFocus_.get() : frames.back().object;
        KeyboardNavigation* navigation = navigationAbove(*from);
        const EventList* turn = navigation ? (left ? &navigation->onLeft : &navigation->onRight) : nullptr;
        // An empty event list falls through, so the sideways keys then move the focus, the slider
        // or the page.
        if (turn && !turn->empty()) {
            turn->invoke(engine_);
            return;
        }
    }
    if (!focusUsable()) {
        // The first key (or the first after the focus went away) lands on the screen's first control.
        GameObject* first = frames.front().object;
        if (KeyboardNavigation* navigation = navigationAbove(*frames.back().object)) {
            for (const ElementFrame& frame : frames) {
                if (navigation->firstSelected && frame.object == navigation->firstSelected.get())
                    first = frame.object;
            }
        }
        setKeyFocus(first);
        // A press goes on to activate the control just focused, while an arrow or Tab only reveals
        // where the focus is.
        if (!press) return;
    }
    if (press) {
        pressFocused();
        return;
    }
    if (tab || backtab) {
        auto at = std::find_if(frames.begin(), frames.end(),
                               [&](const ElementFrame& f) { return f.object == keyFocus_.get(); });
        long index = at == frames.end() ? 0 : at - frames.begin();
        long count = static_cast<long>(frames.size());
        // The added count keeps the remainder from going negative. With four controls, Backtab on
        // the first gives -1 % 4 = -1, then 3, which is the last one.
        index = ((index + (tab ? 1 : -1)) % count + count) % count;
        setKeyFocus(frames[static_cast<size_t>(index)].object);
        return;
    }
    // Up and Down do not match here, so they leave the slider and move the focus.
    if (auto* slider = keyFocus_->getComponent<Slider>(); slider && (left || right)) {
        // A slider from 0 to 50 moves by 5 a key, one with whole numbers by 1.
        float step = slider->wholeNumbers ? 1.0f : (slider->maxValue - slider->minValue) / 10.0f;
        slider->setValue(slider->value() + (right ? step : -step));
        return;
    }
    // The painter's y runs down, so Down is +1. When opposite keys arrive together, Right wins
    // over Left and Down over Up.
    moveFocus({right ? 1.0f : (left ? -1.0f : 0.0f), down ? 1.0f : (up ? -1.0f : 0.0f)});
}

void UserInterface::moveFocus(Vec2 direction) {
    // Sideways on a scroll view's page turns the page first, as a carousel does.
    if (direction.x != 0.0f && turnScrollPage(direction.x > 0 ? 1 : -1)) return;
    // Needs a live keyFocus_, which navigate has made sure of before calling.
    auto from = frameOf(*keyFocus_);
    if (!from) return;
    Vec2 origin = from->centre();
    GameObject* best = nullptr;
    float bestScore = 0.0f;
    for (const ElementFrame& frame : focusableFrames()) {
        if (frame.object == keyFocus_.get()) continue;
        Vec2 offset = frame.centre() - origin;
        float along = offset.x * direction.x + offset.y * direction.y;
        // Leaves out what is level with the origin or behind it.
        if (along <= 1.0f) continue;
        // The distance off the line of travel. Going right, a control at offset (100, 50) scores
        // 100 + 2 * 50 = 200 and loses to one at (180, 0) with 180. On a tie the earlier in
        // reading order stays.
        float across = std::fabs(offset.x * direction.y - offset.y * direction.x);
        // Straight ahead beats near but far to the side.
        float score = along + 2.0f * across;
        if (!best || score < bestScore) {
            best = frame.object;
            bestScore = score;
        }
    }
    if (best) setKeyFocus(best);
}

// Returns false when no page was turned, and the caller then moves the focus by position instead.
bool UserInterface::turnScrollPage(int step) {
    GameObject* focused = keyFocus_.get();
    ScrollSnap* view = scrollViewAbove(*focused);
    if (!view || !view->content) return false;
    GameObject& content = view->content->gameObject();
    // The page the focus is on, and the names from it down to the focused control.
    GameObject* page = focused;
    std::vector<std::string> names;
    // For content, page, row, button the names collected are button and row; the page's own name
    // is left out since it differs from page to page. They are read in reverse below, from the
    // page inwards.
    while (page && page->parent() != &content) {
        names.push_back(page->name());
        page = page->parent();
    }
    // The focus is in the view but not on its content, so it has no page to turn from.
    if (!page) return false;
    int before = view->currentPanel();
    view->goToPanel(before + step);
    int now = view->currentPanel();
    // The view stayed where it was, as at its last page, so the key is free to leave the view.
    if (now == before) return false;
    GameObject* next = nullptr;
    int index = 0;
    for (const auto& child : content.children()) {
        // Panels are counted over active children only: with A, a hidden B and C, panel 1 is C.
        if (!child->activeSelf()) continue;
        if (index++ == now) next = child.get();
    }
    if (!next) return false;
    // The same control on the new page, or else its first.
    GameObject* match = next;
    for (auto name = names.rbegin(); name != names.rend() && match; ++name) {
        GameObject* found = nullptr;
        for (const auto& child : match->children()) {
            if (child->name() == *name) found = child.get();
        }
        match = found;
    }
    if (!match || !match->activeInHierarchy() || !focusableControl(*match)) {
        match = nullptr;
        // Searches depth first, a parent before its children. It does not ask for reachability,
        // because the new page may still be sliding in from outside the canvas.
        std::function<void(GameObject&)> first = [&](GameObject& o) {
            if (match || !o.activeInHierarchy()) return;
            if (focusableControl(o)) {
                match = &o;
                return;
            }
            for (const auto& child : o.children())
                first(*child);
        };
        first(*next);
    }
    // With nothing to focus on the new page the focus stays behind, but the key still counts as
    // used.
    if (match) setKeyFocus(match);
    return true;
}

void UserInterface::pressFocused() {
    GameObject* focused = keyFocus_.get();
    if (!focused) return;
    auto frame = frameOf(*focused);
    // Stricter than focusUsable: a control still sliding in keeps the focus but cannot be pressed
    // until its centre can be hit.
    if (!frame || !reachable(*frame)) return;
    Component* control = focusableControl(*focused);
    // A slider matches none of these cases, so a press on it does nothing.
    if (auto* button = dynamic_cast<Button*>(control)) {
        button->click();
    } else if (auto* toggle = dynamic_cast<Toggle*>(control)) {
        toggle->setIsOn(!toggle->isOn());
    } else if (auto* field = dynamic_cast<InputField*>(control)) {
        focus(field);
    }
}

void UserInterface::goBack() {
    KeyboardNavigation* topmost = nullptr;
    for (const ElementFrame& frame : layout()) {
        auto* navigation = frame.object->getComponent<KeyboardNavigation>();
        // Later frames are painted on top, so the last match is the uppermost screen, and only its
        // handler runs.
        if (navigation && navigation->enabled() && !navigation->onBack.empty()) topmost = navigation;
    }
    if (topmost) topmost->onBack.invoke(engine_);
}

// ---- hit testing ----

Graphic* UserInterface::raycast(Vec2 canvas) {
    std::vector<ElementFrame> frames = layout();
    for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame) {
        // An element squeezed to nothing has no inverse, so it cannot be hit.
        if (!invertible(frame->toCanvas)) continue;
        // The point is taken into the element's own space, so rotated elements are tested by their
        // true shape. Each element is tested alone, so a child sticking out of its parent can
        // still be hit.
        Vec2 local = frame->toCanvas.inverse().apply(canvas);
        if (!frame->rect.contains(local)) continue;
        const auto& components = frame->object->components();
        for (auto c = components.rbegin(); c != components.rend(); ++c) {
            auto* graphic = dynamic_cast<Graphic*>(c->get());
            // A graphic that is not a raycast target lets the point through to what lies below.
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
        // The nearest enabled control ends the walk even if it refuses pointers, so a press on a
        // switched-off button does not fall to a control around it.
        if (PointerHandler* control = controlOn(*o, component)) return control;
    }
    return nullptr;
}

// ---- routing ----

void UserInterface::beginFrame() {
    // Text goes to the field that had the keyboard when the frame began, before a press in this
    // frame can move it.
    for (const TextInput& input : engine_.input().text())
        type(input);
    for (const PointerInput& pointer : engine_.input().pointers())
        route(pointer);
    // Comes after routing, so it sees the screen as the presses left it.
    hover();
    navigate();
}

void UserInterface::hover() {
    const std::optional<Vec2>& at = engine_.input().hover();
    Component* before = hovered_.get();
    // Looked up again only when the mouse moved, a click may have changed the screen or the hovered
    // control went away: a resting mouse costs no layout a frame.
    bool stale = before && !dynamic_cast<PointerHandler*>(before)->acceptsPointer();
    if (at == hoveredAt_ && engine_.input().pointers().empty() && !stale) return;
    hoveredAt_ = at;
    Component* over = nullptr;
    // While the mouse button holds a control or scroll view, nothing counts as hovered.
    if (at && !fingers_.count(InputState::kMouseFinger)) {
        if (Graphic* hit = raycast(*at)) {
            Component* component = nullptr;
            PointerHandler* control = controlAbove(hit->gameObject(), &component);
            if (control && control->acceptsPointer()) over = component;
        }
    }
    if (over == before) return;
    // The old control hears of the leave before the new one hears of the entry, so two are not lit
    // at once.
    if (before) dynamic_cast<PointerHandler*>(before)->pointerHover(false);
    hovered_ = over ? Ref<Component>(over) : Ref<Component>();
    if (over) dynamic_cast<PointerHandler*>(over)->pointerHover(true);
}

void UserInterface::render() {
    // A field switched off or gone lets go of the keyboard.
    engine_.input().setTextWanted(focusedField() != nullptr);
    // A windowed renderer draws the overlay, and that layout refreshes the controls. Otherwise
    // they are refreshed here, so their state does not depend on drawing.
    if (!render_ || !render_->windowed()) refreshControls();
}

PointerEvent UserInterface::eventFor(Component& control, int finger, Vec2 canvas) {
    PointerEvent event;
    event.finger = finger;
    event.canvas = canvas;
    // If the control has no frame or is squeezed flat, local and rect keep their defaults and only
    // the canvas point is filled in.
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
            // A press anywhere but on the field being edited ends the typing, empty space
            // included.
            if (focused_.get() && component != focused_.get()) focus(nullptr);
            // A finger or the mouse takes over from the keys: the outline goes, the focus follows.
            focusShown_ = false;
            if (component && focusableControl(component->gameObject())) setKeyFocus(&component->gameObject());
            ScrollSnap* view = hit ? scrollViewAbove(hit->gameObject()) : nullptr;
            // The view is kept in reserve only when something else takes the press; if it is the
            // pressed control itself, it already gets the drags.
            if (view && (!view->acceptsPointer() || view == component)) view = nullptr;
            Finger finger{nullptr, view ? Ref<Component>(view) : Ref<Component>(), pointer.canvas};
            if (control && control->acceptsPointer()) {
                finger.control = Ref<Component>(component);
                // Stored before the handler runs. A handler that changes the scene clears
                // fingers_, and storing afterwards would bring the finger back.
                fingers_[pointer.finger] = finger;
                control->pointerDown(eventFor(*component, pointer.finger, pointer.canvas));
            } else if (view) {
                // The press landed on a control that takes no pointers, but a sideways drag from
                // there can still move the view.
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
                // The view's press starts at the original point and the drag below follows at once
                // with the current one, so the distance already travelled is not lost. With
                // scrollView reset, the handover happens once per finger.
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
            // The reference is copied and the entry erased before the handler runs, since the
            // handler may change fingers_ itself.
            Ref<Component> held = it->second.control;
            fingers_.erase(it);
            Component* c = held.get();
            if (!c) return;
            Graphic* hit = raycast(pointer.canvas);
            Component* under = nullptr;
            // Lifting over the same control it went down on counts as a click; lifting elsewhere
            // still ends the hold, with false passed.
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
    // A field switched off while focused counts as none here, though focused_ still refers to it.
    return field && field->isActiveAndEnabled() ? field : nullptr;
}

void UserInterface::focus(InputField* field) {
    if (focused_.get() == field) return;
    focused_ = field ? Ref<Component>(field) : Ref<Component>();
    engine_.input().setTextWanted(field != nullptr);
}

void UserInterface::type(const TextInput& input) {
    // Looked up for each input, so text that follows a Leave in the same frame goes nowhere.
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
