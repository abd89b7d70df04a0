#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/null/null_backend.h"
#include "platform/ui/window_system.h"

namespace plat::ui {
namespace {

struct Throwing : Window {
    void on_timer(int) override { throw std::runtime_error("timer broke"); }
};

// A failure that escapes a handler stops at the dispatch and goes to the hook; without one it goes
// on to the sender.
TEST(HandlerFailure, GoesToTheHookInsteadOfThroughTheLoop) {
    test::NullBackend& nb = test::use_null_backend();
    Throwing w;
    ASSERT_TRUE(w.create({"throwing", 0, 0, 32512}, "", nullptr, WS_POPUP, 0, {0, 0, 10, 10}));
    EXPECT_THROW(windows().send(w, WM_TIMER, 1), std::runtime_error);
    std::string seen;
    set_handler_failure_hook([&](Window& window, const Msg& m, std::exception_ptr failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::runtime_error& e) {
            seen = window.class_name() + ": " + handler_name(m.message) + ": " + e.what();
        }
    });
    w.set_timer(1, 10);
    nb.advance(10);
    EXPECT_TRUE(windows().process_pending_message());
    EXPECT_EQ(seen, "throwing: on_timer: timer broke");
    set_handler_failure_hook(nullptr);
    w.destroy();
}

}  // namespace
}  // namespace plat::ui
