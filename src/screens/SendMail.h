#pragma once
// Opens a prepared mail to the game's feedback address through the device: the address, the
// subject and the body are escaped, so what they hold can only ever be text of the mail (an "&"
// or a "?" in a subject cannot start another header).
#include <string>

#include "platform/engine/Component.h"

class SendMail : public engine::Component {
public:
    std::string m_Subject = "My Subject";
    std::string m_Body = "My Body\r\nFull of non-escaped chars";

    void SendEmail();
    // False when the device could not open it.
    static bool Send(const std::string& subject, const std::string& body);
    // The mailto address that Send opens.
    static std::string MailtoUrl(const std::string& address, const std::string& subject,
                                 const std::string& body);
    // URL encoding of the UTF-8 bytes with every space as %20 (a "+" of the text is %2B).
    static std::string MyEscapeURL(const std::string& text);
};
