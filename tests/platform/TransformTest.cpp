#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace {
// The world pose worked out from the local poses alone, the long way, to check the kept one by.
glm::mat4 Reference(const Transform* t) {
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t->localPosition()) * glm::mat4_cast(t->localRotation()) *
                            glm::scale(glm::mat4(1.0f), t->localScale());
    return t->parent() ? Reference(t->parent()) * local : local;
}
Quaternion ReferenceRotation(const Transform* t) {
    return t->parent() ? ReferenceRotation(t->parent()) * t->localRotation() : t->localRotation();
}

void ExpectKeptPoseIsCurrent(const Transform* t, int step) {
    const glm::mat4 expected = Reference(t);
    const glm::mat4 kept = t->localToWorldMatrix();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            ASSERT_NEAR(kept[c][r], expected[c][r], 1e-3f * (1.0f + std::abs(expected[c][r])))
                << t->gameObject().name() << " after step " << step;
    ASSERT_NEAR(std::abs(glm::dot(t->rotation(), ReferenceRotation(t))), 1.0f, 1e-4f)
        << t->gameObject().name() << " after step " << step;
    const Vector3 p = t->position();
    ASSERT_NEAR(glm::distance(p, Vector3(expected[3])), 0.0f, 1e-3f * (1.0f + glm::length(p))) << step;
}
}  // namespace

// Every kind of change, anywhere above a transform, with some poses read between the changes so
// that kept and out-of-date poses mix in the tree as they do in a fight.
TEST(Transform, KeptWorldPosesFollowEveryChangeAboveThem) {
    Scene scene;
    std::vector<Transform*> all;
    for (int i = 0; i < 9; ++i) {
        Object* parent = i == 0 ? nullptr : &all[static_cast<std::size_t>((i - 1) / 2)]->gameObject();
        all.push_back(&scene.CreateObject("t" + std::to_string(i), parent)->transform());
    }
    std::mt19937 rng(7);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto pick = [&] { return all[std::uniform_int_distribution<std::size_t>(0, all.size() - 1)(rng)]; };
    auto vec = [&](float lo, float hi) { return Vector3(uniform(lo, hi), uniform(lo, hi), uniform(lo, hi)); };
    for (int step = 0; step < 3000; ++step) {
        Transform* t = pick();
        const int op = std::uniform_int_distribution<int>(0, 7)(rng);
        switch (op) {
            case 0: t->SetLocalPosition(vec(-3.0f, 3.0f)); break;
            case 1: t->SetLocalEulerAngles(vec(-180.0f, 180.0f)); break;
            case 2: t->SetLocalScale(vec(0.6f, 1.6f)); break;
            case 3: {
                // Placed through the kept inverse of its parent's pose: it lands where it was put,
                // and its own kept inverse takes the point back to its origin.
                const Vector3 to = vec(-5.0f, 5.0f);
                t->SetPosition(to);
                ASSERT_NEAR(glm::distance(t->position(), to), 0.0f, 1e-3f * (1.0f + glm::length(to))) << step;
                ASSERT_NEAR(glm::length(t->InverseTransformPoint(to)), 0.0f, 1e-3f * (1.0f + glm::length(to))) << step;
                break;
            }
            case 4: t->SetEulerAngles(vec(-180.0f, 180.0f)); break;
            case 5: {
                Transform* to = pick();
                // Now and then back to the root, so that the tree does not end up as one chain.
                t->SetParent(uniform(0.0f, 1.0f) < 0.2f || to->IsChildOf(t) ? nullptr : to, uniform(0.0f, 1.0f) < 0.5f);
                break;
            }
            default: (void)pick()->position(); break;  // a read that keeps one pose and its parents'
        }
        // A pose far from the root can grow large after many scalings; keep the tree in range.
        for (Transform* each : all)
            if (glm::length(each->localScale()) > 2.5f || glm::length(each->localScale()) < 0.8f)
                each->SetLocalScale(Vector3(1.0f));
        ExpectKeptPoseIsCurrent(pick(), step);
    }
    for (Transform* each : all) ExpectKeptPoseIsCurrent(each, 3000);
}

TEST(Transform, ASiblingMovedToAPlaceKeepsTheOthersInTheirOrder) {
    struct Case {
        int from, to;
        std::string order;
    };
    const Case cases[] = {
        {4, 0, "eabcd"}, {0, 4, "bcdea"},  {1, 3, "acdbe"},  {3, 1, "adbce"},
        {2, 2, "abcde"}, {0, 99, "bcdea"}, {4, -3, "eabcd"},
    };
    for (const Case& c : cases) {
        Scene scene;
        Object* parent = scene.CreateObject("parent");
        std::vector<Object*> children;
        for (const char* name : {"a", "b", "c", "d", "e"}) children.push_back(scene.CreateObject(name, parent));
        children[static_cast<std::size_t>(c.from)]->transform().SetSiblingIndex(c.to);
        std::string order;
        for (Transform* t : parent->transform().children()) order += t->gameObject().name();
        EXPECT_EQ(order, c.order) << c.from << " to " << c.to;
    }
}
