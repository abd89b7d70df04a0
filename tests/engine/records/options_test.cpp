// Side passwords are kept only as salted Argon2id strings.
#include <gtest/gtest.h>

#include "engine/core/deep.h"
#include "engine/records/options.h"

namespace qz7 {
namespace {

// One Options object goes through three states in turn: no password, a password set, and the
// password cleared again. Each group of checks relies on the setter call just before it, so the
// order of the steps matters.
TEST(OptionsPassword, RoundTripRightWrongAndEmpty) {
    Options options;
    EXPECT_FALSE(options.has_password(Side::axis));
    EXPECT_TRUE(options.password_accepts("anything", Side::axis)) << "no password accepts every text";

    options.set_axis_password("Verdun 1916");
    EXPECT_TRUE(options.has_password(Side::axis));
    EXPECT_TRUE(options.password_accepts("Verdun 1916", Side::axis));
    // Only the first letter differs in case from the password that was set, so matching is
    // case-sensitive.
    EXPECT_FALSE(options.password_accepts("verdun 1916", Side::axis));
    EXPECT_FALSE(options.password_accepts("", Side::axis));
    EXPECT_TRUE(options.password_accepts("anything", Side::allied)) << "the other side has none";

    // Setting an empty text clears the password instead of storing a hash of "", after which any
    // text is accepted again.
    options.set_axis_password("");
    EXPECT_FALSE(options.has_password(Side::axis));
    EXPECT_TRUE(options.axis_password.empty());
    EXPECT_TRUE(options.password_accepts("Verdun 1916", Side::axis));
}

TEST(OptionsPassword, StoredFormIsSaltedAndNeverTheText) {
    Options options;
    const std::string secret = "Somme-offensive";
    options.set_axis_password(secret);
    // Both sides get the same text, so a difference between the two stored strings cannot come
    // from the password itself.
    options.set_allied_password(secret);
    EXPECT_NE(options.axis_password, options.allied_password) << "each side has its own salt";
    for (const auto* stored : {&options.axis_password, &options.allied_password}) {
        EXPECT_EQ(stored->find(secret), std::string::npos);
        // With a start position of 0, rfind can match only at index 0, which makes this a test for
        // the prefix.
        EXPECT_EQ(stored->rfind("$argon2id$", 0), 0u);
    }
    EXPECT_TRUE(options.password_accepts(secret, Side::allied));

    // The stored form travels with a copy of the options and still verifies there.
    auto copy = deep_copy(make_ref<Options>(options));
    EXPECT_TRUE(copy->password_accepts(secret, Side::axis));
    EXPECT_FALSE(copy->password_accepts("Marne", Side::axis));
}

TEST(OptionsPassword, DamagedStoredFormOpensNothing) {
    Options options;
    for (const char* damaged : {"x", "$argon2id$", "$argon2id$v=19$m=65536,t=2,p=1$AAAA$BBBB"}) {
        // The field is written directly because the setter would hash the text and store a
        // well-formed string.
        options.allied_password = damaged;
        EXPECT_FALSE(options.password_accepts("", Side::allied)) << damaged;
        // Offering the stored string itself shows that it is not compared as plain text: with "x"
        // stored, "x" must still be refused.
        EXPECT_FALSE(options.password_accepts(damaged, Side::allied)) << damaged;
    }
}

}  // namespace
}  // namespace qz7
