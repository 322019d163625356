/*
 * Builds scenes and templates from JSON text and checks the live objects that come out. SetUp
 * publishes Holder's members to the type registry under string names; the loader fills them by
 * those names, and the tests read the C++ members back. References are written as paths and must
 * end at live objects or components, inside the right copy when a template is used twice. Bad text
 * must surface as a ContentError.
 */
#include "Fixture.h"

#include <ls/Content.h>
#include <ls/Tween.h>
#include <ls/Render.h>
#include <ls/UI.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace ls;
using namespace lstest;

namespace {

class Holder : public Component {
public:
    int count = 0;
    float speed = 1;
    std::string label;
    Vec3 offset{0};
    std::vector<int> list;
    Ref<SceneObject> other;
    Ref<Recorder> rec;
    EaseType ease = EaseType::linear;
    void Add(int n) { count += n; }
};

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // gtest runs this before each test, so within one process the same names are registered
        // repeatedly and the registry has to accept that.
        registerTestTypes();
        registry()
            .add<Holder>("Holder")
            .field("count", &Holder::count)
            .field("speed", &Holder::speed)
            .field("label", &Holder::label)
            .field("offset", &Holder::offset)
            .field("list", &Holder::list)
            .field("other", &Holder::other)
            .field("rec", &Holder::rec)
            .field("ease", &Holder::ease)
            .op("Add", &Holder::Add);
    }
    Engine e;
};

TEST_F(ContentTest, BuildsObjectsFieldsAndReferences) {
    // A's references lead to /B and /B/C, which stand later in the text, so they can only be
    // resolved once those objects exist.
    const char* json = R"({
      "objects": [
        { "name": "A", "position": [1, 2, 3], "rotation": [0, 90, 0], "tag": "Target", "layer": 4,
          "components": [ { "type": "Holder", "count": 3, "speed": 2.5, "label": "hi", "offset": [1, 0, 0],
                            "list": [1, 2, 3], "other": "/B/C", "rec": "/B", "ease": 5 } ] },
        { "name": "B", "components": [ { "type": "Recorder", "tag": "b" } ],
          "children": [ { "name": "C", "active": false,
                          "components": [ { "type": "MeshRenderer", "mesh": "Sphere", "color": "#ff0000" } ] } ] }
      ] })";
    buildScene(e, parseJson(json, "inline.json"), "inline.json");
    SceneObject* a = e.find("/A");
    ASSERT_NE(a, nullptr);
    Holder* h = a->getComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->count, 3);
    EXPECT_EQ(h->label, "hi");
    EXPECT_EQ(h->list, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(h->other.get(), e.find("/B/C"));
    // The path names an object, but the field is a Ref<Recorder>, so the expected target is the
    // Recorder component on /B.
    EXPECT_EQ(h->rec.get(), e.find("/B")->getComponent<Recorder>());
    // The JSON holds the plain number 5, so reordering EaseType would change what written content
    // means.
    EXPECT_EQ(h->ease, EaseType::easeInOutCubic);
    EXPECT_EQ(a->tag(), "Target");
    EXPECT_EQ(a->layer(), 4);
    EXPECT_NEAR(a->localEulerAngles().y, 90, 1e-3);
    EXPECT_FALSE(e.find("/B/C")->activeSelf());
    EXPECT_EQ(e.find("/B/C")->getComponent<MeshRenderer>()->mesh, PrimitiveMesh::Sphere);
    EXPECT_EQ(readField(*h, "speed"), Value(2.5));
    // Goes through the registered operation by name: 3 from the JSON plus 4 gives 7.
    h->call("Add", 4);
    EXPECT_EQ(h->count, 7);
}

TEST_F(ContentTest, LoadErrorsNameFileJsonPathAndReason) {
    struct Case { const char* json; const char* path; const char* reason; };
    const Case cases[] = {
        {R"({"objects":[{"name":"A","components":[{"type":"Nope"}]}]})", "$.objects[0].components[0].type", "unknown component type"},
        {R"({"objects":[{"name":"A","components":[{"type":"Holder","cuont":1}]}]})", "$.objects[0].components[0].cuont", "unknown field"},
        {R"({"objects":[{"name":"A","components":[{"type":"Holder","count":"x"}]}]})", "$.objects[0].components[0].count", "expected a number"},
        {R"({"objects":[{"name":"A","components":[{"type":"Holder","count":1.5}]}]})", "$.objects[0].components[0].count", "expected an integer"},
        {R"({"objects":[{"name":"A"},{"name":"B","children":[{"name":"C","components":[{"type":"Holder","other":"/A/Missing"}]}]}]})",
         "$.objects[1].children[0].components[0].other", "dangling reference"},
        {R"({"objects":[{"name":"A","components":[{"type":"Holder","ease":40}]}]})", "$.objects[0].components[0].ease", "out of range"},
        {R"({"objects":[{"name":"A","positon":[0,0,0]}]})", "$.objects[0].positon", "unknown object key"},
        {R"({"objects":[{"name":"A",}]})", "line 1 column", "invalid JSON"},
    };
    for (const Case& c : cases) {
        try {
            // The cases reuse the name A, so a new engine each time keeps one case's objects from
            // affecting the next.
            Engine fresh;
            buildScene(fresh, parseJson(c.json, "levels/bad.json"), "levels/bad.json");
            // Reached only when nothing was thrown; without it a bad scene that loads quietly
            // would pass.
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const ContentError& err) {
            EXPECT_EQ(err.file(), "levels/bad.json");
            // A substring match, because the syntax error case expects a line and column instead
            // of a path into the tree, and leaves the column number open.
            EXPECT_NE(err.jsonPath().find(c.path), std::string::npos) << err.what();
            EXPECT_NE(std::string(err.what()).find(c.reason), std::string::npos) << err.what();
        }
    }
}

TEST_F(ContentTest, TemplatesInstantiateWithRelativeReferences) {
    const auto dir = std::filesystem::path(LS_TEST_BINARY_DIR) / "content-test";
    std::filesystem::create_directories(dir / "templates");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before instantiate reads it.
    std::ofstream(dir / "templates" / "Pair.json") << R"({"object": {"name": "Pair",
        "components": [{"type": "Holder", "other": "./Child"}],
        "children": [{"name": "Child", "components": [{"type": "Holder", "other": "^"}]}]}})";
    e.setContentRoot(dir.string());
    // The cache is not tied to an engine, so an entry from earlier could otherwise hide the file
    // just written.
    clearTemplateCache();
    SceneObject* p1 = instantiate(e, "Pair", Vec3(1, 2, 3), Quat(1, 0, 0, 0));
    SceneObject* p2 = instantiate(e, "Pair");
    ASSERT_NE(p1, p2);
    EXPECT_EQ(p1->position(), Vec3(1, 2, 3));
    EXPECT_EQ(p1->getComponent<Holder>()->other.get(), p1->child(0));
    EXPECT_EQ(p1->child(0)->getComponent<Holder>()->other.get(), p1);
    // The second copy's child must lead to p2; a reference resolved once per template would still
    // point at p1.
    EXPECT_EQ(p2->child(0)->getComponent<Holder>()->other.get(), p2);
    EXPECT_THROW(instantiate(e, "Missing"), ContentError);
}

} // namespace
