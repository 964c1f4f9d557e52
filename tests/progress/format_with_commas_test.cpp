/*
 * Checks comma grouping for signed, unsigned and extreme integers, and that text and JSON values
 * come out without commas.
 */
#include "progress/format_with_commas.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatWithCommasTest, GroupsDigitsInThrees) {
  struct Case {
    long long value;
    const char* text;
  };
  // The sign must not count as a digit: -100 stays "-100" and does not become "-,100".
  for (const Case& c :
       {Case{1234567, "1,234,567"}, Case{999, "999"}, Case{-1234, "-1,234"}, Case{0, "0"},
        Case{1000, "1,000"}, Case{-100, "-100"}, Case{-999, "-999"}, Case{-100000, "-100,000"},
        Case{-9223372036854775807LL - 1, "-9,223,372,036,854,775,808"}}) {
    EXPECT_EQ(format_with_commas(c.value), c.text);
  }
  EXPECT_EQ(format_with_commas(2147483647), "2,147,483,647");
  EXPECT_EQ(format_with_commas(18446744073709551615ULL), "18,446,744,073,709,551,615");
  EXPECT_EQ(format_with_commas(std::string("12345")), "12345");
  EXPECT_EQ(format_with_commas(nlohmann::json(12345)), "12345");
}

}  // namespace
