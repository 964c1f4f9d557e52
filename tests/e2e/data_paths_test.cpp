#include "data_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/file_utils.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

struct Tmp : test_support::TempFolder {
  Tmp() : TempFolder("tumbrix-app") {}
};

TEST(DataPaths, AssetRootPrefersTheOptionThenNextToTheProgramThenTheSourceTree) {
  Tmp tmp;
  EXPECT_EQ(findAssetRoot(tmp / "given", tmp.path().string()), "");  // the option alone counts
  fs::create_directories(tmp / "given");
  EXPECT_EQ(findAssetRoot(tmp / "given", tmp.path().string()), tmp / "given/");

  auto candidates = assetRootCandidates("", tmp / "bin");
  ASSERT_GE(candidates.size(), 3u);
  EXPECT_EQ(candidates[0], tmp / "bin/assets/");
  // An installed program finds the assets of its own prefix before the tree it was built from.
  EXPECT_EQ(fs::path(candidates[1]).lexically_normal(),
            fs::path(tmp / "share/tumbrix/").lexically_normal());
  EXPECT_EQ(candidates[2], std::string(TUMBRIX_ASSETS_DIR) + "/");
  fs::create_directories(tmp / "bin/assets");
  EXPECT_EQ(findAssetRoot("", tmp / "bin"), tmp / "bin/assets/");
}

TEST(DataPaths, WritableDirIsCreatedAndAnUnusableOneIsReportedAtOnce) {
  Tmp tmp;
  EXPECT_EQ(prepareWritableDir(tmp / "data/nested"), "");
  EXPECT_EQ(engine::FileUtils::getInstance().getWritablePath(), tmp / "data/nested/");
  // The write check leaves nothing behind; the folder's lock file stays (it is never removed,
  // so two games can never lock two different files of the same name).
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(tmp / "data/nested")) {
    left.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(left, std::vector<std::string>{"tumbrix.lock"});

  std::ofstream(tmp / "file") << "x";
  std::string error = prepareWritableDir(tmp / "file/sub");
  EXPECT_NE(error.find("cannot create the data folder"), std::string::npos) << error;
}

}  // namespace
