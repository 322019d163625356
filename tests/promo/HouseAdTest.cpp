// The house ad on the mediator's panel: which picture each showing picks in both modes, what a
// tap on it opens and sends, and how the panel comes in (scale on game time, the background's
// fade on real time, the close button after 2 s).
#include "PromoFixture.h"

#include "play/GameEnumsData.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <sstream>

using namespace ls;

namespace promotest {
namespace {

const std::string kHouseAd = kPanels + "InternalAdPopup";

class HouseAdTest : public PromoTest {
protected:
    InternalAdHandler& handler() { return *panel("InternalAdPopup").getComponent<InternalAdHandler>(); }
    // n pictures "pic0".., and as many lines "line0".. unless told fewer.
    void usePictures(int n, int lines = -1) {
        InternalAdHandler& h = handler();
        h.internalAdSprites.clear();
        h.motivationsTextStr.clear();
        for (int i = 0; i < n; ++i) h.internalAdSprites.push_back("pic" + std::to_string(i));
        for (int i = 0; i < (lines < 0 ? n : lines); ++i) h.motivationsTextStr.push_back("line" + std::to_string(i));
    }
    // Opens the panel once; the index of the picture on show (-1: none of the list), checking
    // that the line of text belongs to the same picture.
    int showOnce() {
        reopen("InternalAdPopup");
        InternalAdHandler& h = handler();
        const std::string sprite = h.internalAd->sprite;
        int index = -1;
        for (size_t i = 0; i < h.internalAdSprites.size(); ++i)
            if (h.internalAdSprites[i] == sprite) index = static_cast<int>(i);
        const std::string line = index >= 0 && index < static_cast<int>(h.motivationsTextStr.size()) ? "line" + std::to_string(index) : "";
        EXPECT_EQ(h.motivationalText->text, line) << "the line of picture " << index;
        return index;
    }
};

// One row of the choice table. `pattern` is what the showings must show, token by token:
// a number is that picture; a letter is some picture, the same one wherever the letter is, and
// different from every other token of its block (blocks are split by "|").
struct ChoiceRow {
    const char* name;
    bool fromDocument;
    int pictures;
    int currentGameIndex;
    std::optional<std::vector<int>> order; // the document's house-ad order list
    int startIndex;                        // InternalAdHandler::internalAdIndex before the first showing
    const char* pattern;
    int showings = 0; // more showings than the pattern has tokens (0: as many)
    int never = -1;   // a picture none of the showings may show
    int lines = -1;   // fewer lines of text than pictures
};

std::vector<std::string> tokens(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string t; in >> t;) out.push_back(t);
    return out;
}

// Empty when the shown sequence fits the pattern, otherwise why not.
std::string misfit(const std::vector<int>& shown, const std::string& pattern) {
    std::map<std::string, int> letters;
    std::vector<std::pair<std::string, int>> block; // token, picture
    size_t i = 0;
    for (const std::string& t : tokens(pattern)) {
        if (t == "|") {
            block.clear();
            continue;
        }
        if (i >= shown.size()) return "fewer showings than the pattern";
        const int p = shown[i++];
        const bool letter = std::isalpha(static_cast<unsigned char>(t[0])) != 0;
        if (!letter && p != std::stoi(t)) return "showing " + std::to_string(i) + " is " + std::to_string(p) + ", not " + t;
        if (letter) {
            auto [it, fresh] = letters.emplace(t, p);
            if (!fresh && it->second != p) return "showing " + std::to_string(i) + " (" + t + ") differs from the earlier " + t;
        }
        for (const auto& [other, q] : block)
            if ((letter || std::isalpha(static_cast<unsigned char>(other[0]))) && other != t && q == p)
                return "showing " + std::to_string(i) + " (" + t + ") repeats " + other + " in its block";
        block.emplace_back(t, p);
    }
    return {};
}

TEST_F(HouseAdTest, ThePictureChoiceOverBothModes) {
    const std::vector<ChoiceRow> rows = {
        // Random mode: four different pictures from 0; the fifth clears the list and keeps the
        // fourth (the index is redrawn only while it is on the list); then different again.
        {"random, N 4, no own picture", false, 4, -1, {}, 0, "0 B C D | D E F G | G"},
        {"random, own picture 0 is skipped for 1", false, 4, 0, {}, 0, "1", 40, 0},
        {"random, own picture in the middle", false, 4, 1, {}, 1, "2", 40, 1},
        // The own picture is the last one: the skip past it runs off the end of the list and
        // comes back to the first picture; the own picture is still never shown.
        {"random, own picture last, drawn", false, 4, 3, {}, 3, "0", 60, 3},
        {"random, index left from a longer list", false, 3, -1, {}, 7, "0 B C | C"},
        // Document mode: the order list position by position, the position runs 0..N then 0.
        {"document 2_0_1_1, N 3", true, 3, -1, std::vector<int>{2, 0, 1, 1}, 0, "2 0 1 1 2 0 1 1"},
        {"document value 7, N 3: the rotating fallback", true, 3, -1, std::vector<int>{7, 7, 7, 7}, 1, "1 2 0 1 2"},
        {"document, own picture 2 and value 2, N 4", true, 4, 2, std::vector<int>{2, 0}, 0, "3 0"},
        {"document, own picture 2 and value 2, N 3: no picture 3", true, 3, 2, std::vector<int>{2, 0}, 1, "1 0 2"},
        {"document, positions past the list's end", true, 3, -1, std::vector<int>{1}, 0, "1 0 1 2 1"},
        {"document, no list", true, 3, -1, std::nullopt, 0, "0 1 2 0"},
        {"document, a picture without its line", true, 4, -1, std::vector<int>{3, 1}, 0, "0 1", 0, -1, 3},
    };
    startAccepted();
    for (const ChoiceRow& row : rows) {
        SCOPED_TRACE(row.name);
        usePictures(row.pictures, row.lines);
        handler().currentGameIndex = row.currentGameIndex;
        handler().showIndexList.clear();
        InternalAdHandler::internalAdIndex = row.startIndex;
        GameEnumsData::internalAdsOrder = 0;
        reader().InternalAdsShowFromXML = row.fromDocument ? 1 : 0;
        reader().internalAdsOrderData = row.order;

        size_t count = 0;
        for (const std::string& t : tokens(row.pattern)) count += t != "|";
        count = std::max(count, static_cast<size_t>(row.showings));
        std::vector<int> shown;
        for (size_t i = 0; i < count; ++i) shown.push_back(showOnce());
        std::string seen;
        for (int p : shown) seen += std::to_string(p) + " ";
        EXPECT_EQ(misfit(shown, row.pattern), "") << "shown: " << seen;
        for (int p : shown) {
            EXPECT_GE(p, 0) << "shown: " << seen;
            EXPECT_NE(p, row.never) << "shown: " << seen;
        }
    }
}

// The index of the picture on show picks the store page; 16 and above open nothing, and the
// event always goes first. The panel stays open.
TEST_F(HouseAdTest, AdClickOpensTheSlotsStorePageOrNothingFrom16On) {
    startAccepted();
    usePictures(18);
    reader().InternalAdsShowFromXML = 1;
    reader().internalAdsOrderData = std::vector<int>{0, 15, 16, 17};
    struct Row {
        int index;
        std::string url; // "" when nothing opens
    };
    const Row rows[] = {{0, "https://play.google.com/store/apps/details?id=com.example.ridgerunner"},
                        {15, "https://play.google.com/store/apps/details?id=org.example.tessaly.dunedash"},
                        {16, ""},
                        {17, ""}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        ASSERT_EQ(showOnce(), row.index);
        clearTrace();
        ASSERT_TRUE(click(kHouseAd + "/Window/Picture"));
        EXPECT_EQ(analyticsFull(), Names{"complete My_InternalAdClicked" + std::to_string(row.index)});
        EXPECT_EQ(urls(), row.url.empty() ? Names{} : Names{row.url});
        if (!row.url.empty()) {
            const auto all = ls::trace().recorded();
            const auto at = [&](const std::string& kind) {
                return std::find_if(all.begin(), all.end(), [&](const auto& e) { return e.kind == kind; }) - all.begin();
            };
            EXPECT_LT(at("analytics"), at("url_open")) << "the event before the address";
        }
        EXPECT_TRUE(active(kHouseAd));
    }
    // Random mode clicks the picture of internalAdIndex.
    reader().InternalAdsShowFromXML = 0;
    handler().showIndexList.clear();
    InternalAdHandler::internalAdIndex = 0;
    ASSERT_EQ(showOnce(), 0);
    clearTrace();
    ASSERT_TRUE(click(kHouseAd + "/Window/Picture"));
    EXPECT_EQ(analyticsFull(), Names{"complete My_InternalAdClicked0"});
    EXPECT_EQ(urls(), Names{"https://play.google.com/store/apps/details?id=com.example.ridgerunner"});

    // The store host is the mediator's setting, not the house ad's.
    ads().storeHost = "store.example.org";
    clearTrace();
    ASSERT_TRUE(click(kHouseAd + "/Window/Picture"));
    EXPECT_EQ(urls(), Names{"https://store.example.org/store/apps/details?id=com.example.ridgerunner"});
}

// The panel's scale comes in on game time, the background's fade on real time: with the game
// clock stopped the background still reaches full opacity in 1 s while the panel stays flat.
// The close button comes 2 s (game time) after the panel.
TEST_F(HouseAdTest, ThePanelScalesInOnGameTimeAndTheBackgroundFadesOnRealTime) {
    startAccepted();
    const std::string bg = kHouseAd + "/Bg", close = kHouseAd + "/Window/Close";
    const float bgAlpha = alpha(bg);
    ASSERT_GT(bgAlpha, 0.5f);

    reopen("InternalAdPopup");
    EXPECT_LT(alpha(bg), 0.1f);
    EXPECT_LT(scaleX(kHouseAd), 0.5f);
    EXPECT_EQ(scaleX(close), 0.0f) << "the close button waits";
    run(1.0);
    EXPECT_FLOAT_EQ(alpha(bg), 1.0f);
    EXPECT_FLOAT_EQ(scaleX(kHouseAd), 1.0f);
    EXPECT_EQ(scaleX(close), 0.0f);
    run(1.6);
    EXPECT_FLOAT_EQ(scaleX(close), 1.0f);
    ASSERT_TRUE(click(close));
    EXPECT_FALSE(active(kHouseAd));

    // A second showing starts from the normal sizes again, whatever the first one left.
    engine.time().setTimeScale(0);
    reopen("InternalAdPopup");
    run(1.1);
    EXPECT_FLOAT_EQ(alpha(bg), 1.0f) << "real time";
    EXPECT_LT(scaleX(kHouseAd), 0.01f) << "game time stands still";
    engine.time().setTimeScale(1);
    run(0.6);
    EXPECT_FLOAT_EQ(scaleX(kHouseAd), 1.0f);
}

} // namespace
} // namespace promotest
