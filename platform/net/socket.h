#pragma once
// A connected stream socket of the network game. Nothing in the program makes a connection yet, so
// a socket usually holds none and every write fails with the socket library's "not connected" text.
#include <stdexcept>
#include <string>
#include <string_view>

namespace plat::net {

// The socket library's text for an error number (errno values).
std::string error_text(int code);

class SocketError : public std::runtime_error {
  public:
    explicit SocketError(int code) : std::runtime_error(error_text(code)), code_(code) {}
    int code() const { return code_; }

  private:
    int code_;
};

class StreamSocket {
  public:
    StreamSocket() = default;
    // Takes over a connected descriptor (closed with the socket).
    explicit StreamSocket(int descriptor) : fd_(descriptor) {}
    StreamSocket(StreamSocket&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    StreamSocket& operator=(StreamSocket&& other) noexcept;
    StreamSocket(const StreamSocket&) = delete;
    StreamSocket& operator=(const StreamSocket&) = delete;
    ~StreamSocket() { close(); }

    bool is_open() const { return fd_ >= 0; }
    int descriptor() const { return fd_; }
    // Writes every byte or throws SocketError; a closed peer is an error, never a signal.
    void write(std::string_view bytes);
    void close();

  private:
    int fd_ = -1;
};

}  // namespace plat::net
