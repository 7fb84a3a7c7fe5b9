/*
 * Prepares a libcurl easy handle with the shared options and leaves the request itself to the
 * caller, who adds a body handler and performs it. The returned Transfer owns the handle, the stop
 * token polled by Progress and the buffer read by ErrorText, so it must outlive the request.
 */
#include "platform/services/CurlTransfer.h"

#include <algorithm>
#include <mutex>

namespace services::curl {
namespace {

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A non-zero result makes libcurl abort the transfer.
    return static_cast<Transfer*>(user)->stop.stop_requested() ? 1 : 0;
}

}  // namespace

std::string Transfer::ErrorText(CURLcode code) const {
    return error[0] != '\0' ? std::string(error) : std::string(curl_easy_strerror(code));
}

long MillisecondsOf(double seconds) {
    // Never 0, which libcurl takes as its default connect time-out or as no total limit: 0.0004
    // seconds truncates to 0 and becomes 1.
    return std::max(1L, static_cast<long>(seconds * 1000));
}

std::unique_ptr<Transfer> StartTransfer(const std::string& url, Timeouts timeouts,
                                        std::stop_token stop) {
    // Several workers may start their first transfer together, and the global set-up must finish
    // once before any handle is made.
    static std::once_flag globalInit;
    std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    auto transfer = std::make_unique<Transfer>();
    transfer->handle.reset(curl_easy_init());
    if (!transfer->handle) return nullptr;
    transfer->stop = std::move(stop);
    CURL* c = transfer->get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, timeouts.connectMs);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeouts.totalMs);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // signals and worker threads do not mix
    curl_easy_setopt(c, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, transfer->error);
    // libcurl calls the progress function only when progress is switched on, so without this a
    // stop request would go unnoticed.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, transfer.get());
    return transfer;
}

}  // namespace services::curl
