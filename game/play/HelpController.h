#pragma once
// The two-step first-play hint: "Tap and hold to aim.", then, one second after the first
// scope-in, "Release to shoot." (and "helpIndex" becomes 1 for good).
#include "play/PrefInt.h"

#include <ls/Component.h>
#include <ls/Ref.h>

namespace ls {

class Text;

class HelpController : public Component {
public:
    static inline Ref<HelpController> instance;
    // 0 until the hint has advanced to its second text, then 1.
    static inline const PrefInt helpIndex{"helpIndex"};

    Ref<Text> helpText;

    void awake() override;
    void start() override;
    // A touch raised the scope while helpIndex is 0: the hint advances in 1 s.
    void NextHelp();
    void Help();
};

} // namespace ls
