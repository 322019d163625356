#pragma once
// One scenery set: when it is shown it turns on the scene fog with its colour and density, sets
// the sky and the sun (the ambient light and the rim light of targets are drawn from the sky and
// fog colours, so lit things sit in their scenery), and tints the scope lens.
#include <ls/Component.h>
#include <ls/Math.h>
#include <ls/Ref.h>
#include <ls/RenderTypes.h>
#include <ls/TypeRegistry.h>

namespace ls {

class Environment : public Component {
public:
    static inline Ref<Environment> instance; // the set shown last

    Color myFogColor{0.5f, 0.5f, 0.5f, 1};
    SkySettings mySkyBox; // the sky "material": top, horizon and bottom colours
    float myFogDensity = 0.01f;
    Color myCamLensColor{1, 1, 1, 1};
    float mySunElevation = 52; // degrees above the horizon
    float mySunAzimuth = 200;  // degrees from +z (straight ahead) towards +x; 180 = behind the player
    Color mySunColor{1.0f, 0.96f, 0.88f, 1};
    float mySunIntensity = 0.8f;
    float myAmbientIntensity = 0.75f; // of the sky and ground colours that light the shadows
    float myShadowStrength = 0.7f;    // share of the sunlight a shadow takes away

    void onEnable() override;
    // The light this set gives a scene.
    LightSettings light() const;
};

// Scene files give a sky as {"top": colour, "horizon": colour, "bottom": colour}.
template <>
struct FieldCodec<SkySettings> {
    static void read(SkySettings& out, const Value& v, FieldContext& ctx);
    static Value write(const SkySettings& s);
};

} // namespace ls
