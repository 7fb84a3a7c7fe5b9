/*
 * Runs one blocking GET through libcurl and turns every outcome into a Response. Get starts the
 * transfer, curl hands the incoming data to Write piece by piece, and Write fills the response
 * body through a Sink on Get's stack. Without a complete 2xx answer, the error text is set and the
 * body is left empty.
 */
#include "platform/services/HttpClient.h"

#include <algorithm>
#include <cctype>

#include "platform/services/CurlTransfer.h"

namespace services::Http {
namespace {

struct Sink {
    std::string* body;
    std::size_t maxBytes;
    bool overflow = false;
};

// A piece is taken whole or refused: with a limit of 10 and 8 bytes held, 2 more are taken and 3
// are not.
std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const std::size_t bytes = size * count;
    if (sink->body->size() + bytes > sink->maxBytes) {
        sink->overflow = true;
        return 0;  // makes curl stop with a write error
    }
    sink->body->append(data, bytes);
    return bytes;
}

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
               return std::tolower(static_cast<unsigned char>(c)) == lower;
           });
}

}  // namespace

bool IsHttpUrl(std::string_view text) {
    return StartsWithIgnoringCase(text, "http://") || StartsWithIgnoringCase(text, "https://");
}

Response Get(const std::string& url, double timeoutSeconds, std::stop_token stop,
             std::size_t maxBytes) {
    Response response;
    const long timeoutMs = curl::MillisecondsOf(timeoutSeconds);
    auto transfer = curl::StartTransfer(url, {timeoutMs, timeoutMs}, std::move(stop));
    if (!transfer) {
        response.error = "could not start an HTTP request";
        return response;
    }
    Sink sink{&response.body, maxBytes};
    CURL* c = transfer->get();
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Write);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);

    const CURLcode code = curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
    response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
    // Tested before the curl code, because Write's refusal also comes back as a curl error and
    // would hide the real reason.
    if (sink.overflow) {
        response.error = "the answer is larger than " + std::to_string(maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
        response.error = transfer->ErrorText(code);
    } else if (response.status < 200 || response.status >= 300) {
        response.error = "HTTP status " + std::to_string(response.status);
    } else {
        response.ok = true;
    }
    if (!response.ok) response.body.clear();
    return response;
}

}  // namespace services::Http
