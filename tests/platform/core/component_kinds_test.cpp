#include <gtest/gtest.h>

#include "platform/core/component_kinds.h"
#include "platform/core/engine.h"

namespace pf {
namespace {

class Shape : public Component {};
class Circle : public Shape {};
class Square : public Shape {};
class Label : public Component {};
class Plain : public Component {};

// The kinds are remembered per type: a second component of a type, or a type asked again after
// others, answers as a cast would, bases included.
TEST(ComponentKinds, AnswersAsACastWouldForEveryComponentOfAType) {
    using Kinds = ComponentKinds<Shape, Circle, Label>;
    static_assert(Kinds::Bit<Shape>() == 1 && Kinds::Bit<Circle>() == 2 &&
                  Kinds::Bit<Label>() == 4);
    Engine engine;
    GameObject* object = CreateGameObject("parts");
    const Circle& circle = *object->AddComponent<Circle>();
    const Circle& otherCircle = *object->AddComponent<Circle>();
    const Square& square = *object->AddComponent<Square>();
    const Label& label = *object->AddComponent<Label>();
    const Plain& plain = *object->AddComponent<Plain>();
    Kinds kinds;
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(kinds.Of(circle), Kinds::Bit<Shape>() | Kinds::Bit<Circle>());
        EXPECT_EQ(kinds.Of(square), Kinds::Bit<Shape>());
        EXPECT_EQ(kinds.Of(label), Kinds::Bit<Label>());
        EXPECT_EQ(kinds.Of(plain), 0u);
        EXPECT_EQ(kinds.Of(otherCircle), Kinds::Bit<Shape>() | Kinds::Bit<Circle>());
        EXPECT_EQ(kinds.Of(*object->transform()), 0u);
    }
}

}  // namespace
}  // namespace pf
