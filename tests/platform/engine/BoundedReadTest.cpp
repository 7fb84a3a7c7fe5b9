/*
 * Checks the limits put on input before it is used: a file read is bounded by bytes, JSON and XML
 * by nesting depth. The tests walk tables of cases that pair an input and a limit with a fragment
 * of the expected error. In the two parser tables an empty fragment means the input must be
 * accepted.
 */
#include "platform/engine/BoundedRead.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/engine/BoundedJson.h"
#include "platform/engine/BoundedXml.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string Repeat(const std::string& text, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += text;
    return out;
}

// Opening a FIFO for reading normally waits for a writer, and /dev/zero never reaches an end, so
// reading either as a plain file would hang the test instead of failing it.
TEST(ReadRegularFile, ReadsUpToTheLimitAndRefusesWhatCouldBlockOrGrowWithoutEnd) {
    testing_support::TempDir dir;
    std::ofstream(dir.path() / "ten") << "0123456789";
    std::ofstream(dir.path() / "empty");
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);

    // The limit is inclusive: ten bytes pass with a limit of 10, and the first case below refuses
    // the same file with 9.
    EXPECT_EQ(engine::ReadRegularFile(dir.path() / "ten", 10).text, "0123456789");
    // An empty file is a successful read of empty text, distinct from a refusal, which carries no
    // text.
    EXPECT_EQ(engine::ReadRegularFile(dir.path() / "empty", 10).text, "");
    struct Case {
        fs::path path;
        std::size_t limit;
        const char* error;
        // Tells a path with nothing there from one that exists but is refused.
        bool missing;
    };
    const Case cases[] = {
        {dir.path() / "ten", 9, "is larger than 9 bytes", false},
        {dir.path() / "absent", 10, "cannot read", true},
        {dir.path(), 10, "is not a regular file", false},
        {dir.path() / "fifo", 10, "is not a regular file", false},
        {"/dev/zero", 10, "is not a regular file", false},
    };
    for (const Case& c : cases) {
        const engine::FileRead read = engine::ReadRegularFile(c.path, c.limit);
        EXPECT_FALSE(read.text) << c.path;
        EXPECT_NE(read.error.find(c.path.string()), std::string::npos) << read.error;
        EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
        EXPECT_EQ(read.missing, c.missing) << c.path;
    }
}

TEST(ParseJson, RefusesNestingPastTheLimitAndCountsNoBracketInsideAString) {
    struct Case {
        std::string json;
        std::size_t limit;
        const char* error;  // empty: parses
    };
    // Objects and arrays count alike: {"a": {"b": []}} is three levels. In the string case an
    // escaped quote must not end the string, and an escaped backslash must not hide the quote that
    // does; read correctly, the depth is 2. The unclosed run of 200000 brackets must be reported
    // as too deep, not as a parse error.
    const Case cases[] = {
        {"[[1]]", 2, ""},
        {"[[[1]]]", 2, "nested deeper than 2 levels"},
        {R"({"a": {"b": []}})", 3, ""},
        {R"({"a": {"b": [{}]}})", 3, "nested deeper than 3 levels"},
        {R"(["[[[[", "\"[[", "\\", {"x": 1}])", 2, ""},
        {Repeat("[", 200000) + Repeat("]", 200000), engine::MAX_NESTING_DEPTH, "nested deeper"},
        {Repeat("[", 200000), engine::MAX_NESTING_DEPTH, "nested deeper"},
        {"[1, 2", 5, "parse error"},
        {"", 5, "parse error"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto doc = engine::ParseJson(c.json, error, c.limit);
        const std::string expected = c.error;
        EXPECT_EQ(doc.has_value(), expected.empty()) << engine::Excerpt(c.json) << ": " << error;
        if (!expected.empty()) {
            EXPECT_NE(error.find(expected), std::string::npos) << error;
        }
    }
}

TEST(LoadXml, RefusesElementsNestedPastTheLimit) {
    struct Case {
        std::string xml;
        std::size_t limit;
        const char* error;  // empty: loads
    };
    // Depth counts open elements, so siblings, text, comments and the declaration add no level:
    // the first case has two b elements side by side and still fits in 2.
    const Case cases[] = {
        {"<a><b>text<!-- comment --></b><b/></a>", 2, ""},
        {"<a><b><c/></b></a>", 2, "nested deeper than 2 levels"},
        {"<?xml version=\"1.0\"?><a><b/></a><!-- after -->", 2, ""},
        {Repeat("<a>", 100000) + Repeat("</a>", 100000), engine::MAX_NESTING_DEPTH, "nested"},
        {"<a><b></a>", 5, "not valid XML"},
        {"", 5, "not valid XML"},
    };
    for (const Case& c : cases) {
        pugi::xml_document doc;
        const std::string error =
            engine::LoadXml(doc, c.xml, pugi::parse_default | pugi::parse_declaration, c.limit);
        const std::string expected = c.error;
        EXPECT_EQ(error.empty(), expected.empty()) << engine::Excerpt(c.xml) << ": " << error;
        if (!expected.empty()) {
            EXPECT_NE(error.find(expected), std::string::npos) << error;
            EXPECT_FALSE(doc.first_child()) << "a refused document is not kept";
        }
    }
}

}  // namespace
