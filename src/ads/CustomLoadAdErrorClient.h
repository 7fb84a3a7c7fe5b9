#pragma once
// A load error the AdMob helper makes itself, in the SDK's error form: what its own time-outs
// report in place of the network's answer.
#include <string>

#include "platform/services/MobileAds.h"

struct CustomLoadAdErrorClient {
    static constexpr const char* ERROR_DOMAIN = "Corvane Admob Manager";
    static constexpr const char* SELF_TIMEOUT = "Self Timeout";

    int code = -1;
    std::string message;

    services::AdError GetError() const { return {code, message, ERROR_DOMAIN}; }
    static services::AdError SelfTimeout() {
        return CustomLoadAdErrorClient{-1, SELF_TIMEOUT}.GetError();
    }
    static bool IsSelfTimeout(const services::AdError& error) {
        return error.domain == ERROR_DOMAIN && error.message == SELF_TIMEOUT;
    }
};
