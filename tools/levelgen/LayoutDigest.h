#pragma once
// A digest of a level file's layout: everything but the bullets and the star thresholds of its
// level definition. A measurement of a level holds while its layout digest is unchanged.
#include <string>

namespace ls {

// The digest of a level document's JSON text (16 hex digits). Throws std::runtime_error on bad JSON.
std::string layoutDigestOf(const std::string& levelJson);
// The same for a file; "" when it cannot be read.
std::string layoutDigestOfFile(const std::string& path);

} // namespace ls
