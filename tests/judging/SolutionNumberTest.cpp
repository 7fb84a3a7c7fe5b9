/*
 * Checks that solution coordinates are read and written the same way on every device. A table of
 * texts covers both decimal separators, exponents, surrounding blanks and refused input; two
 * further tests cover the process locale and the round trip from float to text and back.
 */
#include "judging/SolutionNumber.h"

#include <gtest/gtest.h>

#include <locale>
#include <optional>

#include "support/CaseName.h"

namespace {

// An empty expected value means that the parser must refuse the text, which is different from
// reading it as zero.
struct NumberCase {
    const char* text;
    std::optional<float> expected;
};

class SolutionNumberParse : public testing::TestWithParam<NumberCase> {};

TEST_P(SolutionNumberParse, ReadsEitherSeparatorAndExponentsAndRefusesJunk) {
    const NumberCase& c = GetParam();
    auto parsed = ParseSolutionNumber(c.text);
    // Stops the case when one side has a value and the other has not, so the dereference below
    // cannot hit an empty result.
    ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << '"' << c.text << '"';
    if (c.expected) {
        EXPECT_FLOAT_EQ(*parsed, *c.expected) << '"' << c.text << '"';
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SolutionNumberParse,
    testing::Values(NumberCase{"1.5", 1.5f}, NumberCase{"1,5", 1.5f}, NumberCase{"-0,25", -0.25f},
                    NumberCase{"-2.5E-05", -2.5e-5f}, NumberCase{"3,75e+02", 375.0f},
                    NumberCase{"1e3", 1000.0f}, NumberCase{" 4.5 ", 4.5f}, NumberCase{"+7", 7.0f},
                    NumberCase{".5", 0.5f}, NumberCase{"12", 12.0f}, NumberCase{"", std::nullopt},
                    NumberCase{"  ", std::nullopt}, NumberCase{"abc", std::nullopt},
                    NumberCase{"1.2.3", std::nullopt}, NumberCase{"1,5,", std::nullopt},
                    NumberCase{"1e", std::nullopt}, NumberCase{"+-1", std::nullopt},
                    NumberCase{"NaN", std::nullopt}, NumberCase{"Infinity", std::nullopt},
                    NumberCase{"inf", std::nullopt}, NumberCase{"1e300", std::nullopt},
                    NumberCase{"0x10", std::nullopt}, NumberCase{"5 m", std::nullopt}),
    [](const auto& info) { return testing_support::CaseName(info.param.text); });

// A number format whose decimal separator is ",", as on a German or Vietnamese device.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with value 3, meaning groups of three digits. A locale-dependent writer would
    // then also insert separators into long numbers.
    std::string do_grouping() const override { return "\3"; }
};

TEST(SolutionNumber, NeitherReadingNorWritingFollowsTheProcessLocale) {
    // The locale object takes ownership of the facet, so nothing deletes it here. The previous
    // locale is put back before the first assertion, because a failing ASSERT leaves the test at
    // once and would pass the comma format on to later tests.
    const std::locale previous = std::locale::global(std::locale(std::locale(), new CommaDecimal));
    auto parsed = ParseSolutionNumber("1234.5");
    auto comma = ParseSolutionNumber("1234,5");
    std::string written = FormatSolutionNumber(-0.125f);
    std::locale::global(previous);

    ASSERT_TRUE(parsed && comma);
    EXPECT_FLOAT_EQ(*parsed, 1234.5f);
    EXPECT_FLOAT_EQ(*comma, 1234.5f);
    EXPECT_EQ(written, "-0.125");
}

TEST(SolutionNumber, WrittenTextReadsBackAsTheSameFloat) {
    for (float v : {0.1f, -3.3333333f, 1e-7f, 123456.78f, 3.4e38f}) {
        auto back = ParseSolutionNumber(FormatSolutionNumber(v));
        ASSERT_TRUE(back) << v;
        // Exact equality on purpose: the text must carry enough digits to restore the same float,
        // even close to the largest one.
        EXPECT_EQ(*back, v);
    }
}

}  // namespace
