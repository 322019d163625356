#include <ls/Files.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace ls {
namespace {

const char* notRegular(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a directory, not a file";
    if (S_ISFIFO(mode)) return "it is a FIFO, not a regular file";
    if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
    return "it is not a regular file";
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

bool readRegularFile(const std::string& path, std::string& out, std::string& reason, size_t maxBytes) {
    out.clear();
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        reason = std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        reason = notRegular(st.st_mode);
        return false;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        reason = "it is larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    std::string data(static_cast<size_t>(st.st_size), '\0');
    size_t got = 0;
    while (got < data.size()) {
        const ssize_t n = ::read(fd.get(), data.data() + got, data.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = std::strerror(errno);
            return false;
        }
        if (n == 0) break; // shrank while reading: keep what is there
        got += static_cast<size_t>(n);
    }
    data.resize(got);
    out = std::move(data);
    return true;
}

bool isContentName(const std::string& name, std::string& reason) {
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f || c == '\\') {
            reason = "a content name has no control characters or backslashes";
            return false;
        }
    }
    if (name.empty()) {
        reason = "an empty name";
        return false;
    }
    if (name[0] == '/') {
        reason = "\"" + name + "\" is an absolute path; content names are relative to the content folder";
        return false;
    }
    size_t start = 0;
    while (start <= name.size()) {
        const size_t slash = std::min(name.find('/', start), name.size());
        const std::string segment = name.substr(start, slash - start);
        if (segment == "..") {
            reason = "\"" + name + "\" leads out of the content folder";
            return false;
        }
        if (segment.empty() || segment == ".") {
            reason = "\"" + name + "\" has an empty or \".\" part";
            return false;
        }
        start = slash + 1;
    }
    return true;
}

} // namespace ls
