#pragma once
// The error the services' stand-ins report, with the service's error code.
#include <stdexcept>
#include <string>

namespace services {

class FirebaseException : public std::runtime_error {
public:
    FirebaseException(int errorCode, const std::string& message)
        : std::runtime_error(message), m_errorCode(errorCode) {}
    int ErrorCode() const { return m_errorCode; }

private:
    int m_errorCode;
};

}  // namespace services
