#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/Rect.h"

namespace engine::ui {

enum class NodeKind { Node, Label, Image, Button, Slider, Toggle, FadeGroup };

class UiTree;

// One named element of the interface tree. Its rect is relative to the parent's bottom-left
// corner, so moving a panel moves everything inside it. Children draw in order, the last on
// top, and the topmost one takes a press first.
class Node {
  public:
    explicit Node(std::string name, NodeKind kind = NodeKind::Node)
        : name_(std::move(name)), kind_(kind) {}
    // Its children go first, then the tree it belongs to forgets it: whoever removes a node,
    // and in whatever order owners go, the tree never keeps pointing at a node that is gone.
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& Name() const { return name_; }
    NodeKind Kind() const { return kind_; }
    Node* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }

    template <typename T, typename... Args>
    T& Add(Args&&... args) {
        auto child = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *child;
        child->parent_ = this;
        child->tree_ = tree_;
        children_.push_back(std::move(child));
        return ref;
    }
    // Destroys the child and its subtree; false when it is not a child of this node.
    bool Remove(const Node* child);

    // Where this node stands among its parent's children (drawing and layout order); -1
    // without a parent. Moving it keeps the order of the others.
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Depth first, this node included; the first node with that name, or none.
    Node* Find(std::string_view name);
    const Node* Find(std::string_view name) const;
    template <typename T>
    T* FindAs(std::string_view name) {
        return dynamic_cast<T*>(Find(name));
    }

    Rect rect;
    bool active = true;
    // Uniform scale about the rect's centre; it changes the picture, not the pressable area.
    float scale = 1.0f;
    // A plain panel that should stop presses from reaching what lies beneath it.
    bool raycastTarget = false;
    // A backdrop: drawn, and pressable, over the whole interface wherever its parents stand,
    // so a screen placed anywhere still covers the window; what it holds is laid out from its
    // own rect as usual.
    bool coversScreen = false;
    // The name of a shared look the owner may dress the node in ("" keeps its own colours).
    std::string style;

    // Where the node lies in the interface (the whole interface for a backdrop).
    Rect ScreenRect() const;
    bool ActiveInHierarchy() const;
    // The product of the opacities of every fade group from the root down to this node.
    float Opacity() const;
    // False when this control or a fade group above it is not interactable.
    bool InteractableInHierarchy() const;

    // Controls answer presses; plain nodes only block them when they are raycast targets.
    virtual bool IsControl() const { return false; }
    virtual bool Interactable() const { return true; }
    virtual void PointerDown(Vec2 /*point*/) {}
    virtual void PointerDrag(Vec2 /*point*/) {}
    virtual void Click() {}

  private:
    friend class UiTree;

    std::string name_;
    NodeKind kind_;
    Node* parent_ = nullptr;
    UiTree* tree_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
};

}  // namespace engine::ui
