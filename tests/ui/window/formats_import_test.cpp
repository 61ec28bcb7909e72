// SPDX-License-Identifier: MIT
// A GDTF file and an Open Fixture Library fixture into the window: listed by
// the library dialog beside the .qxf, dropped and opened as `zandrel FILE`
// opens them at start-up, and a damaged one said in one sentence with
// nothing changed.
#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/ui/window/window_fixture.h"

namespace zandrel {
namespace {

const std::string kGdtfDimmer = std::string(ZANDREL_TEST_DATA_DIR) + "/gdtf/cueglow-glowdtf/dimmer_16bit.gdtf";

class FormatsImportTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    std::filesystem::create_directories(FixtureFolder() + "/acme");
    std::filesystem::copy_file(kGdtfDimmer, GdtfPath());
    std::ofstream(FixtureFolder() + "/manufacturers.json", std::ios::binary) << R"({"acme": {"name": "Acme"}})";
    std::ofstream(OflPath(), std::ios::binary)
        << R"({"name": "Par 4", "availableChannels": {"Red": {"capability": {"type": "ColorIntensity", "color": "Red"}},
             "Green": {"capability": {"type": "ColorIntensity", "color": "Green"}}},
             "modes": [{"name": "2ch", "channels": ["Red", "Green"]}]})";
  }

  std::string GdtfPath() const { return FixtureFolder() + "/dimmer.gdtf"; }
  std::string OflPath() const { return FixtureFolder() + "/acme/par.json"; }
};

TEST_F(FormatsImportTest, TheLibraryDialogListsEveryFormatAndImportsTheChosenOne) {
  importDialog.choice = DefinitionChoice{OflPath(), "2ch"};
  Click("importlibrary");
  ASSERT_EQ(importDialog.libraries.size(), 1u);
  EXPECT_EQ(importDialog.libraries[0].size(), 2u);  // the makers' list is no fixture
  EXPECT_EQ(Control<QLineEdit>("manifacturer")->text(), QStringLiteral("Acme"));
  EXPECT_EQ(Control<QLineEdit>("model")->text(), QStringLiteral("Par 4"));
  EXPECT_EQ(DataRows("table"), 2);
}

TEST_F(FormatsImportTest, ADroppedGdtfFileIsImported) {
  messages.answers = {MessageAnswer::No};
  EXPECT_TRUE(Drop(window.get(), QString::fromStdString(GdtfPath())));
  EXPECT_EQ(Control<QLineEdit>("model")->text(), QStringLiteral("Dimmer 16bit"));
  // An HTP dimmer is 8 bit on the desk: its fine byte gets a row of its own.
  ASSERT_EQ(DataRows("table"), 2);
  EXPECT_EQ(Cell("table", 1, kColChannelType), QStringLiteral("HTP (usually dimmer)"));
  EXPECT_EQ(Cell("table", 2, kColDmx1), QStringLiteral("2"));
  // Only the question whether to keep its range table in the library.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text.rfind("Keep the 1 range table of this mode", 0), 0u);
}

TEST_F(FormatsImportTest, EachFormatIsImportedWhenDroppedAndWhenNamedAtStartUp) {
  using Road = std::function<bool(const std::string&)>;
  const Road drop = [this](const std::string& path) { return Drop(window.get(), QString::fromStdString(path)); };
  const Road startUp = [this](const std::string& path) { return window->OpenOrImport(path); };
  const struct {
    const char* road;
    Road open;
    std::string path;
    QString manufacturer;
    QString model;
    int rows;
    std::size_t questions;  // whether to keep a range table
  } cases[] = {
      {"drop", drop, OflPath(), QStringLiteral("Acme"), QStringLiteral("Par 4"), 2, 0},
      {"start-up", startUp, OflPath(), QStringLiteral("Acme"), QStringLiteral("Par 4"), 2, 0},
      {"start-up", startUp, GdtfPath(), QStringLiteral("Test"), QStringLiteral("Dimmer 16bit"), 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.road) + " " + c.path);
    StartWindow();
    messages.shown.clear();
    messages.answers = {MessageAnswer::No};
    EXPECT_TRUE(c.open(c.path));
    EXPECT_EQ(Control<QLineEdit>("manifacturer")->text(), c.manufacturer);
    EXPECT_EQ(Control<QLineEdit>("model")->text(), c.model);
    EXPECT_EQ(DataRows("table"), c.rows);
    EXPECT_EQ(messages.shown.size(), c.questions);
    EXPECT_TRUE(window->windowFilePath().isEmpty());  // imported, not opened as a profile
    EXPECT_TRUE(window->isWindowModified());
  }
}

TEST_F(FormatsImportTest, ADamagedFileIsSaidInOneSentenceAndChangesNothing) {
  const std::string broken = FixtureFolder() + "/broken.gdtf";
  std::ofstream(broken, std::ios::binary) << "not a zip";
  Type("model", QStringLiteral("Mine"));
  Drop(window.get(), QString::fromStdString(broken));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            "File " + broken + " could not be imported: it is no GDTF file, which is a zip archive: Not a zip archive");
  EXPECT_EQ(Control<QLineEdit>("model")->text(), QStringLiteral("Mine"));
}

}  // namespace
}  // namespace zandrel
