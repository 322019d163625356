#pragma once
// What the rate and share prompts have in common: a dimming background that fades in, a
// dialog box that scales in when the panel opens and out when it closes, and a body text
// taken from the configuration the first time the panel opens.
#include <ls/Component.h>
#include <ls/Ref.h>

#include <string>

namespace ls {

class SceneObject;
class Text;

class PromptPanel : public Component {
public:
    Ref<SceneObject> Bg;    // the dimming background (an image)
    Ref<SceneObject> popup; // the dialog box

    // The box scales in from zero over 1 s (ease-out-back) while the background fades in over
    // 0.5 s; both on game time.
    void TweenIn();
    // Deactivates the panel.
    void CloseMe();

    void onEnable() override;
    // The box is back at its normal size.
    void onDisable() override;

protected:
    // Called at the first opening, before anything else of it.
    virtual void firstOpening() {}
    // Called at every opening, after the tween-in started.
    virtual void opened() {}
    // Scales the box to zero over 0.2 s and closes the panel 0.3 s later.
    void closeWithTween();
    // The body text: the configuration's text and one blank.
    static void setDescription(const Ref<Text>& label, const std::string& configured);

private:
    bool openedBefore_ = false;
};

} // namespace ls
