/*
 * Serves canned HTTP answers from background threads so that client code can be tested over a real
 * socket. One thread accepts connections and hands each to a thread of its own, which reads the
 * request head, looks up the route, counts the hit and sends the answer. Routes and hit counts are
 * shared with the test's thread under one mutex, and an atomic flag that the waiting loops check
 * ends everything in the destructor.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// A small HTTP/1.1 server for tests, listening on 127.0.0.1 at a port the OS picks. Each
// route answers with a status and a body; a stalling route sends its headers and the first
// part of the body, then holds the connection open until the server stops.
class LoopbackHttpServer {
 public:
  struct Route {
    int status = 200;
    std::string body;
    bool stall = false;  // send a quarter of the body, then hold the connection
    int trickleMs = 0;   // send the body ten bytes at a time, this far apart

    static Route Ok(std::string body) { return Make(200, std::move(body), false, 0); }
    static Route Status(int status, std::string body) { return Make(status, std::move(body), false, 0); }
    static Route Stall(std::string body) { return Make(200, std::move(body), true, 0); }
    static Route Trickle(std::string body, int ms) { return Make(200, std::move(body), false, ms); }
    static Route Make(int status, std::string body, bool stall, int trickleMs) {
      Route route;
      route.status = status;
      route.body = std::move(body);
      route.stall = stall;
      route.trickleMs = trickleMs;
      return route;
    }
  };

  LoopbackHttpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 16) != 0) {
      throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    // With port 0 the OS picks the port during bind, so the real number has to be read back before
    // Url can use it.
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, because the loop uses the listening socket at once.
    acceptor_ = std::thread([this] { AcceptLoop(); });
  }

  ~LoopbackHttpServer() {
    // The order matters: once the acceptor is joined nothing adds to connections_, so the loop
    // over it sees every thread. The listener is closed after its last user has ended.
    stopping_ = true;
    acceptor_.join();
    for (std::thread& connection : connections_) connection.join();
    ::close(listener_);
  }

  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // May be called while the server runs. A request already being answered works from its own copy
  // of the route and keeps the old answer.
  void SetRoute(const std::string& path, Route route) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(route);
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int Hits(const std::string& path) {
    std::lock_guard lock(mutex_);
    return hits_[path];
  }

 private:
  void AcceptLoop() {
    while (!stopping_) {
      pollfd waiting{listener_, POLLIN, 0};
      // The wait is cut into 20 ms pieces so that the loop notices stopping_ even when no client
      // connects.
      if (::poll(&waiting, 1, 20) <= 0) continue;
      int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      // A thread for each client keeps a stalled or trickling answer from holding up other
      // requests.
      connections_.emplace_back([this, client] { Serve(client); });
    }
  }

  void Serve(int client) {
    std::string request;
    char buffer[4096];
    // The head may arrive in several pieces, so reading goes on until the blank line that ends it.
    while (request.find("\r\n\r\n") == std::string::npos && !stopping_) {
      pollfd waiting{client, POLLIN, 0};
      if (::poll(&waiting, 1, 20) <= 0) continue;
      ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      request.append(buffer, static_cast<std::size_t>(got));
    }
    // For "GET /good.txt HTTP/1.1" the path starts at 4 and the next space is at 13, giving nine
    // characters. If nothing was received, npos + 1 wraps to 0 and the path is empty.
    std::size_t pathStart = request.find(' ') + 1;
    std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
    Route route;
    {
      std::lock_guard lock(mutex_);
      // Counted before the answer goes out, so a client that has its response finds the hit
      // already recorded. Unknown paths count too.
      ++hits_[path];
      auto found = routes_.find(path);
      route = found == routes_.end() ? Route::Status(404, "not found") : found->second;
    }
    // The length is that of the full body even for a stalling route, so the client knows how much
    // is still to come.
    std::string head = "HTTP/1.1 " + std::to_string(route.status) + " Status\r\nContent-Length: " +
                       std::to_string(route.body.size()) + "\r\nConnection: close\r\n\r\n";
    if (route.trickleMs > 0) {
      ::send(client, head.data(), head.size(), MSG_NOSIGNAL);
      // A body of 25 bytes goes out as 10, 10 and 5, with a pause before each piece.
      for (std::size_t at = 0; at < route.body.size() && !stopping_; at += 10) {
        std::this_thread::sleep_for(std::chrono::milliseconds(route.trickleMs));
        std::string chunk = route.body.substr(at, 10);
        ::send(client, chunk.data(), chunk.size(), MSG_NOSIGNAL);
      }
    } else {
      std::string sent = head + (route.stall ? route.body.substr(0, route.body.size() / 4) : route.body);
      ::send(client, sent.data(), sent.size(), MSG_NOSIGNAL);
    }
    while (route.stall && !stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ::close(client);
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread acceptor_;
  std::vector<std::thread> connections_;
  // Guards routes_ and hits_.
  std::mutex mutex_;
  std::map<std::string, Route> routes_;
  std::map<std::string, int> hits_;
};
