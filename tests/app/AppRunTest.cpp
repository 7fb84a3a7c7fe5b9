// The game as a user starts it: the real executable in a child process, on a fresh data folder,
// judged by its exit code and what it prints.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/services/LoopbackHttpServer.h"
#include "support/ChildProcess.h"
#include "support/ShippedContent.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ChildOptions;
using testing_support::ChildResult;
using testing_support::RunChild;

// The folder is compiled in through a macro, so the path to the game does not depend on where the
// tests are started.
const std::string QUILLORA = std::string(QUILLORA_TEST_BIN_DIR) + "/quillora";
// The usual number of the unprivileged user on Linux, used when the tests themselves run as root.
constexpr uid_t NOBODY = 65534;

// Matches whole lines only. The newline put before the text lets its first line match too, and the
// line must end in a newline. "screens: GameDraw" is therefore not found in "screens: GameDraw >
// StageComingSoon".
bool HasLine(const std::string& text, const std::string& line) {
    return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

class AppRun : public ::testing::Test {
protected:
    // The game, headless, on the test's data folder, with `args` after the common ones.
    ChildResult Run(std::vector<std::string> args, ChildOptions options = {}) {
        // The common options come first, so what a test passes is read after --headless and the
        // data folder.
        std::vector<std::string> argv = {QUILLORA, "--headless", "--data-dir", data.string()};
        argv.insert(argv.end(), args.begin(), args.end());
        return RunChild(argv, options);
    }

    // Declared before `data`, whose initialiser reads it; members are initialised in the order of
    // declaration.
    testing_support::TempDir dir;
    // Only a path: the fixture does not create the folder. A test that needs files in it
    // beforehand creates it first, and two runs in one test share it.
    fs::path data = dir.path() / "data";
};

// ---- A data folder that cannot be used stops the game before anything starts ----

struct FolderCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    // Makes the unusable folder under `root`; returns it.
    fs::path (*make)(const fs::path& root);
    // Set when the folder itself is ordinary and a read-only mount over it is what refuses the
    // writes.
    bool readOnlyMount = false;
};

// A regular file stands where the folder should be.
fs::path AFile(const fs::path& root) {
    // The unnamed stream is destroyed at the end of the statement, so the file is written and
    // closed before the path is returned.
    std::ofstream(root / "data") << "not a folder";
    return root / "data";
}
// The parent is a regular file, so this path can be neither opened nor created, whoever asks.
fs::path InsideAFile(const fs::path& root) {
    return AFile(root) / "quillora";
}
// Mode 0555 lets everyone list and enter the folder but not write in it. Root is not held back by
// that, which is why the test changes the user.
fs::path WithoutWritePermission(const fs::path& root) {
    fs::create_directories(root / "data");
    ::chmod((root / "data").c_str(), 0555);
    return root / "data";
}
// Usable as it stands; the case that takes it has the test mount a read-only file system on top.
fs::path Empty(const fs::path& root) {
    fs::create_directories(root / "data");
    return root / "data";
}

// Each case makes its folder under the fixture's own temporary directory, so the cases cannot
// disturb one another.
class UnusableDataFolder : public AppRun, public testing::WithParamInterface<FolderCase> {};

TEST_P(UnusableDataFolder, StopsWithOneLineNamingItAndExitCode2) {
    const FolderCase& c = GetParam();
    const fs::path folder = c.make(dir.path());
    std::vector<std::string> argv = {QUILLORA, "--headless", "--data-dir", folder.string()};
    ChildOptions options;
    // Root writes through any permission: the game then runs as an ordinary user.
    if (::geteuid() == 0) options.user = NOBODY;
    // A read-only file system refuses root as well, so this case needs no other user. The mount
    // itself needs the rights that unshare -r gives by mapping the caller to root in a new user
    // namespace; -m keeps the mount private to the child, so it is gone when the child ends.
    if (c.readOnlyMount) {
        options.user.reset();
        // A trial run first: where namespaces are forbidden, the failure would otherwise look like
        // the game's own exit code.
        if (RunChild({"unshare", "-rm", "true"}).exitCode != 0)
            GTEST_SKIP() << "this machine gives no user namespace for a read-only mount";
        // After sh -c and its script, the next argument becomes $0 and the rest "$@". Here $0 is
        // the folder to mount on and "$@" is the game's full command line. exec replaces the
        // shell, so the exit code and the output are the game's.
        argv.insert(argv.begin(),
                    {"unshare", "-rm", "sh", "-c",
                     "mount -t tmpfs -o ro tmpfs \"$0\" && exec \"$@\"", folder.string()});
    }
    const ChildResult run = RunChild(argv, options);
    EXPECT_EQ(run.exitCode, 2);
    // Exactly one line: log output from a start-up that went ahead would add more.
    ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
    EXPECT_NE(run.err.find("quillora: the data folder " + folder.string() + " cannot be used: "),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Folders, UnusableDataFolder,
    testing::Values(FolderCase{"AFile", AFile}, FolderCase{"InsideAFile", InsideAFile},
                    FolderCase{"WithoutWritePermission", WithoutWritePermission},
                    FolderCase{"OnAReadOnlyFileSystem", Empty, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The command line refuses what it cannot do, saying why ----

TEST_F(AppRun, CommandLineRefusalsSayWhatIsWrong) {
    // `args` is the command line under test; `said` lists fragments that must all appear in the
    // error output.
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {{"--scene", "Nope"},
         {"no scene is named Nope; the scenes are:", " GameDraw", " UiGallery"}},
        {{"--frames", "abc"}, {"--frames: abc is not a number"}},
        {{"--window", "20000x5"}, {"each side from 1 to 16384"}},
    };
    for (const Case& c : cases) {
        const ChildResult run = Run(c.args);
        EXPECT_NE(run.exitCode, 0) << c.args[0];
        for (const std::string& part : c.said)
            EXPECT_NE(run.err.find(part), std::string::npos) << c.args[0] << ": " << run.err;
        // A started game logs [info] lines, so their absence shows that the refusal came before
        // start-up.
        EXPECT_EQ(run.err.find("[info]"), std::string::npos) << "nothing started: " << run.err;
    }
    // Help that was asked for is a success and goes to standard output, while refusals go to
    // standard error.
    const ChildResult help = Run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Scenes for --scene:"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find(" FrameworkGallery "), std::string::npos) << help.out;
}

TEST_F(AppRun, AScreenshotThatCannotBeWrittenFailsTheRun) {
    // A regular file used as the screenshot's parent folder makes the write fail for root too.
    std::ofstream(dir.path() / "file") << "x";
    const std::string shot = (dir.path() / "file" / "shot.png").string();
    const ChildResult run = Run({"--frames", "3", "--screenshot", shot});
    // Differs from the 2 of an unusable data folder: here the game did run.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("quillora: --screenshot: " + shot + " could not be written"),
              std::string::npos)
        << run.err;
}

TEST_F(AppRun, AnalyticsSwitchedOffOnTheCommandLineIsInformationNotAnError) {
    const ChildResult run = Run({"--autoplay", "1", "--analytics", "unavailable"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(
        HasLine(run.err, "[info] Could not resolve all Firebase dependencies: UnavailableOther"))
        << run.err;
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
}

// ---- What a plain start prints ----

TEST_F(AppRun, APlainStartFetchesItsConfigurationAndPrintsNoErrorAndNoTraceLines) {
    const ChildResult plain = Run({"--frames", "120"});
    EXPECT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_TRUE(HasLine(plain.err, "[info] Fetch async done")) << plain.err;
    EXPECT_EQ(plain.err.find("[error]"), std::string::npos) << plain.err;
    for (const char* trace : {"Final PATH", "Installations token", "database:"})
        EXPECT_EQ(plain.err.find(trace), std::string::npos) << trace << " in\n" << plain.err;
    // The picture of the first shipped stage, whose name is logged as a line of its own in verbose
    // runs.
    const std::string pictureLine = "[info] " + testing_support::ShippedStageAt(1).picture;
    EXPECT_FALSE(HasLine(plain.err, pictureLine)) << plain.err;

    // The start-up screen opens the game once analytics have answered and the picture is in.
    const ChildResult verbose = Run({"--frames", "240", "--verbose"});
    // This run starts on the data folder the plain run left behind.
    EXPECT_NE(verbose.err.find("[info] Final PATH: " + (data / "simpledata.bytes").string()),
              std::string::npos)
        << verbose.err;
    EXPECT_TRUE(HasLine(verbose.err, pictureLine)) << verbose.err;
}

TEST_F(AppRun, DumpScreensNamesTheStackFromBottomToTop) {
    struct Case {
        const char* stage;
        const char* line;
    };
    // Stage 1 leaves the game screen alone on the stack; stage 490 has the coming-soon screen over
    // it. The comparison takes the whole line, so an extra screen in the first case would fail.
    for (const Case& c :
         {Case{"1", "screens: GameDraw"}, Case{"490", "screens: GameDraw > StageComingSoon"}}) {
        const ChildResult run = Run({"--autoplay", c.stage, "--dump-screens"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(HasLine(run.out, c.line)) << run.out;
    }
    // Without the option the stack is not printed.
    EXPECT_EQ(Run({"--autoplay", "1"}).out.find("screens:"), std::string::npos);
}

// ---- Remote configuration and the error log are switched on ----

TEST_F(AppRun, RemoteConfigurationIsFetchedFromTheGivenServer) {
    LoopbackHttpServer server;
    // The game screen's banner (placement 1) is configured too: a missing one is an error.
    server.SetReply({200, R"({"ads_placement_config_2": "{\"p\": [{\"placementID\": 2, )"
                          R"(\"show\": false, \"priority\": [3]}, {\"placementID\": 1, )"
                          R"(\"show\": true, \"priority\": [3]}]}", "require_internet": "true"})"});
    const ChildResult run = Run({"--frames", "120", "--remote-config", server.Url()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // At least one, so that a repeated request does not fail the test.
    EXPECT_GE(server.requests(), 1);
    EXPECT_TRUE(HasLine(run.err, "[info] Fetch async done")) << run.err;
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
    // The stand-in keeps what it fetched and activated for the next start.
    EXPECT_NE(testing_support::ReadWhole(data / "remote_config.json").find("require_internet"),
              std::string::npos);
}

TEST_F(AppRun, AMissingRemoteConfigurationFileIsReported) {
    const std::string missing = (dir.path() / "no-such.json").string();
    const ChildResult run = Run({"--frames", "120", "--remote-config", missing});
    EXPECT_NE(run.err.find("[warning] Firebase Error: code 1, Fetch failed"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find(missing), std::string::npos) << run.err;
}

TEST_F(AppRun, AnErrorIsWrittenToTheDaysLogFileInTheDataFolder) {
    // A working database that does not read, at the version the game expects.
    fs::create_directories(data);
    // The version comes from the code linked into the test, so the test and the game have to be
    // built together.
    std::ofstream(data / "prefs.json")
        << R"({"float": {}, "int": {}, "string": {"GameDatabaseVersion": ")" +
               engine::Application::Version() + R"("}})";
    // 4096 bytes of one letter: the file exists and is not empty, but holds no database.
    std::ofstream(data / "simpledata.bytes") << std::string(4096, 'x');
    // The time is taken on both sides of the run, so the day the log is named after is one of the
    // two.
    const std::time_t before = std::time(nullptr);
    const ChildResult run = Run({"--frames", "60"});
    const std::time_t after = std::time(nullptr);
    // A damaged database is logged as an error and yet does not fail the run.
    EXPECT_EQ(run.exitCode, 0) << run.err;

    // Named by the local date; the run may cross midnight.
    std::string log;
    // On an ordinary day both times give the same name and the file is read twice, which does not
    // matter to a search. If the run starts just before midnight, the two days' files are joined.
    for (std::time_t t : {before, after}) {
        std::tm local{};
        localtime_r(&t, &local);
        char name[32];
        // The name takes sixteen characters and a terminator, well within the buffer.
        std::strftime(name, sizeof name, "log_%Y%m%d.txt", &local);
        if (fs::exists(data / name)) log += testing_support::ReadWhole(data / name);
    }
    EXPECT_NE(log.find("The database " + (data / "simpledata.bytes").string() + " is damaged"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Log type: Error."), std::string::npos) << log;
}

}  // namespace
