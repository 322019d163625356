#pragma once
// Reading files the loaders can trust to end: regular files only (a FIFO or a device could block
// for ever or never end), with a size cap, and content names that stay inside the content folder.
#include <cstddef>
#include <string>

namespace ls {

// Reads the whole regular file at path into out. On failure returns false with a short reason
// ("it is a directory, not a file", "it is a FIFO, not a regular file", or the
// system's message) and leaves out empty. Never blocks on a FIFO.
bool readRegularFile(const std::string& path, std::string& out, std::string& reason, size_t maxBytes);

// A name content files use for other content ("Level01", "Scenery_Pine", "levels"): one or more
// segments separated by '/', none empty, "." or "..", no leading '/', no backslash or control
// characters. False with the reason otherwise.
bool isContentName(const std::string& name, std::string& reason);

} // namespace ls
