// What the engine hands the renderer each frame: cameras in depth order, and a camera that
// draws into a render texture only while an image on screen shows that texture.
#include "Fixture.h"

#include <ls/Content.h>
#include <ls/RenderTypes.h>

#include <gtest/gtest.h>

using namespace ls;

namespace {

// The scene is built once and the draw list is taken three times, with LensView hidden, shown and
// hidden again, so both directions of the switch are covered.
TEST(DrawList, RenderTextureCameraIsDrawnOnlyWhileAnImageShowsItsTexture) {
    registerEngineComponents();
    Engine e;
    // Eye stands first in the text but has the higher depth, 0 against -1, so the order lens,
    // screen can only come from sorting by depth.
    buildScene(e, parseJson(R"({ "objects": [
        { "name": "Eye", "components": [ { "type": "Camera", "depth": 0 } ] },
        { "name": "Lens", "components": [ { "type": "Camera", "depth": -1, "renderTexture": "lens" } ] },
        { "name": "Box", "position": [0, 0, 5], "components": [ { "type": "MeshRenderer" } ] },
        { "name": "Canvas", "components": [ { "type": "Canvas" }, { "type": "RectTransform" } ], "children": [
            { "name": "LensView", "active": false, "components": [ { "type": "RectTransform" },
                { "type": "Image", "renderTexture": "lens" } ] } ] } ] })", "drawlist.json"), "drawlist.json");
    e.frame(1.0 / 60);
    // Each call fills a new list, so nothing carries over between checks. A camera without a
    // texture name counts as drawing to the screen.
    auto cameras = [&e] {
        FrameDrawList list;
        e.buildDrawList(list);
        std::vector<std::string> out;
        for (const CameraView& c : list.cameras) out.push_back(c.renderTexture.empty() ? "screen" : c.renderTexture);
        return out;
    };
    EXPECT_EQ(cameras(), std::vector<std::string>{"screen"}) << "the lens view is hidden";
    e.find("/Canvas/LensView")->setActive(true);
    e.frame(1.0 / 60);
    EXPECT_EQ(cameras(), (std::vector<std::string>{"lens", "screen"})) << "shown: drawn first, by depth";
    e.find("/Canvas/LensView")->setActive(false);
    e.frame(1.0 / 60);
    EXPECT_EQ(cameras(), std::vector<std::string>{"screen"});
}

} // namespace
