#pragma once
// Downloads one address to a file on a worker thread. The body is streamed to a temporary file
// beside the target, which itself is never touched: the caller decides what becomes of the
// file. Only http and https are fetched, redirects included; the connection and the whole
// transfer have their time-outs and the body a size limit; with the device's offline switch on
// nothing is fetched. The outcome reaches the main thread through the queue: on success the
// temporary file is flushed to the disk and handed over, otherwise it is already gone. Given
// the validators of the copy the caller has, the request is conditional: a server whose file
// has not changed answers 304 and nothing is written.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stop_token>
#include <string>
#include <string_view>

#include "platform/engine/MainThreadQueue.h"
#include "platform/services/BackgroundTask.h"

namespace services {

enum class DownloadStatus { RanToCompletion, Faulted, Canceled };
// The status as the analytics events name it: "RanToCompletion", "Faulted", "Canceled".
const char* ToString(DownloadStatus status);

struct DownloadLimits {
    double connectTimeoutSeconds = 15;
    double totalTimeoutSeconds = 300;
    std::uint64_t maxBytes = std::uint64_t{64} << 20;
};

// What a server sent to identify the version of a file: asked back with the next request, it
// answers 304 Not Modified while that version is current. Empty members are not sent.
struct HttpValidators {
    std::string etag;          // the ETag header, quotes included
    std::string lastModified;  // the Last-Modified header, as the server wrote it
    bool empty() const { return etag.empty() && lastModified.empty(); }
    bool operator==(const HttpValidators&) const = default;
};

// Whether a header value can go back into a request as it is: printable ASCII (no line break
// that would start a header of its own), and short, as validators are.
bool IsSendableHeaderValue(std::string_view value);

struct DownloadResult {
    DownloadStatus status = DownloadStatus::Faulted;
    std::string error;  // why it did not run to completion
    long httpStatus = 0;
    // Ran to completion: the temporary file with the body, now the caller's to move or remove.
    std::filesystem::path file;
    std::uint64_t bytes = 0;
    // Ran to completion with a 304: the validators sent still name the server's file; no file.
    bool notModified = false;
    HttpValidators validators;  // sent with the file (or the 304), the unsendable left out
};

// Where the body of a download to `target` is written: `target` + ".download.tmp". One name per
// target, so an interrupted download leaves at most one stray file, overwritten by the next.
std::filesystem::path DownloadTempPath(const std::filesystem::path& target);

class FileDownloader {
public:
    using Done = std::function<void(DownloadResult)>;

    DownloadLimits limits;

    // Blocking, for a worker thread. A stop request ends it as Canceled. `ifChanged`, when not
    // empty, makes the request conditional on the file having changed since.
    DownloadResult DownloadFile(const std::string& url, const std::filesystem::path& target,
                                std::stop_token stop = {},
                                const HttpValidators& ifChanged = {}) const;
    // `done` runs once on the main thread. Destroying the task stops the download (Canceled) and
    // waits for its worker, whose answer is still queued: a `done` that may outlive its owner
    // checks it. RequestStop() on the task cancels without waiting.
    BackgroundTask DownloadFileTaskAsync(engine::MainThreadQueue& queue, std::string url,
                                         std::filesystem::path target, Done done,
                                         HttpValidators ifChanged = {}) const;
};

}  // namespace services
