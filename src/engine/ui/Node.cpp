/*
 * Walks the interface tree in both directions. Searches and destruction go down through the owned
 * children, while position, visibility, opacity and interactability are worked out on each call by
 * climbing the parent links. Nothing is cached, so a changed rect or flag counts at the next
 * query.
 */
#include "engine/ui/Node.h"

#include <algorithm>

#include "engine/ui/FadeGroup.h"
#include "engine/ui/UiTree.h"

namespace engine::ui {

Node::~Node() {
    // Cleared by hand because members are destroyed only after this body, which would let the
    // children reach the tree after their parent.
    children_.clear();
    if (tree_) tree_->NodeDestroyed(this);
}

bool Node::Remove(const Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const std::unique_ptr<Node>& c) { return c.get() == child; });
    if (it == children_.end()) return false;
    // Erasing the owning pointer destroys the child, so the caller's pointer dangles from here on.
    children_.erase(it);
    return true;
}

int Node::SiblingIndex() const {
    if (!parent_) return -1;
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

void Node::SetSiblingIndex(int index) {
    const int from = SiblingIndex();
    if (from < 0) return;
    auto& siblings = parent_->children_;
    const int last = static_cast<int>(siblings.size()) - 1;
    const int to = std::clamp(index, 0, last);
    // Taken out first, so the erase drops an empty pointer instead of destroying this node. The
    // index counts after removal: moving A to 2 in A B C D gives B C A D.
    std::unique_ptr<Node> self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
}

void Node::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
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
        // The kind tag is what makes the static_cast valid. Nested groups multiply: 0.5 inside 0.5
        // gives 0.25.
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
