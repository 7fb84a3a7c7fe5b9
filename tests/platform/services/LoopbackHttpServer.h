#pragma once
// A tiny HTTP server on 127.0.0.1 (an ephemeral port) for tests of the services' HTTP paths.
// Each request gets the reply set for its path, else (when serving a folder) the file of that
// name in the folder, read when asked for, else the default reply. Replies can also go
// wrong the ways servers do: a hanging reply keeps the connection open without an answer until
// the server stops (clients run into their time-out); a reset one drops the connection; a cut
// one announces the whole body and sends only its start; a slow one trickles the body out.
// A reply with validators sends them, and answers 304 to a request that sends them back (an
// If-None-Match naming its ETag, or without one an If-Modified-Since of its Last-Modified).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackHttpServer {
public:
    struct Reply {
        Reply(int status = 200, std::string body = "", bool hang = false)
            : status(status), body(std::move(body)), hang(hang) {}
        int status = 200;
        std::string body;
        bool hang = false;
        bool reset = false;               // the connection is dropped instead of answered
        std::size_t sendOnly = SIZE_MAX;  // bytes of the body sent before the connection closes
        bool withoutLength = false;  // no Content-Length: the body ends when the connection does
        std::string location;        // a Location header (redirects)
        std::size_t chunkBytes = 0;  // slow replies: this many bytes at a time ...
        int chunkPauseMs = 0;        // ... with this pause between them
        std::string etag;            // an ETag header, quotes included
        std::string lastModified;    // a Last-Modified header
    };

    LoopbackHttpServer() {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = LoopbackAddress(0);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 8);
        m_port = PortOf(m_listener);
        m_thread = std::thread([this] { Serve(); });
    }

    ~LoopbackHttpServer() {
        m_stop = true;
        m_thread.join();
        for (int fd : m_hanging) ::close(fd);
        ::close(m_listener);
    }

    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    void SetReply(Reply reply) {
        std::lock_guard lock(m_mutex);
        m_reply = std::move(reply);
    }
    void SetReply(const std::string& path, Reply reply) {
        std::lock_guard lock(m_mutex);
        m_replies[path] = std::move(reply);
    }
    // Paths without a reply of their own answer with the folder's files, or 404.
    void ServeFolder(const std::string& folder, Reply shape = {}) {
        std::lock_guard lock(m_mutex);
        m_folder = folder;
        m_folderShape = std::move(shape);
    }
    std::string Url(const std::string& path = "/config.json") const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    int port() const { return m_port; }
    int requests() const { return m_requests.load(); }
    // The paths asked for, in order.
    std::vector<std::string> paths() const {
        std::lock_guard lock(m_mutex);
        return m_paths;
    }
    // The value of a header of the last request for `path` (names compare case-blind); empty
    // when it had none.
    std::string LastHeader(const std::string& path, const std::string& name) const {
        std::lock_guard lock(m_mutex);
        auto found = m_lastRequests.find(path);
        return found == m_lastRequests.end() ? std::string() : HeaderOf(found->second, name);
    }

    // A loopback port nobody listens on: connecting to it is refused.
    static int UnusedPort() {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = LoopbackAddress(0);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        const int port = PortOf(fd);
        ::close(fd);
        return port;
    }

private:
    static sockaddr_in LoopbackAddress(int port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }
    static int PortOf(int fd) {
        sockaddr_in bound{};
        socklen_t length = sizeof bound;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length);
        return ntohs(bound.sin_port);
    }

    void Serve() {
        while (!m_stop) {
            pollfd waiting{m_listener, POLLIN, 0};
            if (::poll(&waiting, 1, 20) <= 0) continue;
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0) continue;
            const std::string request = ReadRequest(client);
            const std::string path = RequestPath(request);
            Reply reply;
            {
                std::lock_guard lock(m_mutex);
                m_paths.push_back(path);
                m_lastRequests[path] = request;
                auto found = m_replies.find(path);
                if (found != m_replies.end())
                    reply = found->second;
                else if (!m_folder.empty())
                    reply = FolderReply(path);
                else
                    reply = m_reply;
            }
            ++m_requests;
            if (reply.hang) {
                m_hanging.push_back(client);
                continue;
            }
            if (reply.reset) {
                // Closing with a zero linger time sends a reset instead of a normal close.
                linger abort{1, 0};
                ::setsockopt(client, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
                ::close(client);
                continue;
            }
            if (Unchanged(reply, request)) {
                reply.status = 304;
                reply.body.clear();
            }
            std::string head = "HTTP/1.1 " + std::to_string(reply.status) +
                               " Test\r\nContent-Type: application/json\r\n";
            if (!reply.etag.empty()) head += "ETag: " + reply.etag + "\r\n";
            if (!reply.lastModified.empty())
                head += "Last-Modified: " + reply.lastModified + "\r\n";
            if (!reply.withoutLength)
                head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
            if (!reply.location.empty()) head += "Location: " + reply.location + "\r\n";
            head += "Connection: close\r\n\r\n";
            Send(client, head);
            const std::string body =
                reply.body.substr(0, std::min(reply.sendOnly, reply.body.size()));
            if (reply.chunkBytes == 0) {
                Send(client, body);
            } else {
                for (std::size_t at = 0; at < body.size() && !m_stop; at += reply.chunkBytes) {
                    if (!Send(client, body.substr(at, reply.chunkBytes))) break;
                    std::this_thread::sleep_for(std::chrono::milliseconds(reply.chunkPauseMs));
                }
            }
            ::close(client);
        }
    }

    // Under the lock. Only plain names: the folder's own files and nothing above it.
    Reply FolderReply(const std::string& path) const {
        Reply reply = m_folderShape;
        if (reply.hang) return reply;
        const std::string name = path.empty() ? path : path.substr(1);
        std::ifstream in(m_folder + "/" + name, std::ios::binary);
        if (name.empty() || name.find('/') != std::string::npos || name.starts_with(".") || !in) {
            reply.status = 404;
            reply.body = "not found";
            reply.hang = false;
            return reply;
        }
        reply.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return reply;
    }

    static bool Send(int client, const std::string& data) {
        for (std::size_t sent = 0; sent < data.size();) {
            const ssize_t n = ::send(client, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }

    static std::string HeaderOf(const std::string& request, std::string name) {
        const auto lower = [](std::string text) {
            std::transform(text.begin(), text.end(), text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            return text;
        };
        const std::string text = lower(request);
        const auto at = text.find("\r\n" + lower(name) + ":");
        if (at == std::string::npos) return {};
        const auto start = request.find_first_not_of(' ', at + name.size() + 3);
        return request.substr(start, request.find("\r\n", start) - start);
    }

    // RFC 9110: If-None-Match decides when it is sent; If-Modified-Since only without it.
    static bool Unchanged(const Reply& reply, const std::string& request) {
        if (reply.status != 200) return false;
        const std::string match = HeaderOf(request, "If-None-Match");
        if (!match.empty()) return !reply.etag.empty() && match == reply.etag;
        const std::string since = HeaderOf(request, "If-Modified-Since");
        return !since.empty() && since == reply.lastModified;
    }

    // "GET /path HTTP/1.1" gives "/path".
    static std::string RequestPath(const std::string& request) {
        const auto start = request.find(' ');
        if (start == std::string::npos) return {};
        const auto end = request.find(' ', start + 1);
        return request.substr(start + 1,
                              end == std::string::npos ? std::string::npos : end - start - 1);
    }

    // Reads up to the end of the headers (a GET has no body), giving up after a second.
    static std::string ReadRequest(int client) {
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd readable{client, POLLIN, 0};
            if (::poll(&readable, 1, 1000) <= 0) break;
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        return request;
    }

    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_requests{0};
    mutable std::mutex m_mutex;
    Reply m_reply;
    std::map<std::string, Reply> m_replies;
    std::string m_folder;
    Reply m_folderShape;
    std::vector<std::string> m_paths;
    std::map<std::string, std::string> m_lastRequests;  // path -> its last request's head
    std::vector<int> m_hanging;
    std::thread m_thread;
};
