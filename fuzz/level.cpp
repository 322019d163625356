// Level files and the object / template builder: a level document's root object (or the whole
// document) is built with every engine and game component registered and the game's templates
// at hand, activated, and played for a few frames. Bad content must end in a ContentError.
#include <headless/HeadlessAudioDevice.h>
#include <ls/Content.h>
#include <ls/Engine.h>
#include <ls/EngineComponents.h>
#include <ls/Log.h>
#include <ls/SceneObject.h>
#include <ls/services/Services.h>

#include "GameModule.h"

#include <cstdint>
#include <string>

namespace {

struct Setup {
    Setup() {
        ls::setLogSink([](ls::LogLevel, const std::string&) {});
        ls::setLogStderrLevel(static_cast<ls::LogLevel>(static_cast<int>(ls::LogLevel::Error) + 1)); // quiet
        ls::registerEngineComponents();
        ls::registerGameComponents();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    static ls::HeadlessAudioDevice audio;
    ls::Value doc;
    try {
        doc = ls::parseJson(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
    } catch (const ls::ContentError&) {
        return 0;
    }
    const ls::Value* root = doc.isObject() && doc.find("object") ? doc.find("object") : &doc;
    ls::resetGameStatics();
    ls::resetServicesHeadless();
    ls::Engine engine;
    engine.setContentRoot(std::string(LS_SOURCE_DIR) + "/content");
    engine.setAudioDevice(&audio);
    try {
        ls::SceneObject* level = ls::buildObject(engine, *root, nullptr, "fuzz.json", "$.object");
        level->setActive(true);
        for (int i = 0; i < 3; ++i) engine.frame(1.0 / 60.0);
    } catch (const ls::ContentError&) {
    }
    engine.shutdown();
    return 0;
}
