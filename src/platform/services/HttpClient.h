#pragma once
// A small blocking HTTP(S) client over libcurl for the services' worker threads (never call it
// on the main thread). Only http and https are followed, redirects included; loopback addresses
// never go through a proxy.
#include <cstddef>
#include <stop_token>
#include <string>
#include <string_view>

namespace services::Http {

struct Response {
    bool ok = false;  // a 2xx answer arrived in full within the time-out
    long status = 0;  // the HTTP status, 0 when none arrived
    std::string body;
    std::string error;      // why it is not ok
    bool timedOut = false;  // the time-out ended the exchange
};

inline constexpr std::size_t DEFAULT_MAX_BYTES = 4 * 1024 * 1024;

bool IsHttpUrl(std::string_view text);
// The whole exchange (connecting included) is bounded by `timeoutSeconds`; a stop request
// abandons it sooner.
Response Get(const std::string& url, double timeoutSeconds, std::stop_token stop = {},
             std::size_t maxBytes = DEFAULT_MAX_BYTES);

}  // namespace services::Http
