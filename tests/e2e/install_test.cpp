// The package as a distribution would build it: `cmake --install` into a prefix of its own, the
// installed program run from there, the desktop entry and the metainfo checked by the desktop's
// own validators.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "run_program.h"

namespace {

namespace fs = std::filesystem;

// Installs the build once for the whole suite and lets the tests inspect and run the result. The
// work folder and the outcome of the install are static and shared, and each test first asserts
// that the install succeeded, so a failure there shows the installer's output instead of a string
// of absent files. The last test overwrites pictures under the shared prefix, so a test added here
// must not count on the original loading picture.
const std::string kAppId = "org.tumbrix.Tumbrix";

class InstallTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The folder has to exist before the command is put together, because prefix() dereferences
    // dir_. The --prefix option overrides the prefix the build was configured with, so nothing is
    // written to the system's folders.
    dir_ = new WorkDir;
    install_ =
        runProgram({TUMBRIX_CMAKE_COMMAND, "--install", TUMBRIX_BINARY_DIR, "--prefix", prefix()},
                   dir_->path());
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static std::string prefix() { return *dir_ / "prefix"; }
  static WorkDir* dir_;
  static RunResult install_;
};

WorkDir* InstallTest::dir_ = nullptr;
RunResult InstallTest::install_;

TEST_F(InstallTest, PutsEveryFileWhereTheDesktopLooksForIt) {
  ASSERT_EQ(install_.status, 0) << install_.output;
  const fs::path p = prefix();
  EXPECT_TRUE(fs::is_regular_file(p / "bin/tumbrix"));
  EXPECT_TRUE(fs::is_regular_file(p / "share/tumbrix/font.ttf"));
  EXPECT_TRUE(fs::is_regular_file(p / "share/tumbrix/default_theme/shape1.png"));
  EXPECT_TRUE(fs::is_regular_file(p / "share/tumbrix/icon.png"));
  EXPECT_TRUE(fs::is_regular_file(p / ("share/applications/" + kAppId + ".desktop")));
  EXPECT_TRUE(fs::is_regular_file(p / ("share/metainfo/" + kAppId + ".metainfo.xml")));
  for (int size : {48, 64, 128, 256, 512}) {
    const std::string side = std::to_string(size);
    const fs::path icon =
        p / "share/icons/hicolor" / (side + "x" + side) / "apps" / (kAppId + ".png");
    // The picture is decoded rather than just looked up, because its real size must match its
    // folder: the icon in 48x48 has to be 48 pixels wide and high.
    SDL_Surface* picture = IMG_Load(icon.c_str());
    ASSERT_TRUE(picture) << icon << ": " << IMG_GetError();
    EXPECT_EQ(picture->w, size);
    EXPECT_EQ(picture->h, size);
    SDL_FreeSurface(picture);
  }
}

TEST_F(InstallTest, TheDesktopEntryAndTheMetainfoPassTheirValidators) {
  ASSERT_EQ(install_.status, 0) << install_.output;
  const fs::path share = fs::path(prefix()) / "share";
  RunResult desktop =
      runProgram({TUMBRIX_DESKTOP_FILE_VALIDATE, share / ("applications/" + kAppId + ".desktop")},
                 dir_->path());
  EXPECT_EQ(desktop.status, 0) << desktop.output;
  // The exit status alone is not enough here: anything the validator prints, even with status 0,
  // fails the test.
  EXPECT_EQ(desktop.output, "") << "warnings count as faults";
  // With --no-net the validator does not try to reach the addresses in the metainfo, so the result
  // does not depend on a network.
  RunResult metainfo = runProgram({TUMBRIX_APPSTREAMCLI, "validate", "--no-net", "--explain",
                                   share / ("metainfo/" + kAppId + ".metainfo.xml")},
                                  dir_->path());
  EXPECT_EQ(metainfo.status, 0) << metainfo.output;
  EXPECT_NE(metainfo.output.find("Validation was successful"), std::string::npos)
      << metainfo.output;
  EXPECT_EQ(metainfo.output.find("W:"), std::string::npos) << metainfo.output;
  const std::string text = readText(share / ("metainfo/" + kAppId + ".metainfo.xml"));
  // The tags without a closing bracket also match when attributes follow. The last entry is joined
  // at compile time with the version of the build, so metainfo without a release entry for that
  // version fails.
  for (const char* part : {"<description>", "<screenshot", "<content_rating", "<project_license>",
                           "<release version=\"" TUMBRIX_VERSION "\""}) {
    EXPECT_NE(text.find(part), std::string::npos) << part;
  }
}

// The installed program plays from the assets of its own prefix: with the installed loading
// picture painted red, its first screen is red, whatever the build tree holds.
TEST_F(InstallTest, TheInstalledProgramRunsOnTheAssetsOfItsPrefix) {
  ASSERT_EQ(install_.status, 0) << install_.output;
  const fs::path share = fs::path(prefix()) / "share/tumbrix";
  SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 72, 128, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_TRUE(red);
  SDL_FillRect(red, nullptr, SDL_MapRGBA(red->format, 230, 20, 20, 255));
  // Every copy below the share folder is replaced, whichever theme it belongs to. If none is
  // found, nothing is painted and the colour check at the end is what fails.
  for (const auto& entry : fs::recursive_directory_iterator(share)) {
    if (entry.path().filename() == "loading_bg.png") {
      ASSERT_EQ(IMG_SavePNG(red, entry.path().c_str()), 0) << IMG_GetError();
    }
  }
  SDL_FreeSurface(red);

  const std::string program = fs::path(prefix()) / "bin/tumbrix";
  RunResult version = runProgram({program, "--version"}, dir_->path());
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output, "tumbrix " TUMBRIX_VERSION "\n");

  RunResult run = runProgram({program, "--headless", "--frames", "2", "--data-dir", *dir_ / "data",
                              "--screenshot", *dir_ / "shot.png"},
                             dir_->path());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output.find("no asset folder"), std::string::npos) << run.output;
  SDL_Surface* shot = IMG_Load((*dir_ / "shot.png").c_str());
  ASSERT_TRUE(shot) << IMG_GetError();
  // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, which the byte
  // indices below rely on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(shot);
  ASSERT_TRUE(rgba);
  // The pixel in row 10, column 216. Rows are stepped by pitch, which is in bytes and may include
  // padding, and columns by 4 bytes a pixel.
  const auto* top = static_cast<const std::uint8_t*>(rgba->pixels) + 10 * rgba->pitch + 216 * 4;
  // The paint was 230, 20, 20, so these limits leave some room for drawing and scaling. The low
  // blue rules out a white or grey screen, which would pass the red check alone.
  EXPECT_GT(top[0], 200);
  EXPECT_LT(top[2], 60);
  SDL_FreeSurface(rgba);
}

}  // namespace
