#pragma once
// Replaces a file's contents so that a crash leaves either the old file or the whole new one:
// the bytes go to a temporary file in the same folder, which is flushed to disk and then
// renamed over the target (and the folder flushed, so the rename itself survives).
#include <string>
#include <string_view>

namespace ls {

// false with the reason (naming the file) in error; the target is then untouched.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

} // namespace ls
