#include "platform/services/Installations.h"

#include <cctype>
#include <mutex>
#include <random>

#include "platform/engine/Application.h"
#include "platform/engine/AtomicFile.h"
#include "platform/engine/BoundedRead.h"

namespace services::Installations {
namespace {

constexpr std::size_t TOKEN_LENGTH = 32;

std::mutex g_tokenMutex;  // two requests at once must agree on one token

bool IsToken(const std::string& text) {
    if (text.size() != TOKEN_LENGTH) return false;
    for (unsigned char c : text)
        if (!std::isxdigit(c)) return false;
    return true;
}

std::string MakeToken() {
    static constexpr char HEX[] = "0123456789abcdef";
    std::random_device random;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string token;
    for (std::size_t i = 0; i < TOKEN_LENGTH; ++i) token += HEX[digit(random)];
    return token;
}

std::optional<std::string> ReadOrMakeToken(const std::filesystem::path& file) {
    std::lock_guard lock(g_tokenMutex);
    // A token and its newline; anything much longer is damage, and a FIFO must not block.
    std::string stored = engine::ReadRegularFile(file, 4 * TOKEN_LENGTH).text.value_or("");
    stored = stored.substr(0, stored.find('\n'));
    if (IsToken(stored)) return stored;
    // Missing or damaged: a new installation as far as the service can tell.
    const std::string token = MakeToken();
    if (!engine::WriteFileAtomically(file, token + '\n').empty()) return std::nullopt;
    return token;
}

}  // namespace

BackgroundTask GetTokenAsync(engine::MainThreadQueue& queue,
                             std::function<void(std::optional<std::string>)> done) {
    const auto file = engine::Application::PersistentDataPath() / TOKEN_FILE;
    return BackgroundTask::Run<std::optional<std::string>>(
        queue, [file](std::stop_token) { return ReadOrMakeToken(file); }, std::move(done));
}

}  // namespace services::Installations
