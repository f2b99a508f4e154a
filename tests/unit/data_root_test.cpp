// Where the program looks for its data: beside itself in a build folder, and
// through the install layout's relative path once installed, from wherever it
// was started.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../temp_folder.h"
#include "files.h"

namespace {

namespace fs = std::filesystem;

TEST(DataRoot, BesideTheProgramFirstThenTheInstalledFolder) {
  struct Case {
    const char* layout;
    bool beside;
    bool installed;
    bool wantInstalled;
  };
  const Case cases[] = {
      {"build folder", true, false, false},
      {"installed", false, true, true},
      {"both: the build folder wins", true, true, false},
      // Nothing there: missing files are then named beside the program.
      {"neither", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    const scratch::TempFolder root;
    const fs::path programs = root.path() / "prefix" / "games";
    const fs::path beside = programs / "data";
    const fs::path installed = (programs / sys::InstalledDataFromExecutable()).lexically_normal();
    fs::create_directories(programs);
    if (c.beside) fs::create_directories(beside);
    if (c.installed) fs::create_directories(installed);

    const fs::path found = sys::DataRootFor(programs.string());
    EXPECT_EQ(found, c.wantInstalled ? installed : beside);
  }
}

}  // namespace
