#include "ServicesFixture.h"

#include <ls/services/SpawnUrlOpener.h>

namespace ls {
namespace {

struct UrlCase {
    std::string url;
    bool allowed;
};

TEST_F(ServicesTest, UrlsAreCheckedAgainstTheAllowList) {
    const UrlCase cases[] = {
        {"https://example.com/page?a=1&b=2#top", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"market://details?id=com.example.game", true},
        {"mailto:support@example.com?subject=Hi", true},
        {"https://example.com/caf\xc3\xa9", true},
        {"ftp://example.com", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https-evil://x", false},
        {"example.com", false},
        {"//example.com", false},
        {":https://x", false},
        {"-https://x", false},
        {"1http://x", false},
        {"https:", false},
        {"", false},
        {"https://a b", false},
        {" https://a", false},
        {"https://a\nb", false},
        {"https://a\tb", false},
        {"https://a\rb", false},
        {std::string("https://a\0b", 11), false},
        {"https://a\x7f", false},
        {"https://a/\"onmouseover=\"x", false},
        {"https://a/<script>", false},
        {"https://a/`id`", false},
        {"https://a/{x}|y", false},
        {"https://a/b\\c", false},
        {"https://a/?q='x'&r=(1);$HOME", true},
        {"https://" + std::string(UrlAllowList::kMaxLength, 'a'), false},
    };
    int refused = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(services().urlOpener().open(c.url), c.allowed) << c.url;
        refused += c.allowed ? 0 : 1;
    }
    const auto events = trace().ofKind("url_open");
    ASSERT_EQ(events.size(), std::size(cases));
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].str("url"), cases[i].url);
        EXPECT_EQ(events[i].num("allowed"), cases[i].allowed ? 1 : 0) << cases[i].url;
    }
    // One warning a refusal, with control characters kept out of the log.
    ASSERT_EQ(problems.size(), static_cast<size_t>(refused));
    for (const auto& line : problems) {
        EXPECT_NE(line.find("refused"), std::string::npos) << line;
        for (unsigned char ch : line) EXPECT_GE(ch, 0x20) << line;
    }
}

TEST_F(ServicesTest, TheAllowListIsConfigurable) {
    UrlOpener& opener = services().urlOpener();
    // Changes the list inside the live opener, so they apply from the next open. Names are stored
    // in lower case, hence "steam" below.
    opener.allowList().setSchemes({"Steam", "https"});
    EXPECT_EQ(opener.allowList().schemes(), (std::vector<std::string>{"steam", "https"}));
    EXPECT_TRUE(opener.open("steam://run/123"));
    EXPECT_TRUE(opener.open("https://example.com"));
    EXPECT_FALSE(opener.open("mailto:a@example.com"));

    // An empty list means nothing is allowed, not that the defaults return.
    opener.allowList().setSchemes({});
    EXPECT_FALSE(opener.open("https://example.com"));

    std::string reason;
    // A newly built list has the default schemes, whatever was set on the opener's own list above.
    EXPECT_FALSE(UrlAllowList().allows("ftp://x", &reason));
    EXPECT_EQ(reason, "scheme 'ftp' is not allowed");
    EXPECT_EQ(UrlAllowList::defaultSchemes(), (std::vector<std::string>{"https", "http", "market", "mailto"}));
}

// Refused URLs never reach the spawn. The program does not exist, so even a broken check
// would start nothing, but it would log that it could not start it.
TEST_F(ServicesTest, SpawnOpenerRefusesWithoutStartingAnything) {
    SpawnUrlOpener opener("/nonexistent/ls-test-url-opener");
    for (const char* url : {"javascript:alert(1)", "https://a b", "file:///etc/passwd", "x"}) EXPECT_FALSE(opener.open(url)) << url;
    ASSERT_EQ(problems.size(), 4u);
    for (const auto& line : problems) {
        EXPECT_NE(line.find("refused"), std::string::npos) << line;
        EXPECT_EQ(line.find("cannot start"), std::string::npos) << line;
    }
    const auto events = trace().ofKind("url_open");
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].num("allowed"), 0);
}

} // namespace
} // namespace ls
