/*
 * Maintains the object tree and converts between local and world space. Only local position, Euler
 * angles and scale are stored; world values are worked out on demand by walking the parent_ links,
 * so moving a parent needs no update of its children. Each link exists twice, as parent_ and as an
 * entry in the parent's children_, whose order is the sibling order, while objects without a
 * parent are listed by the engine instead. SetParent has to keep both sides in step.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"

namespace pf {

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // IsChildOf refuses a parent from this object's own subtree: the cycle would make every walk
    // up parent_ endless.
    if (parent == parent_ || parent == this || (parent != nullptr && parent->IsChildOf(this))) {
        return;
    }
    GameObject* object = gameObject();
    Engine& engine = object->engine();
    // A subtree being torn down is freed from a list taken before its OnDestroy calls: an
    // object moved into it would be left with a freed parent.
    if (Engine::IsBeingDestroyed(*this) ||
        (parent != nullptr && Engine::IsBeingDestroyed(*parent))) {
        Log::Error("Cannot set the parent of '" + object->name +
                   "' while it or its new parent is being destroyed");
        return;
    }
    // World values and the active state depend on the ancestors, so they are read before the links
    // change.
    const Vector3 world = position();
    const Vector3 worldEuler = eulerAngles();
    const Vector3 worldScale = lossyScale();
    const bool wasActive = object->activeInHierarchy();
    // An object moved out to the root stays in the scene it was in (kept across loads or not);
    // one moved under a parent goes with that parent's scene.
    const bool wasKept = object->keptAcrossLoads();
    if (parent_ != nullptr) {
        std::erase(parent_->children_, this);
    } else {
        engine.RemoveRoot(object);
    }
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
        object->kept_ = false;
    } else {
        engine.AddRoot(object);
        object->kept_ = wasKept;
    }
    if (worldPositionStays) {
        // The setters work against the new parent_, so they must follow the relinking. Without
        // worldPositionStays the local values are kept and the object moves into the new parent's
        // frame.
        SetPosition(world);
        SetEulerAngles(worldEuler);
        const Vector3 ps = parent_ != nullptr ? parent_->lossyScale() : Vector3::one();
        // Divides the new parent's scale out per axis: world scale 6 under a parent of 2 gives 3.
        // A parent axis of 0 can't be divided out, so the world value is stored as it is.
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                       ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                       ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
    }
    // Comes last, so that whatever reacts to the change sees the final links and local values.
    object->OnHierarchyActiveChanged(wasActive);
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) return gameObject()->RootIndex();
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr) {
        gameObject()->SetRootIndex(index);
        return;
    }
    auto& siblings = parent_->children_;
    // Removed first, so the index counts among the other siblings: moving A to 1 in A, B, C gives
    // B, A, C. The clamp then allows the end position, which SetAsLastSibling relies on with its
    // oversized index.
    std::erase(siblings, this);
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    size_t start = 0;
    while (current != nullptr && start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        // The first child with the name wins and there is no going back: if two children are
        // called A and only the second has a B, "A/B" finds nothing. An empty part, as after a
        // trailing slash, looks for a child with an empty name.
        for (Transform* child : current->children_) {
            if (child->gameObject()->name == part) {
                next = child;
                break;
            }
        }
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(current);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    // Starts at this object, so a transform counts as a child of itself.
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == other) return true;
    }
    return false;
}

bool Transform::HierarchyBefore(const Transform& a, const Transform& b) {
    if (&a == &b) return false;
    std::vector<const Transform*> pathA, pathB;
    for (const Transform* t = &a; t != nullptr; t = t->parent_) pathA.push_back(t);
    for (const Transform* t = &b; t != nullptr; t = t->parent_) pathB.push_back(t);
    auto itA = pathA.rbegin();
    auto itB = pathB.rbegin();
    // Both paths run from the object up to its root, so reading them backwards skips the shared
    // ancestors. The first pair that differs are siblings, or two roots, and their sibling indexes
    // decide.
    while (itA != pathA.rend() && itB != pathB.rend() && *itA == *itB) {
        ++itA;
        ++itB;
    }
    if (itA == pathA.rend()) return true;   // a is an ancestor of b
    if (itB == pathB.rend()) return false;  // b is an ancestor of a
    return (*itA)->GetSiblingIndex() < (*itB)->GetSiblingIndex();
}

Quaternion Transform::rotation() const {
    Quaternion q = Quaternion::Euler(localEuler_);
    for (const Transform* p = parent_; p != nullptr; p = p->parent_) {
        // The parent's rotation goes on the left, so the child's own is applied first.
        q = Quaternion::Euler(p->localEuler_) * q;
    }
    return q;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = local;
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        // Scale, rotation, then translation, from this object outwards: with scale 2 and position
        // 10, local 3 becomes 16. InverseTransformPoint undoes the steps in the opposite order.
        p = p.Scaled(t->localScale_);
        if (t->localEuler_ != Vector3::zero()) p = Quaternion::Euler(t->localEuler_).Rotate(p);
        p = p + t->localPosition_;
    }
    return p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // The recursion undoes the outermost ancestor first. In the example above 16 becomes 6, then
    // 3; an axis scaled to 0 has no inverse and answers 0.
    Vector3 p = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
    p = p - localPosition_;
    if (localEuler_ != Vector3::zero()) p = Quaternion::Euler(localEuler_).Inverse().Rotate(p);
    return {localScale_.x != 0 ? p.x / localScale_.x : 0,
            localScale_.y != 0 ? p.y / localScale_.y : 0,
            localScale_.z != 0 ? p.z / localScale_.z : 0};
}

Vector3 Transform::position() const {
    return parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
}

Vector3 Transform::eulerAngles() const {
    Vector3 e = localEuler_;
    // Adds the angles per axis instead of combining rotations, then wraps: 350 under a parent at
    // 20 reads 10, and -30 reads 330.
    for (const Transform* p = parent_; p != nullptr; p = p->parent_) e = e + p->localEuler_;
    auto wrap = [](float a) {
        a = std::fmod(a, 360.0f);
        return a < 0 ? a + 360.0f : a;
    };
    return {wrap(e.x), wrap(e.y), wrap(e.z)};
}

void Transform::SetEulerAngles(Vector3 world) {
    Vector3 parentEuler{};
    for (const Transform* p = parent_; p != nullptr; p = p->parent_) {
        parentEuler = parentEuler + p->localEuler_;
    }
    // Stored unwrapped: world 10 under a parent at 350 is kept as -340, which eulerAngles reads
    // back as 10.
    localEuler_ = world - parentEuler;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* p = parent_; p != nullptr; p = p->parent_) s = s.Scaled(p->localScale_);
    return s;
}

}  // namespace pf
