/*
 * Implements ownership, lookup and inherited state for the interface tree. Parents own their
 * children, while the questions about position, activity, opacity and interaction are answered by
 * walking parent_ links up to the root on each call. Nothing is cached, so a change to an ancestor
 * shows in the next answer.
 */
#include "engine/ui/Node.h"

#include <algorithm>

#include "engine/ui/FadeGroup.h"
#include "engine/ui/UiTree.h"

namespace engine::ui {

Node::~Node() {
    children_.clear();
    if (tree_) tree_->NodeDestroyed(this);
}

// Compares addresses without reading through `child`, and looks at direct children only; a null or
// unknown pointer gives false.
bool Node::Remove(const Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const std::unique_ptr<Node>& c) { return c.get() == child; });
    if (it == children_.end()) return false;
    children_.erase(it);
    return true;
}

Node* Node::Find(std::string_view name) {
    return const_cast<Node*>(static_cast<const Node*>(this)->Find(name));
}

const Node* Node::Find(std::string_view name) const {
    if (name_ == name) return this;
    for (const auto& child : children_) {
        if (const Node* found = child->Find(name)) return found;
    }
    return nullptr;
}

Rect Node::ScreenRect() const {
    if (coversScreen) {
        const Node* root = this;
        while (root->parent_) root = root->parent_;
        // A backdrop with no interface around it covers no more than itself.
        if (root != this) return root->rect;
    }
    // Adds each ancestor's corner: a node at x 10 in a panel at x 100 under a root at 0 lies at
    // 110. Scale plays no part.
    Rect r = rect;
    for (const Node* p = parent_; p; p = p->parent_) r = r.Offset({p->rect.x, p->rect.y});
    return r;
}

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->active) return false;
    }
    return true;
}

float Node::Opacity() const {
    float alpha = 1.0f;
    for (const Node* n = this; n; n = n->parent_) {
        // The kind check is what makes the static_cast valid. Two nested groups at 0.5 give 0.25.
        if (n->kind_ == NodeKind::FadeGroup) alpha *= static_cast<const FadeGroup*>(n)->alpha;
    }
    return alpha;
}

bool Node::InteractableInHierarchy() const {
    if (!Interactable()) return false;
    for (const Node* n = parent_; n; n = n->parent_) {
        if (n->kind_ == NodeKind::FadeGroup && !static_cast<const FadeGroup*>(n)->interactable)
            return false;
    }
    return true;
}

}  // namespace engine::ui
