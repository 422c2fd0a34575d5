/*
 * Finds the node under a point and turns pointer input into presses, drags and clicks. Dispatch
 * converts pixels to interface units and passes them to PointerDown, PointerMove, PointerUp or
 * PointerCancel. Those share pressed_, the control that took the latest press. It is a raw
 * pointer, so Forget and NodeDestroyed clear it when its node is hidden or goes away.
 */
#include "engine/ui/UiTree.h"

#include "engine/ui/FadeGroup.h"

namespace engine::ui {

namespace {

// Children are tried last to first and before their parent, so a later sibling wins over an
// earlier one. A child is tested even where it lies outside its parent's rect.
Node* HitNode(const Node& node, Vec2 point) {
    if (!node.active) return nullptr;
    if (node.Kind() == NodeKind::FadeGroup && !static_cast<const FadeGroup&>(node).blocksInput)
        return nullptr;
    const auto& children = node.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (Node* hit = HitNode(**it, point)) return hit;
    }
    if ((node.IsControl() || node.raycastTarget) && node.ScreenRect().Contains(point))
        return const_cast<Node*>(&node);
    return nullptr;
}

bool IsAncestorOrSelf(const Node* ancestor, const Node* node) {
    for (const Node* n = node; n; n = n->Parent()) {
        if (n == ancestor) return true;
    }
    return false;
}

}  // namespace

UiTree::UiTree(float width, float height) : root_("Root") {
    root_.tree_ = this;
    root_.rect = {0, 0, width, height};
}

void UiTree::SetSize(float width, float height) {
    root_.rect = {0, 0, width, height};
}

HitResult UiTree::HitTest(Vec2 point) const {
    HitResult result;
    result.node = HitNode(root_, point);
    result.interactable =
        result.node && result.node->IsControl() && result.node->InteractableInHierarchy();
    return result;
}

bool UiTree::PointerDown(Vec2 point) {
    // Cleared first, so a press that misses or lands on a disabled control leaves nothing pressed.
    pressed_ = nullptr;
    const HitResult hit = HitTest(point);
    if (!hit.node) return false;
    if (hit.interactable) {
        pressed_ = hit.node;
        hit.node->PointerDown(point);
    }
    return true;
}

void UiTree::PointerMove(Vec2 point) {
    // Checked on each move, because the control can be hidden or disabled while held.
    if (pressed_ && pressed_->ActiveInHierarchy() && pressed_->InteractableInHierarchy())
        pressed_->PointerDrag(point);
}

void UiTree::PointerUp(Vec2 point) {
    Node* pressed = pressed_;
    // Cleared before Click, so whatever the click sets off already sees no pressed control.
    pressed_ = nullptr;
    if (!pressed || !pressed->ActiveInHierarchy() || !pressed->InteractableInHierarchy()) return;
    // Released over the control itself or over a part of it (a button's own label).
    const HitResult hit = HitTest(point);
    if (hit.node && IsAncestorOrSelf(pressed, hit.node)) pressed->Click();
}

bool UiTree::Press(std::string_view name) {
    Node* node = Find(name);
    if (!node || !node->ActiveInHierarchy()) return false;
    const Vec2 at = node->ScreenRect().Center();
    const HitResult hit = HitTest(at);
    // The hit must be the named node itself. When another node covers its centre, this returns
    // before pressed_ changes.
    if (hit.node != node || !hit.interactable) return false;
    PointerDown(at);
    PointerUp(at);
    return true;
}

UiTree::FrameResult UiTree::Dispatch(const InputSnapshot& input, float pixelsPerUnit, Vec2 origin) {
    FrameResult result;
    if (pixelsPerUnit <= 0.0f) return result;
    // With an origin of 60 and 2 pixels per unit, pixel 300 becomes (300 - 60) / 2 = 120.
    auto toUnits = [&](Vec2 pixel) { return (pixel - origin) / pixelsPerUnit; };

    bool down = false, up = false, cancel = false;
    Vec2 position;
    // Any mouse activity wins, and touches are then ignored for the frame.
    if (input.mouseDown || input.mouseHeld || input.mouseUp) {
        down = input.mouseDown;
        up = input.mouseUp;
        position = input.mousePosition;
    } else if (!input.touches.empty()) {
        const Touch& touch = input.touches.front();
        down = touch.phase == TouchPhase::Began;
        up = touch.phase == TouchPhase::Ended;
        cancel = touch.phase == TouchPhase::Canceled;
        position = touch.position;
    }
    const Vec2 point = toUnits(position);
    if (down) {
        result.pressed = true;
        result.takenByInterface = PointerDown(point);
    } else if (!up && !cancel) {
        PointerMove(point);
    }
    // Not an else branch: a press and release in the same frame must still click.
    if (up) PointerUp(point);
    if (cancel) PointerCancel();
    return result;
}

void UiTree::Forget(const Node* node) {
    // Walks up from the pressed control, so hiding a panel also releases a control deep inside it.
    if (pressed_ && IsAncestorOrSelf(node, pressed_)) pressed_ = nullptr;
}

void UiTree::NodeDestroyed(const Node* node) {
    if (pressed_ == node) pressed_ = nullptr;
}

}  // namespace engine::ui
