// The JSON string writer shared by the trace, values and the services: escapes, UTF-8 kept,
// bytes outside valid UTF-8 replaced, and every result (a trace line and a value dump too)
// parses back as JSON.
#include <ls/JsonString.h>
#include <ls/Trace.h>
#include <ls/Value.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

using namespace ls;

namespace {

std::string written(std::string_view s) {
    std::string out;
    appendJsonString(out, s);
    return out;
}

TEST(JsonString, EscapesKeepsUtf8AndReplacesBytesOutsideIt) {
    struct Case {
        const char* what;
        std::string in, out;
    };
    const Case cases[] = {
        {"plain", "Level 3", "\"Level 3\""},
        {"quote and backslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
        {"named controls", "\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\""},
        {"other controls and DEL", std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001f\\u007f\""},
        {"NUL inside", std::string("a\0b", 3), "\"a\\u0000b\""},
        {"two-, three- and four-byte UTF-8", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xaf", "\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xaf\""},
        {"lone continuation byte", "a\x80z", "\"a\\ufffdz\""},
        {"Latin-1 byte", "caf\xe9", "\"caf\\ufffd\""},
        {"cut-off sequence at the end", "\xe2\x82", "\"\\ufffd\\ufffd\""},
        {"overlong form", "\xc0\xaf", "\"\\ufffd\\ufffd\""},
        {"encoded surrogate", "\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\""},
        {"above U+10FFFF", "\xf4\x90\x80\x80", "\"\\ufffd\\ufffd\\ufffd\\ufffd\""},
        {"0xFF", "\xff", "\"\\ufffd\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string out = written(c.in);
        EXPECT_EQ(out, c.out);
        EXPECT_TRUE(nlohmann::json::accept(out)) << out;
    }
    EXPECT_EQ(nlohmann::json::parse(written("a\"\n\xc3\xa9")).get<std::string>(), "a\"\n\xc3\xa9") << "valid text reads back as written";
}

TEST(JsonString, TraceLinesAndValueDumpsWithABadByteStillParse) {
    const std::string bad = "label \xff\x80 \"x\"\n";
    TraceEvent e;
    e.kind = "text";
    e.fields.push_back({"text", bad});
    e.fields.push_back({std::string("key\xfe"), int64_t{3}});
    const auto line = nlohmann::json::parse(e.toJson());
    EXPECT_EQ(line["kind"], "text");
    EXPECT_EQ(line["text"], "label \xef\xbf\xbd\xef\xbf\xbd \"x\"\n");
    EXPECT_EQ(line["key\xef\xbf\xbd"], 3);

    Value v = Value::object();
    v.set(std::string("n\xc3"), Value(bad));
    const auto dumped = nlohmann::json::parse(v.dump());
    EXPECT_EQ(dumped["n\xef\xbf\xbd"], "label \xef\xbf\xbd\xef\xbf\xbd \"x\"\n");
}

} // namespace
