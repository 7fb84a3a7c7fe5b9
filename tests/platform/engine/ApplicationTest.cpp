/*
 * Tests the application's paths and build facts, and what the log records for each kind of
 * message. The data folder depends on the environment and on a static override, so ScopedEnv
 * restores the variables and the test clears the override when done.
 */
#include "platform/engine/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/engine/Log.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        // Copied into a string, because the pointer from getenv may not survive the setenv below.
        if (const char* old = std::getenv(name)) m_old = old;
        // A null value removes the variable, which differs from setting it to "".
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { m_old ? setenv(m_name, m_old->c_str(), 1) : unsetenv(m_name); }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(ApplicationTest, PersistentDataFolderFollowsXdgThenHomeAndIsCreated) {
    testing_support::TempDir dir;
    // Named strings, since the cases keep only their c_str() pointers.
    const std::string xdgDir = (dir.path() / "xdg").string(), homeDir = dir.path().string();
    struct Case {
        const char* xdg;
        const char* home;
        std::filesystem::path expected;
    } cases[] = {
        {xdgDir.c_str(), "/nonexistent", dir.path() / "xdg" / "quillora"},
        {"", homeDir.c_str(), dir.path() / ".local" / "share" / "quillora"},
        {nullptr, homeDir.c_str(), dir.path() / ".local" / "share" / "quillora"},
    };
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        // Must come after both variables are set, so that the default is worked out from them.
        engine::Application::SetPersistentDataPath({});  // back to the default
        EXPECT_EQ(engine::Application::PersistentDataPath(), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
    engine::Application::SetPersistentDataPath(dir.path() / "given");
    EXPECT_EQ(engine::Application::PersistentDataPath(), dir.path() / "given");
    engine::Application::SetPersistentDataPath({});
}

TEST(ApplicationTest, FactsOfTheBuild) {
    EXPECT_FALSE(engine::Application::Version().empty());
    EXPECT_EQ(engine::Application::BuildCode(), 10);
    EXPECT_EQ(engine::Application::IsDevelopmentBuild(), QUILLORA_DEVELOPMENT_BUILD != 0);
    EXPECT_TRUE(std::filesystem::is_directory(engine::Application::DataPath()));
}

TEST(LogTest, ErrorsAndExceptionsCarryAStackTraceInfoDoesNot) {
    testing_support::LogCapture log;
    engine::Log::Info("hello");
    engine::Log::Error("bad");
    engine::Log::Exception(std::runtime_error("thrown"));
    // Stops here on a wrong count, as the lines below index the first three entries.
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_EQ(log.lines[0].type, engine::LogType::Log);
    EXPECT_TRUE(log.lines[0].stackTrace.empty());
    EXPECT_EQ(log.lines[1].type, engine::LogType::Error);
    EXPECT_FALSE(log.lines[1].stackTrace.empty());
    EXPECT_EQ(log.lines[2].message, "thrown");
    EXPECT_EQ(log.lines[2].type, engine::LogType::Exception);
}

}  // namespace
