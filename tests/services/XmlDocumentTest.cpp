// The strict XML wrapper and the number conversions used on outside documents.
#include <ls/services/StrictNumbers.h>
#include <ls/services/XmlDocument.h>

#include <gtest/gtest.h>

#include <cmath>

namespace ls {
namespace {

std::unique_ptr<XmlDocument> parse(const std::string& text, std::string& error) { return XmlDocument::loadText(text, "doc.xml", error); }

TEST(XmlDocumentTest, ElementsByPathTakeTheFirstMatch) {
    std::string error;
    auto d = parse("<Root><B x=\"1\"/><A v=\"first\" e=\"\"/><A v=\"second\"/><A/></Root>", error);
    ASSERT_TRUE(d) << error;
    EXPECT_STREQ(d->root().name(), "Root");
    const XmlElement a = d->element("Root/A");
    ASSERT_TRUE(a);
    EXPECT_EQ(a.attribute("v"), "first");
    EXPECT_EQ(a.attribute("e"), "");
    EXPECT_EQ(a.attribute("missing"), std::nullopt);
    EXPECT_EQ(a.attribute("V"), std::nullopt); // names are case-sensitive
    EXPECT_FALSE(d->element("Root/C"));
    EXPECT_FALSE(d->element("Other/A"));
    EXPECT_FALSE(d->element("Root/a"));
}

TEST(XmlDocumentTest, OnlyTheFivePredefinedEntitiesAndCharacterReferencesExpand) {
    std::string error;
    auto d = parse("<R a=\"x &amp; y &lt;&#65;&#x42;\" b=\"&lol9;\"/>", error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->root().attribute("a"), "x & y <AB");
    EXPECT_EQ(d->root().attribute("b"), "&lol9;");
}

TEST(XmlDocumentTest, BadDocumentsAreRefusedWithFilePlaceAndReason) {
    const std::string laughs =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol \"lol\">\n"
        " <!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
        " <!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n]>\n"
        "<lolz a=\"&lol3;\">&lol3;</lolz>\n";
    const struct Case {
        const char* name;
        std::string text;
        const char* errorHas;
    } cases[] = {
        {"mismatched tags", "<a>\n  <b></a>", "doc.xml: line 2, column 8: Start-end tags mismatch"},
        {"unclosed root", "<a><b/>", "doc.xml: line 1, column 7: Start-end tags mismatch"},
        {"not XML", "hello", "doc.xml: there is text outside the root element"},
        {"nothing", "", "doc.xml: there is no root element"},
        {"bad attribute", "<a v=1/>", "doc.xml: line 1, column 6: "},
        {"entity expansion bomb", laughs, "doc.xml: it declares a document type (DTD); documents with one are not read"},
        {"two roots", "<a/><b/>", "doc.xml: there is more than one root element"},
        {"text beside the root", "<a/>stray", "doc.xml: there is text outside the root element"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::string error;
        EXPECT_FALSE(parse(k.text, error));
        EXPECT_NE(error.find(k.errorHas), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(XmlDocument::loadFile("/nonexistent/doc.xml", error));
    EXPECT_EQ(error, "/nonexistent/doc.xml: cannot be opened");
}

TEST(StrictNumbersTest, IntegersConvertOnlyWhole) {
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"0", 0},
        {"-12", -12},
        {"+7", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"1.0", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"0x1", std::nullopt},
        {"1e3", std::nullopt},
        {"+-1", std::nullopt},
        {"1_2", std::nullopt},
    };
    for (const auto& k : cases) EXPECT_EQ(parseStrictInt(k.text), k.value) << '"' << k.text << '"';
}

TEST(StrictNumbersTest, DecimalsTakeAPointAndNothingElse) {
    const struct {
        std::string text;
        std::optional<float> value;
    } cases[] = {
        {"8", 8.0f},           {"8.0", 8.0f},         {"8.5", 8.5f},
        {"-0.25", -0.25f},     {"+3", 3.0f},          {".5", 0.5f},
        {"8.", 8.0f},          {"8,5", std::nullopt}, {"1e3", std::nullopt},
        {"inf", std::nullopt}, {"nan", std::nullopt}, {"", std::nullopt},
        {".", std::nullopt},   {"-", std::nullopt},   {"1.2.3", std::nullopt},
        {" 8", std::nullopt},  {"8 ", std::nullopt},  {"1" + std::string(60, '0'), std::nullopt},
    };
    for (const auto& k : cases) EXPECT_EQ(parseStrictDecimal(k.text), k.value) << '"' << k.text << '"';
}

TEST(StrictNumbersTest, UnderscoreListsConvertEveryPieceOrNothing) {
    using F = std::vector<float>;
    const struct {
        const char* text;
        std::optional<F> value;
    } decimals[] = {
        {"0_1_2_3", F{0, 1, 2, 3}}, {"3_8_15", F{3, 8, 15}},   {"8.0_8.5", F{8.0f, 8.5f}}, {"7", F{7}},
        {"0,1,2,3", std::nullopt},  {"0 1 2 3", std::nullopt}, {"3__8", std::nullopt},     {"3_", std::nullopt},
        {"_3", std::nullopt},       {"", std::nullopt},        {"1_x_2", std::nullopt},
    };
    for (const auto& k : decimals) EXPECT_EQ(parseUnderscoreDecimals(k.text), k.value) << '"' << k.text << '"';
    EXPECT_EQ(parseUnderscoreInts("2_0_1"), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(parseUnderscoreInts("-1_+2"), (std::vector<int>{-1, 2}));
    EXPECT_EQ(parseUnderscoreInts("1_2.5"), std::nullopt);
    EXPECT_EQ(parseUnderscoreInts("1,2"), std::nullopt);
}

} // namespace
} // namespace ls
