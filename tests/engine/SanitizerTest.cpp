// The sanitizer variant (scripts/test.sh --sanitize, clang) must report a float-to-int
// conversion that overflows, the fault behind several content and scenario bugs; gcc's
// undefined-behaviour sanitizer does not check it, so the variant is built with clang.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#if defined(__clang__) && defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LS_CLANG_SANITIZERS 1
#endif
#endif

namespace {

TEST(Sanitizer, ReportsAFloatToIntOverflow) {
#ifndef LS_CLANG_SANITIZERS
    GTEST_SKIP() << "only the clang sanitizer variant checks float-to-int conversions";
#else
    const std::string report = (std::filesystem::path(LS_TEST_BINARY_DIR) / "float-cast.txt").string();
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int fd = ::open(report.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 2);
        volatile double big = 3e9;
        volatile int narrowed = static_cast<int>(big);
        _exit(narrowed == 0 ? 3 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    std::ifstream in(report);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the conversion went through unreported";
    EXPECT_NE(text.find("is outside the range of representable values of type 'int'"), std::string::npos) << text;
#endif
}

} // namespace
