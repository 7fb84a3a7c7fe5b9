/*
 * Builds a mailto link from an address, a subject and a body and hands it to the device; the parts
 * are encoded one by one before they are joined, so the only bare ?, & and = in the link are the
 * separators that MailtoUrl puts in.
 */
#include "screens/SendMail.h"

#include "data/Const.h"
#include "platform/device/Device.h"

namespace {

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

// Form encoding: unreserved characters as they are, a space as +, every other byte as %XX.
std::string Encode(const std::string& text, bool keepAt) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    // Read as unsigned so that bytes from 0x80 up stay positive: an é is C3 A9 and becomes %C3%A9,
    // where a negative value would index HEX below its start.
    for (unsigned char c : text) {
        if (Unreserved(c) || (keepAt && c == '@')) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 0xF];
        }
    }
    return out;
}

std::string PlusAsSpace(std::string text) {
    std::string out;
    // Encode has already made %2B of a real plus, so a + found here stands for a space: "a+b c"
    // goes through "a%2Bb+c" to "a%2Bb%20c".
    for (char c : text) out += c == '+' ? std::string("%20") : std::string(1, c);
    return out;
}

}  // namespace

std::string SendMail::MyEscapeURL(const std::string& text) {
    // Mail programs read + as a plus; the encoded spaces become %20.
    return PlusAsSpace(Encode(text, false));
}

std::string SendMail::MailtoUrl(const std::string& address, const std::string& subject,
                                const std::string& body) {
    return "mailto:" + PlusAsSpace(Encode(address, true)) + "?subject=" + MyEscapeURL(subject) +
           "&body=" + MyEscapeURL(body);
}

bool SendMail::Send(const std::string& subject, const std::string& body) {
    return device::OpenURL(MailtoUrl(Const::FEEDBACK_MAIL, subject, body));
}

void SendMail::SendEmail() {
    Send(m_Subject, m_Body);
}
