#include <ls/services/AtomicFile.h>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace ls {

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
    const std::filesystem::path target(path);
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    auto fail = [&](const std::string& what, int fd) {
        error = path + ": " + what + ": " + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        ::unlink(name.data());
        return false;
    };

    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        error = path + ": cannot create a temporary file in " + folder.string() + ": " + std::strerror(errno);
        return false;
    }
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail("cannot write", fd);
        written += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) return fail("cannot flush to disk", fd);
    if (::close(fd) != 0) return fail("cannot close", -1);
    if (::rename(name.data(), path.c_str()) != 0) return fail("cannot replace", -1);
    // The rename lives in the folder: flush it too (a failure here loses nothing already written).
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace ls
