#pragma once
// The menu's store screen: one row per gun with its price, "Owned" once the stored price list
// has it at 0, and "Equipped" for the gun in "currentGun". Read every time the screen is shown;
// the gun shop itself is where guns are bought.
#include <ls/Component.h>
#include <ls/Ref.h>

#include <vector>

namespace ls {

class SceneObject;
class Text;

class GunCatalog : public Component {
public:
    std::vector<int> prices;                 // the shop's default price list, gun-index order
    std::vector<Ref<Text>> statusTexts;      // one label per gun
    std::vector<Ref<SceneObject>> coinIcons; // shown beside a price only

    void onEnable() override;
    // Loads the scene "Upgrade".
    void OpenShop();
};

} // namespace ls
