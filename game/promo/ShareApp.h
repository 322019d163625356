#pragma once
// The game's share text: the game's name, a line asking to play it and its store page, with
// the store page as the subject. On a desktop it goes to the clipboard with a toast.
#include <ls/Component.h>
#include <ls/Ref.h>

#include <string>

namespace ls {

class ShareApp : public Component {
public:
    static inline Ref<ShareApp> instance;
    // What follows the game's name in the share text (it starts with two blanks).
    static constexpr const char* kShareLine = "  -PLAY THIS AWESOME GAME. GET IT ON THE PLAYSTORE AT LINK : ";

    void start() override;
    // Sends the text; true when it went out.
    bool shareMe();

    // The text and the subject for a game's name and store page.
    static std::string textFor(const std::string& gameName, const std::string& gameLink);
};

} // namespace ls
