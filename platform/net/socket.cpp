/*
 * Owns a stream descriptor, sends bytes through it and reports failures as exceptions carrying
 * errno.
 */
#include "platform/net/socket.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace plat::net {

std::string error_text(int code) {
    return std::strerror(code);
}

StreamSocket& StreamSocket::operator=(StreamSocket&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

void StreamSocket::write(std::string_view bytes) {
    if (fd_ < 0) throw SocketError(ENOTCONN);
    while (!bytes.empty()) {
        // The kernel may take only part of the bytes, so the loop sends the rest. MSG_NOSIGNAL
        // turns a closed peer into EPIPE.
        ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR) continue;
            throw SocketError(errno);
        }
        bytes.remove_prefix(static_cast<size_t>(sent));
    }
}

void StreamSocket::close() {
    if (fd_ >= 0) ::close(fd_);
    // Makes a second close do nothing.
    fd_ = -1;
}

}  // namespace plat::net
