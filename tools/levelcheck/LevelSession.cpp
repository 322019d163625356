#include "tools/levelcheck/LevelSession.h"

#include "GameModule.h"
#include "play/GameManager.h"
#include "play/LevelDetails.h"
#include "play/LevelsHandler.h"

#include <headless/HeadlessAudioDevice.h>
#include <ls/Content.h>
#include <ls/Engine.h>
#include <ls/EngineComponents.h>
#include <ls/EnumNames.h>
#include <ls/Log.h>
#include <ls/Preferences.h>
#include <ls/Trace.h>
#include <ls/services/Services.h>

#include <filesystem>
#include <map>

namespace ls {

namespace {

// The in-game scene document with its level loader pointed at `folder` (relative to content).
Value inGameWithFolder(const std::string& file, const std::string& folder) {
    Value doc = loadJsonFile(file);
    const Value* found = doc.find("objects");
    if (!found) return doc;
    Value objects = *found;
    for (Value& o : objects.items()) {
        const Value* comps = o.find("components");
        if (!comps) continue;
        Value cs = *comps;
        bool changed = false;
        for (Value& c : cs.items()) {
            const Value* type = c.find("type");
            if (type && type->isString() && type->asString() == "LevelRootLoader") {
                c.set("folder", folder);
                changed = true;
            }
        }
        if (changed) o.set("components", cs);
    }
    doc.set("objects", objects);
    return doc;
}

} // namespace

std::vector<int> levelNumbersIn(const std::string& levelsDir) {
    std::vector<int> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(levelsDir, ec)) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        const Value doc = loadJsonFile(e.path().string());
        if (const Value* n = doc.isObject() ? doc.find("level") : nullptr; n && n->isNumber())
            out.push_back(static_cast<int>(n->asNumber()));
    }
    std::sort(out.begin(), out.end());
    return out;
}

LevelResult playLevel(const SessionOptions& o) {
    LevelResult r;
    r.level = o.level;
    registerEngineComponents();
    registerGameComponents();
    resetGameStatics();

    int errors = 0;
    LogSink previous = setLogSink([&errors](LogLevel l, const std::string&) {
        if (l == LogLevel::Error) ++errors;
    });
    setLogStderrLevel(LogLevel::Error);

    HeadlessAudioDevice audio;
    BotInput input;
    std::unique_ptr<PreferenceStore> prefs = makeMemoryPreferences();
    {
        Engine engine;
        engine.setContentRoot(o.contentRoot);
        engine.random().reseed(o.seed);
        engine.setPreferences(prefs.get());
        engine.setAudioDevice(&audio);
        engine.setInputSource(&input);
        resetServicesHeadless();
        prefs->setInt("currentGun", o.gun);

        Trace& tr = trace();
        tr.setRecording(true);
        tr.clearRecorded();
        tr.stampWith(engine);

        try {
            // The build list, with the in-game scene reading its levels from the chosen folder.
            namespace fs = std::filesystem;
            std::string folder = "levels";
            if (!o.levelsDir.empty())
                folder = fs::relative(fs::absolute(o.levelsDir), fs::absolute(o.contentRoot)).generic_string();
            const Value build = loadJsonFile(engine.contentPath("scenes/build.json"));
            for (const Value& name : build.find("scenes")->items()) {
                const std::string n = name.asString();
                const std::string file = engine.contentPath("scenes/" + n + ".json");
                if (n == "InGame") {
                    const Value doc = inGameWithFolder(file, folder);
                    engine.addScene(n, [doc, file](Engine& e) { buildScene(e, doc, file); });
                } else {
                    engine.addScene(n, [file](Engine& e) { buildSceneFile(e, file); });
                }
            }
            engine.loadSceneNow("InGame");

            // The scene opened directly on this level with this gun (the controller starts on
            // the first frame).
            GameManager* gm = GameManager::instance.get();
            LevelsHandler* lh = LevelsHandler::instance.get();
            if (!gm || !lh) throw ContentError("scenes/InGame.json", "", "no level controller or level handler");
            gm->currentLevelNumber = o.level;
            gm->currentGunNum = o.gun + 1;
            if (o.level < 1 || o.level > static_cast<int>(lh->levels.size()) || !lh->levels[static_cast<size_t>(o.level - 1)].get())
                throw ContentError(folder, "", "there is no level " + std::to_string(o.level));
            LevelDetails* details = lh->levels[static_cast<size_t>(o.level - 1)]->getComponent<LevelDetails>();
            if (o.measure) {
                details->bullets = 99;
                details->firstStarPoints = details->secondStarPoints = details->thirdStarPoints = 1000000;
            }
            r.environment = std::string(EnumNames<environmentEnum>::names()[static_cast<size_t>(details->environment)]);
            r.bullets = details->bullets;
            r.target = details->thirdStarPoints;
            r.firstStar = details->firstStarPoints;
            r.secondStar = details->secondStarPoints;

            BotSettings bs = o.bot;
            bs.measure = o.measure;
            LevelBot bot(engine, input, bs);
            while (bot.end() == BotEnd::Playing && engine.time().realTime < o.maxSeconds) {
                bot.step();
                if (bot.end() != BotEnd::Playing) break;
                if (o.runFrame) o.runFrame(engine, o.step);
                else engine.frame(o.step);
            }
            r.end = bot.end() == BotEnd::Playing ? BotEnd::TimedOut : bot.end();
            r.completed = r.end == BotEnd::Completed;
            r.shots = bot.firedShots();
            r.shotLog = bot.shots();
            if (GameManager* g = GameManager::instance.get()) r.points = g->currentPoints;
            r.stars = (r.points >= r.firstStar) + (r.points >= r.secondStar) + (r.points >= r.target);
            r.seconds = engine.time().realTime;
        } catch (const ContentError& e) {
            r.loadError = e.what();
            r.end = BotEnd::NoTarget;
        }
        engine.shutdown();
        tr.setClock(nullptr);
        tr.clearRecorded();
    }
    r.errorLines = errors;
    setLogSink(previous);
    return r;
}

} // namespace ls
