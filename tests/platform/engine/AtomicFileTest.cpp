#include "platform/engine/AtomicFile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// With the data folder's lock held no writer of ours is at work, so every "*.tmp" is a
// leftover: also the first write of a file that never got its file (a first save, a first
// download) and the unique names of the atomic writes.
TEST(RemoveStaleTemporaryFiles, RemovesEveryLeftoverAndNothingElse) {
    testing_support::LogCapture log;
    testing_support::TempDir dir;
    const fs::path root = dir.path();
    fs::create_directories(root / "Gestures_V4");
    fs::create_directories(root / "Gestures_V4/deeper");
    fs::create_directories(root / "kept.tmp");  // a folder, not a write's leftover
    const char* leftovers[] = {"prefs.json.tmp",
                               "notifications.json.tmp",
                               "remote_config.json.a1B2c3.tmp",
                               "simpledata.bytes.download.tmp",
                               "Gestures_V4/A.xml.tmp",
                               "Gestures_V4/B.xml.Zz9yY8.tmp"};
    const char* kept[] = {"prefs.json", "Gestures_V4/A.xml", "notes.tmp.txt",
                          "Gestures_V4/deeper/C.xml.tmp"};  // deeper than the data folder goes
    for (const char* file : leftovers) std::ofstream(root / file) << "x";
    for (const char* file : kept) std::ofstream(root / file) << "x";

    EXPECT_EQ(engine::RemoveStaleTemporaryFiles(root), static_cast<int>(std::size(leftovers)));
    for (const char* file : leftovers) EXPECT_FALSE(fs::exists(root / file)) << file;
    for (const char* file : kept) EXPECT_TRUE(fs::exists(root / file)) << file;
    EXPECT_TRUE(fs::is_directory(root / "kept.tmp"));
    EXPECT_TRUE(log.Contains("Removed 6 unfinished temporary files from " + root.string()));
    EXPECT_EQ(engine::RemoveStaleTemporaryFiles(root / "absent"), 0);
}

// Every write has a temporary file of its own, and none is left once the writes are done:
// two writers of one file never rename each other's half-written file.
TEST(WriteFileAtomically, WritersOfOneFileDoNotShareATemporaryFile) {
    testing_support::TempDir dir;
    const fs::path target = dir.path() / "prefs.json";
    constexpr int WRITERS = 4, WRITES = 200;
    std::atomic<int> failures{0};
    {
        std::vector<std::jthread> writers;
        for (int w = 0; w < WRITERS; ++w)
            writers.emplace_back([&, w] {
                const std::string text(4096, static_cast<char>('a' + w));
                for (int i = 0; i < WRITES; ++i)
                    if (!engine::WriteFileAtomically(target, text).empty()) ++failures;
            });
    }
    EXPECT_EQ(failures.load(), 0);
    std::ifstream in(target, std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(whole.size(), 4096u);
    EXPECT_EQ(whole.find_first_not_of(whole.front()), std::string::npos) << "one writer's text";
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 1) << "no temporary file is left";
}

}  // namespace
