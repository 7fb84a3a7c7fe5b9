/*
 * Runs the downloader against an HTTP server on the loopback interface and compares its results
 * with what ends up on disk. The fixture puts a file at the target path and starts the server;
 * tests set replies and limits, download towards that target, then check that the file there still
 * has its old text. A fetched body lands beside it at DownloadTempPath(target), which the
 * table-driven tests remove before their next case. The asynchronous test adds a queue, and its
 * callback runs when the test drains it.
 */
#include "platform/services/FileDownloader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/device/Reachability.h"
#include "platform/services/LoopbackHttpServer.h"
#include "support/TempDir.h"

namespace {

using services::DownloadStatus;
using Reply = LoopbackHttpServer::Reply;

// A missing file reads as an empty text instead of failing, so comparing with known text also
// shows that the file exists.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class FileDownloaderTest : public ::testing::Test {
protected:
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test body starts.
    FileDownloaderTest() { std::ofstream(target, std::ios::binary) << "the file in place"; }

    // The file in place is never touched, and only a finished download leaves a file beside it.
    void ExpectTargetUntouched(const services::DownloadResult& result) {
        EXPECT_EQ(ReadFile(target), "the file in place");
        // This holds for downloads that fetch a body. A not-modified answer also completes but
        // leaves no file, so ConditionalDownloads makes its own checks.
        EXPECT_EQ(std::filesystem::exists(services::DownloadTempPath(target)),
                  result.status == DownloadStatus::RanToCompletion);
    }

    // The order matters: target is built from dir.path(), so dir has to be declared first.
    testing_support::TempDir dir;
    std::filesystem::path target = dir.path() / "simpledata.bytes";
    LoopbackHttpServer server;
    services::FileDownloader downloader;
};

struct DownloadCase {
    const char* name;
    Reply reply;
    DownloadStatus status;
    const char* errorPart;  // in the reason of a failure
};

TEST_F(FileDownloaderTest, ServersAnswersAndFaults) {
    // 200 * 1024 is 204800 bytes, the number the two over-limit cases look for in the error text.
    const std::string body(200 * 1024, 'b');
    Reply cut{200, body};
    // The header announces 204800 bytes and the connection closes after 102400, so the missing
    // half shows up only against the announced length.
    cut.sendOnly = body.size() / 2;
    Reply reset;
    reset.reset = true;
    Reply unannounced{200, body};
    unannounced.withoutLength = true;
    // 204801 bytes with no length in the header: the limit has to be noticed while the body
    // arrives.
    Reply unannouncedTooLarge{200, body + "x"};
    unannouncedTooLarge.withoutLength = true;
    Reply redirect{302, ""};
    redirect.location = "/moved";
    Reply toFile{302, ""};
    // The link names a file that exists and can be read, so a downloader that followed it would
    // complete and fail the case.
    toFile.location = "file://" + target.string();
    Reply slow{200, body};
    slow.chunkBytes = 1024;
    // 200 chunks with 20 ms after each take at least 4 s. Data keeps flowing, so this case shows
    // that the 0.5 s limit covers the whole transfer and not just silent stretches.
    slow.chunkPauseMs = 20;
    // A reply set for a path wins over the default one, so /moved keeps answering while the loop
    // below swaps the default.
    server.SetReply("/moved", {200, body});
    // Exactly the size of the body: 204800 bytes must pass and 204801 must fail.
    downloader.limits.maxBytes = body.size();
    downloader.limits.totalTimeoutSeconds = 0.5;

    const DownloadCase cases[] = {
        {"a whole body", {200, body}, DownloadStatus::RanToCompletion, ""},
        {"a body that ends with the connection", unannounced, DownloadStatus::RanToCompletion, ""},
        {"a redirect within http", redirect, DownloadStatus::RanToCompletion, ""},
        {"not found", {404, "missing"}, DownloadStatus::Faulted, "404"},
        {"a server error", {500, "broken"}, DownloadStatus::Faulted, "500"},
        {"a reset connection", reset, DownloadStatus::Faulted, ""},
        {"a body cut short", cut, DownloadStatus::Faulted, ""},
        {"an announced body over the limit",
         {200, body + "x"},
         DownloadStatus::Faulted,
         "larger than 204800 bytes"},
        {"an unannounced body over the limit", unannouncedTooLarge, DownloadStatus::Faulted,
         "larger than 204800 bytes"},
        {"a server that never answers", {200, "", true}, DownloadStatus::Faulted, "timed out"},
        {"a body slower than the time-out", slow, DownloadStatus::Faulted, "timed out"},
        {"a redirect to a local file", toFile, DownloadStatus::Faulted, ""},
    };
    for (const DownloadCase& c : cases) {
        SCOPED_TRACE(c.name);
        server.SetReply(c.reply);
        const auto result = downloader.DownloadFile(server.Url("/db"), target);
        EXPECT_EQ(result.status, c.status) << result.error;
        EXPECT_NE(result.error.find(c.errorPart), std::string::npos) << result.error;
        ExpectTargetUntouched(result);
        if (c.status == DownloadStatus::RanToCompletion) {
            EXPECT_TRUE(result.error.empty()) << result.error;
            EXPECT_EQ(result.file, services::DownloadTempPath(target));
            EXPECT_EQ(ReadFile(result.file), body);
            EXPECT_EQ(result.bytes, body.size());
            // Without this, a later failing case could find the file of an earlier success and
            // report it as its own leftover.
            std::filesystem::remove(result.file);
        } else {
            // Cases that expect no particular wording still have to give some reason.
            EXPECT_FALSE(result.error.empty());
            EXPECT_TRUE(result.file.empty());
        }
    }
}

// A download that sends the validators of the copy in place gets the file only when it has
// changed; the validators that come back are those of the file sent, not of a redirect.
TEST_F(FileDownloaderTest, ConditionalDownloads) {
    // The server compares dates as plain text, so the same string has to travel both ways
    // unchanged.
    const std::string date = "Sat, 02 Jan 2027 10:00:00 GMT";
    Reply current{200, "the new file"};
    current.etag = "\"v2\"";
    current.lastModified = date;
    Reply datedOnly{200, "the new file"};
    datedOnly.lastModified = date;
    Reply redirect{302, ""};
    redirect.location = "/moved";
    // Differs from the file's ETag, so validators taken from the redirect instead of the final
    // answer would show.
    redirect.etag = "\"redirect\"";
    server.SetReply("/moved", current);
    struct Case {
        const char* name;
        Reply reply;
        services::HttpValidators sent;
        const char* ifNoneMatch;  // as the server saw them
        const char* ifModifiedSince;
        DownloadStatus status;
        bool notModified;
        const char* etagBack = "";  // the validators that come back: this ETag and the date
    };
    const services::HttpValidators none;
    // With an older ETag and a matching date the server lets the ETag decide and sends the file.
    // The ETag with a line break must not match either, although it starts with the current "v2".
    // In the redirect case /moved answers 304 only if the validators are sent again on the second
    // request.
    const Case cases[] = {
        {"nothing in place", current, none, "", "", DownloadStatus::RanToCompletion, false,
         "\"v2\""},
        {"the same ETag",
         current,
         {"\"v2\"", ""},
         "\"v2\"",
         "",
         DownloadStatus::RanToCompletion,
         true,
         "\"v2\""},
        {"an older ETag with the same date",
         current,
         {"\"v1\"", date},
         "\"v1\"",
         date.c_str(),
         DownloadStatus::RanToCompletion,
         false,
         "\"v2\""},
        {"the same date, no ETag served",
         datedOnly,
         {"", date},
         "",
         date.c_str(),
         DownloadStatus::RanToCompletion,
         true},
        {"a validator that would add a header",
         current,
         {"\"v2\"\r\nX-Extra: 1", ""},
         "",
         "",
         DownloadStatus::RanToCompletion,
         false,
         "\"v2\""},
        {"a redirect to the same file",
         redirect,
         {"\"v2\"", ""},
         "\"v2\"",
         "",
         DownloadStatus::RanToCompletion,
         true,
         "\"v2\""},
        {"not modified, unasked", {304, ""}, none, "", "", DownloadStatus::Faulted, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.SetReply(c.reply);
        const auto result = downloader.DownloadFile(server.Url("/db"), target, {}, c.sent);
        // Headers are kept per path, so this looks at the first request even when a redirect led
        // on to /moved.
        EXPECT_EQ(server.LastHeader("/db", "If-None-Match"), c.ifNoneMatch);
        EXPECT_EQ(server.LastHeader("/db", "If-Modified-Since"), c.ifModifiedSince);
        EXPECT_EQ(result.status, c.status) << result.error;
        EXPECT_EQ(result.notModified, c.notModified);
        EXPECT_EQ(ReadFile(target), "the file in place");
        // A 304 to a request without validators is a failure: the caller named no copy that it
        // could refer to.
        if (c.status != DownloadStatus::RanToCompletion) {
            EXPECT_TRUE(result.file.empty());
            continue;
        }
        // The redirect reply carries no Last-Modified, so in that case the date can only come from
        // /moved. A 304 repeats the validators too.
        EXPECT_EQ(result.validators, (services::HttpValidators{c.etagBack, date}));
        EXPECT_EQ(result.file.empty(), c.notModified);
        EXPECT_EQ(std::filesystem::exists(services::DownloadTempPath(target)), !c.notModified);
        if (!c.notModified) {
            EXPECT_EQ(ReadFile(result.file), "the new file");
        }
        // Removing a file that is not there is no error, so the not-modified cases need no branch
        // of their own.
        std::filesystem::remove(services::DownloadTempPath(target));
    }
}

TEST_F(FileDownloaderTest, OnlyHttpAndHttpsAreFetched) {
    // The elements are spelled as std::string because a braced list in a range-for needs one
    // common type. The file URL names an existing file, so fetching it would succeed if the scheme
    // were let through.
    for (const std::string& url : {"file://" + target.string(), std::string("ftp://127.0.0.1/x"),
                                   std::string("simpledata.bytes"), std::string()}) {
        const auto result = downloader.DownloadFile(url, target);
        EXPECT_EQ(result.status, DownloadStatus::Faulted) << url;
        EXPECT_NE(result.error.find("only http and https"), std::string::npos) << result.error;
        ExpectTargetUntouched(result);
    }
}

TEST_F(FileDownloaderTest, UnreachableServers) {
    const auto refused = downloader.DownloadFile(
        "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::UnusedPort()) + "/db", target);
    EXPECT_EQ(refused.status, DownloadStatus::Faulted);
    // No HTTP answer arrived, so there is no status code to report.
    EXPECT_EQ(refused.httpStatus, 0);
    ExpectTargetUntouched(refused);

    device::SetForcedOffline(true);
    const auto offline = downloader.DownloadFile(server.Url("/db"), target);
    // Switched back at once, so that the forced state does not reach later tests.
    device::SetForcedOffline(false);
    EXPECT_EQ(offline.status, DownloadStatus::Faulted);
    EXPECT_EQ(offline.error, "the network is not reachable");
    // The URL is valid and the server is running, so zero requests shows that the download stopped
    // before connecting. The refused attempt above went to another port.
    EXPECT_EQ(server.requests(), 0);
    ExpectTargetUntouched(offline);
}

// The answer comes through the queue, on the thread that drains it; a stop request ends a
// download that would otherwise run for a minute as cancelled, with its partial file removed.
TEST_F(FileDownloaderTest, AsynchronousDownloadsAnswerThroughTheQueueAndCancel) {
    Reply slow{200, std::string(1 << 20, 's')};
    slow.chunkBytes = 1024;
    // 1048576 bytes make 1024 chunks, and 50 ms after each adds up to at least 51 s. The download
    // can neither finish nor reach its 60 s limit within the 20 s allowed for the stop below.
    slow.chunkPauseMs = 50;
    server.SetReply(slow);
    downloader.limits.totalTimeoutSeconds = 60;
    engine::MainThreadQueue queue;
    // The callback writes to these by reference, so they are declared before the task and outlive
    // it.
    std::optional<services::DownloadResult> answer;
    std::thread::id answeredOn;
    auto task = downloader.DownloadFileTaskAsync(queue, server.Url("/db"), target,
                                                 [&](services::DownloadResult result) {
                                                     answer = std::move(result);
                                                     answeredOn = std::this_thread::get_id();
                                                 });
    while (server.requests() == 0) std::this_thread::yield();
    // The request has reached the server, so the stop hits a download under way. Nothing has
    // drained the queue yet, so the callback cannot have run.
    EXPECT_FALSE(answer);
    task.RequestStop();
    // Bounds the wait: if the stop goes unnoticed, the queue stays empty, the drain runs nothing
    // and the assertion below fails instead of the test hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (queue.Pending() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    queue.Drain();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
    EXPECT_EQ(answer->status, DownloadStatus::Canceled);
    EXPECT_EQ(std::string(services::ToString(answer->status)), "Canceled");
    EXPECT_EQ(answer->error, "the download was cancelled");
    ExpectTargetUntouched(*answer);
}

}  // namespace
