#include "frame/desktop_launcher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/test_support.h"

namespace zintra {
namespace {
namespace fs = std::filesystem;

TEST(DesktopLauncher, StartingTwiceLeavesExactlyOneLauncher) {
  testing::ScratchFolder folder;
  const std::string desktop = folder.path() + "Desktop";
  fs::create_directories(desktop);
  const std::string program = folder.path() + "program folder/";
  ASSERT_TRUE(WriteDesktopLauncher(desktop, program, "zintra"));
  ASSERT_TRUE(WriteDesktopLauncher(desktop, program, "zintra"));
  int files = 0;
  for (const auto& entry : fs::directory_iterator(desktop)) {
    ++files;
    EXPECT_EQ(entry.path().filename().string(), "汀岚汉字学习软件.desktop");
    EXPECT_NE(fs::status(entry).permissions() & fs::perms::owner_exec, fs::perms::none);
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("Exec=\"" + folder.path() + "program folder/zintra\"\n"), std::string::npos);
    EXPECT_NE(text.str().find("Path=" + folder.path() + "program folder\n"), std::string::npos);
    EXPECT_NE(text.str().find("Name=汀岚汉字学习软件\n"), std::string::npos);
  }
  EXPECT_EQ(files, 1);
}

TEST(DesktopLauncher, QuotesAndMissingDesktop) {
  EXPECT_NE(DesktopLauncherText("/opt/a\"b$c/", "zintra").find("Exec=\"/opt/a\\\"b\\$c/zintra\""), std::string::npos);
  EXPECT_FALSE(WriteDesktopLauncher("/nonexistent-desktop-folder", "/opt/zintra/", "zintra"));
  EXPECT_FALSE(WriteDesktopLauncher("", "/opt/zintra/", "zintra"));
}

}  // namespace
}  // namespace zintra
