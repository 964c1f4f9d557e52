/*
 * Streams integers through a locale with its own digit grouping, while text and JSON skip that
 * step.
 */
#include "progress/format_with_commas.h"

#include <locale>
#include <sstream>

namespace {

class ThousandsWithCommas : public std::numpunct<char> {
 protected:
  char do_thousands_sep() const override { return ','; }
  // The byte is a group size and the last size repeats, so 1234567 becomes 1,234,567.
  std::string do_grouping() const override { return "\3"; }
};

template <typename T>
std::string grouped(T value) {
  std::ostringstream out;
  // The locale owns the facet and deletes it.
  out.imbue(std::locale(std::locale::classic(), new ThousandsWithCommas));
  out << std::fixed << value;
  return out.str();
}

}  // namespace

std::string format_with_commas(int value) { return grouped(value); }
std::string format_with_commas(long long value) { return grouped(value); }
std::string format_with_commas(unsigned long long value) { return grouped(value); }
std::string format_with_commas(const std::string& value) { return value; }
std::string format_with_commas(const nlohmann::json& value) { return value.dump(); }
