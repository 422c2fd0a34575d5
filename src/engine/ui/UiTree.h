#pragma once

#include <string_view>

#include "engine/Input.h"
#include "engine/ui/Node.h"

namespace engine::ui {

// The result of looking for what lies under a point: the topmost control or blocking panel,
// and whether a press there would reach a control that answers.
struct HitResult {
    Node* node = nullptr;
    bool interactable = false;
};

// The retained interface: one root the size of the reference screen, in interface units
// (the window scales them to pixels). It routes presses to controls and tells the game which
// presses landed on nothing, so those can reach the world beneath (the tiles).
class UiTree {
  public:
    explicit UiTree(float width = 1080.0f, float height = 1920.0f);

    Node& Root() { return root_; }
    const Node& Root() const { return root_; }
    void SetSize(float width, float height);
    float Width() const { return root_.rect.w; }
    float Height() const { return root_.rect.h; }

    Node* Find(std::string_view name) { return root_.Find(name); }
    template <typename T>
    T* FindAs(std::string_view name) {
        return root_.FindAs<T>(name);
    }

    // Inactive nodes are skipped; a fade group that does not block input lets presses pass
    // through its whole subtree.
    HitResult HitTest(Vec2 point) const;

    // Returns true when the press landed on the interface (even on a control that is not
    // interactable), false when nothing there takes it.
    bool PointerDown(Vec2 point);
    void PointerMove(Vec2 point);
    // A click reaches the pressed control when the release is still over it.
    void PointerUp(Vec2 point);
    void PointerCancel() { pressed_ = nullptr; }
    Node* Pressed() const { return pressed_; }

    // Presses and releases the named control at its centre, the way tests, replays and the
    // scenario runner press things; false when no such control would take the press.
    bool Press(std::string_view name);

    // Feeds one frame of pointer input, in screen pixels, with `pixelsPerUnit` screen pixels
    // per interface unit and the interface's origin at `origin` pixels. Mouse button 0 and the
    // first touch act alike. Returns true when this frame's press landed on nothing, i.e. it
    // belongs to the world.
    struct FrameResult {
        bool pressed = false;
        bool takenByInterface = false;
    };
    FrameResult Dispatch(const InputSnapshot& input, float pixelsPerUnit, Vec2 origin = {});

    // A hidden node must not stay pressed; a destroyed one is forgotten by itself.
    void Forget(const Node* node);

  private:
    friend class Node;
    void NodeDestroyed(const Node* node);

    // Before the root, so it outlives the nodes that clear it as they go.
    Node* pressed_ = nullptr;
    Node root_;
};

}  // namespace engine::ui
