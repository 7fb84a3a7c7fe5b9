/*
 * Checks how long the game's database object lives and which file it opens. In the packaged
 * database every stage shows the picture "packaged", so the picture name of stage 1 tells which
 * file is in use. The tests replace the working copy or the stored version and relaunch, count log
 * lines to see the connection close, and ask for the edit-mode service before and after the first
 * frame.
 */
#include "data/GameDatabase.h"

#include <gtest/gtest.h>

#include "data/Const.h"
#include "data/DataTestEnvironment.h"
#include "platform/engine/Application.h"

namespace {

using datatest::AllStagesShowing;
using datatest::WriteStageDatabase;

class GameDatabaseTest : public datatest::DataTestEnvironment {
protected:
    void SetUp() override {
        DataTestEnvironment::SetUp();
        WriteStageDatabase(packagedDatabase(), AllStagesShowing("packaged"));
    }
    // Counts messages that equal this text exactly, one for each connection closed.
    int ClosingLines() const {
        auto lines = InfoLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), "Closing connection"));
    }
};

TEST_F(GameDatabaseTest, OneInstanceSurvivesSceneLoads) {
    engine().scenes().Register("Next", [](engine::World& world) { world.CreateObject("Thing"); });
    GameDatabase* first = GameDatabase::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "Database");
    EXPECT_EQ(GameDatabase::Instance(), first);

    // A second one, say from a scene that also holds a database object, removes itself.
    engine::GameObject& duplicate = engine().world().CreateObject("Database copy");
    // The first instance already exists, so this one is the surplus; the frames below let both its
    // removal and the scene load take effect.
    duplicate.AddComponent<GameDatabase>();
    engine().scenes().LoadSceneAsync("Next");
    engine().Frame();
    engine().Frame();

    EXPECT_EQ(GameDatabase::Instance(), first);
    EXPECT_EQ(engine().world().FindObjectsOfType<GameDatabase>().size(), 1u);
    EXPECT_EQ(engine().world().Find("Database copy"), nullptr);
}

TEST_F(GameDatabaseTest, ServiceOpensOnceAndClosesAtQuit) {
    DataService& service = GameDatabase::Service();
    EXPECT_EQ(&GameDatabase::Service(), &service);
    EXPECT_EQ(GameDatabase::Service().GetStageData(1)->picture_name, "packaged");
    ASSERT_NE(GameDatabase::Instance(), nullptr);
    EXPECT_EQ(ClosingLines(), 0);

    // The log handler belongs to the fixture, so lines written during shutdown are still captured.
    engine().Shutdown();
    EXPECT_EQ(ClosingLines(), 1);
}

// The content update writes a new working copy while the game runs; the next launch of the
// same version opens it, and only a new version goes back to the packaged file.
TEST_F(GameDatabaseTest, DownloadedCopyIsUsedFromTheNextLaunch) {
    EXPECT_EQ(GameDatabase::Service().GetStageData(1)->picture_name, "packaged");
    WriteStageDatabase(persistent() / "download.tmp", AllStagesShowing("downloaded"));
    // The new file is finished under another name and then renamed into place. Writing straight to
    // the working path would first remove the file the running game has open.
    std::filesystem::rename(persistent() / "download.tmp", workingDatabase());
    Relaunch();
    EXPECT_EQ(GameDatabase::Service().GetStageData(1)->picture_name, "downloaded");
    Relaunch();
    EXPECT_EQ(GameDatabase::Service().GetStageData(1)->picture_name, "downloaded");

    prefs().SetString(Const::PREF_GAME_DATABASE_VERSION, "0.9.0");  // as an older app left it
    Relaunch();
    EXPECT_EQ(GameDatabase::Service().GetStageData(1)->picture_name, "packaged");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(GameDatabaseTest, EditModeServiceOnlyInDevelopmentBuilds) {
    engine::Application::OverrideDevelopmentBuild(false);
    EXPECT_EQ(GameDatabase::GetDataServiceInEditMode(), nullptr);
    // The override is process-wide; nullopt lifts it so that later tests see the build's own
    // setting.
    engine::Application::OverrideDevelopmentBuild(std::nullopt);
}

TEST_F(GameDatabaseTest, EditModeServiceWarnsInPlayMode) {
    engine::Application::OverrideDevelopmentBuild(true);
    // No frame has run since SetUp, so this call counts as edit mode. The Frame() below starts
    // play mode.
    auto editing = GameDatabase::GetDataServiceInEditMode();
    ASSERT_TRUE(editing);
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(editing->path(), workingDatabase());

    engine().Frame();
    auto playing = GameDatabase::GetDataServiceInEditMode();
    ASSERT_TRUE(playing);
    // Comparing the whole list also proves that the error came exactly once. It is only a
    // complaint: the service is still returned and works.
    EXPECT_EQ(Errors(), std::vector<std::string>{"Do not call this in play mode"});
    EXPECT_EQ(playing->GetStageData(1)->picture_name, "packaged");
    engine::Application::OverrideDevelopmentBuild(std::nullopt);
}

}  // namespace
