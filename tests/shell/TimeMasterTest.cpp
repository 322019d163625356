// The saved date mark: stored as packed local time text, the seconds since it on the virtual
// wall clock, and what an absent or garbled mark answers.
#include "shell/TimeMaster.h"

#include "support/RunCapture.h"

#include <ls/Engine.h>
#include <ls/EngineComponents.h>
#include <ls/Preferences.h>
#include <ls/SceneObject.h>
#include <ls/services/PackedDate.h>
#include <ls/services/Services.h>
#include <ls/services/VirtualWallClock.h>

#include "GameModule.h"

#include <gtest/gtest.h>

#include <string>

namespace ls {
namespace {

class TimeMasterTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerEngineComponents();
        registerGameComponents();
        resetServicesHeadless();
        useClock("UTC");
        engine.loadSceneNow(addEmptyScene());
        capture.begin(engine);
        warnings.clear();
        previous = setLogSink([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::Warning) warnings.push_back(line);
        });
        timeMaster = &engine.createObject("Clock")->addComponent<TimeMaster>();
    }
    void TearDown() override {
        setLogSink(previous);
        capture.end();
        resetServicesHeadless();
    }
    std::string addEmptyScene() {
        engine.addScene("Empty", [](Engine&) {});
        return "Empty";
    }
    // The wall clock starts at `start` (universal time) and runs on the engine's virtual time.
    VirtualWallClock& useClock(const std::string& zone, const char* start = "2026-06-01 08:00:00") {
        auto clock = std::make_unique<VirtualWallClock>(*parseDateTicks(start), *TimeZone::find(zone));
        VirtualWallClock& ref = *clock;
        services().wallClockImpl = std::move(clock);
        return ref;
    }
    void runSeconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 2); ++i) engine.frame(0.5);
    }
    std::string mark() const { return const_cast<Engine&>(engine).prefs().getString("LastSavedDate1", "<absent>"); }

    Engine engine;
    testsupport::RunCapture capture;
    LogSink previous;
    std::vector<std::string> warnings;
    TimeMaster* timeMaster = nullptr;
};

TEST_F(TimeMasterTest, SaveDateThenNinetySecondsLaterAnswersNinety) {
    useClock("Asia/Kolkata");
    EXPECT_EQ(TimeMaster::instance.get(), timeMaster);
    runSeconds(10);
    timeMaster->SaveDate();
    // Decimal text of a packed local time: the top bits make it negative.
    const std::string text = mark();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text[0], '-');
    EXPECT_EQ(packedKind(std::stoll(text)), DateKind::Local);
    EXPECT_EQ(formatDateTicks(unpackDate(std::stoll(text), *TimeZone::find("Asia/Kolkata")).ticks), "2026-06-01 13:30:10.0000000");

    runSeconds(90);
    EXPECT_NEAR(timeMaster->CheckDate(), 90.0f, 0.01f);
    EXPECT_EQ(formatDateTicks(timeMaster->currentDate.ticks), "2026-06-01 13:31:40.0000000");
    EXPECT_EQ(timeMaster->currentDate.kind, DateKind::Local);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(TimeMasterTest, CountsRealSecondsAcrossTheEndOfSummerTime) {
    // 02:00 summer time; two hours later the wall shows 03:00 winter time.
    VirtualWallClock& clock = useClock("Europe/Berlin", "2026-10-25 00:00:00");
    timeMaster->SaveDate();
    clock.advance(2 * 3600);
    EXPECT_NEAR(timeMaster->CheckDate(), 7200.0f, 0.01f);
    EXPECT_EQ(formatDateTicks(timeMaster->currentDate.ticks), "2026-10-25 03:00:00.0000000");
}

TEST_F(TimeMasterTest, AbsentOrGarbledMarkAnswersTheAgeOfTheCalendar) {
    const int64_t now = *parseDateTicks("2026-06-01 08:00:00");
    const float calendarAge = static_cast<float>(static_cast<double>(now - 1) / kTicksPerSecond);
    EXPECT_EQ(mark(), "<absent>");
    EXPECT_FLOAT_EQ(timeMaster->CheckDate(), calendarAge);
    EXPECT_NEAR(calendarAge, 6.39e10f, 0.01e10f);
    EXPECT_TRUE(warnings.empty());

    for (const char* garbled : {"yesterday", "", "12x", " 12", "+12", "1.5", "99999999999999999999"}) {
        SCOPED_TRACE(std::string("mark \"") + garbled + "\"");
        engine.prefs().setString("LastSavedDate1", garbled);
        warnings.clear();
        EXPECT_FLOAT_EQ(timeMaster->CheckDate(), calendarAge);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("LastSavedDate1"), std::string::npos) << warnings[0];
        EXPECT_EQ(mark(), garbled) << "the stored text is left for SaveDate to replace";
    }
    timeMaster->SaveDate();
    EXPECT_NEAR(timeMaster->CheckDate(), 0.0f, 0.01f);
}

TEST_F(TimeMasterTest, TheKeyIsASettingAndTheMarkSurvivesARestartOfTheComponent) {
    timeMaster->saveLocation = "otherMark";
    timeMaster->SaveDate();
    EXPECT_EQ(mark(), "<absent>");
    engine.destroy(&timeMaster->object());
    runSeconds(30);
    EXPECT_FALSE(TimeMaster::instance);
    auto& again = engine.createObject("Clock")->addComponent<TimeMaster>();
    EXPECT_EQ(again.saveLocation, "LastSavedDate1");
    again.saveLocation = "otherMark";
    EXPECT_NEAR(again.CheckDate(), 30.0f, 0.01f);
}

} // namespace
} // namespace ls
