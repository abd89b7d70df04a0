/*
 * Checks that StreamSocket delivers its bytes to the peer, turns failed writes into SocketError
 * with the errno value, and hands its descriptor over when moved.
 */
#include "platform/net/socket.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace plat::net {
namespace {

TEST(StreamSocket, WithoutAConnectionEveryWriteFailsWithTheNotConnectedText) {
    StreamSocket none;
    try {
        none.write("{!PAUSE_REQUEST!}");
        ADD_FAILURE();
    } catch (const SocketError& e) {
        EXPECT_EQ(e.code(), ENOTCONN);
        EXPECT_STREQ(e.what(), std::strerror(ENOTCONN));
    }
}

TEST(StreamSocket, WritesEveryByteAndAClosedPeerIsAnErrorNotASignal) {
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    StreamSocket s(pair[0]);
    std::string message(100000, 'x');
    // Read on a second thread would be needed for more than the buffer; the pair holds this much.
    std::string small = "name{!TERMINATE!}";
    s.write(small);
    // Zero-filled and longer than the message, so the bytes read end in a NUL and can be compared
    // as a string.
    char got[64] = {};
    ASSERT_EQ(::read(pair[1], got, sizeof got), static_cast<ssize_t>(small.size()));
    EXPECT_EQ(std::string(got), small);
    ::close(pair[1]);
    try {
        // Writing to a closed peer raises SIGPIPE by default, which would kill the test program;
        // reaching the catch shows that the signal is held back.
        s.write(message);
        ADD_FAILURE();
    } catch (const SocketError& e) {
        EXPECT_EQ(e.code(), EPIPE);
    }
    // The failed write left the socket open, so there is still a descriptor to move.
    StreamSocket moved = std::move(s);
    EXPECT_FALSE(s.is_open());
    EXPECT_TRUE(moved.is_open());
}

}  // namespace
}  // namespace plat::net
