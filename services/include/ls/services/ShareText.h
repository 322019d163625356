#pragma once
// The phone's text share on a desktop: the text goes to the clipboard and a toast says so, so
// the player can paste it wherever they like. Every share is written to the trace ("share" with
// "subject", "text" and "sent").
#include <string>

namespace ls {

// The toasts a share shows.
inline constexpr const char* kSharedToast = "Copied to the clipboard: paste it to share.";
inline constexpr const char* kShareFailedToast = "Could not copy the share text.";

// True when the text reached the clipboard.
bool shareText(const std::string& subject, const std::string& text);

} // namespace ls
