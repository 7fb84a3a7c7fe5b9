#pragma once
// The set-up every libcurl transfer of the services shares: only http and https, redirects
// included; loopback never through a proxy; time-outs; no signals (worker threads); a stop
// request abandons the transfer. For the services' own sources only.
#include <curl/curl.h>

#include <memory>
#include <stop_token>
#include <string>

namespace services::curl {

struct Transfer {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle{nullptr, &curl_easy_cleanup};
    std::stop_token stop;
    char error[CURL_ERROR_SIZE] = {};  // libcurl's detailed reason for a failure

    CURL* get() const { return handle.get(); }
    // The detailed reason when libcurl gave one, else the code's general text.
    std::string ErrorText(CURLcode code) const;
};

struct Timeouts {
    long connectMs;
    long totalMs;
};

// A null handle when libcurl could not start one. The transfer must stay where it is while it
// runs: libcurl keeps pointers to its error buffer and stop token.
std::unique_ptr<Transfer> StartTransfer(const std::string& url, Timeouts timeouts,
                                        std::stop_token stop);

long MillisecondsOf(double seconds);

}  // namespace services::curl
