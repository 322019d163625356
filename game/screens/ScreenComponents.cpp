#include "screens/ScreenComponents.h"

#include "screens/ExtraBulletsPopup.h"
#include "screens/FreeGunPopup.h"
#include "screens/Level.h"
#include "screens/LevelComplete.h"
#include "screens/LevelFail.h"
#include "screens/LevelGridPager.h"
#include "screens/LevelSelectionHandler.h"
#include "screens/Pause.h"
#include "screens/PointsDisplay.h"
#include "screens/SliderFill.h"
#include "screens/StarFiller.h"

#include <ls/Tween.h> // ease names in files
#include <ls/TypeRegistry.h>
#include <ls/UI.h>

namespace ls {

void registerScreenComponents() {
    auto& r = registry();
    r.add<LevelComplete>("LevelComplete")
        .field("stars", &LevelComplete::stars)
        .field("time", &LevelComplete::time, 0, kFieldMaxSeconds)
        .field("delay", &LevelComplete::delay, 0, kFieldMaxSeconds)
        .field("buttonQueDelay", &LevelComplete::buttonQueDelay, 0, kFieldMaxSeconds)
        .field("levelScore", &LevelComplete::levelScore)
        .field("levelCoinsText", &LevelComplete::levelCoinsText)
        .field("totalCoinsText", &LevelComplete::totalCoinsText)
        .field("easetype", &LevelComplete::easetype)
        .field("freeGunPopup", &LevelComplete::freeGunPopup)
        .op("NextButtonClicked", &LevelComplete::NextButtonClicked)
        .op("RetryButtonClicked", &LevelComplete::RetryButtonClicked)
        .op("GoToUpgrade", &LevelComplete::GoToUpgrade)
        .op("FreeCoins", &LevelComplete::FreeCoins)
        .op("VideoSuccessEvent", &LevelComplete::VideoSuccessEvent)
        .op("UpdateCoinsText", &LevelComplete::UpdateCoinsText)
        .op("EnableFreeGunPopup", &LevelComplete::EnableFreeGunPopup)
        .op("IsFreeCoins", &LevelComplete::IsFreeCoins)
        .op("MemoryAllocate", &LevelComplete::MemoryAllocate);
    r.add<StarFiller>("StarFiller")
        .field("starFiller", &StarFiller::starFiller)
        .field("star_1", &StarFiller::star_1)
        .field("star_2", &StarFiller::star_2)
        .field("star_3", &StarFiller::star_3)
        .field("starXMax", &StarFiller::starXMax)
        .field("fillImg", &StarFiller::fillImg)
        .field("stars", &StarFiller::stars)
        .field("rewardStarsSprite", &StarFiller::rewardStarsSprite)
        .field("starCollectedEffect", &StarFiller::starCollectedEffect)
        .field("temp_1", &StarFiller::temp_1)
        .field("temp_2", &StarFiller::temp_2)
        .field("temp_3", &StarFiller::temp_3)
        .op("SetStarsPos", &StarFiller::SetStarsPos)
        .op("StarFillerSlider", &StarFiller::StarFillerSlider);
    r.add<SliderFill>("SliderFill").field("slider", &SliderFill::slider).field("fill", &SliderFill::fill);
    r.add<LevelGridPager>("LevelGridPager")
        .field("handler", &LevelGridPager::handler)
        .field("content", &LevelGridPager::content)
        .field("previousBtn", &LevelGridPager::previousBtn)
        .field("nextBtn", &LevelGridPager::nextBtn)
        .field("caption", &LevelGridPager::caption)
        .field("baseY", &LevelGridPager::baseY)
        .field("blockSize", &LevelGridPager::blockSize, 1, kFieldMaxLevels)
        .op("NextBlock", &LevelGridPager::NextBlock)
        .op("PreviousBlock", &LevelGridPager::PreviousBlock);
    r.add<PointsDisplay>("PointsDisplay").field("box", &PointsDisplay::box).field("text", &PointsDisplay::text);
    r.add<ExtraBulletsPopup>("ExtraBulletsPopup")
        .field("freeButton", &ExtraBulletsPopup::freeButton)
        .field("videoButton", &ExtraBulletsPopup::videoButton)
        .op("ExtraBulletFreeButtonClicked", &ExtraBulletsPopup::ExtraBulletFreeButtonClicked)
        .op("ExtraBulletsVideoButtonClicked", &ExtraBulletsPopup::ExtraBulletsVideoButtonClicked)
        .op("Success", &ExtraBulletsPopup::Success)
        .op("ExtraBulletFalse", &ExtraBulletsPopup::ExtraBulletFalse)
        .op("CloseButtonClicked", &ExtraBulletsPopup::CloseButtonClicked);
    r.add<LevelFail>("LevelFail")
        .field("levelScore", &LevelFail::levelScore)
        .field("levelCoinsText", &LevelFail::levelCoinsText)
        .field("totalCoinsText", &LevelFail::totalCoinsText)
        .op("RetryButtonClicked", &LevelFail::RetryButtonClicked)
        .op("SkipLevel", &LevelFail::SkipLevel)
        .op("SkipLevelFalse", &LevelFail::SkipLevelFalse)
        .op("SkipLevelSuccess", &LevelFail::SkipLevelSuccess)
        .op("MenuButtonClicked", &LevelFail::MenuButtonClicked);
    r.add<Pause>("Pause")
        .field("vibrateBtn", &Pause::vibrateBtn)
        .field("soundBtn", &Pause::soundBtn)
        .field("musicBtn", &Pause::musicBtn)
        .op("CheckMusic", &Pause::CheckMusic)
        .op("CheckSound", &Pause::CheckSound)
        .op("CheckVibrate", &Pause::CheckVibrate)
        .op("SkipLevel", &Pause::SkipLevel)
        .op("SkipLevelFalse", &Pause::SkipLevelFalse)
        .op("SkipLevelSuccess", &Pause::SkipLevelSuccess)
        .op("MenuButtonClicked", &Pause::MenuButtonClicked);
    r.add<FreeGunPopup>("FreeGunPopup").op("EquiptButtonClicked", &FreeGunPopup::EquiptButtonClicked);
    r.add<LevelSelectionHandler>("LevelSelectionHandler")
        .field("totalScoreTxt", &LevelSelectionHandler::totalScoreTxt)
        .field("allLevels", &LevelSelectionHandler::allLevels)
        .field("loadingPage", &LevelSelectionHandler::loadingPage)
        .field("highlightedImg", &LevelSelectionHandler::highlightedImg)
        .field("levelContent", &LevelSelectionHandler::levelContent)
        .field("levelOn", &LevelSelectionHandler::levelOn)
        .field("levelOff", &LevelSelectionHandler::levelOff)
        .field("yellowStar", &LevelSelectionHandler::yellowStar)
        .field("greyStar", &LevelSelectionHandler::greyStar)
        .field("yVal", &LevelSelectionHandler::yVal)
        .op("LatestLevel", &LevelSelectionHandler::LatestLevel)
        .op("SetHilightImg", &LevelSelectionHandler::SetHilightImg)
        .op("SelectLevel", &LevelSelectionHandler::SelectLevel)
        .op("UpgradeClicked", &LevelSelectionHandler::UpgradeClicked);

    r.add<Level>("Level")
        .field("levelTxt", &Level::levelTxt)
        .field("stars", &Level::stars)
        .field("levelStr", &Level::levelStr)
        .field("strArr", &Level::strArr)
        .field("levelNumber", &Level::levelNumber, 0, kFieldMaxLevels);
}

} // namespace ls
