#include "Fixture.h"

#include <ls/Content.h>
#include <ls/Render.h>
#include <ls/Tween.h>
#include <ls/UI.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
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
    float wait = 0;
    std::vector<int> list;
    Ref<SceneObject> other;
    Ref<Recorder> rec;
    EaseType ease = EaseType::linear;
    void Add(int n) { count += n; }
};

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerTestTypes();
        registry()
            .add<Holder>("Holder")
            .field("count", &Holder::count)
            .field("speed", &Holder::speed)
            .field("label", &Holder::label)
            .field("offset", &Holder::offset)
            .field("wait", &Holder::wait, 0, 60)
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
    struct Case {
        const char* json;
        const char* path;
        const char* reason;
    };
    const Case cases[] = {
        {R"({"objects":[{"name":"A","components":[{"type":"Nope"}]}]})", "$.objects[0].components[0].type", "unknown component type"},
        {R"({"objects":[{"name":"A","components":[{"type":"Holder","cuont":1}]}]})", "$.objects[0].components[0].cuont", "unknown field"},
        {R"({"objects":[{"name":"A","components":[{"type":"Holder","count":"x"}]}]})", "$.objects[0].components[0].count",
         "expected a number"},
        {R"({"objects":[{"name":"A","components":[{"type":"Holder","count":1.5}]}]})", "$.objects[0].components[0].count",
         "expected an integer"},
        {R"({"objects":[{"name":"A"},{"name":"B","children":[{"name":"C","components":[{"type":"Holder","other":"/A/Missing"}]}]}]})",
         "$.objects[1].children[0].components[0].other", "dangling reference"},
        {R"({"objects":[{"name":"A","components":[{"type":"Holder","ease":40}]}]})", "$.objects[0].components[0].ease", "out of range"},
        {R"({"objects":[{"name":"A","positon":[0,0,0]}]})", "$.objects[0].positon", "unknown object key"},
        {R"({"objects":[{"name":"A",}]})", "line 1 column", "invalid JSON"},
        // Numbers beyond what the field's type holds never reach it through a cast.
        {R"({"objects":[{"name":"A","components":[{"type":"Holder","count":2147483648}]}]})", "$.objects[0].components[0].count",
         "out of range"},
        {R"({"objects":[{"name":"A","components":[{"type":"Holder","count":-2147483649}]}]})", "$.objects[0].components[0].count",
         "out of range"},
        {R"({"objects":[{"name":"A","components":[{"type":"Holder","speed":1e39}]}]})", "$.objects[0].components[0].speed",
         "range of a float"},
        {R"({"objects":[{"name":"A","components":[{"type":"Holder","offset":[0,-3.5e38,0]}]}]})", "$.objects[0].components[0].offset",
         "range of a float"},
        {R"({"objects":[{"name":"A","components":[{"type":"Holder","ease":3e9}]}]})", "$.objects[0].components[0].ease", "out of range"},
        {R"({"objects":[{"name":"A","components":[{"type":"Holder","list":[1,4294967296]}]}]})", "$.objects[0].components[0].list",
         "[1]: integer"},
        {R"({"objects":[{"name":"A","components":[{"type":"Holder","wait":-0.5}]}]})", "$.objects[0].components[0].wait", "from 0 to 60"},
        {R"({"objects":[{"name":"A","components":[{"type":"Holder","wait":61}]}]})", "$.objects[0].components[0].wait", "from 0 to 60"},
        {R"({"objects":[{"name":"A","scale":1e300}]})", "$.objects[0].scale", "range of a float"},
        {R"({"objects":[{"name":"A","layer":1.5}]})", "$.objects[0].layer", "an integer 0..31"},
        {R"({"objects":[{"name":"A","speed":1e400}]})", "line 1 column", "1e400 is beyond the range of a double"},
        // Duplicate keys would otherwise let the last one win silently.
        {R"({"objects":[{"name":"A","components":[{"type":"Holder","count":1,"count":2}]}]})", "$.objects[0].components[0].count",
         "duplicate key"},
        {R"({"objects":[],"objects":[]})", "$.objects", "duplicate key"},
        // Content names stay inside the content folder.
        {R"({"objects":[{"template":"../scenes/Menu"}]})", "$.objects[0].template", "leads out of the content folder"},
        {R"({"objects":[{"template":"/etc/passwd"}]})", "$.objects[0].template", "absolute path"},
        {R"({"objects":[{"template":"a//b"}]})", "$.objects[0].template", "empty"},
        // A UI action's operation must exist when the content loads, not only when it fires.
        {R"({"objects":[{"name":"A","components":[{"type":"Button","onClick":[{"target":".","op":"Ad"}]},{"type":"Holder"}]}]})",
         "$.objects[0].components[0].onClick", "no component of /A has an operation \"Ad\""},
        {R"({"objects":[{"name":"A","components":[{"type":"Button","onClick":[{"target":".","op":"Add"}]},{"type":"Holder"}]}]})",
         "$.objects[0].components[0].onClick", "operation \"Add\" takes an int, the action gives no argument"},
        {R"({"objects":[{"name":"A","components":[{"type":"Button","onClick":[{"target":".","op":"Add","arg":"x"}]},{"type":"Holder"}]}]})",
         "$.objects[0].components[0].onClick", "takes an int, the action gives a string"},
        {R"({"objects":[{"name":"A","components":[{"type":"Button","onClick":[{"target":".","op":"Add","component":"Recorder"}]},{"type":"Holder"}]}]})",
         "$.objects[0].components[0].onClick", "has no Recorder"},
        {R"({"objects":[{"name":"A","components":[{"type":"Button","onClick":[{"target":".","op":"Add","arg":4294967296}]},{"type":"Holder"}]}]})",
         "$.objects[0].components[0].onClick", "out of range"},
    };
    for (const Case& c : cases) {
        try {
            Engine fresh;
            buildScene(fresh, parseJson(c.json, "levels/bad.json"), "levels/bad.json");
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const ContentError& err) {
            EXPECT_EQ(err.file(), "levels/bad.json");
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

// Nested arrays and objects: accepted up to the limit, a load error one past it (never a stack
// overflow, however deep: 100,000 here).
TEST_F(ContentTest, NestingIsLimitedWithAPathToTheDeepestLevel) {
    auto nested = [](int depth) {
        std::string doc = "{\"objects\":[{\"name\":\"A\",\"components\":[{\"type\":\"Holder\",\"label\":";
        // The document's own levels: the root, objects, the object, components, the component.
        const int own = 5;
        for (int i = 0; i < depth - own; ++i) doc += "[";
        for (int i = 0; i < depth - own; ++i) doc += "]";
        return doc + "}]}]}";
    };
    EXPECT_NO_THROW(parseJson(nested(kMaxJsonDepth), "deep.json"));
    for (int depth : {kMaxJsonDepth + 1, 100000}) {
        try {
            parseJson(nested(depth), "deep.json");
            ADD_FAILURE() << "no error at depth " << depth;
        } catch (const ContentError& err) {
            EXPECT_EQ(err.file(), "deep.json");
            EXPECT_EQ(err.jsonPath().rfind("$.objects[0].components[0].label[0]", 0), 0u) << err.jsonPath();
            EXPECT_NE(err.reason().find("nested deeper than 64 levels"), std::string::npos) << err.what();
            EXPECT_LT(err.jsonPath().size(), 200u) << "a deep path is shortened";
        }
    }
}

class ContentFolderTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::path(LS_TEST_BINARY_DIR) / "content-folders" / info->name();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "templates");
        e.setContentRoot(dir.string());
        clearTemplateCache();
    }
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    // The message of the content error that building the scene doc throws.
    std::string buildError(const std::string& doc) {
        try {
            buildScene(e, parseJson(doc, "scene.json"), "scene.json");
        } catch (const ContentError& err) {
            EXPECT_EQ(err.file(), "scene.json");
            return std::string(err.jsonPath()) + " | " + err.what();
        }
        return "no error";
    }
    std::filesystem::path dir;
};

TEST_F(ContentFolderTest, TemplateCyclesAreNamedAndDeepChainsStop) {
    write("templates/Self.json", R"({"object": {"template": "Self"}})");
    write("templates/A.json", R"({"object": {"name": "A", "children": [{"template": "B"}]}})");
    write("templates/B.json", R"({"object": {"name": "B", "children": [{"template": "A"}]}})");
    // A chain of distinct templates deeper than objects may nest.
    for (int i = 0; i < kMaxObjectDepth + 5; ++i)
        write("templates/Chain" + std::to_string(i) + ".json",
              R"({"object": {"name": "C", "children": [{"template": "Chain)" + std::to_string(i + 1) + R"("}]}})");
    write("templates/Chain" + std::to_string(kMaxObjectDepth + 5) + ".json", R"({"object": {"name": "End"}})");

    std::string err = buildError(R"({"objects": [{"template": "Self"}]})");
    EXPECT_EQ(err.rfind("$.objects[0].template | ", 0), 0u) << err;
    EXPECT_NE(err.find("template cycle: Self -> Self"), std::string::npos) << err;
    err = buildError(R"({"objects": [{"name": "Root", "children": [{"template": "A"}]}]})");
    EXPECT_EQ(err.rfind("$.objects[0].children[0].template | ", 0), 0u) << err;
    EXPECT_NE(err.find("template cycle: A -> B -> A"), std::string::npos) << err;
    err = buildError(R"({"objects": [{"template": "Chain0"}]})");
    EXPECT_NE(err.find("objects nested deeper than 64 levels"), std::string::npos) << err;
    // Nothing of a failed instance stays behind, and a good template still builds afterwards.
    EXPECT_EQ(e.find("/A"), nullptr);
    write("templates/Ok.json", R"({"object": {"name": "Ok", "children": [{"template": "Chain60"}]}})");
    EXPECT_NE(instantiate(e, "Ok"), nullptr);
}

TEST_F(ContentFolderTest, OnlyRegularFilesAreRead) {
    const std::string fifo = (dir / "templates" / "Fifo.json").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directories(dir / "templates" / "Folder.json");
    for (const char* name : {"Fifo", "Folder"}) {
        const std::string err = buildError(std::string(R"({"objects": [{"template": ")") + name + R"("}]})");
        EXPECT_NE(err.find(std::string("templates/") + name + ".json: cannot open the file: it is a"), std::string::npos) << err;
    }
}

// A component whose code calls an operation by name that it does not register.
class Caller : public Component {
public:
    void Go() {}
};
const OpName<Caller> kGo{"Go"};
const OpName<Caller> kGone{"Gone"};

TEST_F(ContentTest, ByNameCallsOfATypeAreCheckedWhenContentCreatesIt) {
    registry().add<Caller>("Caller").op("Go", &Caller::Go);
    try {
        buildScene(e, parseJson(R"({"objects": [{"name": "A", "components": [{"type": "Caller"}]}]})", "calls.json"), "calls.json");
        ADD_FAILURE() << "no error";
    } catch (const ContentError& err) {
        EXPECT_EQ(err.jsonPath(), "$.objects[0].components[0].type");
        EXPECT_NE(err.reason().find("Caller calls \"Gone\" by name but registers no such operation"), std::string::npos) << err.what();
    }
    registry().add<Caller>("Caller").op("Go", &Caller::Go).op("Gone", &Caller::Go);
    EXPECT_TRUE(missingOpNames(*registry().find("Caller")).empty());
}

} // namespace
