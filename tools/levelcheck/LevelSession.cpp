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
#include <ls/TypeRegistry.h>
#include <ls/services/Services.h>

#include <filesystem>
#include <map>

namespace ls {

std::vector<int> levelNumbersIn(const std::string& levelsDir) {
    std::vector<int> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(levelsDir, ec)) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        const Value doc = loadJsonFile(e.path().string());
        // Numbers the level loader would refuse are left for it to report.
        if (const Value* n = doc.isObject() ? doc.find("level") : nullptr;
            n && n->isNumber() && n->asNumber() >= 1 && n->asNumber() <= kFieldMaxLevels)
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
            const std::string folder = o.levelsDir.empty() ? std::string("levels") : o.levelsDir;
            if (!o.levelsDir.empty()) engine.mapContentFolder("levels", o.levelsDir);
            registerContentScenes(engine);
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
