#include "engine/render/asset_path.h"

#include <gtest/gtest.h>

namespace {

// The one check both atlas pages and font pages go through before a name read from a file is
// opened.
TEST(AssetPathTest, PageNamesStayInTheirFilesFolder) {
  struct Case {
    const char* name;
    bool safe;
  };
  const Case cases[] = {
      {"page.png", true},
      {"pages/page.png", true},
      {"..page.png", true},
      {"a/..b/c.png", true},
      {"page..png", true},
      {"./page.png", true},
      {"", false},
      {"/etc/passwd", false},
      {"..", false},
      {"../page.png", false},
      {"a/../../b.png", false},
      {"a/..", false},
      {"pages/../page.png", false},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::isSafeRelativeName(c.name), c.safe) << c.name;
}

}  // namespace
