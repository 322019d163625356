#pragma once
// One scenery set: when it is shown it turns on the scene fog with its colour and density, sets
// the sky, and tints the scope lens.
#include <ls/Component.h>
#include <ls/Math.h>
#include <ls/Ref.h>
#include <ls/RenderTypes.h>
#include <ls/TypeRegistry.h>

namespace ls {

class Environment : public Component {
public:
    static inline Ref<Environment> instance;  // the set shown last

    Color myFogColor{0.5f, 0.5f, 0.5f, 1};
    SkySettings mySkyBox;  // the sky "material": top, horizon and bottom colours
    float myFogDensity = 0.01f;
    Color myCamLensColor{1, 1, 1, 1};

    void onEnable() override;
};

// Scene files give a sky as {"top": colour, "horizon": colour, "bottom": colour}.
template <>
struct FieldCodec<SkySettings> {
    static void read(SkySettings& out, const Value& v, FieldContext& ctx);
    static Value write(const SkySettings& s);
};

} // namespace ls
