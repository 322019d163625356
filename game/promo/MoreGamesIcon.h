#pragma once
// Two downloaded icons of our other games placed in a scene, each a button to the address the
// configuration gives it. They copy the configuration reader's icon pictures when they are
// created: an icon made before its download finished stays without a picture. With the
// configuration's moreGamesIconsActive 0 (or no configuration) they hide for good in this scene.
#include <ls/Component.h>
#include <ls/Ref.h>

#include <string>

namespace ls {

class Image;

class MoreGamesIcon : public Component {
public:
    static inline Ref<MoreGamesIcon> instance;

    Ref<Image> mgIconImg_1, mgIconImg_2; // either may be absent
    std::string mgIconBundleId_1, mgIconBundleId_2;

    void awake() override;
    // Asks whether the first icon's app is installed and logs the answer.
    void onEnable() override;

    // "MoreGamesIcon1", "MoreGamesIcon2": open that icon's address; other names do nothing.
    void OnButtonClick(const std::string& BtnName);
    // Whether an app with this package name is installed (the platform's installed-app test).
    bool IsAppInstalled(const std::string& bundleID) const;
};

} // namespace ls
