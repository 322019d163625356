/*
 * Builds a Gun with a Slide child from JSON, fires Animator triggers and steps the engine,
 * comparing the child's local pose with the keyframes at known times.
 */
#include "Fixture.h"

#include <ls/Animator.h>
#include <ls/Content.h>

#include <gtest/gtest.h>

using namespace ls;
using namespace lstest;

namespace {

TEST(Animator, TriggersPlayKeyframesAndResetRestoresTheDefaultPose) {
    registerTestTypes();
    Engine e;
    const char* json = R"({"objects":[{"name":"Gun","components":[{"type":"Animator","clips":[
        {"trigger":"GunReady","tracks":[{"part":"./Slide","keys":[{"t":0,"pos":[0,0,0]},{"t":0.5,"pos":[0,0,-1]}]}]},
        {"trigger":"Empty","tracks":[{"part":"./Slide","keys":[{"t":0,"rot":[0,0,0]},{"t":1,"rot":[0,90,0]}]}]}]}],
      "children":[{"name":"Slide","position":[0,1,0]}]}]})";
    buildScene(e, parseJson(json, "gun.json"), "gun.json");
    SceneObject* slide = e.find("/Gun/Slide");
    auto* anim = e.find("/Gun")->getComponent<Animator>();
    ASSERT_TRUE(slide && anim);
    e.frame(1.0 / 60);
    anim->SetTrigger("GunReady");
    EXPECT_EQ(anim->playing(), "GunReady");
    runSeconds(e, 0.25);
    // Halfway through the 0.5 s track z is -0.5; a frame of 1/60 s moves it by 0.033, which the
    // tolerance covers.
    EXPECT_NEAR(slide->localPosition().z, -0.5f, 0.04f);
    runSeconds(e, 0.5);
    EXPECT_NEAR(slide->localPosition().z, -1.0f, 1e-5) << "holds the last key";
    EXPECT_TRUE(anim->playing().empty());
    anim->SetTrigger("Empty");
    runSeconds(e, 0.5);
    EXPECT_NEAR(slide->localEulerAngles().y, 45, 1.5f);
    anim->ResetToDefault();
    EXPECT_EQ(slide->localPosition(), Vec3(0, 1, 0));
    // Quat takes w first, so this is the identity rotation; a dot product of 1 means the same
    // orientation.
    EXPECT_NEAR(glm::dot(slide->localRotation(), Quat(1, 0, 0, 0)), 1, 1e-6);
    anim->SetTrigger("NoSuchTrigger");
    EXPECT_TRUE(anim->playing().empty());
    anim->SetTrigger("GunReady");
    anim->setEnabled(false);
    // Taken after the trigger and the disable, so whatever either did to the pose does not count.
    const Vec3 before = slide->localPosition();
    runSeconds(e, 0.3);
    EXPECT_EQ(slide->localPosition(), before) << "a disabled animator does not move its parts";
}

} // namespace
