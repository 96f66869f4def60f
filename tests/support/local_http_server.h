#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace skirmish::test {

// A web server of the test's own on 127.0.0.1, on a port of the system's choosing, that answers
// every request as it is told: at once, after a delay, only when the test releases it (or
// `holdLimit` passes, so a broken probe cannot hang the test), or never. Nothing leaves the
// machine.
class LocalHttpServer {
public:
    enum class Answer { AtOnce, AfterDelay, WhenReleased, Never };

    explicit LocalHttpServer(Answer answer, std::chrono::milliseconds delay = {}, int status = 200)
        : answer_(answer), delay_(delay), status_(status) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (listener_ < 0 ||
            ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(listener_, 8) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            throw std::runtime_error("the test's web server could not listen on 127.0.0.1");
        }
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }

    ~LocalHttpServer() {
        stopping_ = true;
        Release();
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }

    // An address on 127.0.0.1 where nothing listens: connecting to it is refused.
    static std::string RefusedUrl() {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(s, reinterpret_cast<sockaddr*>(&address), length);
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(s);  // the port is free again, and nobody listens there
        return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/probe"; }
    // Requests read so far (the whole header).
    int requests() const { return requests_; }
    // Answers sent so far.
    int answered() const { return answered_; }
    // Lets a WhenReleased answer go.
    void Release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        released.notify_all();
    }

    std::chrono::milliseconds holdLimit{3000};

private:
    void Serve() {
        while (!stopping_) {
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) {
                return;
            }
            std::string request;
            char buffer[1024];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) {
                    break;
                }
                request.append(buffer, static_cast<std::size_t>(n));
            }
            ++requests_;
            if (answer_ == Answer::AfterDelay) {
                std::this_thread::sleep_for(delay_);
            } else if (answer_ == Answer::WhenReleased || answer_ == Answer::Never) {
                std::unique_lock lock(mutex_);
                released.wait_for(lock, holdLimit, [this] {
                    return stopping_ || (released_ && answer_ == Answer::WhenReleased);
                });
            }
            if (answer_ != Answer::Never) {
                const std::string body = "ok";
                const std::string response =
                    "HTTP/1.1 " + std::to_string(status_) +
                    " Status\r\nContent-Length: " + std::to_string(body.size()) +
                    "\r\nConnection: close\r\n\r\n" + body;
                ::send(client, response.data(), response.size(), MSG_NOSIGNAL);
                ++answered_;
            }
            ::close(client);
        }
    }

    Answer answer_;
    std::chrono::milliseconds delay_;
    int status_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> requests_{0};
    std::atomic<int> answered_{0};
    std::mutex mutex_;
    std::condition_variable released;
    bool released_ = false;
    std::thread thread_;
};

}  // namespace skirmish::test
