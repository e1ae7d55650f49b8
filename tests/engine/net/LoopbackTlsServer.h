/*
 * Answers HTTPS requests on the loopback address with one fixed body, using a key and certificate
 * made in the constructor. The certificate is also written to a file, which a client can load to
 * trust this server. A single background thread accepts a connection, does the handshake, reads
 * the request head, replies and closes before it takes the next one. The destructor stops that
 * thread before it frees the OpenSSL objects the thread uses.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

// An HTTPS server for tests on 127.0.0.1 (port picked by the OS) with a self-signed
// certificate made at start for the address 127.0.0.1. Every request gets `body`.
class LoopbackTlsServer {
 public:
  LoopbackTlsServer(std::string body, const std::filesystem::path& certificateFile) : body_(std::move(body)) {
    key_ = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    certificate_ = MakeCertificate(key_);
    // Written before the constructor returns, so a caller can use the file as a trust bundle
    // straight away. The folder must already exist.
    if (FILE* out = std::fopen(certificateFile.c_str(), "w")) {
      PEM_write_X509(out, certificate_);
      std::fclose(out);
    }
    context_ = SSL_CTX_new(TLS_server_method());
    // The context takes its own references to the certificate and key, so the destructor still has
    // to release the ones held here.
    SSL_CTX_use_certificate(context_, certificate_);
    SSL_CTX_use_PrivateKey(context_, key_);
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 8) != 0) {
      throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // The thread starts last because it uses the context and the listener from its first pass.
    thread_ = std::thread([this] { Serve(); });
  }

  ~LoopbackTlsServer() {
    // The thread sees the flag between connections, at most about 20 ms later when idle. It must
    // be joined before the context and socket go away.
    stopping_ = true;
    thread_.join();
    ::close(listener_);
    SSL_CTX_free(context_);
    X509_free(certificate_);
    EVP_PKEY_free(key_);
  }

  LoopbackTlsServer(const LoopbackTlsServer&) = delete;
  LoopbackTlsServer& operator=(const LoopbackTlsServer&) = delete;

  std::string Url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  static X509* MakeCertificate(EVP_PKEY* key) {
    X509* certificate = X509_new();
    // Versions are numbered from zero, so 2 means X.509 v3, the version that allows extensions.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    // Valid from a minute ago until an hour from now, in seconds.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same name, and the certificate's own key signs it below, which
    // makes it self-signed.
    X509_set_issuer_name(certificate, name);
    X509V3_CTX extensions;
    X509V3_set_ctx_nodb(&extensions);
    X509V3_set_ctx(&extensions, certificate, certificate, nullptr, nullptr, 0);
    // The address goes in as an IP alternative name because clients match a numeric host against
    // that. The CA flag lets the certificate stand as its own trusted root.
    for (const char* extension : {"subjectAltName=IP:127.0.0.1", "basicConstraints=critical,CA:TRUE"}) {
      const std::string text(extension);
      // Splits at the first equals sign: "basicConstraints" is the name and "critical,CA:TRUE" the
      // value.
      const std::size_t equals = text.find('=');
      X509_EXTENSION* made = X509V3_EXT_nconf(nullptr, &extensions, text.substr(0, equals).c_str(),
                                              text.substr(equals + 1).c_str());
      // The certificate stores a copy, so the extension is freed here.
      X509_add_ext(certificate, made, -1);
      X509_EXTENSION_free(made);
    }
    // Signing comes last because the signature covers all the fields set above.
    X509_sign(certificate, key, EVP_sha256());
    return certificate;
  }

  void Serve() {
    while (!stopping_) {
      pollfd waiting{listener_, POLLIN, 0};
      if (::poll(&waiting, 1, 20) <= 0) continue;
      int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      SSL* connection = SSL_new(context_);
      SSL_set_fd(connection, client);
      // A client that refuses the certificate makes the handshake fail. That connection is dropped
      // and the loop goes on to the next client.
      if (SSL_accept(connection) == 1) {
        char buffer[4096];
        std::string request;
        while (request.find("\r\n\r\n") == std::string::npos) {
          int got = SSL_read(connection, buffer, sizeof buffer);
          if (got <= 0) break;
          request.append(buffer, static_cast<std::size_t>(got));
        }
        const std::string response = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body_.size()) +
                                     "\r\nConnection: close\r\n\r\n" + body_;
        SSL_write(connection, response.data(), static_cast<int>(response.size()));
        SSL_shutdown(connection);
      }
      // SSL_set_fd does not hand over ownership of the socket, so it is closed separately after
      // this.
      SSL_free(connection);
      ::close(client);
    }
  }

  std::string body_;
  EVP_PKEY* key_ = nullptr;
  X509* certificate_ = nullptr;
  SSL_CTX* context_ = nullptr;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};
