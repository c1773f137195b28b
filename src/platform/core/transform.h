#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace pf {

// Position, rotation (Euler degrees) and scale of an object relative to its parent.
class Transform : public Component {
public:
    Transform() = default;

    Transform* parent() const { return parent_; }
    // Keeps the world position when `worldPositionStays`, as the engine does by default.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // A descendant by a "A/B/C" path of names, or null.
    Transform* Find(const std::string& path) const;
    Transform* root();
    bool IsChildOf(const Transform* other) const;
    // Whether `a` comes before `b` in hierarchy order: roots in order, each object before its
    // children, children in sibling order.
    static bool HierarchyBefore(const Transform& a, const Transform& b);

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Vector3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 e) { localEuler_ = e; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    // World rotation as Euler degrees; exact for rotations about z, which is what 2D uses.
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 world);
    Quaternion rotation() const;
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    void Translate(Vector3 delta) { SetPosition(position() + delta); }
    void Rotate(Vector3 eulerDelta) { localEuler_ = localEuler_ + eulerDelta; }

private:
    friend class GameObject;
    friend class Engine;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    Vector3 localEuler_{};
    Vector3 localScale_{1, 1, 1};
};

}  // namespace pf
