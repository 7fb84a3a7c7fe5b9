/*
 * Streams the body of one http or https address into a temporary file beside the target and sums
 * up the outcome in a DownloadResult. DownloadFile opens the file and blocks in libcurl, which
 * calls Write for body bytes and Header for header lines; Write leaves its failure reasons in a
 * FileSink that DownloadFile reads afterwards. The file is kept only for a complete body that was
 * flushed and closed; other outcomes remove it. DownloadFileTaskAsync runs the same call on a
 * worker.
 */
#include "platform/services/FileDownloader.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/device/Reachability.h"
#include "platform/services/CurlTransfer.h"
#include "platform/services/HttpClient.h"

namespace services {
namespace {

// State shared by Write and DownloadFile during one transfer. libcurl reports a failed callback
// only as a general write error, so overflow and writeErrno keep the real cause. The descriptor is
// not owned here: DownloadFile closes it.
struct FileSink {
    int fd = -1;
    std::uint64_t maxBytes = 0;
    std::uint64_t written = 0;
    bool overflow = false;
    int writeErrno = 0;
};

std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<FileSink*>(user);
    const std::size_t bytes = size * count;
    // Checked before writing, since a server need not announce a length. With maxBytes 100 and 90
    // written, a chunk of 10 still fits, while one of 11 is refused whole and the file stays at
    // 90.
    if (sink->written + bytes > sink->maxBytes) {
        sink->overflow = true;
        return 0;  // makes curl stop with a write error
    }
    // A write may take fewer bytes than offered: if 6000 of 16000 go through, the next round
    // offers the remaining 10000 from data + 6000.
    for (std::size_t done = 0; done < bytes;) {
        const ssize_t n = ::write(sink->fd, data + done, bytes - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A zero return sets no errno; EIO stands in so that DownloadFile still sees a
            // non-zero cause.
            sink->writeErrno = n < 0 ? errno : EIO;
            return 0;
        }
        done += static_cast<std::size_t>(n);
    }
    sink->written += bytes;
    return bytes;
}

// Longer than any validator a server makes: a longer value is not worth keeping.
constexpr std::size_t MAX_VALIDATOR_CHARS = 256;

// The size test comes first, so reading the character after the name stays in range. Case is
// ignored: "etag: x" matches ETag, while "ETagged: x" does not, its fifth character being no
// colon.
bool HeaderNamed(std::string_view line, std::string_view name) {
    return line.size() > name.size() && line[name.size()] == ':' &&
           std::equal(name.begin(), name.end(), line.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

std::string_view Trimmed(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

// Collects the validators of the last response: a redirect's headers come first and do not
// describe the file.
std::size_t Header(char* data, std::size_t size, std::size_t count, void* user) {
    auto* validators = static_cast<HttpValidators*>(user);
    const std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) *validators = {};
    for (auto [name, field] : {std::pair{"ETag", &HttpValidators::etag},
                               std::pair{"Last-Modified", &HttpValidators::lastModified}}) {
        if (!HeaderNamed(line, name)) continue;
        const std::string_view value = Trimmed(line.substr(std::strlen(name) + 1));
        // An unsendable value is dropped whole, not cut: a shortened validator would no longer
        // match the server's.
        if (IsSendableHeaderValue(value)) validators->*field = value;
    }
    // Lines of no interest must be reported as consumed too: any other count makes libcurl abort
    // the transfer.
    return size * count;
}

// The conditional headers for `ifChanged`; null when there is nothing to send.
std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> ConditionalHeaders(
    const HttpValidators& ifChanged) {
    curl_slist* list = nullptr;
    if (IsSendableHeaderValue(ifChanged.etag))
        list = curl_slist_append(list, ("If-None-Match: " + ifChanged.etag).c_str());
    if (IsSendableHeaderValue(ifChanged.lastModified))
        list = curl_slist_append(list, ("If-Modified-Since: " + ifChanged.lastModified).c_str());
    return {list, &curl_slist_free_all};
}

DownloadResult Failed(DownloadStatus status, std::string error) {
    DownloadResult result;
    result.status = status;
    result.error = std::move(error);
    return result;
}

void Fail(DownloadResult& result, DownloadStatus status, std::string error) {
    result.status = status;
    result.error = std::move(error);
}

// Addresses can be long; an error names only their start.
std::string Shortened(const std::string& url) {
    constexpr std::size_t SHOWN = 200;
    return url.size() <= SHOWN ? url : url.substr(0, SHOWN) + "...";
}

}  // namespace

const char* ToString(DownloadStatus status) {
    switch (status) {
        case DownloadStatus::RanToCompletion:
            return "RanToCompletion";
        case DownloadStatus::Faulted:
            return "Faulted";
        case DownloadStatus::Canceled:
            return "Canceled";
    }
    return "Faulted";
}

// Applied to values received and again to values about to be sent, since the caller supplies
// those. Bytes above 126 fail whether char is signed or not.
bool IsSendableHeaderValue(std::string_view value) {
    return !value.empty() && value.size() <= MAX_VALIDATOR_CHARS &&
           std::all_of(value.begin(), value.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

// Appended, not swapped for the extension: data.json becomes data.json.download.tmp. Being in the
// same folder, it can be renamed onto the target.
std::filesystem::path DownloadTempPath(const std::filesystem::path& target) {
    return target.string() + ".download.tmp";
}

DownloadResult FileDownloader::DownloadFile(const std::string& url,
                                            const std::filesystem::path& target,
                                            std::stop_token stop,
                                            const HttpValidators& ifChanged) const {
    // Both early refusals come before the file is opened, so they leave nothing to clean up.
    if (!Http::IsHttpUrl(url))
        return Failed(DownloadStatus::Faulted,
                      "only http and https addresses are downloaded, not " + Shortened(url));
    if (device::forcedOffline())
        return Failed(DownloadStatus::Faulted, "the network is not reachable");

    const std::filesystem::path temp = DownloadTempPath(target);
    FileSink sink;
    sink.maxBytes = limits.maxBytes;
    // O_TRUNC discards what an interrupted download left, and O_NOFOLLOW refuses a symbolic link
    // under that name instead of writing through it.
    sink.fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (sink.fd < 0)
        return Failed(DownloadStatus::Faulted,
                      "cannot create " + temp.string() + ": " + std::strerror(errno));

    DownloadResult result;
    auto transfer = curl::StartTransfer(url,
                                        {curl::MillisecondsOf(limits.connectTimeoutSeconds),
                                         curl::MillisecondsOf(limits.totalTimeoutSeconds)},
                                        stop);
    if (!transfer) {
        Fail(result, DownloadStatus::Faulted, "could not start an HTTP request");
    } else {
        CURL* c = transfer->get();
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Write);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
        // An error page is not the file: 4xx and 5xx end the transfer before any body is kept.
        curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
        // A server that announces a larger body is refused before it sends it.
        curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
        curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &Header);
        curl_easy_setopt(c, CURLOPT_HEADERDATA, &result.validators);
        // libcurl keeps only the pointer to this list, so it must live until curl_easy_perform has
        // returned.
        const auto conditional = ConditionalHeaders(ifChanged);
        if (conditional) curl_easy_setopt(c, CURLOPT_HTTPHEADER, conditional.get());
        const CURLcode code = curl_easy_perform(c);
        long httpStatus = 0;
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &httpStatus);
        // The order picks the most telling reason: a stop or a refused Write also surfaces as a
        // curl error, so those are tested before the code. A stop raised just after the last byte
        // still counts as Canceled.
        if (stop.stop_requested())
            Fail(result, DownloadStatus::Canceled, "the download was cancelled");
        else if (sink.overflow || code == CURLE_FILESIZE_EXCEEDED)
            Fail(result, DownloadStatus::Faulted,
                 "the file is larger than " + std::to_string(limits.maxBytes) + " bytes");
        else if (sink.writeErrno != 0)
            Fail(result, DownloadStatus::Faulted,
                 "cannot write " + temp.string() + ": " + std::strerror(sink.writeErrno));
        else if (code != CURLE_OK)
            Fail(result, DownloadStatus::Faulted, transfer->ErrorText(code));
        else if (httpStatus < 200 || httpStatus >= 300) {
            // Not modified is an answer only to a conditional request.
            result.notModified = httpStatus == 304 && !ifChanged.empty();
            if (result.notModified)
                result.status = DownloadStatus::RanToCompletion;
            else
                Fail(result, DownloadStatus::Faulted,
                     "the server answered HTTP status " + std::to_string(httpStatus));
        } else
            result.status = DownloadStatus::RanToCompletion;
        // Kept for failures too: a 404 can be told from no answer at all, which leaves 0.
        result.httpStatus = httpStatus;
    }
    // On the disk before anyone renames it into place, so a power cut cannot leave a name
    // pointing at missing data.
    if (result.status == DownloadStatus::RanToCompletion && !result.notModified &&
        ::fsync(sink.fd) != 0)
        Fail(result, DownloadStatus::Faulted,
             "cannot flush " + temp.string() + ": " + std::strerror(errno));
    // The close runs for each outcome, but its error replaces only a success, so an earlier reason
    // is not lost.
    if (::close(sink.fd) != 0 && result.status == DownloadStatus::RanToCompletion)
        Fail(result, DownloadStatus::Faulted,
             "cannot close " + temp.string() + ": " + std::strerror(errno));
    if (result.status != DownloadStatus::RanToCompletion || result.notModified) {
        std::error_code ec;
        std::filesystem::remove(temp, ec);
        return result;
    }
    result.file = temp;
    result.bytes = sink.written;
    return result;
}

// The worker gets its own copy of the downloader, address and target, so the limits are those at
// the time of the call and this object may go away meanwhile.
BackgroundTask FileDownloader::DownloadFileTaskAsync(engine::MainThreadQueue& queue,
                                                     std::string url, std::filesystem::path target,
                                                     Done done, HttpValidators ifChanged) const {
    return BackgroundTask::Run<DownloadResult>(
        queue,
        [downloader = *this, url = std::move(url), target = std::move(target),
         ifChanged = std::move(ifChanged)](std::stop_token stop) {
            // A cancelled download is a normal return, not a throw, so `done` still receives it.
            return downloader.DownloadFile(url, target, stop, ifChanged);
        },
        std::move(done));
}

}  // namespace services
