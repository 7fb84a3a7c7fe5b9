#pragma once
// A tiny HTTP server on 127.0.0.1 (an ephemeral port) for tests of the services' HTTP paths.
// Every request gets the current reply; a hanging reply keeps the connection open without an
// answer until the server stops, so clients run into their time-out.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        bool hang = false;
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
    std::string Url(const std::string& path = "/config.json") const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    int requests() const { return m_requests.load(); }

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
            ReadRequest(client);
            ++m_requests;
            Reply reply;
            {
                std::lock_guard lock(m_mutex);
                reply = m_reply;
            }
            if (reply.hang) {
                m_hanging.push_back(client);
                continue;
            }
            const std::string text = "HTTP/1.1 " + std::to_string(reply.status) +
                                     " Test\r\nContent-Type: application/json\r\nContent-Length: " +
                                     std::to_string(reply.body.size()) +
                                     "\r\nConnection: close\r\n\r\n" + reply.body;
            ::send(client, text.data(), text.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }

    // Reads up to the end of the headers (a GET has no body), giving up after a second.
    static void ReadRequest(int client) {
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd readable{client, POLLIN, 0};
            if (::poll(&readable, 1, 1000) <= 0) return;
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) return;
            request.append(buffer, static_cast<std::size_t>(got));
        }
    }

    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_requests{0};
    std::mutex m_mutex;
    Reply m_reply;
    std::vector<int> m_hanging;
    std::thread m_thread;
};
